// The Background, Gravity, Help and Quit commands of the menus.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/EditorGlobals.h"
#include "editor/forms/frmAbout.h"
#include "editor/forms/frmMain.h"
#include "platform/Diagnostics.h"
#include "tests/editor/support/EditedTracks.h"
#include "tests/editor/support/EditorTestBed.h"

class MenuCommands : public ::testing::Test {
protected:
    void SetUp() override { bed.Start(); }
    EditorTestBed bed;
};

// There are six backgrounds and the click's index counts from 1, so 4 marks the fourth item and 1
// the first. The name is padded to 50 characters.
TEST_F(MenuCommands, ABackgroundCarriesTheOnlyMarkAndNamesTheTracksPicture) {
    EXPECT_EQ(BackgroundMarks(), (std::vector<bool>{true, false, false, false, false, false}));
    frmMain.mnu_background_Click(4);
    EXPECT_EQ(BackgroundMarks(), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(gBackgroundFile, FixedLengthText("bk003.jpg", 50));
    EXPECT_EQ(gBackgroundFile.size(), 50u);
    frmMain.mnu_background_Click(1);
    EXPECT_EQ(BackgroundMarks(), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(WithoutPadding(gBackgroundFile), "_default.jpg");
}

TEST_F(MenuCommands, GravitySetsTheTracksFall) {
    // Low gravity is half of normal, 0.0125 against 0.025, and each gravity click asks for focus
    // once.
    frmMain.mnu_low_Click();
    EXPECT_EQ(gTrackSettings.Gravity, 0.0125f);
    EXPECT_TRUE(frmMain.mnu_low.Checked);
    EXPECT_FALSE(frmMain.mnu_normal.Checked);
    EXPECT_EQ(bed.host.focusRequests, 1);
    frmMain.mnu_normal_Click();
    EXPECT_EQ(gTrackSettings.Gravity, 0.025f);
    EXPECT_TRUE(frmMain.mnu_normal.Checked);
    EXPECT_FALSE(frmMain.mnu_low.Checked);
    EXPECT_EQ(bed.host.focusRequests, 2);
}

TEST_F(MenuCommands, HowToUseOpensTheReadMe) {
    const std::string readme = bed.folder.Path() + "/readme.txt";
    // With a viewer present, the read-me is handed to the host to open and no text is shown.
    frmMain.mnu_Shortcut_Click();
    EXPECT_EQ(bed.host.openedFiles, std::vector<std::string>{readme});
    EXPECT_TRUE(bed.host.shownTexts.empty());

    bed.host.viewerMissing = true;  // a desktop without a viewer for text files
    frmMain.mnu_Shortcut_Click();
    // Without a viewer, the file's bytes are shown as text under the title "How to Use".
    ASSERT_EQ(bed.host.shownTexts.size(), 1u);
    EXPECT_EQ(bed.host.shownTexts[0].first, "How to Use");
    const std::vector<uint8_t> text = bed.folder.Read("readme.txt");
    EXPECT_EQ(bed.host.shownTexts[0].second, std::string(text.begin(), text.end()));

    // A help file that cannot be used is told with why, and named once on stderr.
    std::filesystem::remove(readme);
    // A missing file is told with the system's reason.
    frmMain.mnu_Shortcut_Click();
    bed.folder.Write("readme.txt", {});
    std::vector<std::string> told;
    platform::SetDiagnosticSink([&](const std::string& line) { told.push_back(line); });
    // An empty file is told on each click but reported to the diagnostic sink only the first time.
    frmMain.mnu_Shortcut_Click();
    frmMain.mnu_Shortcut_Click();
    platform::SetDiagnosticSink(nullptr);
    // Five clicks give two opened files, while the three failing clicks are told instead.
    EXPECT_EQ(bed.host.openedFiles.size(), 2u);
    const std::string empty = "The help file " + readme + " cannot be read (the file is empty).";
    EXPECT_EQ(bed.messages,
              (std::vector<std::string>{"The help file " + readme + " cannot be read (No such file or directory).",
                                        empty, empty}));
    EXPECT_EQ(told, std::vector<std::string>{"Help file " + readme + " refused: the file is empty"});
}

TEST_F(MenuCommands, AboutShowsTheWindowWhichOkHidesAndAboutShowsAgain) {
    // About shows the window and OK only hides it, so a second About shows it again with its
    // caption and version.
    frmMain.mnu_about_Click();
    EXPECT_TRUE(frmAbout.Visible);
    frmAbout.cmdOK_Click();
    EXPECT_FALSE(frmAbout.Visible);
    frmMain.mnu_about_Click();
    EXPECT_TRUE(frmAbout.Visible);
    EXPECT_EQ(frmAbout.Caption, "About Velorune Level Editor");
    EXPECT_EQ(frmAbout.lblVersion.Caption, "Version 1.0.0");
}
