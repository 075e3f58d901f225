// Cache file: a fixed header (magic, format version, content key, payload
// size and payload hash) and the mesh bytes. A file is used only when all
// of those agree, so a truncated write, bit rot or a file left by another
// version is rebuilt instead of trusted. Files are written beside their
// final name and renamed, so a crash mid-write leaves no half file.
#include "platform/nav/nav_cache.h"

#include <DetourNavMesh.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include "platform/engine/log.h"

namespace fo {
namespace {

constexpr char kMagic[8] = {'F', 'O', 'N', 'A', 'V', 'C', 'A', 'C'};
constexpr uint32_t kFormat = 1;  // raise when the build or the layout changes

// Written and read as raw memory. The fields are ordered so that no padding falls between them: 8
// + 4 + 4 + 3 * 8 = 40 bytes.
struct Header {
  char magic[8];
  uint32_t format;
  uint32_t detourVersion;
  // The file name holds the key too; this copy catches a file that was renamed to another key's
  // name.
  uint64_t key;
  uint64_t payloadSize;
  uint64_t payloadHash;
};

struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void add(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 0x100000001b3ull;
  }
  template <class T> void add(const T& v) { add(&v, sizeof v); }
  template <class T> void addAll(const std::vector<T>& v) {
    // The count goes first so that the border between two vectors matters: without it {1, 2} then
    // {3} would hash like {1} then {2, 3}.
    add(v.size());
    add(v.data(), v.size() * sizeof(T));
  }
};

uint64_t hashBytes(std::span<const uint8_t> bytes) {
  Fnv f;
  f.add(bytes.data(), bytes.size());
  return f.h;
}

enum class ReadResult { Missing, Bad, Good };

ReadResult readFile(const std::filesystem::path& file, uint64_t key, std::unique_ptr<NavMesh>& out) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  // Any failure to get the size counts as missing, so the caller builds without a warning.
  if (ec) return ReadResult::Missing;
  if (size < sizeof(Header)) return ReadResult::Bad;
  std::ifstream in(file, std::ios::binary);
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return ReadResult::Bad;
  // payloadSize is matched to the real file size before it sizes the buffer, so a damaged value
  // cannot ask for a huge allocation. For a file of 1040 bytes the only size accepted is 1000.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat ||
      h.detourVersion != DT_NAVMESH_VERSION || h.key != key || h.payloadSize != size - sizeof(Header))
    return ReadResult::Bad;
  std::vector<uint8_t> payload(h.payloadSize);
  if (!in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(payload.size())))
    return ReadResult::Bad;
  if (hashBytes(payload) != h.payloadHash) return ReadResult::Bad;
  out = NavMesh::fromBytes(payload);
  return out ? ReadResult::Good : ReadResult::Bad;
}

void writeFile(const std::filesystem::path& file, uint64_t key, const NavMesh& mesh) {
  const std::vector<uint8_t> payload = mesh.toBytes();
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.format = kFormat;
  h.detourVersion = DT_NAVMESH_VERSION;
  h.key = key;
  h.payloadSize = payload.size();
  h.payloadHash = hashBytes(payload);

  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  auto temp = file;
  temp += ".tmp" + std::to_string(std::random_device{}());  // two writers never share a temp file
  {
    // The inner scope closes the stream before the rename. A failed open or write leaves the
    // stream in a failed state, so the one test at the flush covers them all.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
    if (!out.flush()) {
      log::warn("NavMesh: cannot write the cache file ", temp.string(), "; the mesh is rebuilt next time");
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    log::warn("NavMesh: cannot store the cache file ", file.string(), ": ", ec.message());
    std::filesystem::remove(temp, ec);
  }
}

}  // namespace

std::filesystem::path defaultNavCacheDir() {
  // A variable set to an empty string counts as unset. The empty path returned at the end makes
  // loadOrBuildNavMesh skip the cache.
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "fieldops" / "navmesh";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".cache" / "fieldops" / "navmesh";
  return {};
}

uint64_t navContentKey(const TriangleSoup& soup, const NavMeshSettings& s) {
  Fnv f;
  f.add(kFormat);
  f.add(DT_NAVMESH_VERSION);
  // Settings are added one by one, so a new one that affects the mesh must be added here too, or a
  // mesh built with its old value would be loaded.
  for (float v : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope}) f.add(v);
  f.add(s.tileSize);
  f.addAll(soup.vertices);
  f.addAll(soup.indices);
  f.addAll(soup.areas);
  return f.h;
}

std::filesystem::path navCacheFile(const std::filesystem::path& dir, uint64_t key) {
  char name[32];
  // 16 hex digits, ".navmesh" and the terminator take 25 of the 32 chars; key 0x1f gives
  // 000000000000001f.navmesh.
  std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(key));
  return dir / name;
}

std::unique_ptr<NavMesh> loadOrBuildNavMesh(const TriangleSoup& soup, const NavMeshSettings& settings,
                                            const NavBuildOptions& options, NavCacheOutcome* outcome) {
  auto report = [outcome](NavCacheOutcome o) {
    if (outcome) *outcome = o;
  };
  if (options.cacheDir.empty()) {
    report(NavCacheOutcome::BuiltNoCache);
    return NavMesh::build(soup, settings, options);
  }
  const uint64_t key = navContentKey(soup, settings);
  const auto file = navCacheFile(options.cacheDir, key);
  std::unique_ptr<NavMesh> mesh;
  const ReadResult read = readFile(file, key, mesh);
  if (read == ReadResult::Good) {
    if (options.progress) options.progress(1.0f);
    report(NavCacheOutcome::Loaded);
    return mesh;
  }
  if (read == ReadResult::Bad) log::warn("NavMesh: ignoring the damaged or stale cache file ", file.string());
  // Reported before the build, so the outcome is set even when build returns nullptr.
  report(read == ReadResult::Bad ? NavCacheOutcome::BuiltAfterBadFile : NavCacheOutcome::Built);
  mesh = NavMesh::build(soup, settings, options);
  // No file is written for a failed build, so a level without a mesh is tried again on each load.
  if (mesh) writeFile(file, key, *mesh);
  return mesh;
}

}  // namespace fo
