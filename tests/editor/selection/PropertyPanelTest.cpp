// The property panel: what it shows and enables for each kind of selection, and what its
// controls change.
#include <gtest/gtest.h>

#include "editor/EditorGlobals.h"
#include "editor/forms/frmMain.h"
#include "editor/selection/selection.h"
#include "shared/DeviceAndCamera.h"
#include "tests/editor/support/EditorTestBed.h"
#include "tests/editor/support/TrackLooks.h"
#include "world/objects/TrackObjects.h"

namespace {

// What the panel enables: direction, Rotate Ramp, both stretchers, loop.
struct Enabled {
    // Fields in the order PanelEnables fills them: the direction list, the Rotate Ramp button,
    // Combo1 (top texture repeats), Combo2 (side texture repeats) and the loop box.
    bool direction, rotate, top, side, loop;
    // The defaulted comparison checks all five flags, so one EXPECT_EQ checks the whole set of
    // enabled controls at once.
    bool operator==(const Enabled&) const = default;
};

// Lets gtest print an Enabled when a comparison fails, naming each control and its flag.
std::ostream& operator<<(std::ostream& out, const Enabled& e) {
    return out << "direction " << e.direction << " rotate " << e.rotate << " top " << e.top << " side " << e.side
               << " loop " << e.loop;
}

// The brace list is positional, so its order must match the field order of Enabled.
Enabled PanelEnables() {
    return {frmMain.cmbo_Direction.Enabled, frmMain.cmd_ramp.Enabled, frmMain.Combo1.Enabled, frmMain.Combo2.Enabled,
            frmMain.Check_Loop.Enabled};
}

// Width, height, depth, X, Y, Z as the text boxes show them.
std::vector<std::string> PanelTexts() {
    // Sizes come first and positions second, in the same order as the expected vectors in the
    // tests below.
    return {frmMain.txt_width.Text, frmMain.txt_height.Text, frmMain.txt_depth.Text,
            frmMain.txt_X.Text,     frmMain.txt_Y.Text,      frmMain.txt_Z.Text};
}

}  // namespace

// Each test starts from bed.Start(): a new track whose one plain block is selected and
// highlighted, 2 wide, 1 high and 2 deep, at the origin.
class PropertyPanel : public ::testing::Test {
protected:
    void SetUp() override { bed.Start(); }
    // Runs the menu command and returns the platform at index gPlatformCount, so it relies on the
    // command leaving the count at the index of the newest platform.
    clsMovingPlatform& InsertPlatform() {
        frmMain.mnu_MovingPlatform_Click();
        return gMovingPlatforms[static_cast<size_t>(gPlatformCount)];
    }
    // Records what the editor does outside its forms: message texts, message titles and focus
    // requests.
    EditorTestBed bed;
};

// Walks the selection through each kind of object in turn. The panel's enabled controls and texts
// are checked after each change.
TEST_F(PropertyPanel, EachKindEnablesItsOwnControls) {
    // The new track's plain block.
    EXPECT_EQ(PanelEnables(), (Enabled{false, false, true, true, false}));
    EXPECT_EQ(PanelTexts(), (std::vector<std::string>{"2", "1", "2", "0", "0", "0"}));

    frmMain.mnu_BouncePad_Click();  // a special block shows its repeats in disabled lists
    EXPECT_EQ(PanelEnables(), (Enabled{false, false, false, false, false}));
    // The bounce pad's repeats still show, as top 1 and side 0, though neither list can be used.
    EXPECT_EQ(frmMain.Combo1.ListIndex, 1);
    EXPECT_EQ(frmMain.Combo2.ListIndex, 0);

    frmMain.mnu_Ramp_Click();
    EXPECT_EQ(PanelEnables(), (Enabled{false, true, false, false, false}));

    frmMain.mnu_Star_Click();
    EXPECT_EQ(PanelEnables(), (Enabled{false, false, false, false, false}));
    // The star reads 1, 1, 1 for its size and sits at 0, 1, 1.
    EXPECT_EQ(PanelTexts(), (std::vector<std::string>{"1", "1", "1", "0", "1", "1"}));

    clsMovingPlatform& platform = InsertPlatform();  // pauses the platforms
    EXPECT_EQ(PanelEnables(), (Enabled{true, false, true, true, true}));
    frmMain.cmd_pause_Click();  // running again: no refresh until the next one
    EXPECT_TRUE(frmMain.cmbo_Direction.Enabled);
    // Only ShowSelection reads the pause state again. Once the platforms run, the direction list
    // is disabled, but the stretchers and the loop box stay enabled.
    selection::ShowSelection();
    EXPECT_EQ(PanelEnables(), (Enabled{false, false, true, true, true}));
    // A new platform loops back, so its box shows ticked.
    EXPECT_EQ(frmMain.Check_Loop.Value, 1);
    // Direction 2 is the one list entry 0 stands for. The direction test below sets it the other
    // way.
    platform.Mdir(2);
    platform.Mspeed(7);
    platform.Mdist(3);
    selection::ShowSelection();
    EXPECT_EQ(frmMain.cmbo_Direction.ListIndex, 0);  // "Left"
    EXPECT_EQ(frmMain.txt_speed.Text, "7");
    EXPECT_EQ(frmMain.txt_distance.Text, "3");

    gHasSelection = false;  // nothing: unit sizes at the origin; speed and distance stay
    selection::ShowSelection();
    EXPECT_EQ(PanelEnables(), (Enabled{false, false, false, false, false}));
    EXPECT_EQ(PanelTexts(), (std::vector<std::string>{"1", "1", "1", "0", "0", "0"}));
    // With nothing selected, ShowSelection leaves the speed control at the 7 it last showed.
    EXPECT_EQ(frmMain.UpDown_speed.Value, 7);
}

