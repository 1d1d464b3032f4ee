/*
 * Defines the editor's keyboard globals and acquires the keyboard, reporting a failure in a
 * message box.
 */
#include "editor/DirectInput.h"

#include "editor/App.h"
#include "platform/MessageBox.h"

dinput::Keyboard* gKeyboardDevice = nullptr;
std::array<dinput::DeviceObjectData, dinput::Keyboard::kBufferSize + 1> gKeyEvents{};
dinput::KeyReads gKeyReads;

namespace DirectInput {

bool InitKeyboard() {
    // A keyboard set beforehand is kept; only a null pointer falls back to the system keyboard.
    if (!gKeyboardDevice) gKeyboardDevice = &dinput::SystemKeyboard();
    if (!gKeyboardDevice->Acquire()) {
        platform::MessageBox("Error occured trying to initalise Direct Input", App::Title);
        return false;
    }
    return true;
}

}  // namespace DirectInput
