// Tiled Recast build. The world is cut into square tiles of
// settings.tileSize voxels; each tile is voxelised from the triangles that
// touch it (plus a border, so tiles agree at their seams) and built on its
// own, on a pool of worker threads. Tiles are added to the mesh in grid
// order, so the result does not depend on which thread built what.
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <mutex>
#include <thread>

#include "platform/engine/log.h"
#include "platform/nav/detour_mesh.h"

namespace fo {
namespace {

static_assert(sizeof(Vec3) == 3 * sizeof(float), "vertices are handed to Recast as packed floats");

constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxTileBits = 14;  // 32-bit polygon references: tile bits + polygon bits <= 22

template <class T, void (*Free)(T*)>
struct RcDeleter {
  void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The input in Recast's terms, shared read-only by every worker.
struct BuildInput {
  const TriangleSoup& soup;
  const NavMeshSettings& settings;
  rcConfig config{};  // per-tile grid; bmin/bmax filled per tile
  float bmin[3], bmax[3];
  int tilesX = 0, tilesZ = 0;
  float tileWorld = 0;  // metres per tile side
  std::vector<std::vector<int>> bins;  // triangle indices touching each tile, walkable ones first
};

struct TileData {
  unsigned char* data = nullptr;  // owned until handed to the mesh
  int size = 0;
};

rcConfig baseConfig(const NavMeshSettings& s) {
  rcConfig c{};
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
  c.maxSimplificationError = 1.3f;
  c.minRegionArea = 8 * 8;       // voxels: smaller islands are dropped
  c.mergeRegionArea = 20 * 20;   // voxels: smaller regions merge into neighbours
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.tileSize = s.tileSize;
  c.borderSize = c.walkableRadius + 3;
  c.width = c.height = c.tileSize + 2 * c.borderSize;
  c.detailSampleDist = 6.0f * c.cs;
  c.detailSampleMaxError = c.ch;
  return c;
}

bool validSettings(const NavMeshSettings& s) {
  return s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 && s.agentHeight > 0 && s.agentMaxClimb >= 0 &&
         s.agentMaxSlope >= 0 && s.agentMaxSlope <= 90 && s.tileSize >= 16 && s.tileSize <= 1024;
}

// Bounds of the triangles that take part, and their tile bins.
bool prepare(BuildInput& in) {
  const TriangleSoup& soup = in.soup;
  const size_t triCount = soup.triangleCount();
  if (soup.areas.size() != triCount)
    log::warn("NavMesh: ", soup.areas.size(), " areas for ", triCount, " triangles; the extra triangles are ignored");
  std::vector<int> used;
  for (size_t t = 0; t < std::min(triCount, soup.areas.size()); ++t) {
    if (soup.areas[t] == NavArea::Ignore) continue;
    const uint32_t* idx = &soup.indices[3 * t];
    if (idx[0] >= soup.vertices.size() || idx[1] >= soup.vertices.size() || idx[2] >= soup.vertices.size()) {
      log::writeOnce("nav.badindex", log::Level::Warning, "NavMesh: a triangle refers past the vertex list; skipped");
      continue;
    }
    used.push_back(static_cast<int>(t));
  }
  if (used.empty()) return false;

  Vec3 lo(1e30f), hi(-1e30f);
  for (int t : used)
    for (int k = 0; k < 3; ++k) {
      lo = glm::min(lo, soup.vertices[soup.indices[3 * t + k]]);
      hi = glm::max(hi, soup.vertices[soup.indices[3 * t + k]]);
    }
  // Headroom above the highest surface, so agents standing on it fit.
  hi.y += in.settings.agentHeight;
  std::copy(&lo.x, &lo.x + 3, in.bmin);
  std::copy(&hi.x, &hi.x + 3, in.bmax);

  in.config = baseConfig(in.settings);
  int gridW = 0, gridH = 0;
  rcCalcGridSize(in.bmin, in.bmax, in.config.cs, &gridW, &gridH);
  in.tilesX = std::max(1, (gridW + in.config.tileSize - 1) / in.config.tileSize);
  in.tilesZ = std::max(1, (gridH + in.config.tileSize - 1) / in.config.tileSize);
  in.tileWorld = static_cast<float>(in.config.tileSize) * in.config.cs;

  const float border = static_cast<float>(in.config.borderSize) * in.config.cs;
  in.bins.assign(static_cast<size_t>(in.tilesX * in.tilesZ), {});
  auto tileOf = [&](float v, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((v - origin) / in.tileWorld)), 0, count - 1);
  };
  for (bool walkable : {true, false}) {
    for (int t : used) {
      if ((soup.areas[t] == NavArea::Walkable) != walkable) continue;
      Vec3 a = soup.vertices[soup.indices[3 * t]], b = soup.vertices[soup.indices[3 * t + 1]],
           c = soup.vertices[soup.indices[3 * t + 2]];
      const Vec3 tlo = glm::min(a, glm::min(b, c)) - border, thi = glm::max(a, glm::max(b, c)) + border;
      const int x0 = tileOf(tlo.x, lo.x, in.tilesX), x1 = tileOf(thi.x, lo.x, in.tilesX);
      const int z0 = tileOf(tlo.z, lo.z, in.tilesZ), z1 = tileOf(thi.z, lo.z, in.tilesZ);
      for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) in.bins[static_cast<size_t>(z * in.tilesX + x)].push_back(t);
    }
  }
  return true;
}