// Positions are rounded half to even: 2.5 shows as 2 and 3.5 as 4. The width 1.5 shows as "2".
TEST_F(PropertyPanel, PositionsShowRoundedToTheEvenUnit) {
    gBlocks[0].Xpos(2.5f);
    gBlocks[0].Ypos(3.5f);
    gBlocks[0].scaleX(1.5f);
    selection::ShowSelection();
    // 2.5 goes down to the even 2, while 3.5 below goes up to the even 4.
    EXPECT_EQ(frmMain.UpDownX.Value, 2);
    EXPECT_EQ(frmMain.txt_X.Text, "2");
    EXPECT_EQ(frmMain.UpDownY.Value, 4);
    EXPECT_EQ(frmMain.txt_Y.Text, "4");
    EXPECT_EQ(frmMain.txt_width.Text, "2");
}

// Each value is clamped to its control's range only for display; the object keeps what it holds.
TEST_F(PropertyPanel, ValuesBeyondTheControlsShowAtLimits) {
    // As a track file may hold them.
    clsblock& block = gBlocks[0];
    block.Xpos(80.4f);
    block.Zpos(4000);
    block.scaleY(55);
    // This leaves ScaleTextureTop at 9, as the last check reads, which is beyond the list's last
    // entry.
    block.AlignTexureCoords(0, 9);
    selection::ShowSelection();
    // X 80.4 shows as 50, Z 4000 as 2500 and height 55 as 40 (UpDown1 is the height control). Top
    // repeats of 9 select index 5.
    EXPECT_EQ(frmMain.UpDownX.Value, 50);
    EXPECT_EQ(frmMain.txt_X.Text, "50");
    EXPECT_EQ(frmMain.UpDownZ.Value, 2500);
    EXPECT_EQ(frmMain.UpDown1.Value, 40);
    EXPECT_EQ(frmMain.Combo1.ListIndex, 5);  // "5x"
    EXPECT_EQ(block.Xpos(), 80.4f);
    EXPECT_EQ(block.Zpos(), 4000);
    EXPECT_EQ(block.scaleY(), 55.0f);
    EXPECT_EQ(block.ScaleTextureTop(), 9);

    block.Xpos(-1e30f);
    selection::ShowSelection();
    // Clamping works at the low end too: -1e30 shows as -50.
    EXPECT_EQ(frmMain.UpDownX.Value, -50);

    clsMovingPlatform& platform = InsertPlatform();
    platform.Mspeed(200);
    platform.Mdir(1);  // a direction the list has no entry for
    selection::ShowSelection();
    // Speed 200 shows as 20. Direction 1 has no list entry, so no entry is selected (-1).
    EXPECT_EQ(frmMain.UpDown_speed.Value, 20);
    EXPECT_EQ(frmMain.txt_speed.Text, "20");
    EXPECT_EQ(frmMain.cmbo_Direction.ListIndex, -1);
    EXPECT_EQ(platform.Mspeed(), 200);
    EXPECT_EQ(platform.Mdir(), 1);
}

