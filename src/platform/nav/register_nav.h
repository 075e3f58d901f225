#pragma once
namespace fo {
// Registers the navigation components ("NavAgent") by name for scene files.
void registerNavComponents();
}  // namespace fo
