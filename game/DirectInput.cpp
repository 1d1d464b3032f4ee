/*
 * Holds the keyboard device, event buffer and armed flags that the header declares, and drives
 * them each frame. InitDInput binds and acquires the device before any poll can read it. Poll
 * saves the device's change count, reads the whole key state and then the buffered events, and
 * lets gReads turn both into this poll's view in gKeyboardState. On a failed read or an overflow,
 * the shared state is reset and gReads forgets any waiting press. KeyWaiting compares the current
 * change count with the one saved when the last poll began.
 */
#include "game/DirectInput.h"

#include <span>
#include <string>

#include "game/DebugLog.h"
#include "platform/MessageBox.h"
#include "platform/keys/KeyReads.h"

dinput::Keyboard* gKeyboardDevice = nullptr;
std::array<dinput::DeviceObjectData, dinput::Keyboard::kBufferSize + 1> gKeyEventBuffer{};

bool gEscArmed = false;
bool gUpArmed = false;
bool gDownArmed = false;
bool gLeftArmed = false;
bool gRightArmed = false;
bool gBackspaceArmed = false;
bool gSpaceArmed = false;
bool gEnterArmed = false;
std::array<bool, 26> gLetterArmed{};

namespace DirectInput {
namespace {

uint64_t gChangesPolled = 0;  // the keyboard's count of changes when the last poll began
dinput::KeyReads gReads;

}  // namespace

bool InitDInput() {
    VeloRuneDebug::WriteDebugLine("Using Polling Method for Direct Input");
    // A device already set is kept; only a null pointer gets the system keyboard.
    if (!gKeyboardDevice) gKeyboardDevice = &dinput::SystemKeyboard();
    if (!gKeyboardDevice->Acquire()) {
        platform::MessageBox("Error occured trying to initalise Direct Input", "Velorune");
        return false;
    }
    const dinput::DeviceInstance instance = gKeyboardDevice->Instance();
    VeloRuneDebug::WriteBlankLine();
    VeloRuneDebug::WriteDebugLine("Keyboard Information");
    VeloRuneDebug::WriteDebugLine("Product Name : " + instance.ProductName);
    VeloRuneDebug::WriteDebugLine("Device Type : " + std::to_string(instance.DevType));
    VeloRuneDebug::WriteDebugLine("GUID : " + instance.GuidInstance);
    VeloRuneDebug::WriteBlankLine();
    return true;
}

bool Poll() {
    // The count is taken before reading, so a change that arrives during this poll still makes
    // KeyWaiting true afterwards.
    if (gKeyboardDevice) gChangesPolled = gKeyboardDevice->Changes();
    dinput::KeyState now{};
    if (!gKeyboardDevice || gKeyboardDevice->GetDeviceState(now) != dinput::DI_OK) {
        // With no reading every key counts as up, and the keyboard is acquired again for the next
        // call.
        gKeyboardState.fill(0);
        gReads.Forget(gKeyboardState);
        if (gKeyboardDevice) gKeyboardDevice->Acquire();
        return false;
    }
    int count = 0;
    if (gKeyboardDevice->GetDeviceData(std::span(gKeyEventBuffer), count) == dinput::DIERR_BUFFEROVERFLOW) {
        VeloRuneDebug::WriteDebugLine("Buffer Overflow -> Compensating");
        // Events were lost, so the snapshot becomes the state directly instead of being built from
        // events.
        gKeyboardState = now;
        gReads.Forget(now);
        return false;
    }
    // Only the first count entries of the buffer hold events from this read.
    gReads.Show(now, std::span(gKeyEventBuffer).first(static_cast<size_t>(count)), gKeyboardState);
    return true;
}

bool KeyWaiting() { return gReads.PressWaiting() || (gKeyboardDevice && gKeyboardDevice->Changes() != gChangesPolled); }

void DisarmAll() {
    gEscArmed = gUpArmed = gDownArmed = gLeftArmed = gRightArmed = false;
    gBackspaceArmed = gSpaceArmed = gEnterArmed = false;
    gLetterArmed.fill(false);
    gReads.Forget(gKeyboardState);
}

}  // namespace DirectInput
