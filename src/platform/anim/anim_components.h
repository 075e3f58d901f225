#pragma once
// Registers ClipPlayer and Animator with the component registry.
namespace fo {
void registerAnimComponents();
}  // namespace fo
