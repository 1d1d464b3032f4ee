/*
 * Turns one SDL event into key changes. A key down that is not a repeat gives a press, and a key
 * up gives a release only when the server no longer has the key down. On gaining focus, each key
 * the caller holds that the server shows up is released.
 */
#include "platform/keys/sdl/SdlKeyChanges.h"

#include "platform/keys/Keyboard.h"
#include "platform/keys/sdl/ServerKeyboard.h"

namespace platform {

std::vector<KeyChange> SdlKeyChanges(SDL_Window* window, const SDL_Event& e, const std::function<bool(uint8_t)>& held) {
    std::vector<KeyChange> changes;
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                const ServerKeyboard server(window);
                // When the server's keyboard is not known, the loop does not run and no releases
                // are made up.
                for (int code = 1; code < 256 && server.Known(); ++code) {
                    const auto key = static_cast<uint8_t>(code);
                    if (held(key) && !server.Down(key)) changes.push_back({key, false});
                }
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) changes.push_back({dinput::ScanCodeFromSdl(e.key.keysym.scancode), true});
            break;
        case SDL_KEYUP: {
            const uint8_t key = dinput::ScanCodeFromSdl(e.key.keysym.scancode);
            if (!ServerKeyboard(window).Down(key)) changes.push_back({key, false});
            break;
        }
        default: break;
    }
    return changes;
}

}  // namespace platform
