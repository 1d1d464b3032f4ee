// Copy, cut and paste: what each kind takes into the clipboard, what a paste builds from it in
// front of the camera, and how the Edit menu differs from the keys.
#include <gtest/gtest.h>

#include "editor/EditorGlobals.h"
#include "editor/files/FileIO.h"
#include "editor/forms/frmMain.h"
#include "editor/selection/Clipboard.h"
#include "editor/selection/selection.h"
#include "shared/DeviceAndCamera.h"
#include "tests/editor/support/EditorTestBed.h"
#include "tests/editor/support/TrackLooks.h"
#include "world/objects/TrackObjects.h"

using selection::CopySelection;
using selection::PasteClipboard;

// Each test starts from the track the bed builds, which already holds block 0 and has it selected.
// That is why tests can copy without calling Select, and why a first paste lands at index 1 or 2.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override {
        bed.Start();
        gCameraEye.Z = -10.0f;  // pastes stand at Z 8
    }
    // Sets only the three selection globals. It does not pick, highlight or refresh the panel.
    static void Select(int32_t kind, int32_t index) {
        gSelectedType = kind;
        gSelectedIndex = index;
        gHasSelection = true;
    }
    // gBlockCount holds the index of the last block, not the number of blocks, so this is the
    // newest block. A count of 2 means three blocks and -1 means none.
    static clsblock& LastBlockObject() { return gBlocks[static_cast<size_t>(gBlockCount)]; }
    EditorTestBed bed;
};

// The menu inserts block 1 with action code 4 and a size of 2 by 1 by 2. The paste copies all of
// that into block 2, and the original stays where it was.
TEST_F(Clipboard, FallingBlockPastesWithCodeLookAndSize) {
    frmMain.mnu_fallingBlock_Click();
    clsblock& copied = gBlocks[1];
    copied.Texture("brick.bmp", "C", gTexturePath);
    // The first call sets the top repeat to 3 and the second sets the side repeat to 2, as checked
    // after the paste.
    copied.AlignTexureCoords(0, 3);
    copied.AlignTexureCoords(1, 2);
    // Kept so the test can show that copying and pasting leave the original where it stood.
    const d3d::Vector3 copiedAt = copied.GetPosition();
    CopySelection(false);
    PasteClipboard();
    // Three blocks: the bed's block 0, the menu's block 1 and the pasted block 2.
    ASSERT_EQ(gBlockCount, 2);
    const clsblock& pasted = gBlocks[2];
    EXPECT_EQ(pasted.changeactioncode(), 4);
    EXPECT_EQ(FaceTextures(pasted), FaceTextures(gBlocks[1]));
    EXPECT_EQ(pasted.scaleX(), 2.0f);
    EXPECT_EQ(pasted.scalez(), 2.0f);
    EXPECT_EQ(pasted.scaleY(), 1.0f);
    EXPECT_EQ(pasted.ScaleTextureTop(), 3);
    EXPECT_EQ(pasted.ScaleTextureSide(), 2);
    EXPECT_EQ(XYZ(pasted.GetPosition()), (std::array<float, 3>{0, 0, 8}));
    EXPECT_TRUE(Highlighted(pasted));
    EXPECT_EQ(gSelectedIndex, 2);
    EXPECT_TRUE(gHasSelection);
    EXPECT_EQ(XYZ(gBlocks[1].GetPosition()), XYZ(copiedAt));
    // The highlight moves to the pasted block, so only one object shows as selected.
    EXPECT_FALSE(Highlighted(gBlocks[1]));
    EXPECT_EQ(frmMain.txt_Z.Text, "8");
}

TEST_F(Clipboard, BlockSizesGoInWholeUnits) {
    gBlocks[0].scaleX(2.5f);
    gBlocks[0].scaleY(1.0f);
    gBlocks[0].scalez(3.5f);
    CopySelection(false);
    // Sizes are rounded to whole numbers with halves going to the even neighbour: 2.5 becomes 2,
    // 3.5 becomes 4 and 1.0 stays 1.
    EXPECT_EQ(gClipboardScale, (std::array<int32_t, 3>{2, 1, 4}));
    PasteClipboard();
    EXPECT_EQ(LastBlockObject().scaleX(), 2.0f);
    EXPECT_EQ(LastBlockObject().scalez(), 4.0f);

    // The paste selected the new block, so block 0 is selected again before the second copy.
    Select(KIND_BLOCK, 0);
    gBlocks[0].scaleX(0.4f);
    gBlocks[0].scalez(0.4f);
    CopySelection(false);
    PasteClipboard();
    EXPECT_EQ(LastBlockObject().scaleX(), 1.0f);
    // At 0.4 the block is pasted at 1 wide and 0.9 deep, the size of a fresh block, not at a
    // rounded 0.
    EXPECT_EQ(LastBlockObject().scalez(), 0.9f);  // a new block is 0.1 short in depth
}

