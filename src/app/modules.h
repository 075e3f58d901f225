#pragma once
namespace fo::app {
// Registers every component type of the platform and the game by name, so
// scene files can create them.
void registerAllComponents();
}  // namespace fo::app
