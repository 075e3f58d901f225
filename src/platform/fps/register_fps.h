#pragma once
namespace fo {
// Registers the first-person package's components by name for scene files.
void registerFpsComponents();
}  // namespace fo
