/*
 * Lets Enter, Return, Space and Escape act on a dialog's window only on a fresh press. Every
 * release of those keys is noted with its timestamp. A later press aimed at a widget in a dialog
 * is swallowed when it is marked auto-repeat, or when its timestamp equals the last release of the
 * same key. Other keys, and presses outside dialogs, pass on untouched.
 */
#include "editor/qt/keys/BoxKeysOncePerPress.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

namespace editor {
namespace {

bool IsBoxKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space || key == Qt::Key_Escape;
}

}  // namespace

BoxKeysOncePerPress::BoxKeysOncePerPress() { qApp->installEventFilter(this); }

BoxKeysOncePerPress::~BoxKeysOncePerPress() { qApp->removeEventFilter(this); }

bool BoxKeysOncePerPress::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsBoxKey(key->key())) return false;  // a letter or Backspace held in a name field repeats
    if (type == QEvent::KeyRelease) {
        // Noted for every window, before the dialog check, so a release seen on the main window
        // still pairs with the press that comes on into the box.
        released_[key->key()] = key->timestamp();
        return false;
    }
    if (!watched->isWidgetType() || !qobject_cast<QDialog*>(static_cast<QWidget*>(watched)->window())) return false;
    const auto release = released_.find(key->key());
    return key->isAutoRepeat() || (release != released_.end() && release->second == key->timestamp());
}

}  // namespace editor
