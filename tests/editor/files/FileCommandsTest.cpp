// The File menu's track commands: New, Open Track, Save Track and Save Track As, with what
// their dialogs are asked to offer and what happens when they are cancelled or fail.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/DirectX.h"
#include "editor/EditorGlobals.h"
#include "editor/files/FileIO.h"
#include "editor/forms/frmMain.h"
#include "editor/selection/selection.h"
#include "shared/TrackCodec.h"
#include "tests/editor/support/EditedTracks.h"
#include "tests/editor/support/EditorTestBed.h"
#include "tests/support/files/TrackSamples.h"
#include "world/objects/TrackObjects.h"

// Each test gets a running editor from SetUp. The two helpers put it in play mode with the camera
// moved, then check that a track command brought back edit mode, its menu marks and the camera's
// start position.
class FileCommands : public ::testing::Test {
protected:
    void SetUp() override { bed.Start(); }
    // Play mode as its menu leaves it, and the camera away from its start.
    void EnterPlayModeAndMoveTheCamera() {
        frmMain.mnu_playmode_Click();
        ASSERT_EQ(gEditorMode, MODE_PLAY);
        // The camera is set after the menu click, so a camera found at its start later was moved
        // back by the command under test, not by the mode change.
        gCameraEye = {4, 5, 6};
    }
    void ExpectEditModeAndTheCameraAtItsStart() {
        EXPECT_EQ(gEditorMode, MODE_EDIT);
        EXPECT_TRUE(frmMain.mnu_editmode.Checked);
        EXPECT_FALSE(frmMain.mnu_playmode.Checked);
        EXPECT_EQ(gCameraEye.Y, 25.0f);
        EXPECT_EQ(gCameraEye.Z, -18.0f);
    }
    EditorTestBed bed;
};

// Three saves run in a row: cancelled, then to a chosen file, then again without a dialog. The
// request fields are checked on the first, cancelled one, and that cancel leaves no file name.
TEST_F(FileCommands, SaveTrackWithoutAFileAsksWhereAndRemembersTheAnswer) {
    frmMain.mnu_save_Click();  // cancelled
    ASSERT_EQ(bed.host.dialogs.size(), 1u);
    const editor::FileDialogRequest& asked = bed.host.dialogs[0].request;
    EXPECT_TRUE(bed.host.dialogs[0].saving);
    EXPECT_EQ(asked.Title, "Save File");
    EXPECT_EQ(asked.FilterName, "VeloRune Levels *.lvl");
    EXPECT_EQ(asked.FilterPattern, "*.lvl");
    EXPECT_EQ(asked.StartFolder, bed.folder.Path() + "/levels/");
    EXPECT_EQ(asked.DefaultSuffix, "lvl");
    EXPECT_TRUE(gTrackFileName.empty());

    // From here on the host's dialog answers with mine.lvl.
    bed.host.chosenFile = bed.folder.File("mine.lvl");
    frmMain.mnu_save_Click();
    EXPECT_EQ(gTrackFileName, bed.folder.File("mine.lvl"));
    EXPECT_EQ(bed.folder.Read("mine.lvl").size(), 215u);

    // From now on Save Track writes there without asking.
    frmMain.mnu_background_Click(2);
    // Had Save Track asked, the host would have answered other.lvl. That file not existing, and
    // the dialog count staying at 2, show that it did not ask.
    bed.host.chosenFile = bed.folder.File("other.lvl");
    frmMain.mnu_save_Click();
    EXPECT_EQ(bed.host.dialogs.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(bed.folder.File("other.lvl")));
    const auto bytes = bed.folder.Read("mine.lvl");
    // Bytes 90 to 98 of the rewritten file hold the name that background entry 2 set, so the
    // second save wrote the current track rather than repeating the first file.
    EXPECT_EQ(std::string(bytes.begin() + 90, bytes.begin() + 99), "bk001.jpg");
    EXPECT_TRUE(bed.messages.empty());
}

