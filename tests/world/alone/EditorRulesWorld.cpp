/*
 * Builds a small world for the editor rule tests. The constructor saves gWorldRules and replaces
 * it with fixed values and capture-free lambdas, which read the static gravity and per-kind bounds
 * and count each callback in heard. It also installs the fake device and clock and empties the
 * global object lists. AddBlock and AddStar append objects and move the matching bound to the new
 * last index, and Place sets the player position. Frame runs one step: collisions first, then the
 * block, star and player draws, then 40 ms on the clock. The destructor restores the saved rules
 * and detaches the device and clock.
 */
#include "tests/world/alone/EditorRulesWorld.h"

#include "tests/support/play/WorldPlacing.h"

#include "shared/DeviceAndCamera.h"
#include "world/collision/CollisionDetection.h"
#include "world/objects/TrackObjects.h"
#include "world/objects/clsPlayer.h"

// The rules' lambdas capture nothing, so they reach the test's state only through these statics.
// The constructor resets them for each world.
EditorRulesWorld::Heard EditorRulesWorld::heard;
float EditorRulesWorld::gravity = 0.025f;
int32_t EditorRulesWorld::blockBound = -1;
int32_t EditorRulesWorld::rampBound = -1;
int32_t EditorRulesWorld::platformBound = -1;
int32_t EditorRulesWorld::starBound = -1;

// previous_ is initialised before the body overwrites gWorldRules.
EditorRulesWorld::EditorRulesWorld() : previous_(gWorldRules) {
    heard = {};
    gravity = 0.025f;
    blockBound = rampBound = platformBound = starBound = -1;
    gWorldRules = WorldRules{
        .ContactGap = 0.001,
        .DeadBelowY = -40.0f,
        .FallSoundTop = 0,
        .FallSoundBottom = 0,
        .PlayerStartY = 3.5f,
        .SpinKeepsIceSkid = false,
        .SnapXBelow = 0.001f,
        .Gravity = [] { return gravity; },
        .LastIndex =
            [](TrackKind kind) {
                switch (kind) {
                    case TrackKind::Block: return blockBound;
                    case TrackKind::Ramp: return rampBound;
                    case TrackKind::Platform: return platformBound;
                    case TrackKind::Star: return starBound;
                }
                // -1 is the bound for a kind with no objects, or one the switch does not name.
                return -1;
            },
        .Animating = [] { return true; },
        .Finish =
            [] {
                ++heard.finishes;
                // Each finish is counted, then true is passed to the player's DeathStatus.
                gPlayer.DeathStatus(true);
            },
        .PlaySound = [](int16_t effect) { heard.sounds.push_back(effect); },
        .StarTaken = [] { ++heard.starsTaken; },
        .Killed = [] { ++heard.kills; },
        .Fell = [] { ++heard.falls; },
        .ExplosionEnded = [] { ++heard.explosionEnds; },
        .Jumped = [] { ++heard.jumps; },
    };
    gD3DDevice = &device;
    platform::SetClockSource(&clock);
    // The clock starts at 100000 ticks rather than 0.
    clock.ticks = 100000;
    gBlocks.clear();
    gRamps.clear();
    gMovingPlatforms.clear();
    gStars.clear();
    gPlayer = clsPlayer{};
    gPlayer.resetPLayer();
    gCanJump = false;
    gCameraEye = {0, 25, -18};  // each program resets its own camera; both start here
    gCameraLookAt = {0, 8, 0};
}

EditorRulesWorld::~EditorRulesWorld() {
    gPlayer = clsPlayer{};
    gBlocks.clear();
    gStars.clear();
    platform::SetClockSource(nullptr);
    gD3DDevice = nullptr;
    gWorldRules = previous_;
}

void EditorRulesWorld::AddBlock(float x, float y, float z, float w, float h, float d, uint8_t actionCode) {
    clsblock& block = gBlocks.emplace_back();
    block.create(x, y, z, w, h, d);
    block.changeactioncode(actionCode);
    // The bound is the last index, so one block gives 0.
    blockBound = static_cast<int32_t>(gBlocks.size()) - 1;
}

void EditorRulesWorld::AddStar(int32_t x, int32_t y, int32_t z) { starBound = AppendStar(x, y, z); }

void EditorRulesWorld::Place(float x, float y, float z) {
    gPlayer.Posx(x);
    gPlayer.PosY(y);
    gPlayer.Posz(z);
}

void EditorRulesWorld::Frame() {
    // Collisions are checked on the positions left by the previous frame, before the draws move
    // blocks and stars.
    CollisionDetection::CheckCollisions();
    for (clsblock& block : gBlocks) block.draw();
    for (clsStar& star : gStars) star.draw();
    gPlayer.draw();
    clock.AdvanceMs(40);
}
