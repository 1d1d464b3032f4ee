#include "world/TrackMemory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/MemoryRoom.h"
#include "platform/formats/XFile.h"
#include "shared/DeviceAndCamera.h"
#include "world/AssetCache.h"
#include "world/TrackBuilding.h"
#include "world/collision/CollisionDetection.h"
#include "world/objects/TrackObjects.h"

namespace TrackMemory {
namespace {

uint64_t CountOf(int32_t upperBound) { return upperBound < 0 ? 0 : static_cast<uint64_t>(upperBound) + 1; }

// An object's entries in the track index along Z (an object over a few of its buckets, and in
// a list of those near a place), whose building takes its extent and span besides.
constexpr uint64_t kIndexBytes = 16 * sizeof(int32_t) + 2 * sizeof(int32_t) + 2 * 16;
// What a step of play may take for a block, ramp or platform near the player: the faces the
// collision gathers of it (a special top twice) and its place in the lists of near objects.
constexpr uint64_t kGatheredFaces = 6;
constexpr uint64_t kPlayBytes = kGatheredFaces * sizeof(CollisionDetection::CollisionCandidate) + 2 * sizeof(int32_t);
// How far a camera sees (the far plane), each way along Z, with room for rounding.
constexpr double kViewDepth = 2 * 500.0 + 8;

uint64_t Buffer(uint64_t vertices) {
    return gD3DDevice ? gD3DDevice->BufferBytes(vertices * sizeof(d3d::LitVertex)) : 0;
}
uint64_t KeptDraws(uint64_t draws, uint64_t vertices) {
    return gD3DDevice ? gD3DDevice->KeptDrawBytes(draws, vertices) : 0;
}

// A star draws the one model every star shares, a draw for each of its parts, every frame,
// and keeps a material and a texture for each part.
uint64_t StarBytes() {
    const d3dx::MeshPtr model = gD3DDevice ? AssetCache::Mesh(TrackBuilding::StarModel()) : nullptr;
    const uint64_t parts = model ? model->SubsetCount() : 0;
    uint64_t vertices = 0;
    for (uint64_t i = 0; i < parts; ++i) vertices += model->Subset(i).Vertices.size();
    return sizeof(clsStar) + platform::HeapBytes((parts + 1) * sizeof(d3d::Material)) +
           platform::HeapBytes((parts + 1) * sizeof(d3d::TexturePtr)) + KeptDraws(parts, vertices);
}

}  // namespace

uint64_t Held(const LevelRecord& counts, bool withBuffers) {
    const uint64_t blocks = CountOf(counts.BlockCount), platforms = CountOf(counts.PlatformCount),
                   ramps = CountOf(counts.RampCount), stars = CountOf(counts.StarCount);
    const uint64_t box = Buffer(TrackBox::kVertexCount);
    return (blocks + blocks / 2) * sizeof(clsblock) + ramps * sizeof(clsRamp) +
           platforms * (sizeof(clsMovingPlatform) + box) + (blocks + ramps + platforms) * kIndexBytes +
           (withBuffers ? blocks * box + ramps * Buffer(clsRamp::kVertexCount) : 0) + (stars ? stars * StarBytes() : 0);
}

uint64_t Shown(uint64_t objects, bool withBuffers) {
    const uint64_t box =
        KeptDraws(TrackBox::kFaceCount, TrackBox::kVertexCount) + (withBuffers ? Buffer(TrackBox::kVertexCount) : 0);
    const uint64_t ramp =
        KeptDraws(clsRamp::kFaceCount, clsRamp::kVertexCount) + (withBuffers ? Buffer(clsRamp::kVertexCount) : 0);
    return objects * (std::max(box, ramp) + kPlayBytes);
}

uint64_t Bytes(const LevelRecord& level) { return Held(level, true) + Shown(MostInView(level), false); }

// Counted in bins along Z, a window of the camera's depth meets every object that starts in
// or before its last bin and ends in or after its first; rounding to bins only adds.
uint64_t MostInView(const Extents& extents) {
    double lowest = INFINITY, highest = -INFINITY;
    uint64_t anywhere = 0;  // of no finite extent: counted in every view
    extents([&](double a, double b) {
        if (!std::isfinite(a) || !std::isfinite(b)) return void(++anywhere);
        lowest = std::min({lowest, a, b});
        highest = std::max({highest, a, b});
    });
    if (!(lowest <= highest)) return anywhere;
    constexpr double kMostBins = 1 << 20;
    const double bin = std::max(kViewDepth / 8, (highest - lowest) / kMostBins);
    const auto binOf = [&](double z) { return static_cast<size_t>((z - lowest) / bin); };
    const size_t bins = binOf(highest) + 1, window = static_cast<size_t>(std::ceil(kViewDepth / bin));
    std::vector<uint64_t> started(bins + 1), ended(bins + 1);  // by bin, then counted up to it
    extents([&](double a, double b) {
        if (!std::isfinite(a) || !std::isfinite(b)) return;
        ++started[binOf(std::min(a, b)) + 1];
        ++ended[binOf(std::max(a, b)) + 1];
    });
    uint64_t most = 0;
    for (size_t k = 1; k <= bins; ++k) {
        started[k] += started[k - 1];
        ended[k] += ended[k - 1];
    }
    for (size_t first = 0; first < bins; ++first)  // objects started by the window's end, less those ended before it
        most = std::max(most, started[std::min(first + window, bins - 1) + 1] - ended[first]);
    return most + anywhere;
}

uint64_t MostInView(const LevelRecord& level) {
    return MostInView([&level](const std::function<void(double, double)>& extent) {
        const auto along = [&](const auto& records, int32_t upperBound) {
            for (size_t i = 0; i < std::min<size_t>(records.size(), CountOf(upperBound)); ++i)
                extent(records[i].Z, static_cast<double>(records[i].Z) + records[i].ScaleZ);
        };
        along(level.Blocks, level.BlockCount);
        along(level.Ramps, level.RampCount);
        along(level.Platforms, level.PlatformCount);
    });
}

uint64_t MostInViewOfTrack() {
    return MostInView([](const std::function<void(double, double)>& extent) {
        const auto along = [&](const auto& objects, int32_t last) {
            for (int32_t i = 0; i <= last; ++i) {
                const auto& o = objects[static_cast<size_t>(i)];
                extent(o.Zpos(), static_cast<double>(o.Zpos()) + o.scalez());
            }
        };
        along(gBlocks, LastBlock());
        along(gRamps, LastRamp());
        along(gMovingPlatforms, LastPlatform());
    });
}

}  // namespace TrackMemory
