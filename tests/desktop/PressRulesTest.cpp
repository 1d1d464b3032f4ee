// The rules of a press in the game, a row each: what the game's reads show of a key as it goes
// down and up on the X server's keyboard around those reads, a message box of the game and
// another program's window. A new rule is a new row.
#include "tests/desktop/MessageBoxRig.h"

#include <X11/keysym.h>

#include <sstream>
#include <vector>

#include "game/DirectInput.h"
#include "platform/keys/Keyboard.h"
#include "tests/support/PressRows.h"
#include "tests/support/xserver/XWindows.h"

namespace {

using namespace dinput;

// Besides those of tests/support/PressRows.h: in a row's steps [ a box comes up and takes the
// keyboard, ] the box has gone, and in between g the game's window takes the keyboard, b the
// box takes it back, x Esc closes the box; o another program's window takes the keyboard, w
// the game's window takes it back.
constexpr PressRow kAroundBoxesAndWindows[] = {
    {"a key held through a box", "v r [ ~ x ] r ^ r", "DDU"},
    {"a key let go while a box is up", "v r [ ^ x ] r", "DU"},
    {"the key that closes a box, held on", "r [ v ] ~ r ^ r v r ^ r", "UUUDU"},
    {"a press on the game's window while a box is up", "r [ g v ^ v b x ] r ^ r", "UUU", true},
    {"a key pressed in another program's window and held in", "r o v w ~ r ^ r v r ^ r", "UUUDU"},
    {"a key let go in another program's window", "v r o ^ w r", "DU"},
};

class PressRules : public MessageBoxWindow {
protected:
    void SetUp() override {
        MessageBoxWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        game_ = Named(x_, "Velorune");
        other_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 100, 100, 0, 0, 0);
        XMapWindow(x_, other_);
        XSync(x_, False);
        ASSERT_TRUE(game_ && WaitUntil([&] { return IsShown(x_, other_); }, kPatience));
        gKeyboardDevice = &SystemKeyboard();
        SystemKeyboard().Acquire();
    }
    void TearDown() override {
        gKeyboardDevice = nullptr;
        if (other_) XDestroyWindow(x_, other_);
        MessageBoxWindow::TearDown();
    }

    // The reads the steps make, from a keyboard with no key down and nothing to read; the steps
    // in a box run on the box's asker.
    std::string Play(const PressRow& row) {
        const KeySym key = row.arrow ? XK_Up : XK_Return;
        const uint8_t code = row.arrow ? DIK_UP : DIK_RETURN;
        GiveTo(game_);
        TakeAllSent();
        SystemKeyboard().ReleaseAll();
        gKeyboardState.fill(0);
        DirectInput::DisarmAll();
        std::istringstream steps(row.steps);
        std::string reads;
        for (std::string step; steps >> step;) {
            if (step == "v" || step == "^") Key(x_, key, step == "v");
            else if (step == "~") EXPECT_TRUE(AwaitRepeat(x_, game_, key)) << row.rule;
            else if (step == "r") reads += Read(code);
            else if (step == "o") GiveTo(other_);
            else if (step == "w") GiveTo(game_);
            else if (step == "[") InBox(row.rule, key, steps);
        }
        if (SystemKeyboard().IsDown(code)) Key(x_, key, false);
        return reads;
    }

private:
    char Read(uint8_t code) {
        TakeAllSent();
        DirectInput::Poll();
        return gKeyboardState[code] == KEY_DOWN ? 'D' : 'U';
    }
    void GiveTo(Window w) {
        Focus(x_, w);
        PumpUntil([&] { return window_->HasFocus() == (w == game_); });
    }
    // The steps up to ], while a box is up.
    void InBox(const char* rule, KeySym key, std::istringstream& steps) {
        std::vector<std::string> inBox;
        for (std::string step; steps >> step && step != "]";) inBox.push_back(step);
        bool ran = false, closed = false;
        ShowBoxWhile([&](Display* x) {
            const Window box = Await(x, kBoxTitle, true) ? Named(x, kBoxTitle) : 0;
            if (!box || !WaitUntil([&] { return HoldsKeyboard(x, box); }, kPatience)) return;
            ran = true;
            for (const std::string& step : inBox) {
                if (step == "v" || step == "^") Key(x, key, step == "v");
                else if (step == "~") ran = AwaitRepeat(x, box, key) && ran;
                else if (step == "g" || step == "b") Focus(x, step == "g" ? game_ : box);
                else if (step == "x") {
                    Key(x, XK_Escape, true);
                    Key(x, XK_Escape, false);
                }
            }
            if (!(closed = Await(x, kBoxTitle, false))) AskToClose(x, box);
        });
        EXPECT_TRUE(ran) << rule << ": the box did not take the keyboard, or no repeat came";
        EXPECT_TRUE(closed) << rule << ": the box stayed";
        PumpUntil([&] { return window_->HasFocus(); });
    }

    Window game_ = 0, other_ = 0;
};

TEST_F(PressRules, OfTheGame) {
    const QuickRepeats quick(x_);
    for (PressRows rows : {PressRows(kBetweenReads), PressRows(kAroundBoxesAndWindows)})
        for (const PressRow& row : rows) EXPECT_EQ(Play(row), row.reads) << row.rule;
}

}  // namespace
