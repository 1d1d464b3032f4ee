/*
 * Builds a small play-mode world on an EditorTestBed. The constructor starts the editor,
 * optionally swaps in the game's numbers and empties every track list. The Add helpers append
 * objects and keep each count at its last index, and Frame runs one collision update and one draw.
 * The callbacks report finishes, sounds, stars, kills and falls into the static heard, which each
 * new scene clears.
 */
#include "tests/editor/support/PlayScene.h"

#include <gtest/gtest.h>

#include "tests/support/play/WorldPlacing.h"

#include "editor/CollisionDetection.h"
#include "editor/DirectX.h"
#include "editor/EditorGlobals.h"
#include "editor/forms/frmMain.h"
#include "platform/Paths.h"
#include "world/WorldRules.h"
#include "world/objects/TrackObjects.h"
#include "world/objects/clsPlayer.h"

// The callbacks are lambdas without captures, so they can reach only this static; two scenes alive
// at once would share it.
PlayScene::Heard PlayScene::heard;

namespace {

// The game's side of the rows where the two programs differ; the queries stay the editor's,
// so that one scene serves both.
void UseGameNumbers() {
    // A default-built WorldRules carries the game's values. Only the listed rows are copied, so
    // the other members of gWorldRules stay as the editor set them.
    const WorldRules game{};
    gWorldRules.ContactGap = game.ContactGap;
    gWorldRules.DeadBelowY = game.DeadBelowY;
    gWorldRules.FallSoundTop = game.FallSoundTop;
    gWorldRules.FallSoundBottom = game.FallSoundBottom;
    gWorldRules.PlayerStartY = game.PlayerStartY;
    gWorldRules.SpinKeepsIceSkid = game.SpinKeepsIceSkid;
    gWorldRules.Finish = [] { ++PlayScene::heard.finishes; };  // the game completes the level
    gWorldRules.PlaySound = [](int16_t effect) { PlayScene::heard.sounds.push_back(effect); };
    gWorldRules.StarTaken = [] { ++PlayScene::heard.starsTaken; };
    gWorldRules.Killed = [] { ++PlayScene::heard.kills; };
    gWorldRules.Fell = [] { ++PlayScene::heard.falls; };
}

}  // namespace

PlayScene::PlayScene(RulesUnderTest rulesToUse) : rules(rulesToUse) {
    // Cleared before Start so that nothing reported during start-up is counted.
    heard = {};
    bed.Start();
    if (rules == RulesUnderTest::GameNumbers) UseGameNumbers();
    gBlocks.clear();
    gRamps.clear();
    gMovingPlatforms.clear();
    gStars.clear();
    // The lists were just emptied, so every count goes to -1.
    gBlockCount = gRampCount = gPlatformCount = gStarCount = -1;
    gHasSelection = false;
    gPlayer.resetPLayer();
    gCanJump = false;
    DirectX::ResetCamera();
}

// Editor rules give 0.001 and a floor of -40; game rules give 0.0001 and -100.
double PlayScene::Gap() const { return rules == RulesUnderTest::Editor ? 0.001 : 0.0001; }

float PlayScene::DeadBelow() const { return rules == RulesUnderTest::Editor ? -40.0f : -100.0f; }

void PlayScene::EnterPlayMode() {
    frmMain.mnu_playmode_Click();
    ASSERT_EQ(gEditorMode, MODE_PLAY);
}

void PlayScene::AddBlock(float x, float y, float z, float w, float h, float d, uint8_t actionCode) {
    clsblock& block = gBlocks.emplace_back();
    block.create(x, y, z, w, h, d);
    block.changeactioncode(actionCode);
    for (const char* face : {"A", "B", "C", "D"}) block.Texture("_default.bmp", face, gTexturePath);
    // Last index: after the first block the list has size 1, so the count becomes 0.
    gBlockCount = static_cast<int32_t>(gBlocks.size()) - 1;
}

void PlayScene::AddPlatform(float x, float y, float z, float w, float h, float d, uint8_t direction, uint8_t speed,
                            uint8_t distance, uint8_t actionCode) {
    clsMovingPlatform& platform = gMovingPlatforms.emplace_back();
    platform.create(x, y, z);
    platform.Xpos(x);
    platform.Ypos(y);
    platform.Zpos(z);
    platform.scaleX(w);
    platform.scaleY(h);
    platform.scalez(d);
    platform.Mdir(direction);
    platform.Mspeed(speed);
    platform.Mdist(distance);
    // Every platform placed here loops back.
    platform.MloopBack(true);
    platform.changeactioncode(actionCode);
    for (const char* face : {"A", "B", "C", "D"}) platform.Texture("concrete.bmp", face, gTexturePath);
    gPlatformCount = static_cast<int32_t>(gMovingPlatforms.size()) - 1;
}

void PlayScene::AddRamp(int32_t x, int32_t y, int32_t z, int16_t w, int16_t h, int16_t d, int rotations) {
    clsRamp& ramp = gRamps.emplace_back();
    ramp.create(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    // Each call turns the ramp once; the turns come before the scaling.
    for (int i = 0; i < rotations; ++i) ramp.rotate();
    ramp.scaleX(w);
    ramp.scaleY(h);
    ramp.scalez(d);
    ramp.Texture("wood.bmp", "A", gTexturePath);
    ramp.Texture("wood.bmp", "B", gTexturePath);
    gRampCount = static_cast<int32_t>(gRamps.size()) - 1;
}

void PlayScene::AddStar(int32_t x, int32_t y, int32_t z) {
    // The star's count comes from AppendStar, and its model is loaded onto the star just added.
    gStarCount = AppendStar(x, y, z);
    gStars.back().load(platform::ProgramPath("models/orb.x"));
}

void PlayScene::Place(float x, float y, float z, float hv, float vv, float fv) { PlacePlayer(x, y, z, hv, vv, fv); }

void PlayScene::Frame() {
    // Set on every frame, so a frame draws the player even without EnterPlayMode.
    gEditorMode = MODE_PLAY;  // the drawing shows the player
    CollisionDetection::UpdatePlayer();
    DirectX::RenderFrame();
    // The clock moves after the draw, by the same 41 ms step that RunFrames uses.
    bed.clock.AdvanceMs(41);
}
