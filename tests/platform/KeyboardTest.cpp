/*
 * Tests how SDL scancodes map to the keyboard's one-byte scan codes, and how Keyboard acts as a
 * device. Keyboard must be acquired before any read. SetKey feeds simulated presses and releases;
 * GetDeviceState reads the held keys at once, and GetDeviceData drains a buffer of change events
 * that holds at most ten. A last test routes SDL key events through WindowKeys, with no window, to
 * check how a box on screen changes where presses and releases go.
 */
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include <array>

#include "platform/keys/Keyboard.h"
#include "platform/keys/sdl/WindowKeys.h"

using namespace dinput;

TEST(KeyboardTable, LettersAndControlKeysHaveTheirScanCodes) {
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_ESCAPE), 1);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_1), 2);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_0), 11);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_Q), 16);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_P), 25);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_A), 30);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_L), 38);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_Z), 44);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_B), 48);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_M), 50);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_RETURN), 28);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_SPACE), 57);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_LSHIFT), 42);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_RSHIFT), 54);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_LCTRL), 29);
    // Right control and the arrow keys map above 127, so a code needs all eight bits; the array in
    // the next test therefore has 256 entries.
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_RCTRL), 157);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_BACKSPACE), 14);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_TAB), 15);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_UP), 200);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_DOWN), 208);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_LEFT), 203);
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_RIGHT), 205);
}

TEST(KeyboardTable, LettersHaveDistinctCodesAndUnknownKeysNone) {
    // It is indexed by the one-byte code, so 256 entries cover every possible value.
    std::array<bool, 256> seen{};
    for (int sc = SDL_SCANCODE_A; sc <= SDL_SCANCODE_Z; ++sc) {
        const uint8_t code = ScanCodeFromSdl(sc);
        ASSERT_NE(code, 0) << sc;
        EXPECT_FALSE(seen[code]) << sc;
        seen[code] = true;
    }
    EXPECT_EQ(ScanCodeFromSdl(SDL_SCANCODE_UNKNOWN), 0);
    // Values below the table and at SDL_NUM_SCANCODES must give 0, like an unknown key.
    EXPECT_EQ(ScanCodeFromSdl(-1), 0);
    EXPECT_EQ(ScanCodeFromSdl(SDL_NUM_SCANCODES), 0);
}

TEST(Keyboard, ReadsNeedAnAcquiredDevice) {
    Keyboard keyboard;
    KeyState state{};
    // A read before Acquire fails with DIERR_NOTACQUIRED.
    EXPECT_EQ(keyboard.GetDeviceState(state), DIERR_NOTACQUIRED);
    // While the keyboard is unavailable, Acquire fails; once it is available again, Acquire
    // succeeds.
    keyboard.SetAvailable(false);
    EXPECT_FALSE(keyboard.Acquire());
    keyboard.SetAvailable(true);
    EXPECT_TRUE(keyboard.Acquire());
    EXPECT_EQ(keyboard.GetDeviceState(state), DI_OK);
}

TEST(Keyboard, ImmediateStateHoldsExactly0x80ForHeldKeys) {
    Keyboard keyboard;
    keyboard.Acquire();
    keyboard.SetKey(DIK_UP, true);
    keyboard.SetKey(DIK_SPACE, true);
    // Space is pressed and then released, so only the up arrow stays held.
    keyboard.SetKey(DIK_SPACE, false);
    KeyState state{};
    ASSERT_EQ(keyboard.GetDeviceState(state), DI_OK);
    EXPECT_EQ(state[DIK_UP], 0x80);
    EXPECT_EQ(state[DIK_SPACE], 0);
    int down = 0;
    // Counts nonzero bytes to prove no other key is marked as held.
    for (uint8_t b : state) down += b != 0;
    EXPECT_EQ(down, 1);
}

TEST(Keyboard, BufferedReadReturnsEventsInOrderOnce) {
    Keyboard keyboard;
    keyboard.Acquire();
    // The third argument is the event's timestamp.
    keyboard.SetKey(DIK_A, true, 5);
    keyboard.SetKey(DIK_A, true, 6);  // a held key repeats no event
    keyboard.SetKey(DIK_A, false, 7);
    std::array<DeviceObjectData, 11> events{};
    // Starting at -1 shows that GetDeviceData really writes the count.
    int count = -1;
    EXPECT_EQ(keyboard.GetDeviceData(events, count), DI_OK);
    // Only two events: the press at 5 and the release at 7; the second press of a held key at 6
    // adds none.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(events[0].Ofs, DIK_A);
    EXPECT_EQ(events[0].Data, 0x80u);
    EXPECT_EQ(events[0].TimeStamp, 5u);
    EXPECT_EQ(events[1].Data, 0u);
    EXPECT_LT(events[0].Sequence, events[1].Sequence);
    // A second read returns nothing, because the first read consumed the events.
    EXPECT_EQ(keyboard.GetDeviceData(events, count), DI_OK);
    EXPECT_EQ(count, 0);
}

TEST(Keyboard, TenEventsFitButTheEleventhOverflowsTheBuffer) {
    Keyboard keyboard;
    keyboard.Acquire();
    std::array<DeviceObjectData, 11> events{};
    int count = 0;
    // Five press and release pairs make exactly ten events, which fill the buffer without
    // overflow.
    for (int i = 0; i < 5; ++i) {
        keyboard.SetKey(DIK_LEFT, true);
        keyboard.SetKey(DIK_LEFT, false);
    }
    EXPECT_EQ(keyboard.GetDeviceData(events, count), DI_OK);
    EXPECT_EQ(count, 10);

    // Six pairs make twelve events, and the down press makes thirteen: more than ten, so the read
    // reports overflow and returns the first ten.
    for (int i = 0; i < 6; ++i) {
        keyboard.SetKey(DIK_RIGHT, true);
        keyboard.SetKey(DIK_RIGHT, false);
    }
    keyboard.SetKey(DIK_DOWN, true);
    EXPECT_EQ(keyboard.GetDeviceData(events, count), DIERR_BUFFEROVERFLOW);
    EXPECT_EQ(count, 10);
    EXPECT_TRUE(keyboard.IsDown(DIK_DOWN));  // the immediate state misses nothing
    // The overflow is reported once; the next poll starts with an empty buffer.
    EXPECT_EQ(keyboard.GetDeviceData(events, count), DI_OK);
    EXPECT_EQ(count, 0);
}

// Where the X server's own key events do not tell the keys (here: no window at all), the
// window's keys come from SDL's: a press while a box is up is the box's, and a release
// reaches the keyboard wherever it went.
TEST(WindowKeysFromSdl, BoxTakesPressesWhileUpButNotReleases) {
    Keyboard keyboard;
    // A null window leaves the SDL events as the only source of keys.
    platform::WindowKeys keys(nullptr, &keyboard);
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.scancode = SDL_SCANCODE_UP;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    // A press taken while a box is up goes to the box, so the keyboard never sees it.
    keys.TakeWhileBoxUp(down);
    EXPECT_FALSE(keyboard.IsDown(DIK_UP));
    keys.Take(down);
    EXPECT_TRUE(keyboard.IsDown(DIK_UP));
    // A release taken while a box is up still reaches the keyboard, so a key pressed before the
    // box does not stay held.
    keys.TakeWhileBoxUp(up);
    EXPECT_FALSE(keyboard.IsDown(DIK_UP));
}