// One tile from voxels to Detour data; empty when nothing walkable is in it.
TileData buildTile(const BuildInput& in, int tx, int tz) {
  const std::vector<int>& bin = in.bins[static_cast<size_t>(tz * in.tilesX + tx)];
  if (bin.empty()) return {};
  rcConfig cfg = in.config;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = in.bmin[0] + static_cast<float>(tx) * in.tileWorld - border;
  cfg.bmin[1] = in.bmin[1];
  cfg.bmin[2] = in.bmin[2] + static_cast<float>(tz) * in.tileWorld - border;
  cfg.bmax[0] = in.bmin[0] + static_cast<float>(tx + 1) * in.tileWorld + border;
  cfg.bmax[1] = in.bmax[1];
  cfg.bmax[2] = in.bmin[2] + static_cast<float>(tz + 1) * in.tileWorld + border;

  rcContext ctx(false);
  const TriangleSoup& soup = in.soup;
  const auto* verts = reinterpret_cast<const float*>(soup.vertices.data());
  const int vertCount = static_cast<int>(soup.vertices.size());

  // Voxelise: walkable triangles flat enough to stand on become floor;
  // obstacles and steep ground are solid that blocks and shades the floor.
  std::vector<int> tris;
  tris.reserve(bin.size() * 3);
  int walkableCount = 0;
  for (int t : bin) {
    tris.insert(tris.end(), {static_cast<int>(soup.indices[3 * t]), static_cast<int>(soup.indices[3 * t + 1]),
                             static_cast<int>(soup.indices[3 * t + 2])});
    if (soup.areas[t] == NavArea::Walkable) ++walkableCount;
  }
  const int triCount = static_cast<int>(bin.size());
  std::vector<unsigned char> areas(bin.size(), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris.data(), walkableCount, areas.data());

  Heightfield solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return {};
  // Recast lets floor win where a floor span and a solid span merge with
  // tops close together, which would put floor on top of every rock that
  // stands on the ground. Obstacles go in last with no merge allowance, so
  // a column whose top belongs to an obstacle is never walkable.
  const int obstacleCount = triCount - walkableCount;
  if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(), walkableCount, *solid,
                            cfg.walkableClimb) ||
      !rcRasterizeTriangles(&ctx, verts, vertCount, tris.data() + 3 * walkableCount, areas.data() + walkableCount,
                            obstacleCount, *solid, -1))
    return {};

  // Filter: steps up to the climb height are walkable, ledges and spans
  // without headroom are not.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  // Regions: keep the agent's radius off walls, then partition.
  CompactHeightfield chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
  if (!rcBuildDistanceField(&ctx, *chf)) return {};
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

  // Polygons and their height detail.
  ContourSet contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return {};
  if (contours->nconts == 0) return {};
  PolyMesh poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return {};
  PolyMeshDetail detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return {};
  if (poly->npolys == 0 || poly->nverts >= 0xffff) return {};
  for (int i = 0; i < poly->npolys; ++i) {
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
    poly->areas[i] = 0;
  }

  dtNavMeshCreateParams p{};
  p.verts = poly->verts;
  p.vertCount = poly->nverts;
  p.polys = poly->polys;
  p.polyAreas = poly->areas;
  p.polyFlags = poly->flags;
  p.polyCount = poly->npolys;
  p.nvp = poly->nvp;
  p.detailMeshes = detail->meshes;
  p.detailVerts = detail->verts;
  p.detailVertsCount = detail->nverts;
  p.detailTris = detail->tris;
  p.detailTriCount = detail->ntris;
  p.walkableHeight = in.settings.agentHeight;
  p.walkableRadius = in.settings.agentRadius;
  p.walkableClimb = in.settings.agentMaxClimb;
  p.tileX = tx;
  p.tileY = tz;
  std::copy(poly->bmin, poly->bmin + 3, p.bmin);
  std::copy(poly->bmax, poly->bmax + 3, p.bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  TileData out;
  if (!dtCreateNavMeshData(&p, &out.data, &out.size)) return {};
  return out;
}

