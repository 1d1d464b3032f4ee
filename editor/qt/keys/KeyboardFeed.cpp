/*
 * Mirrors the editor's own key presses and releases into the dinput::Keyboard state. Each event is
 * taken once, on its QWindow, and turned into a scan code by DikFromQtKey. A press remembers that
 * code under its native scan code, and the release lifts the remembered code. Focus or activation
 * changes call ReleaseAll, which empties the map, lifts every key and drops unread presses.
 */
#include "editor/qt/keys/KeyboardFeed.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWindow>

#include "editor/DirectInput.h"
#include "editor/qt/keys/QtKeyMap.h"

namespace editor {

KeyboardFeed::KeyboardFeed(dinput::Keyboard& keyboard) : keyboard_(keyboard) {
    qApp->installEventFilter(this);
    // This fires on moves between the editor's own windows too, so a key held across such a move
    // must be pressed again to count.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { ReleaseAll(); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) ReleaseAll();
    });
}

KeyboardFeed::~KeyboardFeed() { qApp->removeEventFilter(this); }

bool KeyboardFeed::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::KeyPress, release = event->type() == QEvent::KeyRelease;
    // A window gets each key event once, before its widgets see it.
    if (!(press || release) || !watched->isWindowType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // A held key stays one press, never a string of presses and releases.
    if (key->isAutoRepeat()) return false;
    uint8_t code = DikFromQtKey(*key);
    const quint32 scan = key->nativeScanCode();
    if (press) {
        // A native scan code of 0 is not remembered; its release is translated afresh from the
        // release event.
        if (scan) held_[scan] = code;
    } else if (auto found = held_.find(scan); scan && found != held_.end()) {
        code = found->second;
        held_.erase(found);
    }
    keyboard_.SetKey(code, press);
    return false;
}

void KeyboardFeed::ReleaseAll() {
    held_.clear();
    keyboard_.ReleaseAll();
    gKeyReads.Forget({});  // a press the frames have not shown yet is gone with it
}

}  // namespace editor
