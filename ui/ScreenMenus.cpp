// The main menu, the options screen and the zone menu.
#include "game/LevelStructure.h"
#include "game/OptionsFile.h"
#include "ui/DXmusicSFX.h"
#include "ui/GUI.h"
#include "ui/ScreenLayout.h"

namespace GUI::Layout {
namespace {

// Indices into gButtons, so each must lie in 1..59. Each video mode has a plain and a marked
// button, and Options enables exactly one of each pair.
constexpr int32_t kTitle = 1, kMainMenu = 2, kZoneA = 4, kZoneB = 5, kZoneC = 6, kZoneD = 7, kZoneE = 8, kZoneF = 9,
                  kBackdrop = 10, kSfxLabel = 11, kMusicLabel = 12, kVideoLabel = 13, kGoBack = 14, kCornerPicture = 15,
                  kSfxDown = 16, kSfxUp = 17, kMusicUp = 18, kPlay = 19, kOptions = 20, kInstructions = 21,
                  kWebsite = 22, kQuit = 23, kMusicDown = 37, kZoneAllStars = 45, k800x600 = 53, k800x600Marked = 54,
                  k1024x768 = 55, k1024x768Marked = 56, kUserLevels = 59;

constexpr int32_t kVolumeSize = 18;

}  // namespace

// ClearMouseOver runs before SetKeyboardOrder, so Play (TabIndex 1) ends up as the only
// highlighted button. The TabIndices are reset before the new order is given.
void MainMenu() {
    DXmusicSFX::StopMusic();
    ClearMouseOver();
    EnableButtons({kTitle, kBackdrop, kPlay, kOptions, kInstructions, kWebsite, kQuit, kCornerPicture});
    ResetTabIndices();
    SetKeyboardOrder({kPlay, kOptions, kInstructions, kWebsite, kQuit}, 1);
    SetBackground(kMenuBackground);
}

void Options() {
    ResetTabIndices();
    EnableButtons({kTitle, kBackdrop, kSfxLabel, kMusicLabel, kGoBack, kCornerPicture, kSfxDown, kSfxUp, kMusicDown,
                   kMusicUp, kVideoLabel});
    // Video mode 1 enables the marked 800 x 600 button and the plain 1024 x 768 one. Only the
    // plain buttons (53, 55) act when clicked.
    EnableButtons({gOptions.VideoMode == 1 ? k800x600Marked : k800x600});
    EnableButtons({gOptions.VideoMode == 2 ? k1024x768Marked : k1024x768});
    // The order matters: OptionsClick rewrites field 1 with the effects label and field 2 with the
    // music label.
    SetTextFields({
        {280, 350, 460, 535, kVolumeSize, 0, 0, 0, DXmusicSFX::SfxVolumeLabel(), true},
        {335, 400, 460, 535, kVolumeSize, 0, 0, 0, DXmusicSFX::MusicVolumeLabel(), true},
    });
}

void ZoneMenu() {
    ResetTabIndices();
    EnableButtons({kMainMenu, kZoneA, kZoneB, kZoneC, kZoneD, kZoneE, kZoneF, kUserLevels});
    SetBackground(kMenuBackground);
    // Only zone 1's all-stars flag is checked here.
    if (IsStoredTrue(gZoneAllStars[1])) EnableButtons({kZoneAllStars});
    // A focusedTab of 2 gives the highlight and the focus to zone A, the second in the order.
    SetKeyboardOrder({kMainMenu, kZoneA, kUserLevels}, 2);
}

}  // namespace GUI::Layout
