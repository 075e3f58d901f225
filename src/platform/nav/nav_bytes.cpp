// The tiles of a mesh as bytes: the mesh layout, then each tile's Detour
// data as Detour built it. Reading checks every length against what is left
// and every tile header against its size, so damage is refused, not trusted.
#include <DetourCommon.h>

#include <cstring>

#include "platform/nav/detour_mesh.h"

namespace fo {
namespace {

constexpr uint32_t kMagic = 0x4d4e4f46;  // "FONM"
constexpr uint32_t kVersion = 1;

// Appends the raw memory of each value, so the bytes carry the host's byte order and struct
// layout, and Reader must ask for the same types in the same order.
class Writer {
 public:
  explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
  template <class T> void put(const T& v) { bytes(&v, sizeof v); }
  void bytes(const void* p, size_t n) {
    const size_t at = out_.size();
    out_.resize(at + n);
    if (n) std::memcpy(out_.data() + at, p, n);
  }

 private:
  std::vector<uint8_t>& out_;
};

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> in) : in_(in) {}
  template <class T> bool get(T& v) { return bytes(&v, sizeof v); }
  bool bytes(void* p, size_t n) {
    // at_ never passes the end, so the subtraction cannot wrap, as at_ + n could. With 10 bytes in
    // and at_ at 8, asking for 4 fails because only 2 are left, and at_ stays put.
    if (n > in_.size() - at_) return false;
    std::memcpy(p, in_.data() + at_, n);
    at_ += n;
    return true;
  }
  bool atEnd() const { return at_ == in_.size(); }

 private:
  std::span<const uint8_t> in_;
  size_t at_ = 0;
};

// The size Detour lays a tile out in for the counts in its header.
size_t tileSizeFor(const dtMeshHeader& h) {
  auto a = [](size_t unit, int count) { return static_cast<size_t>(dtAlign4(static_cast<int>(unit * count))); };
  return a(sizeof(dtMeshHeader), 1) + a(sizeof(float) * 3, h.vertCount) + a(sizeof(dtPoly), h.polyCount) +
         a(sizeof(dtLink), h.maxLinkCount) + a(sizeof(dtPolyDetail), h.detailMeshCount) +
         a(sizeof(float) * 3, h.detailVertCount) + a(4, h.detailTriCount) + a(sizeof(dtBVNode), h.bvNodeCount) +
         a(sizeof(dtOffMeshConnection), h.offMeshConCount);
}

bool plausible(const dtMeshHeader& h, size_t size) {
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  // The limit keeps unit * count within an int in tileSizeFor: 2^24 polygons of 32 bytes make
  // 2^29. It must therefore run before the size comparison.
  for (int c : counts)
    if (c < 0 || c > (1 << 24)) return false;
  return tileSizeFor(h) == size;
}

}  // namespace

std::vector<uint8_t> NavMesh::toBytes() const {
  const dtNavMesh& m = *impl_->mesh;
  std::vector<uint8_t> out;
  Writer w(out);
  w.put(kMagic);
  w.put(kVersion);
  w.put(*m.getParams());
  // fromBytes reads exactly this many tiles, so tileCount() has to count the same slots the loop
  // below writes: those with a header.
  w.put(static_cast<uint32_t>(tileCount()));
  for (int i = 0; i < m.getMaxTiles(); ++i) {
    const dtMeshTile* t = m.getTile(i);
    if (!t->header) continue;
    w.put(static_cast<uint32_t>(t->dataSize));
    w.bytes(t->data, static_cast<size_t>(t->dataSize));
  }
  return out;
}

std::unique_ptr<NavMesh> NavMesh::fromBytes(std::span<const uint8_t> bytes) {
  Reader r(bytes);
  uint32_t magic = 0, version = 0, tiles = 0;
  dtNavMeshParams params{};
  if (!r.get(magic) || !r.get(version) || magic != kMagic || version != kVersion) return nullptr;
  if (!r.get(params) || !r.get(tiles) || tiles > static_cast<uint32_t>(params.maxTiles)) return nullptr;
  auto impl = makeDetourMesh(params);
  if (!impl) return nullptr;
  for (uint32_t i = 0; i < tiles; ++i) {
    uint32_t size = 0;
    // The block must hold a whole header, because plausible() reads one from its start.
    if (!r.get(size) || size < sizeof(dtMeshHeader)) return nullptr;
    // The block has to come from dtAlloc, since the mesh later releases it with dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return nullptr;
    if (!r.bytes(data, size) || !plausible(*reinterpret_cast<const dtMeshHeader*>(data), size)) {
      dtFree(data);
      return nullptr;
    }
    // addDetourTile takes over the block even when it fails, and frees it then, so there is no
    // dtFree here.
    if (!addDetourTile(*impl->mesh, data, static_cast<int>(size))) return nullptr;
  }
  // Bytes left after the last tile mean the count and the content disagree.
  if (!r.atEnd()) return nullptr;
  return std::make_unique<NavMesh>(std::move(impl));
}

}  // namespace fo
