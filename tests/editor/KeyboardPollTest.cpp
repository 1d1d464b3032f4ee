// The keyboard poll of every frame in edit mode: Shift with Up or Down moves the camera along
// the track through the scroll bar; a lost event buffer skips the rest of the poll.
#include <gtest/gtest.h>

#include "editor/DirectInput.h"
#include "editor/DirectX.h"
#include "editor/EditorGlobals.h"
#include "editor/forms/frmMain.h"
#include "tests/editor/support/EditorTestBed.h"
#include "world/collision/CollisionDetection.h"
#include "world/objects/clsPlayer.h"

using namespace dinput;

class KeyboardPoll : public ::testing::Test {
protected:
    void SetUp() override { bed.Start(); }
    // One poll, with the keys pressed just before it (their events buffered).
    void PollWith(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) bed.Key(key, true);
        frmMain.PollKeyboard();
    }
    EditorTestBed bed;
};

TEST_F(KeyboardPoll, ShiftUpMovesTheCameraForwardOneUnitAFrame) {
    PollWith({DIK_LSHIFT, DIK_UP});
    // Shift+Up lowers the scroll value one per poll. The look-at Z is 1000 minus the value and the
    // eye sits 18 behind it, so 999 gives 1 and -17.
    EXPECT_EQ(frmMain.VScroll1.Value, 999);
    EXPECT_EQ(gCameraEye.Z, -17.0f);
    EXPECT_EQ(gCameraLookAt.Z, 1.0f);
    frmMain.PollKeyboard();  // still held
    EXPECT_EQ(frmMain.VScroll1.Value, 998);
    EXPECT_EQ(gCameraEye.Z, -16.0f);
    EXPECT_EQ(gCameraEye.Y, 25.0f);  // only Z moves
}

TEST_F(KeyboardPoll, EitherShiftKeyScrollsAndPlainArrowsDoNothingHere) {
    PollWith({DIK_UP});
    EXPECT_EQ(frmMain.VScroll1.Value, 1000);
    // Releasing Up and polling once clears it, so the next press starts with no keys held.
    bed.Key(DIK_UP, false);
    frmMain.PollKeyboard();
    PollWith({DIK_RSHIFT, DIK_UP});
    EXPECT_EQ(frmMain.VScroll1.Value, 999);
}

TEST_F(KeyboardPoll, ShiftDownPastTheRangeIsRefusedAndPollingGoesOn) {
    // At 1000, the Max, Shift+Down would push the value past the range, so it is refused and the
    // eye stays at -18.
    PollWith({DIK_LSHIFT, DIK_DOWN});
    EXPECT_EQ(frmMain.VScroll1.Value, 1000);
    EXPECT_EQ(gCameraEye.Z, -18.0f);
    // Up and Down together: up one, then down one.
    bed.Key(DIK_UP, true);
    frmMain.PollKeyboard();
    EXPECT_EQ(frmMain.VScroll1.Value, 1000);
    // At 0, with Down released, Shift+Up is left held, and its step below 0 is refused.
    frmMain.VScroll1.Value = 0;
    bed.Key(DIK_DOWN, false);
    frmMain.PollKeyboard();
    EXPECT_EQ(frmMain.VScroll1.Value, 0);  // refused at the other end too
}

TEST_F(KeyboardPoll, EndsWithTheCameraMatricesUnlessTheEventBufferOverflowed) {
    bed.Device().ClearRecording();
    frmMain.PollKeyboard();
    // A poll that reads the keyboard ends by setting the three camera transforms.
    EXPECT_EQ(bed.Device().CountOf(d3d::CallKind::SetTransform), 3u);

    bed.Device().ClearRecording();
    for (uint8_t key = DIK_Q; key <= DIK_P; ++key) bed.Key(key, true);  // 10 events...
    PollWith({DIK_LSHIFT, DIK_UP});                                     // ...and two too many
    EXPECT_EQ(frmMain.VScroll1.Value, 1000);
    // The overflowing poll skips both the scrolling and the transforms.
    EXPECT_EQ(bed.Device().CountOf(d3d::CallKind::SetTransform), 0u);
    frmMain.PollKeyboard();  // the next poll reads afresh
    EXPECT_EQ(frmMain.VScroll1.Value, 999);
}

TEST_F(KeyboardPoll, AnUnreadableKeyboardHoldsNoKeyAndIsTakenAgain) {
    bed.Key(DIK_LSHIFT, true);
    bed.Key(DIK_UP, true);
    bed.keyboard.SetAvailable(false);
    // Acquiring while the keyboard is unavailable fails, so it is lost with Shift and Up held
    // down.
    bed.keyboard.Acquire();  // lost
    bed.keyboard.SetAvailable(true);
    frmMain.PollKeyboard();
    // The first poll after the loss reads no keys but acquires the device again, and only the next
    // one sees Shift+Up.
    EXPECT_EQ(frmMain.VScroll1.Value, 1000);
    EXPECT_TRUE(bed.keyboard.Acquired());
    frmMain.PollKeyboard();
    EXPECT_EQ(frmMain.VScroll1.Value, 999);
}

