/*
 * Feeds a dinput::Keyboard the window's keys, choosing once in the constructor between the X
 * server's own key events and SDL's key events. On the server path down_ mirrors the server's key
 * state: repeats are dropped, and the keymap sent when one of the program's windows gets the
 * keyboard resyncs it. On the SDL path SdlKeyChanges judges each event against the keys the
 * keyboard already holds.
 */
#include "platform/keys/sdl/WindowKeys.h"

#include "platform/keys/Keyboard.h"
#include "platform/keys/sdl/SdlKeyChanges.h"
#include "platform/keys/sdl/ServerKeyboard.h"

namespace platform {

WindowKeys::WindowKeys(SDL_Window* window, dinput::Keyboard* keyboard)
    : window_(window),
      keyboard_(keyboard),
      serverEvents_(ServerKeyEventsTell(window)),
      serverWindow_(ServerWindowOf(window)),
      serverEventsOn_(serverEvents_) {
    if (!serverEvents_) return;
    // Seeds down_ from the server's keymap, so a key already held when the window is made counts
    // as held, and its first repeat is not a press; on a server whose numbering is not known, Down
    // gives false and every key starts up.
    const ServerKeyboard server(window);
    for (int code = 1; code < 256; ++code) down_[static_cast<size_t>(code)] = server.Down(static_cast<uint8_t>(code));
}

void WindowKeys::Take(const SDL_Event& e, bool boxUp) {
    if (!keyboard_) return;
    if (serverEvents_) TakeFromServer(e, boxUp);
    else TakeFromSdl(e, boxUp);
}

void WindowKeys::TakeFromServer(const SDL_Event& e, bool boxUp) {
    if (const std::optional<ServerKeyEvent> key = ServerKeyEventOf(e); key && key->scanCode != 0) {
        bool& down = down_[key->scanCode];
        if (key->down && down) return;  // a repeat
        down = key->down;
        // A release always passes, so the keyboard never keeps a key stuck down; a press passes
        // only when it went to this window and no box is up, though down_ records it either way.
        if (!key->down || (!boxUp && key->window == serverWindow_))
            keyboard_->SetKey(key->scanCode, key->down, e.common.timestamp);
        return;
    }
    const std::optional<ServerKeyboard> sent = ServerKeyboard::SentWithFocus(e);
    if (!sent) return;
    for (int code = 1; code < 256; ++code) {
        const auto key = static_cast<uint8_t>(code);
        const bool down = sent->Down(key);
        // Only releases are passed on, because the keymap says nothing about where a key was
        // pressed.
        if (!down) keyboard_->SetKey(key, false, e.common.timestamp);
        down_[key] = down;  // one pressed elsewhere makes no press here
    }
}

void WindowKeys::TakeFromSdl(const SDL_Event& e, bool boxUp) {
    const auto held = [this](uint8_t key) { return keyboard_->IsDown(key); };
    for (const KeyChange& change : SdlKeyChanges(window_, e, held))
        if (!change.down || !boxUp) keyboard_->SetKey(change.scanCode, change.down, e.common.timestamp);
}

}  // namespace platform