// A new platform has speed 5 and distance 5.
TEST_F(PropertyPanel, SpeedAndDistanceChangeOnlyWhilePausedAndGoBackOtherwise) {
    clsMovingPlatform& platform = InsertPlatform();
    frmMain.cmd_pause_Click();  // running
    // StepUp moves only the control's value. The UpClick handler then decides whether the platform
    // takes it.
    frmMain.UpDown_speed.StepUp();
    frmMain.UpDown_speed_UpClick();
    frmMain.UpDown_distance.StepDown();
    frmMain.UpDown_distance_DownClick();
    const std::string pauseFirst = "You must pause the moving platforms before you can alter them";
    // Each refused handler shows the message once: one for speed and one for distance.
    EXPECT_EQ(bed.messages, std::vector<std::string>(2, pauseFirst));
    EXPECT_EQ(platform.Mspeed(), 5);
    EXPECT_EQ(platform.Mdist(), 5);
    EXPECT_EQ(frmMain.UpDown_speed.Value, 5);  // the controls show the platform again
    EXPECT_EQ(frmMain.UpDown_distance.Value, 5);

    // Paused again, the same steps take effect: speed 5 goes up to 6 and distance 5 goes down to
    // 4. No third message appears.
    frmMain.cmd_pause_Click();  // paused
    frmMain.UpDown_speed.StepUp();
    frmMain.UpDown_speed_UpClick();
    frmMain.UpDown_distance.StepDown();
    frmMain.UpDown_distance_DownClick();
    EXPECT_EQ(platform.Mspeed(), 6);
    EXPECT_EQ(frmMain.txt_speed.Text, "6");
    EXPECT_EQ(platform.Mdist(), 4);
    EXPECT_EQ(frmMain.txt_distance.Text, "4");
    EXPECT_EQ(bed.messages.size(), 2u);
}

TEST_F(PropertyPanel, TheLoopBoxChangesOnlyWhilePausedAndGoesBackSilently) {
    clsMovingPlatform& platform = InsertPlatform();
    frmMain.cmd_pause_Click();     // running
    // The test sets the value by hand to stand for the click, before the handler runs.
    frmMain.Check_Loop.Value = 0;  // the user's click
    frmMain.Check_Loop_Click();
    // While running, the handler puts the tick back to 1 and shows no message, unlike speed and
    // distance.
    EXPECT_TRUE(platform.MloopBack());
    EXPECT_EQ(frmMain.Check_Loop.Value, 1);
    EXPECT_TRUE(bed.messages.empty());

    frmMain.cmd_pause_Click();
    frmMain.Check_Loop.Value = 0;
    frmMain.Check_Loop_Click();
    EXPECT_FALSE(platform.MloopBack());
}

// The direction list works even while the platforms run.
TEST_F(PropertyPanel, TheDirectionListTurnsThePlatformWhateverThePause) {
    clsMovingPlatform& platform = InsertPlatform();
    frmMain.cmd_pause_Click();
    frmMain.cmbo_Direction.ListIndex = 0;
    // List entry 0 sets both the current direction and the initial direction to 2.
    frmMain.cmbo_Direction_Click();
    EXPECT_EQ(platform.Mdir(), 2);
    EXPECT_EQ(platform.GetinitalMDir(), 2);
}

// Combo1 sets the top repeats and Combo2 the side repeats. The list index is taken as the repeat
// count.
TEST_F(PropertyPanel, TheStretchersSetAPlainBlocksOrAPlatformsRepeats) {
    frmMain.Combo1.ListIndex = 3;
    frmMain.Combo1_Click();
    frmMain.Combo2.ListIndex = 2;
    frmMain.Combo2_Click();
    EXPECT_EQ(gBlocks[0].ScaleTextureTop(), 3);
    EXPECT_EQ(gBlocks[0].ScaleTextureSide(), 2);
    EXPECT_EQ(gBlocks[0].GetVertices()[22].Tu, 3.0f);  // the top's far corner

    frmMain.mnu_ice_Click();  // a special block keeps its repeats
    frmMain.Combo1.ListIndex = 4;
    frmMain.Combo1_Click();
    // The new ice block, at index 1, keeps top repeats of 0 even though Combo1 shows 4.
    EXPECT_EQ(gBlocks[1].ScaleTextureTop(), 0);

    clsMovingPlatform& platform = InsertPlatform();
    frmMain.cmd_pause_Click();  // running platforms take it as well
    frmMain.Combo2.ListIndex = 5;
    frmMain.Combo2_Click();
    EXPECT_EQ(platform.ScaleTextureSide(), 5);
}