TEST_F(Clipboard, ARampPastesWithItsTurnsAndExactSizes) {
    frmMain.mnu_Ramp_Click();
    clsRamp& ramp = gRamps[0];
    // Three turns leave rotation 3, which the paste must reproduce.
    for (int i = 0; i < 3; ++i) ramp.rotate();
    ramp.scaleX(3);
    ramp.Texture("brick.bmp", "B", gTexturePath);
    CopySelection(false);
    PasteClipboard();
    ASSERT_EQ(gRampCount, 1);
    EXPECT_EQ(gRamps[1].GetRotation(), 3);
    EXPECT_EQ(gRamps[1].scaleX(), 3);
    EXPECT_EQ(gRamps[1].scalez(), 2);
    EXPECT_EQ(gRamps[1].GetTextureB(), "brick.bmp");
    EXPECT_EQ(gRamps[1].Ypos(), 1);
    EXPECT_EQ(gRamps[1].Zpos(), 8);
    EXPECT_TRUE(Highlighted(gRamps[1]));
    // The ramp button is enabled only while a ramp is selected.
    EXPECT_TRUE(frmMain.cmd_ramp.Enabled);

    // With every ramp deleted, the next paste is a fresh ramp, not the old one turned on.
    selection::DeleteSelected();
    // Deleting the pasted ramp cleared the selection, so ramp 0 is selected by hand to empty the
    // kind.
    Select(KIND_RAMP, 0);
    selection::DeleteSelected();
    // -1 means the track has no ramps left.
    ASSERT_EQ(gRampCount, -1);
    PasteClipboard();
    EXPECT_EQ(gRamps[0].GetRotation(), 3);

    frmMain.mnu_Ramp_Click();  // rotation 0: no turn
    CopySelection(false);
    PasteClipboard();
    EXPECT_EQ(gRamps[2].GetRotation(), 0);
}

// The platform is run until it heads towards -X. The paste must still start in the direction the
// platform was given, which is +X.
TEST_F(Clipboard, RunningPlatformPastesWithItsGivenDirection) {
    frmMain.mnu_MovingPlatform_Click();
    clsMovingPlatform& running = gMovingPlatforms[0];
    running.Mdist(1);
    running.Mspeed(100);
    running.MloopBack(true);
    running.AlignTexureCoords(0, 4);
    // Inserting a platform pauses the platforms, so this click sets them running.
    frmMain.cmd_pause_Click();
    for (int step = 0; step < 3; ++step) frmMain.MovePlatforms();
    ASSERT_EQ(running.Mdir(), clsMovingPlatform::kTowardsMinusX);
    CopySelection(false);
    // The menu path is used here rather than PasteClipboard because it also pauses the platforms
    // and asks for focus.
    frmMain.mnu_Paste_Click();
    ASSERT_EQ(gPlatformCount, 1);
    const clsMovingPlatform& pasted = gMovingPlatforms[1];
    EXPECT_EQ(pasted.Mdir(), clsMovingPlatform::kTowardsPlusX);
    EXPECT_EQ(pasted.GetinitalMDir(), clsMovingPlatform::kTowardsPlusX);
    EXPECT_EQ(pasted.Mspeed(), 100);
    EXPECT_EQ(pasted.Mdist(), 1);
    EXPECT_TRUE(pasted.MloopBack());
    EXPECT_EQ(pasted.TextAlignTop(), 4);
    EXPECT_EQ(pasted.scaleX(), 2.0f);
    // The menu stopped the platforms, and the pasted one stands where it was pasted.
    EXPECT_TRUE(gPlatformsPaused);
    EXPECT_EQ(frmMain.cmd_pause.Caption, "UnPause Platforms");
    EXPECT_EQ(XYZ(pasted.GetPosition()), (std::array<float, 3>{0, 0, 8}));
    EXPECT_EQ(XYZ(pasted.GetOrigin()), XYZ(pasted.GetPosition()));
    EXPECT_GE(bed.host.focusRequests, 1);

    // Saving and reloading checks that the pasted platform's Z of 8 survives in the file.
    ASSERT_TRUE(FileIO::SaveTrack(bed.folder.File("pasted.lvl")));
    ASSERT_TRUE(FileIO::LoadTrack(bed.folder.File("pasted.lvl")));
    EXPECT_EQ(gMovingPlatforms[1].Zpos(), 8.0f);
}