// The eye's Z is 18 less than the track position, which is Max minus the value: 1000 gives -18,
// and 0 gives 982 with look-at 1000. X and Y are kept.
TEST(CameraScrollBar, PutsTheEyeEighteenUnitsBeforeItsPositionAlongTheTrack) {
    EditorTestBed bed;
    bed.Start();
    gCameraEye.X = 3;
    frmMain.VScroll1.Value = frmMain.VScroll1.Max;
    frmMain.VScroll1_Change();
    EXPECT_EQ(gCameraEye.Z, -18.0f);
    EXPECT_EQ(gCameraLookAt.Z, 0.0f);
    frmMain.VScroll1.Value = 0;
    frmMain.VScroll1_Change();
    EXPECT_EQ(gCameraEye.Z, 982.0f);
    EXPECT_EQ(gCameraLookAt.Z, 1000.0f);
    EXPECT_EQ(gCameraEye.X, 3.0f);
    EXPECT_EQ(gCameraEye.Y, 25.0f);
}

TEST(CameraScrollBar, DoesNothingBeforeTheFirstTrackExists) {
    EditorTestBed bed;
    bed.Start();
    // Before the editor is ready the change is ignored, which leaves the eye at -18.
    gEditorReady = false;
    frmMain.VScroll1.Value = 500;
    frmMain.VScroll1_Change();
    EXPECT_EQ(gCameraEye.Z, -18.0f);
}

class PlayModePoll : public KeyboardPoll {
protected:
    void SetUp() override {
        KeyboardPoll::SetUp();
        // Play mode with a reset player and no footing, so jump keys do nothing until a test sets
        // gCanJump.
        gEditorMode = MODE_PLAY;
        gPlayer.resetPLayer();
        gCanJump = false;
    }
    void Release(std::initializer_list<uint8_t> keys) {
        for (uint8_t key : keys) bed.Key(key, false);
    }
};

TEST_F(PlayModePoll, UpAndDownTogetherAccelerateThenBrake) {
    gPlayer.ForwardVelocity(0.3f);
    // Up adds 0.02 and Down takes 0.04 in the same poll, so 0.3 becomes 0.28.
    PollWith({DIK_UP, DIK_DOWN});
    EXPECT_FLOAT_EQ(gPlayer.ForwardVelocity(), 0.3f + 0.02f - 0.04f);
}

TEST_F(PlayModePoll, RightWinsOverLeftAndLettingGoStopsSteeringOffIce) {
    // With both held, right steers at +0.12.
    PollWith({DIK_LEFT, DIK_RIGHT});
    EXPECT_FLOAT_EQ(gPlayer.HorizontalVelocity(), 0.12f);
    Release({DIK_LEFT, DIK_RIGHT});
    frmMain.PollKeyboard();
    EXPECT_EQ(gPlayer.HorizontalVelocity(), 0.0f);

    PollWith({DIK_LEFT});
    // On ice, letting go keeps the steering speed.
    gPlayer.SetPlayerOnIce();
    Release({DIK_LEFT});
    frmMain.PollKeyboard();
    EXPECT_FLOAT_EQ(gPlayer.HorizontalVelocity(), -0.12f);  // the vehicle slides on
}

TEST_F(PlayModePoll, EveryJumpKeyJumpsOnlyFromSomethingAndNotWhileExploding) {
    // Each of the five jump keys does nothing without footing and gives 0.35 upward with it.
    for (uint8_t key : {DIK_SPACE, DIK_LSHIFT, DIK_RSHIFT, DIK_LCONTROL, DIK_RCONTROL}) {
        gPlayer.resetPLayer();
        gCanJump = false;
        PollWith({key});
        EXPECT_EQ(gPlayer.verticalvelocity(), 0.0f) << int(key);
        gCanJump = true;
        frmMain.PollKeyboard();
        EXPECT_FLOAT_EQ(gPlayer.verticalvelocity(), 0.35f) << int(key);
        EXPECT_TRUE(gCanJump);  // the poll leaves it to the collision step
        Release({key});
    }
    gPlayer.resetPLayer();
    // gCanJump is still true from the loop, so only the explosion stops this jump.
    gPlayer.explode();
    PollWith({DIK_SPACE});
    EXPECT_EQ(gPlayer.verticalvelocity(), 0.0f);
}

TEST_F(PlayModePoll, ShiftUpDrivesInsteadOfScrolling) {
    // In play mode Shift+Up drives forward at 0.02 and leaves the scroll bar at 1000.
    PollWith({DIK_LSHIFT, DIK_UP});
    EXPECT_EQ(frmMain.VScroll1.Value, 1000);
    EXPECT_FLOAT_EQ(gPlayer.ForwardVelocity(), 0.02f);
}
