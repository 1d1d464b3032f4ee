// The keyboard both programs read: a 256-byte key state indexed by scan codes (0x80 = down)
// and a small buffer of key events, read by polling.
//
// A key's way from the X server to what each program sees:
// 1. The X server sends a key's press and release to the window that holds the keyboard, and,
//    as the keyboard comes to a window, the keys down at that moment. SDL hands each on in
//    order; so does Qt, for the editor.
// 2. The game's window (sdl/WindowKeys.h) feeds this keyboard from the server's own key events
//    (sdl/ServerKeyEvents.h, sdl/ServerKeyboard.h), or, where those do not tell the keys, from
//    SDL's, made true to the server's keys (sdl/SdlKeyChanges.h, codes from sdl/KeyCodesSdl.cpp):
//    a press on the window itself counts, a repeat never, a release wherever it went. A press
//    while a message box is up is the box's, the key that closes one among them, so that a key
//    held across a box stays one press. A key let go in another program's window is up once the
//    keyboard comes back; one pressed there and held in counts once let go and pressed again.
//    The box closes on a fresh press (sdl/FreshPresses.h), and the keyboard goes to it and back
//    to the window (sdl/KeyboardFocus.h).
// 3. The editor's windows feed it from Qt's key events (editor/qt/keys/KeyboardFeed), repeats
//    aside, and let go of every key when the keyboard moves to another window, so that a press
//    made before reaches no read and a key held on counts once pressed anew. Its boxes take
//    Enter, Space and Esc on a fresh press only (editor/qt/keys/BoxKeysOncePerPress) and give
//    the keyboard back to the main window as they close (editor/qt/keys/KeyboardAfterBoxes);
//    the main window's key-down handler takes Qt's key events itself (editor/qt/keys/KeyEditing).
// 4. Each program reads it once a frame or play step (the game's DirectInput::Poll, the
//    editor's frmMain.PollKeyboard), and KeyReads.h turns the key state and the events since
//    the read before into what the read shows: a tap between two reads acts once, and so does
//    each press of a key pressed again between them.
// 5. The game acts on most keys once a press, by flags that a read showing the key up re-arms
//    (game/KeyboardInput.cpp); the editor's frame drives and scrolls while a read shows a key down.
// The rules of a press stand as tables, a row each, in tests/desktop/PressRulesTest.cpp (the
// game) and tests/editor_qt/PressRulesTest.cpp (the editor).
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <span>
#include <string>

