// Deleting the selection: the object goes, the later objects of its kind move down one index
// with everything they hold, a kind can be emptied and refilled afresh, and the platforms
// start again from where they were placed.
#include <gtest/gtest.h>

#include "editor/EditorGlobals.h"
#include "editor/forms/frmMain.h"
#include "editor/selection/selection.h"
#include "shared/DeviceAndCamera.h"
#include "tests/editor/support/EditorTestBed.h"
#include "tests/editor/support/TrackLooks.h"
#include "world/objects/TrackObjects.h"

using selection::DeleteSelected;

// Tests build their own blocks, ramps, stars and platforms through the menu items. Each insert
// leaves the new object selected, so a DeleteSelected with no Select removes the newest one.
class Deleting : public ::testing::Test {
protected:
    void SetUp() override { bed.Start(); }
    static void Select(int32_t kind, int32_t index) {
        gSelectedType = kind;
        gSelectedIndex = index;
        gHasSelection = true;
    }
    // A block of its own look at X = x: size, place off the whole units, textures, repeats, code.
    static void AddBlock(float x, uint8_t code) {
        frmMain.mnu_block_Click();
        // The menu just inserted this block, and gBlockCount is its index.
        clsblock& block = gBlocks[static_cast<size_t>(gBlockCount)];
        block.Xpos(x);
        block.Ypos(x / 4);
        block.ScaleTextureTop(static_cast<uint8_t>(x));
        // Width is x + 1 and the top repeat is x. For AddBlock(5, 6) that gives width 6 and repeat
        // 5, the values checked after the shift.
        block.scaleX(x + 1);
        block.Texture("brick.bmp", "B", gTexturePath);
        block.changeactioncode(code);
    }
    EditorTestBed bed;
};

// With blocks 0, 1 and 2, deleting the selected block 2 leaves the other two untouched.
TEST_F(Deleting, LastOfThreeBlocks) {
    AddBlock(3, 4);
    AddBlock(5, 6);
    const d3d::Vector3 first = gBlocks[0].GetPosition(), second = gBlocks[1].GetPosition();
    DeleteSelected();  // the block just inserted
    EXPECT_EQ(gBlockCount, 1);
    // The vector shrinks along with the count, so its size stays one more than gBlockCount.
    EXPECT_EQ(gBlocks.size(), 2u);
    EXPECT_EQ(XYZ(gBlocks[0].GetPosition()), XYZ(first));
    EXPECT_EQ(XYZ(gBlocks[1].GetPosition()), XYZ(second));
    // Code 4 comes from the first AddBlock, which shows that index 1 was not disturbed.
    EXPECT_EQ(gBlocks[1].changeactioncode(), 4);
    EXPECT_FALSE(gHasSelection);
    EXPECT_EQ(gSelectedType, KIND_BLOCK);  // which kind and index were selected is kept
    // The selected index still points at 2 even though that block is gone. Only gHasSelection is
    // cleared.
    EXPECT_EQ(gSelectedIndex, 2);
}

// There are four blocks, 0 to 3. Deleting block 1 moves block 2 into index 1 and block 3 into
// index 2, each with its size, repeats, textures and code.
TEST_F(Deleting, MiddleBlockHandsItsIndexOn) {
    AddBlock(3, 4);
    AddBlock(5, 6);
    gCameraEye.Z = -16.5f;  // the last one stands at Z 1.5
    AddBlock(7, 0);
    const d3d::Vector3 third = gBlocks[2].GetPosition(), fourth = gBlocks[3].GetPosition();
    Select(KIND_BLOCK, 1);
    DeleteSelected();
    ASSERT_EQ(gBlockCount, 2);
    EXPECT_EQ(XYZ(gBlocks[1].GetPosition()), XYZ(third));
    EXPECT_EQ(gBlocks[1].scaleX(), 6.0f);
    EXPECT_EQ(gBlocks[1].ScaleTextureTop(), 5);
    EXPECT_EQ(gBlocks[1].changeactioncode(), 6);
    // Only face B was given brick, and that stays true after the shift.
    EXPECT_EQ(FaceTextures(gBlocks[1]),
              (std::vector<std::string>{"_default.bmp", "brick.bmp", "_default.bmp", "_default.bmp"}));
    // A Z between whole units stays where it was.
    EXPECT_EQ(XYZ(gBlocks[2].GetPosition()), XYZ(fourth));
    EXPECT_EQ(fourth.Z, 1.5f);
    EXPECT_EQ(gBlocks[2].changeactioncode(), 0);
    EXPECT_EQ(gBlocks[2].ScaleTextureTop(), 7);
    // The block moving into index 1 is not highlighted, because the highlight is not handed on.
    EXPECT_FALSE(Highlighted(gBlocks[1]));
}