// A known file name does not skip the dialog. The first answer lies in a folder that does not
// exist, so the save fails with one message and the old name stays. Only a save that succeeds
// makes its file the track's name.
TEST_F(FileCommands, SaveTrackAsAlwaysAsks) {
    gTrackFileName = bed.folder.File("old.lvl");
    bed.host.chosenFile = bed.folder.File("no folder/new.lvl");
    frmMain.mnu_saveAS_Click();
    EXPECT_EQ(bed.host.dialogs.size(), 1u);
    EXPECT_EQ(gTrackFileName, bed.folder.File("old.lvl"));
    EXPECT_EQ(bed.messages.size(), 1u);
    bed.host.chosenFile = bed.folder.File("new.lvl");
    frmMain.mnu_saveAS_Click();
    EXPECT_EQ(gTrackFileName, bed.folder.File("new.lvl"));
}

// New asks the builder nothing. It clears the file name and all three places' times without a
// message, so the next Save Track must ask.
TEST_F(FileCommands, NewForgetsTheFileAndTheTimesWithoutAsking) {
    gTrackFileName = bed.folder.File("last.lvl");
    bed.folder.Write("last.lvl", {1, 2, 3});
    gBestTimes.Seconds1 = 30;
    gBestTimes.Hundredths2 = 5;
    frmMain.mnu_New_Click();
    EXPECT_TRUE(gTrackFileName.empty());
    for (int place = 1; place <= 3; ++place) {
        EXPECT_EQ(gBestTimes.Seconds(place), 0);
        EXPECT_EQ(gBestTimes.Hundredths(place), 0);
    }
    EXPECT_TRUE(bed.messages.empty());
    frmMain.mnu_save_Click();  // asks instead of writing over the last track
    EXPECT_EQ(bed.host.dialogs.size(), 1u);
    // last.lvl keeps its three bytes, because the cancelled dialog wrote nothing over it.
    EXPECT_EQ(bed.folder.Read("last.lvl").size(), 3u);
}

// The chosen file stores gravity 5, a value other than normal, so the load must check Low. The
// Open dialog asks for no default suffix, unlike the save dialog.
TEST_F(FileCommands, OpenTrackLoadsTheChosenFileAndRemembersIt) {
    TrackCodec::TrackFile file = samples::SmallTrack();
    file.Level.Settings.Gravity = 5.0f;
    bed.folder.Write("chosen.lvl", samples::TrackBytes(file));
    bed.host.chosenFile = bed.folder.File("chosen.lvl");
    EnterPlayModeAndMoveTheCamera();
    frmMain.mnu_load_Click();
    ASSERT_EQ(bed.host.dialogs.size(), 1u);
    const editor::FileDialogRequest& asked = bed.host.dialogs[0].request;
    EXPECT_FALSE(bed.host.dialogs[0].saving);
    EXPECT_EQ(asked.Title, "Open");
    EXPECT_EQ(asked.FilterName, "VeloRune Levels *.lvl");
    EXPECT_EQ(asked.StartFolder, bed.folder.Path() + "/levels/");
    EXPECT_EQ(asked.DefaultSuffix, "");
    EXPECT_EQ(gTrackFileName, bed.folder.File("chosen.lvl"));
    // The sample's first block has depth 40, which shows that the file's blocks replaced the
    // editor's.
    EXPECT_EQ(gBlocks[0].scalez(), 40.0f);
    ExpectEditModeAndTheCameraAtItsStart();
    EXPECT_TRUE(frmMain.mnu_low.Checked);
    EXPECT_FALSE(frmMain.mnu_normal.Checked);
}

// A selected block raised to 5 fills the panel. After Open Track nothing is selected, the panel
// shows 1 and 0, and keys that would act on a selection change nothing in the track.
TEST_F(FileCommands, AnOpenedTrackHasNothingSelectedAndThePanelShowsSo) {
    gBlocks[0].scaleY(5);
    selection::ShowSelection();
    ASSERT_EQ(frmMain.txt_height.Text, "5");
    bed.folder.Write("chosen.lvl", samples::TrackBytes(samples::SmallTrack()));
    bed.host.chosenFile = bed.folder.File("chosen.lvl");
    frmMain.mnu_load_Click();
    EXPECT_FALSE(gHasSelection);
    EXPECT_EQ(frmMain.txt_height.Text, "1");
    EXPECT_EQ(frmMain.txt_X.Text, "0");
    const std::string opened = DescribeEditedTrack();
    for (int16_t key : {39, 65, 46, 13}) {  // Right, A, Delete, Enter
        frmMain.Form_KeyDown(key, 0, false);
        // The key code tags any failure with the key that changed the track.
        EXPECT_EQ(DescribeEditedTrack(), opened) << key;
    }
}

