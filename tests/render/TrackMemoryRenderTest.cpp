// What a load is checked against (TrackMemory) is what a track takes once built, drawn and
// played: levels of growing size, every object in view and around the player and each a look
// of its own (the case where nothing is shared), are built, drawn through the real device and
// played a step, and the memory they add is compared with their price.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "RenderHarness.h"
#include "game/DirectX.h"
#include "game/Globals.h"
#include "game/LevelBuilding.h"
#include "game/LevelStructure.h"
#include "game/frmGame.h"
#include "platform/Paths.h"
#include "world/TrackMemory.h"
#include "world/collision/CollisionDetection.h"
#include "world/objects/TrackObjects.h"
#include "world/objects/clsPlayer.h"

namespace {

// The heap in use, the pieces the allocator maps on their own included.
double HeapInUse() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

// n of each kind, one over the other where the player starts, each of another size and with
// its faces in turn of two textures, so that no two share vertices and no face joins another.
LevelRecord CrowdedLevel(const LevelRecord& shipped, int n) {
    LevelRecord r = shipped;
    r.Blocks.clear();
    r.Ramps.clear();
    r.Platforms.clear();
    r.Stars.clear();
    for (int i = 0; i < n; ++i) {
        const float grow = 1 + 0.0001f * static_cast<float>(i);
        BlockRecord b{.X = -1,
                      .Y = 0,
                      .Z = 0,
                      .ScaleX = 2 * grow,
                      .ScaleY = 1,
                      .ScaleZ = 3,
                      .TextureA = 0,
                      .TextureB = 1,
                      .TextureC = 0,
                      .TextureD = 1};
        r.Blocks.push_back(b);
        MovingPlatformRecord p;
        static_cast<BlockRecord&>(p) = b;
        r.Platforms.push_back(p);
        r.Ramps.push_back({.X = -1,
                           .Y = 0,
                           .Z = 0,
                           .ScaleX = static_cast<float>(1 + i % 10),
                           .ScaleY = static_cast<float>(1 + i / 10 % 10),
                           .ScaleZ = static_cast<float>(1 + i / 100),
                           .TextureA = 0,
                           .TextureB = 1,
                           .Rotation = static_cast<uint8_t>(i % 4)});
        r.Stars.push_back({0, 2, 4});
    }
    r.BlockCount = r.RampCount = r.PlatformCount = r.StarCount = n - 1;
    return r;
}

}  // namespace

TEST(TrackMemory, ThePriceCoversWhatATrackTakesToDrawAndPlay) {
    setenv("LP_NUM_THREADS", "0", 1);  // the renderer's own threads keep frames of their own
    platform::SetProgramFolder(VELORUNE_ASSETS_DIR);
    gTexturePath = platform::ProgramPath("textures/");
    gBackgroundPath = platform::ProgramPath("backgrounds/");
    gScreenWidthF = 800;
    gScreenHeightF = 600;
    RenderHarness harness(800, 600);
    gD3DDevice = &harness.Device();
    DirectX::SetRenderStates(harness.Device(), true);
    ASSERT_TRUE(LevelStructure::LoadLevels());
    const LevelRecord shipped = gLevelRecords[1];
    gGameState = STATE_LEVELSELECT;
    gCurrentLevel = 1;

    std::vector<double> priced, taken;
    for (const int n : {500, 2500, 7500}) {  // the first sets up what every frame shares
        gLevelRecords[1] = CrowdedLevel(shipped, n);
        priced.push_back(static_cast<double>(TrackMemory::Bytes(gLevelRecords[1])));
        malloc_trim(0);
        const double before = HeapInUse();
        LevelStructure::BuildLevel(1, true);
        DirectX::ResetCamera();
        DirectX::ApplyTransforms();
        harness.Device().Clear(d3d::CLEAR_TARGET | d3d::CLEAR_ZBUFFER, 0, 1.0f);
        frmGame::DrawLevel(true);
        harness.Device().Present();
        gPlayer.resetPLayer();
        CollisionDetection::CheckCollisions();
        ASSERT_GE(CollisionDetection::gCandidates.size(), 3u * n) << "the objects lie around the player";
        harness.Capture();
        taken.push_back(HeapInUse() - before);
        std::vector<clsblock>().swap(gBlocks);
        std::vector<clsRamp>().swap(gRamps);
        std::vector<clsMovingPlatform>().swap(gMovingPlatforms);
        std::vector<clsStar>().swap(gStars);
        harness.Device().Clear(d3d::CLEAR_TARGET | d3d::CLEAR_ZBUFFER, 0, 1.0f);
        harness.Device().Present();  // what the batches kept of the level goes
    }
    // The growth from the smaller level to the larger.
    const double price = priced[2] - priced[1], growth = taken[2] - taken[1];
    EXPECT_GE(price, growth) << "a track that passes the check could still run out of memory";
    EXPECT_LE(price, 1.3 * growth) << "tracks that fit are refused";
    gD3DDevice = nullptr;
    gGameState = STATE_LOADED;
}