// UpDown1 is the height (scaleY), UpDown2 the width (scaleX) and UpDown3 the depth (scalez). From
// 2, 1, 2 the steps give width 1, height 2 and depth 3, and the block stays highlighted.
TEST_F(PropertyPanel, TheSizeControlsSetTheirOwnAxis) {
    frmMain.UpDown1.StepUp();
    frmMain.UpDown1_UpClick();
    frmMain.UpDown2.StepDown();
    frmMain.UpDown2_DownClick();
    frmMain.UpDown3.StepUp();
    frmMain.UpDown3_UpClick();
    EXPECT_EQ(gBlocks[0].scaleY(), 2.0f);
    EXPECT_EQ(gBlocks[0].scaleX(), 1.0f);
    EXPECT_EQ(gBlocks[0].scalez(), 3.0f);
    EXPECT_EQ(PanelTexts(), (std::vector<std::string>{"1", "2", "3", "0", "0", "0"}));
    EXPECT_TRUE(Highlighted(gBlocks[0]));

    frmMain.mnu_turbo_Click();  // refused: the control shows the block's own size again
    frmMain.UpDown1.StepUp();
    frmMain.UpDown1_UpClick();
    // The turbo pad refuses the resize, so the control is set back to the pad's own height of 1.
    EXPECT_EQ(frmMain.UpDown1.Value, 1);
    EXPECT_EQ(frmMain.txt_height.Text, "1");
    EXPECT_EQ(bed.messages, std::vector<std::string>{"This block type cannot be resized"});
}

// Each click moves the selected object by one unit from where it is, not from the control's value.
// For X that is 0, plus 1, minus 2, giving -1.
TEST_F(PropertyPanel, ThePositionControlsMoveByOneUnitWhateverTheyShow) {
    frmMain.UpDownX.Value = 30;  // not where the block is
    frmMain.UpDownX_UpClick();
    frmMain.UpDownY_UpClick();
    frmMain.UpDownZ_UpClick();
    frmMain.UpDownZ_UpClick();
    frmMain.UpDownX_DownClick();
    frmMain.UpDownX_DownClick();
    EXPECT_EQ(gBlocks[0].Xpos(), -1.0f);
    EXPECT_EQ(gBlocks[0].Ypos(), 1.0f);
    EXPECT_EQ(gBlocks[0].Zpos(), 2);
    EXPECT_EQ(PanelTexts(), (std::vector<std::string>{"2", "1", "2", "-1", "1", "2"}));
    frmMain.UpDownY_DownClick();
    frmMain.UpDownZ_DownClick();
    EXPECT_EQ(gBlocks[0].Ypos(), 0.0f);
    EXPECT_EQ(gBlocks[0].Zpos(), 1);

    // With nothing selected, neither the position click nor the width click changes the block: X
    // stays -1 and the width stays 2.
    gHasSelection = false;
    frmMain.UpDownX_UpClick();
    frmMain.UpDown2.StepUp();
    frmMain.UpDown2_UpClick();
    EXPECT_EQ(gBlocks[0].Xpos(), -1.0f);
    EXPECT_EQ(gBlocks[0].scaleX(), 2.0f);
}

// Both new platforms are inserted paused; the first pause click sets them running.
TEST_F(PropertyPanel, PauseTwiceResetsEveryPlatformTwiceAndLetsThemRunAgain) {
    InsertPlatform();
    InsertPlatform();
    clsMovingPlatform& first = gMovingPlatforms[0];
    frmMain.cmd_pause_Click();  // both run
    const int focusBefore = bed.host.focusRequests;
    // 30 movement steps carry the first platform past X 0.1.
    for (int i = 0; i < 30; ++i) frmMain.MovePlatforms();
    EXPECT_GT(first.Xpos(), 0.1f);

    frmMain.cmd_pause_Click();
    EXPECT_TRUE(gPlatformsPaused);
    EXPECT_EQ(frmMain.cmd_pause.Caption, "UnPause Platforms");
    // Pausing puts each platform back at its placed position and its collision planes back with
    // it.
    EXPECT_EQ(first.Xpos(), 0.0f);                  // back where it was placed
    EXPECT_EQ(first.GetCollisionPlane(1).D, 0.0f);  // and so are its planes
    first.Xpos(0.5f);
    // Unpausing does not reset anything: the X of 0.5 set while paused stays.
    frmMain.cmd_pause_Click();
    EXPECT_FALSE(gPlatformsPaused);
    EXPECT_EQ(frmMain.cmd_pause.Caption, "Pause Platforms");
    EXPECT_EQ(first.Xpos(), 0.5f);
    // Each pause click asks for the focus once, so two clicks add 2.
    EXPECT_EQ(bed.host.focusRequests, focusBefore + 2);

    // The caption decides, whatever the flag says.
    gPlatformsPaused = true;
    // The caption still reads "Pause Platforms", so this click pauses and the flag stays true.
    frmMain.cmd_pause_Click();
    EXPECT_TRUE(gPlatformsPaused);
}