// chosenFile is left empty, so the dialog is cancelled. Play mode still ends and the camera
// returns to its start, but the track stays the one play mode began with and no message shows.
TEST_F(FileCommands, CancelledOpenStillEndsPlayMode) {
    EnterPlayModeAndMoveTheCamera();
    const std::string before = DescribeEditedTrack();  // as saved to the snapshot
    frmMain.mnu_load_Click();
    ExpectEditModeAndTheCameraAtItsStart();
    EXPECT_EQ(DescribeEditedTrack(), before);
    EXPECT_TRUE(bed.messages.empty());
}

// A three-byte file is refused with one message. The previous track stays, and play mode still
// ends.
TEST_F(FileCommands, UnopenableFileKeepsTheTrack) {
    BuildFullTrack();
    gTrackFileName = bed.folder.File("previous.lvl");
    bed.folder.Write("broken.lvl", {4, 0, 0});
    bed.host.chosenFile = bed.folder.File("broken.lvl");
    EnterPlayModeAndMoveTheCamera();
    const std::string before = DescribeEditedTrack();
    frmMain.mnu_load_Click();
    ASSERT_EQ(bed.messages.size(), 1u);
    const std::string refusal = "The file " + bed.folder.File("broken.lvl") + " cannot be opened as a track: ";
    // rfind at position 0 returning 0 means the message starts with the refusal text. The reason
    // after it is not fixed here.
    EXPECT_EQ(bed.messages[0].rfind(refusal, 0), 0u) << bed.messages[0];
    EXPECT_EQ(DescribeEditedTrack(), before);
    ExpectEditModeAndTheCameraAtItsStart();
}

// Each value is loaded in turn. Only 10 checks Normal and any other value checks Low, while the
// settings hold the file's value as GravityFromFile converts it.
TEST_F(FileCommands, AGravityOtherThanNormalShowsAsLowAndIsKept) {
    for (float stored : {10.0f, 5.0f, 7.0f}) {
        TrackCodec::TrackFile file = samples::SmallTrack();
        file.Level.Settings.Gravity = stored;
        bed.folder.Write("gravity.lvl", samples::TrackBytes(file));
        bed.host.chosenFile = bed.folder.File("gravity.lvl");
        frmMain.mnu_load_Click();
        EXPECT_EQ(frmMain.mnu_normal.Checked, stored == 10.0f) << stored;
        EXPECT_EQ(frmMain.mnu_low.Checked, stored != 10.0f) << stored;
        EXPECT_EQ(gTrackSettings.Gravity, TrackCodec::GravityFromFile(stored)) << stored;
    }
}

// Reads the File menu from the form's event table instead of calling the handlers by name, so a
// row wired to the wrong command shows up as a wrong dialog title. With no file chosen, each
// dialog is cancelled.
TEST_F(FileCommands, TheMenuRowsRunTheCommands) {
    const editor::frmMainEvents events = frmMain.Events();
    const auto& file = events.Menus.at(0);
    ASSERT_EQ(file.Title, &frmMain.mnu_File);
    // Every row of the File menu needs a handler, and the caption names any row that lacks one.
    for (const editor::MenuEntry& entry : file.Entries) EXPECT_TRUE(entry.Click) << entry.Item->Caption;
    file.Entries.at(2).Click();  // Save Track
    file.Entries.at(3).Click();  // Save Track As
    file.Entries.at(1).Click();  // Open Track
    ASSERT_EQ(bed.host.dialogs.size(), 3u);
    EXPECT_EQ(bed.host.dialogs[0].request.Title, "Save File");
    EXPECT_EQ(bed.host.dialogs[1].request.Title, "Save File");
    EXPECT_EQ(bed.host.dialogs[2].request.Title, "Open");
}
