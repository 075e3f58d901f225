#pragma once
// Built meshes are kept on disk under a hash of what they were built from,
// so loading a level the second time skips the build. A file that is short,
// damaged, of another version or of other content is ignored and replaced.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/nav/nav_mesh.h"

namespace fo {

// $XDG_CACHE_HOME/fieldops/navmesh, else ~/.cache/fieldops/navmesh; empty
// when neither variable is set.
std::filesystem::path defaultNavCacheDir();

// A hash of the triangles, their areas, the settings and the file format.
uint64_t navContentKey(const TriangleSoup& soup, const NavMeshSettings& settings);

enum class NavCacheOutcome { Loaded, Built, BuiltAfterBadFile, BuiltNoCache };

// Loads the mesh for `soup` from options.cacheDir, or builds it and stores
// it there (a failed store is logged, the mesh still returned).
std::unique_ptr<NavMesh> loadOrBuildNavMesh(const TriangleSoup& soup, const NavMeshSettings& settings,
                                            const NavBuildOptions& options,
                                            NavCacheOutcome* outcome = nullptr);

// The file a key is kept in.
std::filesystem::path navCacheFile(const std::filesystem::path& dir, uint64_t key);

}  // namespace fo