int ilog2(unsigned v) {
  int r = 0;
  while (v >>= 1) ++r;
  return r;
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::build(const TriangleSoup& soup, const NavMeshSettings& settings,
                                        const NavBuildOptions& options) {
  if (!validSettings(settings)) {
    log::warn("NavMesh: settings out of range (cell size, agent size, slope 0..90, tile size 16..1024)");
    return nullptr;
  }
  BuildInput in{soup, settings};
  if (!prepare(in)) return nullptr;

  const int tileCount = in.tilesX * in.tilesZ;
  const int tileBits = ilog2(std::bit_ceil(static_cast<unsigned>(tileCount)));
  if (tileBits > kMaxTileBits) {
    log::warn("NavMesh: ", tileCount, " tiles are more than a mesh holds; raise the cell size or tile size");
    return nullptr;
  }
  dtNavMeshParams params{};
  std::copy(in.bmin, in.bmin + 3, params.orig);
  params.tileWidth = params.tileHeight = in.tileWorld;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  auto impl = makeDetourMesh(params);
  if (!impl) return nullptr;

  // Workers take tiles in turn; the calling thread is one of them.
  std::vector<TileData> tiles(static_cast<size_t>(tileCount));
  std::atomic<int> next{0};
  std::mutex progressLock;
  int done = 0;
  auto work = [&] {
    for (int i = next++; i < tileCount; i = next++) {
      tiles[static_cast<size_t>(i)] = buildTile(in, i % in.tilesX, i / in.tilesX);
      if (!options.progress) continue;
      std::lock_guard lock(progressLock);
      options.progress(static_cast<float>(++done) / static_cast<float>(tileCount));
    }
  };
  const int hw = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int threadCount = std::clamp(options.threads > 0 ? options.threads : hw, 1, tileCount);
  std::vector<std::jthread> workers;
  for (int i = 1; i < threadCount; ++i) workers.emplace_back(work);
  work();
  workers.clear();

  int added = 0;
  for (TileData& t : tiles)
    if (t.data && addDetourTile(*impl->mesh, t.data, t.size)) ++added;
  if (added == 0) return nullptr;
  return std::make_unique<NavMesh>(std::move(impl));
}

}  // namespace fo