namespace dinput {

// Scan codes of the keys, as the key state indexes them.
// clang-format off: keys that lie together on the keyboard share a line
enum KeyCode : uint8_t {
    DIK_ESCAPE = 0x01,
    DIK_1 = 0x02,
    DIK_2 = 0x03,
    DIK_3 = 0x04,
    DIK_4 = 0x05,
    DIK_5 = 0x06,
    DIK_6 = 0x07,
    DIK_7 = 0x08,
    DIK_8 = 0x09,
    DIK_9 = 0x0A,
    DIK_0 = 0x0B,
    DIK_MINUS = 0x0C,
    DIK_EQUALS = 0x0D,
    DIK_BACK = 0x0E,
    DIK_TAB = 0x0F,
    DIK_Q = 0x10,
    DIK_W = 0x11,
    DIK_E = 0x12,
    DIK_R = 0x13,
    DIK_T = 0x14,
    DIK_Y = 0x15,
    DIK_U = 0x16,
    DIK_I = 0x17,
    DIK_O = 0x18,
    DIK_P = 0x19,
    DIK_LBRACKET = 0x1A,
    DIK_RBRACKET = 0x1B,
    DIK_RETURN = 0x1C,
    DIK_LCONTROL = 0x1D,
    DIK_A = 0x1E,
    DIK_S = 0x1F,
    DIK_D = 0x20,
    DIK_F = 0x21,
    DIK_G = 0x22,
    DIK_H = 0x23,
    DIK_J = 0x24,
    DIK_K = 0x25,
    DIK_L = 0x26,
    DIK_SEMICOLON = 0x27,
    DIK_APOSTROPHE = 0x28,
    DIK_GRAVE = 0x29,
    DIK_LSHIFT = 0x2A,
    DIK_BACKSLASH = 0x2B,
    DIK_Z = 0x2C,
    DIK_X = 0x2D,
    DIK_C = 0x2E,
    DIK_V = 0x2F,
    DIK_B = 0x30,
    DIK_N = 0x31,
    DIK_M = 0x32,
    DIK_COMMA = 0x33,
    DIK_PERIOD = 0x34,
    DIK_SLASH = 0x35,
    DIK_RSHIFT = 0x36,
    DIK_MULTIPLY = 0x37,
    DIK_LMENU = 0x38,
    DIK_SPACE = 0x39,
    DIK_CAPITAL = 0x3A,
    DIK_F1 = 0x3B,
    DIK_F2 = 0x3C,
    DIK_F3 = 0x3D,
    DIK_F4 = 0x3E,
    DIK_F5 = 0x3F,
    DIK_F6 = 0x40,
    DIK_F7 = 0x41,
    DIK_F8 = 0x42,
    DIK_F9 = 0x43,
    DIK_F10 = 0x44,
    DIK_NUMLOCK = 0x45,
    DIK_SCROLL = 0x46,
    DIK_NUMPAD7 = 0x47,
    DIK_NUMPAD8 = 0x48,
    DIK_NUMPAD9 = 0x49,
    DIK_SUBTRACT = 0x4A,
    DIK_NUMPAD4 = 0x4B,
    DIK_NUMPAD5 = 0x4C,
    DIK_NUMPAD6 = 0x4D,
    DIK_ADD = 0x4E,
    DIK_NUMPAD1 = 0x4F,
    DIK_NUMPAD2 = 0x50,
    DIK_NUMPAD3 = 0x51,
    DIK_NUMPAD0 = 0x52,
    DIK_DECIMAL = 0x53,
    DIK_OEM_102 = 0x56,
    DIK_F11 = 0x57,
    DIK_F12 = 0x58,
    DIK_NUMPADENTER = 0x9C,
    DIK_RCONTROL = 0x9D,
    DIK_DIVIDE = 0xB5,
    DIK_SYSRQ = 0xB7,
    DIK_RMENU = 0xB8,
    DIK_PAUSE = 0xC5,
    DIK_HOME = 0xC7,
    DIK_UP = 0xC8,
    DIK_PRIOR = 0xC9,
    DIK_LEFT = 0xCB,
    DIK_RIGHT = 0xCD,
    DIK_END = 0xCF,
    DIK_DOWN = 0xD0,
    DIK_NEXT = 0xD1,
    DIK_INSERT = 0xD2,
    DIK_DELETE = 0xD3,
    DIK_LWIN = 0xDB,
    DIK_RWIN = 0xDC,
    DIK_APPS = 0xDD,
};
// clang-format on

constexpr uint8_t KEY_DOWN = 0x80;

// Result codes of the device reads.
enum Result : int32_t {
    DI_OK = 0,
    DIERR_NOTACQUIRED = static_cast<int32_t>(0x8007000C),
    DIERR_INPUTLOST = static_cast<int32_t>(0x8007001E),
    DIERR_BUFFEROVERFLOW = static_cast<int32_t>(0x80040260),
};

// One buffered key event: which key (Ofs), 0x80 pressed or 0 released (Data), when, in what order.
struct DeviceObjectData {
    uint32_t Ofs = 0;
    uint32_t Data = 0;
    uint32_t TimeStamp = 0;
    uint32_t Sequence = 0;
};

using KeyState = std::array<uint8_t, 256>;

// What the device reports about itself.
struct DeviceInstance {
    std::string ProductName;
    int32_t DevType = 0;
    std::string GuidInstance;
};

class Keyboard {
public:
    static constexpr size_t kBufferSize = 10;

    // False (and the device unusable) when no keyboard is available.
    bool Acquire();
    bool Acquired() const { return acquired_; }
    DeviceInstance Instance() const;

    // Copies the 256-byte key state.
    Result GetDeviceState(KeyState& out) const;
    // Moves up to out.size() buffered events into out (oldest first) and sets count. When more
    // than kBufferSize events arrived since the last read, the extra ones are lost and the
    // result is DIERR_BUFFEROVERFLOW; the next read starts afresh either way.
    Result GetDeviceData(std::span<DeviceObjectData> out, int& count);

    // A key went down or up (fed by the window, or by tests). Repeated presses of a held key
    // and releases of a key that is up are no events.
    void SetKey(uint8_t code, bool down, uint32_t timeStamp = 0);
    bool IsDown(uint8_t code) const { return state_[code] == KEY_DOWN; }
    // Events buffered and not read yet.
    size_t Pending() const { return buffer_.size(); }
    // How many times a key went down or up so far, those the buffer had no room for too.
    uint64_t Changes() const { return changes_; }
    // Releases every key and forgets the events not read yet (the editor's focus lost): what
    // was pressed before reaches no read.
    void ReleaseAll();
    // Exactly these keys are down from now on: each that changes goes down or up as on the
    // keyboard itself (tests and replays).
    void HoldOnly(std::span<const uint8_t> keys);
    // Tests: make Acquire fail as on a machine without a keyboard.
    void SetAvailable(bool available) { available_ = available; }

private:
    KeyState state_{};
    std::deque<DeviceObjectData> buffer_;
    bool overflowed_ = false;
    bool acquired_ = false;
    bool available_ = true;
    uint32_t sequence_ = 0;
    uint64_t changes_ = 0;
};

// The system keyboard that the window feeds.
Keyboard& SystemKeyboard();

// The scan code of an SDL scancode, 0 for keys without one.
uint8_t ScanCodeFromSdl(int sdlScancode);

}  // namespace dinput
