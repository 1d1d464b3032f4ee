// The rules of a press in the editor, a row each: what the frame's reads of the keyboard show
// of a key as the window system's key events reach the editor's windows around those reads,
// one of its boxes and another window. A new rule is a new row.
#include <QKeyEvent>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

#include <sstream>

#include "editor/DirectInput.h"
#include "editor/forms/frmMain.h"
#include "tests/editor_qt/EditorWindowFixture.h"
#include "tests/support/PressRows.h"

namespace {

using namespace dinput;

// Besides those of tests/support/PressRows.h: in a row's steps y the key repeats as a release
// and a press of one time; [ a box comes up and takes the keyboard, u it is still up, x Esc
// closes it, ] it has gone and the keyboard is back; o another window takes the keyboard, w
// the main window takes it back.
constexpr PressRow kAroundBoxesAndWindows[] = {
    {"a key held through a box", "v r [ ~ y ~ u x ] ~ r ^ r", "DUU"},
    {"a key held into a box, which only a fresh press closes", "v r [ ~ y u ^ v ] r ^ r", "DUU"},
    {"the key that closes a box, held on", "r [ v ] ~ r ^ r v r ^ r", "UUUDU"},
    {"a press while a box is up", "r [ v x ] r ^ r", "UUU", true},
    {"a key let go in another window", "v r o ^ w r", "DU"},
    {"a key pressed in another window and held in", "r o v w ~ r ^ r v r ^ r", "UUUDU"},
};

class PressRules : public EditorWindowTest {
protected:
    void SetUp() override {
        EditorWindowTest::SetUp();
        other_.resize(100, 100);
    }

    // The reads the steps make, from a keyboard with no key down and nothing to read.
    std::string Play(const PressRow& row) {
        const int key = row.arrow ? Qt::Key_Up : Qt::Key_Return;
        const uint8_t code = row.arrow ? DIK_UP : DIK_RETURN;
        GiveTo(window->windowHandle());
        keyboard.ReleaseAll();
        gKeyboardState.fill(0);
        gKeyReads.Forget({});
        QMessageBox box(QMessageBox::Information, "Box", "A box.", QMessageBox::Ok, window.get());
        std::istringstream steps(row.steps);
        std::string reads;
        for (std::string step; steps >> step;) {
            if (step == "v" || step == "^") Send(key, step == "v" ? QEvent::KeyPress : QEvent::KeyRelease);
            else if (step == "~") Send(key, QEvent::KeyPress, true);
            else if (step == "y") Repeat(key);
            else if (step == "r") reads += Read(code);
            else if (step == "x") Tap(Qt::Key_Escape);
            else if (step == "[") OpenBox(box);
            else if (step == "u") EXPECT_TRUE(box.isVisible()) << row.rule << ": a repeat closed the box";
            else if (step == "]") EXPECT_TRUE(Closed(box)) << row.rule << ": the box stayed";
            else if (step == "o") ShowOther();
            else if (step == "w") GiveTo(window->windowHandle());
        }
        if (box.isVisible()) box.reject();
        if (keyboard.IsDown(code)) Send(key, QEvent::KeyRelease);
        other_.hide();
        return reads;
    }

private:
    // To the window that holds the keyboard, if any, 20 ms after the event before or at its time.
    void Send(int key, QEvent::Type type, bool repeat = false, bool sameTime = false) {
        if (!sameTime) time_ += 20;
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
        event.setTimestamp(time_);
        if (QWindow* focus = QGuiApplication::focusWindow()) QCoreApplication::sendEvent(focus, &event);
    }
    // As X repeats a held key where it sends no sign of a repeat: a release and a press of one time.
    void Repeat(int key) {
        Send(key, QEvent::KeyRelease);
        Send(key, QEvent::KeyPress, false, true);
    }
    void Tap(int key) {
        Send(key, QEvent::KeyPress);
        Send(key, QEvent::KeyRelease);
    }
    void ShowOther() {
        other_.show();
        GiveTo(other_.windowHandle());
    }
    char Read(uint8_t code) {
        frmMain.PollKeyboard();
        return gKeyboardState[code] == KEY_DOWN ? 'D' : 'U';
    }
    void GiveTo(QWindow* w) {
        w->requestActivate();
        EXPECT_TRUE(QTest::qWaitFor([w] { return QGuiApplication::focusWindow() == w; }));
    }
    void OpenBox(QMessageBox& box) {
        box.open();
        GiveTo(box.windowHandle());
    }
    // Gone, and the main window has the keyboard back.
    bool Closed(QMessageBox& box) {
        QWindow* main = window->windowHandle();
        return QTest::qWaitFor([&] { return !box.isVisible() && QGuiApplication::focusWindow() == main; });
    }

    QWidget other_;
    ulong time_ = 1000;
};

TEST_F(PressRules, OfTheEditor) {
    for (PressRows rows : {PressRows(kBetweenReads), PressRows(kAroundBoxesAndWindows)})
        for (const PressRow& row : rows) EXPECT_EQ(Play(row), row.reads) << row.rule;
}

}  // namespace
