/*
 * Builds the whole button table with GUI::InitGUI from the generated menu pictures on a recording
 * device, then checks which entries load, their colour keys and alpha levels, their positions at
 * both video modes, the draw order, and how a missing or damaged picture stops the build. SetUp
 * copies the gui pictures into a scratch folder, points gD3DDevice at the fixture's recording
 * device and collects message boxes in a list, so each test sees only its own loads and messages.
 * TearDown resets the shared globals, the button table and the offsets, for the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "game/DirectX.h"
#include "game/frmGame.h"
#include "platform/MessageBox.h"
#include "platform/recording/RecordingDevice.h"
#include "tests/support/files/ScratchFolder.h"
#include "ui/BITMAP_Loader.h"
#include "ui/GUI.h"

using d3d::CallKind;

namespace {

// The menu pictures generated beside the program for the tests.
std::string AssetFolder() {
    // When the variable is set it overrides the program folder as the source of the gui pictures.
    const char* assets = std::getenv("VELORUNE_ASSETS");
    return assets ? assets : platform::ProgramFolder();
}

// The button table built from the generated pictures on a recording device.
class Table : public ::testing::Test {
protected:
    void SetUp() override {
        gD3DDevice = &device;
        gGuiOffsetX = gGuiOffsetY = 0;
        // Each test gets its own copy, so removing or overwriting a picture in one test leaves the
        // others intact.
        std::filesystem::copy(AssetFolder() + "/gui", folder.File("gui"));
        // Message boxes are collected instead of shown, so a failed build can be checked by the
        // text it reports.
        platform::SetMessageBoxHandler(
            [this](const std::string& text, const std::string&) { messages.push_back(text); });
    }
    void TearDown() override {
        // Reset first, because the handler's lambda captures this fixture.
        platform::SetMessageBoxHandler({});
        gButtons.Clear();
        gD3DDevice = nullptr;
        gGuiOffsetX = gGuiOffsetY = 0;
    }

    // Offsets that centre the 800 x 600 menu on a 1024 x 768 screen: (1024 - 800) / 2 = 112 and
    // (768 - 600) / 2 = 84.
    void UseVideoMode1024() {
        gGuiOffsetX = 112;
        gGuiOffsetY = 84;
    }

    // Colour key of each picture file as the table loaded it.
    std::map<std::string, uint32_t> KeysByFile() const {
        std::map<std::string, uint32_t> keys;
        // Keyed by file name alone, so a name loaded more than once keeps the key of its last
        // load; calls without a FakeTexture are skipped and a load without a key records 0.
        for (const auto& call : device.CallsOf(CallKind::CreateTextureFromFile)) {
            const auto* texture = dynamic_cast<const d3d::FakeTexture*>(call.Texture.get());
            if (texture)
                keys[std::filesystem::path(call.Text).filename().string()] = texture->Options.ColorKey.value_or(0);
        }
        return keys;
    }

    ScratchFolder folder;
    d3d::RecordingDevice device;
    std::vector<std::string> messages;
};

// Entries the table gives alpha 160; every other used entry stays at 255.
const std::set<int32_t> kTranslucent = {10, 27, 30, 51};

}  // namespace

TEST_F(Table, EveryRowLoadsItsOwnPicturesAndUnusedIndicesStayBlank) {
    ASSERT_TRUE(GUI::InitGUI());
    EXPECT_TRUE(messages.empty());
    // 57 pictures and 26 rollover pictures, each loaded by its own entry.
    EXPECT_EQ(device.CountOf(CallKind::CreateTextureFromFile), 83u);
    // Entries 57 and 58 are blank (pass 0, no picture, alpha 0); every other entry is on pass 1,
    // disabled and without a tab index after the build.
    for (int32_t i = 1; i <= 59; ++i) {
        const GUI_Button& button = gButtons[i];
        EXPECT_FALSE(button.enabled()) << i;
        EXPECT_EQ(button.TabIndex(), 0) << i;
        const bool used = i != 57 && i != 58;
        EXPECT_EQ(button.setrenderpass(), used ? 1 : 0) << i;
        EXPECT_EQ(button.width() > 0, used) << i;
        EXPECT_EQ(button.GetAlphaLevel(), used ? (kTranslucent.contains(i) ? 160 : 255) : 0) << i;
    }
    // The table is indexed 1 to 59; one past either end throws.
    EXPECT_THROW(gButtons[0], std::out_of_range);
    EXPECT_THROW(gButtons[60], std::out_of_range);
}

TEST_F(Table, ColourKeysFollowThePictures) {
    ASSERT_TRUE(GUI::InitGUI());
    const auto keys = KeysByFile();
    // Counts distinct file names, not loads.
    EXPECT_EQ(keys.size(), 69u);
    for (const auto& [file, key] : keys) {
        // Default key for every picture; the two named files and the video-mode pictures have
        // their own.
        uint32_t expected = 0xFF000000;
        if (file == "position.bmp" || file == "stats.bmp") expected = 0xFFBDBDBD;
        if (file.starts_with("800x600") || file.starts_with("1024x768")) expected = 0xFFC6C6C6;
        EXPECT_EQ(key, expected) << file;
    }
}

TEST_F(Table, ButtonsAreCentredAtTheLargerVideoMode) {
    UseVideoMode1024();
    ASSERT_TRUE(GUI::InitGUI());
    // Button 1 is stored at (0, 80); reading adds the offsets once: 0 + 112 and 80 + 84.
    EXPECT_EQ(std::pair(gButtons[1].X(), gButtons[1].Y()), std::pair(112.0f, 164.0f));
    EXPECT_EQ(gButtons[1].Vertices()[0].X, 112.0f);
    // The level-list arrows and play button carry the vertical offset twice: anchored to the
    // bottom edge, 125 and 105 pixels above it.
    EXPECT_EQ(std::pair(gButtons[24].X(), gButtons[24].Y()), std::pair(622.0f, 643.0f));
    EXPECT_EQ(gButtons[25].Y(), 643.0f);
    EXPECT_EQ(gButtons[26].Y(), 663.0f);
    // The quad InitGUI builds carries the same doubled offset as the read position.
    EXPECT_EQ(gButtons[24].Vertices()[0].Y, 643.0f);
}

TEST_F(Table, VideoModeChangeKeepsStoredPositions) {
    ASSERT_TRUE(GUI::InitGUI());
    // With zero offsets the stored positions read back unchanged.
    EXPECT_EQ(std::pair(gButtons[24].X(), gButtons[24].Y()), std::pair(510.0f, 475.0f));
    EXPECT_EQ(gButtons[26].Y(), 495.0f);

    UseVideoMode1024();
    // Rebuilds each quad from the stored position plus the offsets once, so button 24's quad moves
    // to 475 + 84 rather than InitGUI's doubled value.
    GUI::OnChangeVideoModeAllButtons();
    EXPECT_EQ(gButtons[1].Vertices()[0].Y, 164.0f);
    EXPECT_EQ(gButtons[24].Vertices()[0].X, 622.0f);
    EXPECT_EQ(gButtons[24].Vertices()[0].Y, 559.0f);  // stored 475 plus the new offset once
    EXPECT_EQ(gButtons[57].Vertices()[0].X, 112.0f);  // blank entries pass harmlessly

    gButtons[24].Y(gGuiOffsetY + 475);  // as the level lists lay themselves out
    // The write stores 559 and rebuilds the quad with the offset added once more: 559 + 84 = 643.
    EXPECT_EQ(gButtons[24].Vertices()[0].Y, 643.0f);
}

TEST_F(Table, PicturesFitTheScreenAndRolloversMatchTheirButtons) {
    ASSERT_TRUE(GUI::InitGUI());
    for (int32_t i = 1; i <= 59; ++i) {
        const GUI_Button& b = gButtons[i];
        // Checked against 800 x 600 because the offsets are zero here.
        EXPECT_LE(b.X() + static_cast<float>(b.width()), 800.0f) << i;
        EXPECT_LE(b.Y() + static_cast<float>(b.height()), 600.0f) << i;
        // The quad is built from the normal picture, the size afterwards is the rollover's.
        if (b.width() > 0) {
            // Blank entries have width 0 and are skipped.
            EXPECT_EQ(b.Vertices()[1].X - b.Vertices()[0].X, static_cast<float>(b.width())) << i;
        }
    }
}

TEST_F(Table, DrawsEnabledButtonsInIndexOrder) {
    ASSERT_TRUE(GUI::InitGUI());
    // Enabled out of order to show that drawing follows the index: 10, 19, 23.
    for (int32_t i : {23, 10, 19}) gButtons[i].enabled(true);
    // Drops InitGUI's texture loads so that only this frame's draws remain.
    device.ClearRecording();
    frmGame::DrawButtons();
    ASSERT_EQ(device.DrawCalls().size(), 3u);
    EXPECT_EQ(std::filesystem::path(device.DrawCalls()[0].TexturePath()).filename(), "bdrop2.bmp");
    EXPECT_EQ(std::filesystem::path(device.DrawCalls()[1].TexturePath()).filename(), "Play.bmp");
    EXPECT_EQ(std::filesystem::path(device.DrawCalls()[2].TexturePath()).filename(), "quit.bmp");
}

TEST_F(Table, MissingPictureStopsTheBuildWithAMessageNamingIt) {
    // The picture of button 23, as the draw test shows.
    std::filesystem::remove(folder.File("gui/quit.bmp"));
    EXPECT_FALSE(GUI::InitGUI());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("quit.bmp"), std::string::npos);
    // The build stops at the failing entry: 22 before it is loaded, while 23 and every later entry
    // stay blank.
    EXPECT_GT(gButtons[22].width(), 0);
    EXPECT_EQ(gButtons[23].width(), 0);
    EXPECT_EQ(gButtons[24].width(), 0);
}

TEST_F(Table, DamagedPictureIsReportedNotLoaded) {
    // A file that starts like a bitmap but is far too short to be one.
    folder.Write("gui/title.bmp", {'B', 'M', 1, 2, 3});
    EXPECT_FALSE(GUI::InitGUI());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("title.bmp"), std::string::npos);
    // Not one texture is created, so the damage is caught before any load reaches the device.
    EXPECT_EQ(device.CountOf(CallKind::CreateTextureFromFile), 0u);
}