// Both copies land on the same spot, and the selection ends on the later one.
TEST_F(Clipboard, PastingTwiceStacksTwoObjectsAndSelectsTheSecond) {
    CopySelection(false);
    PasteClipboard();
    PasteClipboard();
    ASSERT_EQ(gBlockCount, 2);
    EXPECT_EQ(XYZ(gBlocks[1].GetPosition()), XYZ(gBlocks[2].GetPosition()));
    EXPECT_EQ(gSelectedIndex, 2);
    EXPECT_FALSE(Highlighted(gBlocks[1]));
    EXPECT_TRUE(Highlighted(gBlocks[2]));
}

// The ice block carries code 3 and is moved to X 7. After the cut the panel shows nothing
// selected, and the paste puts the block back at X 0, not at 7.
TEST_F(Clipboard, CutThenPasteMovesTheObjectToThePastePlace) {
    frmMain.mnu_ice_Click();
    gBlocks[1].Xpos(7);
    frmMain.mnu_cut_Click();
    EXPECT_EQ(gBlockCount, 0);
    EXPECT_FALSE(gHasSelection);
    EXPECT_EQ(frmMain.txt_X.Text, "0");
    frmMain.mnu_Paste_Click();
    ASSERT_EQ(gBlockCount, 1);
    EXPECT_EQ(gBlocks[1].changeactioncode(), 3);
    EXPECT_EQ(gBlocks[1].Xpos(), 0.0f);
    EXPECT_TRUE(gHasSelection);
    EXPECT_EQ(gSelectedIndex, 1);
}

// Cutting a star deletes it but leaves the clipboard empty, and a paste from an empty clipboard
// builds nothing.
TEST_F(Clipboard, AStarIsNotCopiedAndACutDeletesIt) {
    frmMain.mnu_Star_Click();
    frmMain.mnu_cut_Click();
    EXPECT_EQ(gStarCount, -1);
    EXPECT_FALSE(gHasSelection);
    EXPECT_FALSE(gClipboardFull);
    frmMain.mnu_Paste_Click();
    EXPECT_EQ(gBlockCount, 0);  // an empty clipboard builds nothing

    // The cut cleared the selection, so block 0 is selected before it is copied.
    Select(KIND_BLOCK, 0);
    CopySelection(false);
    frmMain.mnu_Star_Click();
    // Copying a star leaves the block already on the clipboard in place.
    CopySelection(false);
    frmMain.mnu_cut_Click();
    PasteClipboard();  // the block copied before
    EXPECT_EQ(gStarCount, -1);
    EXPECT_EQ(gBlockCount, 1);
    EXPECT_EQ(FaceTextures(gBlocks[1]), FaceTextures(gBlocks[0]));
}

// PasteClipboard with nothing on the clipboard leaves the panel as it was. The menu item refreshes
// the panel anyway, so block 0's height of 6 shows.
TEST_F(Clipboard, PasteBeforeAnyCopyBuildsNothingButTheMenuStillRefreshes) {
    gBlocks[0].scaleY(6);
    frmMain.txt_height.Text = "stale";
    PasteClipboard();
    EXPECT_EQ(frmMain.txt_height.Text, "stale");
    frmMain.mnu_Paste_Click();
    EXPECT_EQ(gBlockCount, 0);
    EXPECT_EQ(frmMain.txt_height.Text, "6");
}

// Neither menu item does anything without a selection. gBlockCount stays 0, so the bed's block
// survives.
TEST_F(Clipboard, CopyOrCutWithNothingSelectedStoresAndDeletesNothing) {
    gHasSelection = false;
    frmMain.mnu_copy_Click();
    frmMain.mnu_cut_Click();
    EXPECT_FALSE(gClipboardFull);
    EXPECT_EQ(gBlockCount, 0);
}

// Copy and paste work from the Edit menu even in play mode, growing the block count from 0 to 1.
TEST_F(Clipboard, TheEditMenuActsInPlayModeToo) {
    gEditorMode = MODE_PLAY;
    frmMain.mnu_copy_Click();
    frmMain.mnu_Paste_Click();
    EXPECT_EQ(gBlockCount, 1);
}
