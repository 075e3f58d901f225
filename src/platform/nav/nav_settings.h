#pragma once
// What a navigation mesh is built for: the voxel grid and the agent it must
// carry. Every field enters the cache key, so changing one rebuilds.
#include <filesystem>
#include <functional>

namespace fo {

struct NavMeshSettings {
  float cellSize = 0.3f;        // metres per voxel across, > 0; smaller is finer and slower
  float cellHeight = 0.2f;      // metres per voxel up, > 0
  float agentRadius = 0.5f;     // metres kept clear of walls, >= 0
  float agentHeight = 2.0f;     // metres of headroom needed, > 0
  float agentMaxClimb = 0.9f;   // metres of step an agent walks up, >= 0
  float agentMaxSlope = 45.0f;  // degrees from flat still walkable, 0..90
  int tileSize = 64;            // voxels per tile side, 16..1024
};

struct NavBuildOptions {
  // Worker threads for the tiles; 0 uses the machine's hardware threads.
  int threads = 0;
  // Called with the built fraction (0..1), rising, calls never overlap;
  // may run on a worker thread.
  std::function<void(float)> progress;
  // Where built meshes are kept between runs (see nav_cache.h); empty keeps none.
  std::filesystem::path cacheDir;
};

}  // namespace fo
