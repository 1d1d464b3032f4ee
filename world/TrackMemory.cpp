#include "world/TrackMemory.h"

#include "platform/MemoryRoom.h"
#include "platform/formats/XFile.h"
#include "shared/DeviceAndCamera.h"
#include "world/AssetCache.h"
#include "world/TrackBuilding.h"
#include "world/TrackObjects.h"

namespace TrackMemory {
namespace {

uint64_t CountOf(int32_t upperBound) { return upperBound < 0 ? 0 : static_cast<uint64_t>(upperBound) + 1; }

// An object drawn from a vertex buffer of its own, one draw a face.
uint64_t Drawn(uint64_t vertices, uint64_t faces) {
    if (!gD3DDevice) return 0;
    return gD3DDevice->BufferBytes(vertices * sizeof(d3d::LitVertex)) + gD3DDevice->KeptDrawBytes(faces, vertices);
}

// A star draws the one model every star shares, a draw for each of its parts, and keeps a
// material and a texture for each part.
uint64_t StarBytes() {
    const d3dx::MeshPtr model = gD3DDevice ? AssetCache::Mesh(TrackBuilding::StarModel()) : nullptr;
    const uint64_t parts = model ? model->SubsetCount() : 0;
    uint64_t vertices = 0;
    for (uint64_t i = 0; i < parts; ++i) vertices += model->Subset(i).Vertices.size();
    return sizeof(clsStar) + platform::HeapBytes((parts + 1) * sizeof(d3d::Material)) +
           platform::HeapBytes((parts + 1) * sizeof(d3d::TexturePtr)) +
           (gD3DDevice ? gD3DDevice->KeptDrawBytes(parts, vertices) : 0);
}

}  // namespace

uint64_t Bytes(const LevelRecord& counts) {
    const uint64_t blocks = CountOf(counts.BlockCount), platforms = CountOf(counts.PlatformCount),
                   ramps = CountOf(counts.RampCount), stars = CountOf(counts.StarCount);
    const uint64_t box = Drawn(TrackBox::kVertexCount, TrackBox::kFaceCount);
    return (blocks + blocks / 2) * sizeof(clsblock) + blocks * box +
           platforms * (sizeof(clsMovingPlatform) + box) +
           ramps * (sizeof(clsRamp) + Drawn(clsRamp::kVertexCount, clsRamp::kFaceCount)) + (stars ? stars * StarBytes() : 0);
}

}  // namespace TrackMemory