// The Rotate Ramp button turns only a selected ramp, but it asks for the focus on every click.
TEST_F(PropertyPanel, RotateRampTurnsTheSelectedRampAndGivesTheFocusBack) {
    frmMain.mnu_Ramp_Click();
    const int focusBefore = bed.host.focusRequests;
    frmMain.cmd_ramp_Click();
    EXPECT_EQ(gRamps[0].GetRotation(), 1);
    EXPECT_FALSE(Highlighted(gRamps[0]));  // the turn rebuilds the wedge in its own colours
    // This inserts and selects a block, so the second Rotate Ramp click leaves the ramp at 1 turn.
    frmMain.mnu_block_Click();
    frmMain.cmd_ramp_Click();
    EXPECT_EQ(gRamps[0].GetRotation(), 1);
    EXPECT_EQ(bed.host.focusRequests, focusBefore + 2);
}

// The platform and ramp controls need both a selection and an index that exists in its kind.
// Otherwise they change nothing and show no message.
TEST_F(PropertyPanel, PlatformAndRampControlsActOnlyOnASelectionThatExists) {
    clsMovingPlatform& platform = InsertPlatform();
    frmMain.mnu_Ramp_Click();
    // A click that hit nothing: the kind and index of the last selection stay, unselected.
    gSelectedType = KIND_PLATFORM;
    gSelectedIndex = 0;
    gHasSelection = false;
    frmMain.UpDown_speed.Value = 9;
    frmMain.UpDown_speed_UpClick();
    frmMain.UpDown_distance.Value = 9;
    frmMain.UpDown_distance_UpClick();
    frmMain.Check_Loop.Value = 0;
    frmMain.Check_Loop_Click();
    frmMain.cmbo_Direction.ListIndex = 0;
    frmMain.cmbo_Direction_Click();
    // All of the platform's defaults stay: speed 5, distance 5, looping back, and direction 3.
    EXPECT_EQ(platform.Mspeed(), 5);
    EXPECT_EQ(platform.Mdist(), 5);
    EXPECT_TRUE(platform.MloopBack());
    EXPECT_EQ(platform.Mdir(), 3);
    gSelectedType = KIND_RAMP;
    frmMain.cmd_ramp_Click();
    EXPECT_EQ(gRamps[0].GetRotation(), 0);

    // An index past the end of its kind, as a delete leaves it.
    gHasSelection = true;
    gSelectedType = KIND_PLATFORM;
    // There is one platform, so index 1 is one past its last.
    gSelectedIndex = 1;
    frmMain.UpDown_speed_UpClick();
    frmMain.Check_Loop_Click();
    frmMain.cmbo_Direction_Click();
    gSelectedType = KIND_RAMP;
    frmMain.cmd_ramp_Click();
    EXPECT_EQ(platform.Mspeed(), 5);
    EXPECT_EQ(gRamps[0].GetRotation(), 0);
    EXPECT_TRUE(bed.messages.empty());
}

// Scrolling moves the camera along Z. At Max the eye is at -18 and looks at 0.
TEST_F(PropertyPanel, ScrollBarEndIsTheTracksStart) {
    frmMain.VScroll1.Value = frmMain.VScroll1.Max;
    frmMain.VScroll1_Change();
    EXPECT_EQ(gCameraEye.Z, -18.0f);
    EXPECT_EQ(gCameraLookAt.Z, 0.0f);
    frmMain.VScroll1.Value = frmMain.VScroll1.Max - 10;
    frmMain.VScroll1_Change();
    // Ten steps below Max, both points have moved 10 along Z, so the eye stays 18 behind the point
    // it looks at.
    EXPECT_EQ(gCameraEye.Z, -8.0f);
    EXPECT_EQ(gCameraLookAt.Z, 10.0f);

    // The camera keeps its last position, -8.
    gEditorReady = false;  // before the first track the bar does nothing
    frmMain.VScroll1.Value = 0;
    frmMain.VScroll1_Change();
    EXPECT_EQ(gCameraEye.Z, -8.0f);
}
