// The keys around the game's message box: it takes the keyboard and closes on a fresh press
// of Enter whatever became of the key that brought it up, also in the real game. What the
// game's reads show of a key around a box is in PressRulesTest.cpp.
#include "tests/desktop/MessageBoxRig.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "tests/support/xserver/XPlayerInput.h"
#include "tests/support/xserver/XWindows.h"

namespace {

// Enter goes down on the game's window and brings the box up, which takes the keyboard; held
// on there past the keyboard's repeat delay, Enter is let go on the game's window or on the
// box. Neither its repeats nor its release close the box, and the next press of Enter does:
// whether the server sends the box a held key's repeats as presses alone or each after a
// release.
TEST_F(MessageBoxWindow, HeldKeyNeverClosesTheBoxAndAFreshPressDoes) {
    const Window game = Named(x_, "Velorune");
    ASSERT_NE(game, 0u);
    const QuickRepeats quick(x_);
    for (const bool releasesBetweenRepeats : {false, true})
        for (const std::string releasedOn : {"game", "box"}) {
            const std::string how = releasedOn + (releasesBetweenRepeats ? ", releases between repeats" : "");
            XkbSetDetectableAutoRepeat(SdlServer(), !releasesBetweenRepeats, nullptr);
            Focus(x_, game);
            Key(x_, XK_Return, true);
            PumpUntil([] { return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_RETURN] != 0; });
            bool hadKeyboard = false, outlivedRepeats = false, outlivedRelease = false, closedOnPress = false;
            ShowBoxWhile([&](Display* x) {
                const Window box = Await(x, kBoxTitle, true) ? Named(x, kBoxTitle) : 0;
                hadKeyboard = box && WaitUntil([&] { return HoldsKeyboard(x, box); }, kPatience);
                outlivedRepeats = hadKeyboard && AwaitRepeat(x, box, XK_Return) && BoxTookAllSent(x);
                if (!outlivedRepeats) return Key(x, XK_Return, false);
                if (releasedOn == "game") Focus(x, game);
                Key(x, XK_Return, false);
                Focus(x, box);
                if (!(outlivedRelease = BoxTookAllSent(x))) return;
                Key(x, XK_Return, true);
                closedOnPress = Await(x, kBoxTitle, false);
                if (!closedOnPress) AskToClose(x, box);  // fail, and let the test go on
                Key(x, XK_Return, false);
            });
            EXPECT_TRUE(hadKeyboard) << how << ": without a window manager the box must take the keyboard";
            EXPECT_TRUE(outlivedRepeats) << how << ": a repeat of the key that brought the box closed it";
            EXPECT_TRUE(outlivedRelease) << how << ": the release of the key that brought the box closed it";
            EXPECT_TRUE(closedOnPress) << how << ": the next press of Enter did not close the box";
            PumpUntil([] { return SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_RETURN] == 0; });
        }
    XkbSetDetectableAutoRepeat(SdlServer(), True, nullptr);
}

// The real game with nothing on its PATH to open its read-me: Enter held on the web-site
// entry past the keyboard's repeat delay brings up one box, which the key's repeats, once the
// box has taken the keyboard, do not close; the box stays until Enter is let go and pressed
// afresh, and that press, held on, brings up no other box when the game gets the keyboard back.
TEST(MessageBoxOfTheGame, HeldEnterOnWebSiteBringsOneBoxTillFreshPress) {
    Display* x = std::getenv("DISPLAY") ? Server() : nullptr;
    if (!x) GTEST_SKIP() << "no X server";
    unsigned int repeatDelay = 0, repeatInterval = 0;
    ASSERT_TRUE(XkbGetAutoRepeatRate(x, XkbUseCoreKbd, &repeatDelay, &repeatInterval));
    const auto pastRepeats = std::chrono::milliseconds(repeatDelay + 10 * repeatInterval);
    RunningGame game(false);
    const Window window = game.AwaitWindow();
    ASSERT_TRUE(window && game.AwaitKeyboard(window)) << "the game's window did not take the keyboard";
    // The main menu is up, its web-site entry plain; it shows it highlighted once it has the
    // pointer there, and then reads the keys.
    const ButtonLook site{22, "gui/website.bmp", "gui/website_roll_over.bmp"};
    ASSERT_TRUE(game.AwaitButton(site, false)) << "no main menu";
    const xinput::WindowPoint middle = xinput::PointOnDrawn(x, window, gButtons[22], 800, 600);
    XWarpPointer(x, None, window, 0, 0, 0, 0, middle.x, middle.y);
    ASSERT_TRUE(game.AwaitButton(site, true)) << "the main menu never showed the pointer on its web-site entry";
    const auto boxes = [&] { return game.Boxes(); };

    Key(x, XK_Return, true);
    const auto pressed = std::chrono::steady_clock::now();
    std::vector<Window> seen;
    for (const auto until = pressed + kPatience; seen.empty() && std::chrono::steady_clock::now() < until;)
        seen = boxes();
    ASSERT_EQ(seen.size(), 1u) << "no box came up";
    while (std::chrono::steady_clock::now() - pressed < std::chrono::seconds(2) + pastRepeats)
        for (Window box : boxes())
            if (std::find(seen.begin(), seen.end(), box) == seen.end()) seen.push_back(box);
    const std::vector<Window> shownAtTheEnd = boxes();
    Key(x, XK_Return, false);
    EXPECT_EQ(seen.size(), 1u) << "a repeat of the held Enter closed the box and brought up another";
    ASSERT_EQ(shownAtTheEnd, std::vector<Window>{seen.front()}) << "a repeat of the held Enter closed the box";

    Key(x, XK_Return, true);
    bool closed = false;
    for (const auto until = std::chrono::steady_clock::now() + kPatience;
         !closed && std::chrono::steady_clock::now() < until;)
        closed = boxes().empty();
    EXPECT_TRUE(closed) << "a fresh Enter did not close the box";
    bool another = false;
    for (const auto until = std::chrono::steady_clock::now() + pastRepeats;
         !another && std::chrono::steady_clock::now() < until;)
        another = !boxes().empty();
    Key(x, XK_Return, false);
    EXPECT_FALSE(another) << "the Enter that closed the box, held on, brought up another";
}

}  // namespace
