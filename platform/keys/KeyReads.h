// What each read of the keyboard shows of its keys, from the keyboard's state at the read and
// the key events since the read before. A key pressed since shows down even when it is up
// again: a tap between two reads acts once. A key shown down that was let go since, or was up
// already at that read (a tap), shows up, so that its next press acts anew. Presses that have
// not been shown yet wait, each shown down at a later read and up at the one after: a release
// and a new press between two reads, or a second tap, act as two presses, in their order. A
// key held on shows down at every read.
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "platform/keys/Keyboard.h"

namespace dinput {

class KeyReads {
public:
    // Presses past this many waiting are dropped: a key tapped faster than the reads can
    // show does not act long after it was let go.
    static constexpr uint8_t kMostWaiting = 2;

    // One read: shown holds what the read before showed and becomes what this one shows.
    void Show(const KeyState& now, std::span<const DeviceObjectData> events, KeyState& shown);
    // A read whose events were lost: the next starts from the keyboard's state now, and no
    // press waits.
    void Forget(const KeyState& now);
    // Whether a press waits for a later read.
    bool PressWaiting() const;

private:
    KeyState heldAtLastRead_{};
    std::array<uint8_t, 256> waiting_{};  // presses not shown yet, by key
};

}  // namespace dinput