// The three ramps are given 0, 2 and 1 turns, which puts them at X 0, 20 and 10 with heights 1, 3
// and 2. Only the 2-turn ramp has brick on face A. Deleting ramp 0 moves the other two down, each
// with its own values.
TEST_F(Deleting, TheFirstOfThreeRampsLeavesTheOthersWithTheirTurns) {
    for (int turns : {0, 2, 1}) {
        frmMain.mnu_Ramp_Click();
        clsRamp& ramp = gRamps[static_cast<size_t>(gRampCount)];
        for (int i = 0; i < turns; ++i) ramp.rotate();
        ramp.Xpos(10 * turns);
        ramp.scaleY(static_cast<int16_t>(turns + 1));
        ramp.Texture(turns == 2 ? "brick.bmp" : "stone.bmp", "A", gTexturePath);
    }
    Select(KIND_RAMP, 0);
    DeleteSelected();
    ASSERT_EQ(gRampCount, 1);
    EXPECT_EQ(gRamps[0].GetRotation(), 2);
    EXPECT_EQ(gRamps[1].GetRotation(), 1);
    EXPECT_EQ(gRamps[0].Xpos(), 20);
    EXPECT_EQ(gRamps[1].Xpos(), 10);
    EXPECT_EQ(gRamps[0].scaleY(), 3);
    EXPECT_EQ(gRamps[0].GetTextureA(), "brick.bmp");
    EXPECT_EQ(gRamps[1].GetTextureA(), "stone.bmp");
}

TEST_F(Deleting, AStarGoesWithoutHandingOnItsHighlight) {
    frmMain.mnu_Star_Click();
    frmMain.mnu_Star_Click();
    gStars[1].Xpos(4);
    Select(KIND_STAR, 0);
    // The skins are set explicitly so the check can show that the deleted star's selected skin
    // does not pass to the star that takes index 0.
    gStars[0].selectstar();
    gStars[1].unSelectStar();
    DeleteSelected();
    ASSERT_EQ(gStarCount, 0);
    EXPECT_EQ(gStars[0].Xpos(), 4);
    EXPECT_EQ(SkinDrawn(gStars[0], bed.Device()), "StarSkin.bmp");

    Select(KIND_STAR, 0);
    DeleteSelected();
    EXPECT_EQ(gStarCount, -1);
    // Removing the last star leaves the vector empty as well as setting the count to -1.
    EXPECT_TRUE(gStars.empty());  // nothing left to draw or pick
}

// NewTrack leaves a single selected block, so the delete empties the kind. The next block starts
// with code 0 and repeat 0, not with the deleted block's values.
TEST_F(Deleting, OnlyBlockEmptiesTheKind) {
    frmMain.NewTrack();
    gBlocks[0].changeactioncode(1);  // the finish
    gBlocks[0].ScaleTextureTop(3);
    DeleteSelected();
    EXPECT_EQ(gBlockCount, -1);
    EXPECT_TRUE(gBlocks.empty());
    frmMain.mnu_block_Click();
    ASSERT_EQ(gBlockCount, 0);
    EXPECT_EQ(gBlocks[0].changeactioncode(), 0);
    EXPECT_EQ(gBlocks[0].ScaleTextureTop(), 0);
}

