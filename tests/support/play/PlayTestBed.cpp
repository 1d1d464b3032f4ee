/*
 * Runs a one-level world on top of a PlayRig, one frame at a time. The constructor makes level 1
 * the current, otherwise empty level and builds it, and the Add methods append to that level's
 * record lists. Step runs collisions, platform motion and drawing, then moves the clock; the
 * key-taking Step first reads the keys held.
 */
#include "tests/support/play/PlayTestBed.h"

#include "tests/support/play/WorldPlacing.h"

#include "game/Globals.h"
#include "game/LevelBuilding.h"
#include "game/LevelStructure.h"
#include "game/OptionsFile.h"
#include "game/frmGame.h"
#include "ui/FontFieldTable.h"
#include "world/collision/CollisionDetection.h"
#include "world/objects/clsPlayer.h"

namespace {

template <typename Record>
void Append(std::vector<Record>& records, int32_t& upperBound, const Record& record) {
    // The count field ends at the last index, not the size: the first record gives 0, and the
    // third gives 2.
    records.push_back(record);
    upperBound = static_cast<int32_t>(records.size()) - 1;
}

}  // namespace

PlayTestBed::PlayTestBed() {
    // There are two records, with index 1 as the current level, so index 0 stays a default record.
    gLevelRecords.assign(2, LevelRecord{});
    gCurrentLevel = 1;
    gGameState = STATE_PLAYING;
    gFontFields.ReDim(2);
    gStarsCollected = 0;
    gFallCount = 0;
    TotalFrames = 0;
    Build();
}

PlayTestBed::~PlayTestBed() { gGameState = STATE_LOADED; }

LevelRecord& PlayTestBed::Level() { return gLevelRecords[1]; }

void PlayTestBed::Gravity(float perStep) { Level().Settings.Gravity = perStep; }

void PlayTestBed::AddBlock(float x, float y, float z, float w, float h, float d, uint8_t actionCode) {
    BlockRecord r;
    r.X = x, r.Y = y, r.Z = z, r.ScaleX = w, r.ScaleY = h, r.ScaleZ = d, r.ActionCode = actionCode;
    Append(Level().Blocks, Level().BlockCount, r);
}

void PlayTestBed::AddRamp(float x, float y, float z, float w, float h, float d, uint8_t rotation) {
    RampRecord r;
    r.X = x, r.Y = y, r.Z = z, r.ScaleX = w, r.ScaleY = h, r.ScaleZ = d, r.Rotation = rotation;
    Append(Level().Ramps, Level().RampCount, r);
}

void PlayTestBed::AddPlatform(float x, float y, float z, float w, float h, float d, uint8_t direction, uint8_t speed,
                              uint8_t distance, uint8_t actionCode) {
    MovingPlatformRecord r;
    r.X = x, r.Y = y, r.Z = z, r.ScaleX = w, r.ScaleY = h, r.ScaleZ = d, r.ActionCode = actionCode;
    r.Direction = direction, r.Speed = speed, r.Distance = distance, r.LoopBack = 255;
    Append(Level().Platforms, Level().PlatformCount, r);
}

void PlayTestBed::AddStar(float x, float y, float z) {
    StarRecord r;
    r.X = x, r.Y = y, r.Z = z;
    Append(Level().Stars, Level().StarCount, r);
}

// A platform's collision faces follow it from its first move on.
void PlayTestBed::Build() {
    LevelStructure::BuildLevel(1, false);
    frmGame::MovePlatforms();
}

void PlayTestBed::Place(float x, float y, float z, float hv, float vv, float fv) { PlacePlayer(x, y, z, hv, vv, fv); }

void PlayTestBed::Step() {
    CollisionDetection::CheckCollisions();
    frmGame::MovePlatforms();
    frmGame::Render();
    // Each step adds 40 ms to the manual clock, after the frame's work is done.
    rig.clock.AdvanceMs(40);
}

void PlayTestBed::Step(std::initializer_list<uint8_t> keys) {
    // A player left dead by the previous step is reset before the new keys are read, so this step
    // plays on from the reset.
    if (gPlayer.DeathStatus()) frmGame::resetgame(false);
    rig.Hold(keys);
    frmGame::ProcessInput();
    Step();
}