// The platforms are placed at X 30, 40 and 60 and carry codes 3, 4 and 6.
TEST_F(Deleting, PlatformPutsTheOthersBackAsPlaced) {
    for (uint8_t code : {3, 4, 6}) {
        frmMain.mnu_MovingPlatform_Click();
        clsMovingPlatform& platform = gMovingPlatforms[static_cast<size_t>(gPlatformCount)];
        platform.Xpos(10.0f * code);
        platform.changeactioncode(code);
        platform.Mdist(1);
        platform.Mspeed(100);
    }
    frmMain.cmd_pause_Click();                                     // running
    for (int step = 0; step < 2; ++step) frmMain.MovePlatforms();  // each runs out and turns back
    ASSERT_EQ(gMovingPlatforms[0].Mdir(), clsMovingPlatform::kTowardsMinusX);
    // Platform 2 has moved off 60 before the delete, so the reset to 60 afterwards can be seen.
    ASSERT_NE(gMovingPlatforms[2].Xpos(), 60.0f);
    // Deleting a platform that is not the last one puts every remaining platform back where it was
    // placed, heading +X.
    Select(KIND_PLATFORM, 1);
    DeleteSelected();
    ASSERT_EQ(gPlatformCount, 1);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const clsMovingPlatform& platform = gMovingPlatforms[i];
        EXPECT_EQ(platform.Xpos(), i == 0 ? 30.0f : 60.0f);
        EXPECT_EQ(XYZ(platform.GetOrigin()), XYZ(platform.GetPosition()));
        EXPECT_EQ(platform.Mdir(), clsMovingPlatform::kTowardsPlusX);
        EXPECT_EQ(platform.changeactioncode(), i == 0 ? 3 : 6);
    }
}

// Deleting the last platform, unlike the middle one above, resets nothing. The survivor keeps its
// current X and goes on running.
TEST_F(Deleting, TheLastPlatformLeavesTheOthersRunningFromWhereTheyAre) {
    frmMain.mnu_MovingPlatform_Click();
    frmMain.mnu_MovingPlatform_Click();
    frmMain.cmd_pause_Click();
    for (int step = 0; step < 7; ++step) frmMain.MovePlatforms();
    const float x = gMovingPlatforms[0].Xpos();
    ASSERT_NE(x, 0.0f);
    // The second platform is the one its insert left selected.
    DeleteSelected();  // the second, inserted last
    EXPECT_EQ(gPlatformCount, 0);
    EXPECT_EQ(gMovingPlatforms[0].Xpos(), x);
    frmMain.MovePlatforms();
    EXPECT_NE(gMovingPlatforms[0].Xpos(), x);
}

TEST_F(Deleting, ThePanelShowsThatNothingIsSelected) {
    AddBlock(3, 0);
    gBlocks[1].scaleY(7);
    // The panel is loaded first so the change after the delete can be seen.
    selection::ShowSelection();
    ASSERT_EQ(frmMain.txt_height.Text, "7");
    DeleteSelected();
    // After the delete the panel shows the values for nothing selected, here height 1 and X 0.
    EXPECT_EQ(frmMain.txt_height.Text, "1");
    EXPECT_EQ(frmMain.txt_X.Text, "0");
}

// Without a selection nothing is deleted.
TEST_F(Deleting, NothingSelectedDeletesNothing) {
    AddBlock(3, 0);
    gHasSelection = false;
    DeleteSelected();
    EXPECT_EQ(gBlockCount, 1);
    // A selection pointing at an object that does not exist also deletes nothing, but it does
    // clear gHasSelection.
    Select(KIND_RAMP, 0);  // a kind the track has none of
    DeleteSelected();
    EXPECT_EQ(gBlockCount, 1);
    EXPECT_EQ(gRampCount, -1);
    EXPECT_FALSE(gHasSelection);
}
