/*
 * Show decides each key from what the read before showed, the events since and the key state now.
 * waiting_ and heldAtLastRead_ carry over between reads, and Forget resets both without showing
 * anything.
 */
#include "platform/keys/KeyReads.h"

#include <algorithm>

namespace dinput {

void KeyReads::Show(const KeyState& now, std::span<const DeviceObjectData> events, KeyState& shown) {
    std::array<uint8_t, 256> presses{};
    std::array<bool, 256> released{};
    for (const DeviceObjectData& e : events) {
        const size_t k = e.Ofs & 0xFF;
        // Presses are counted, capped at 255; releases only mark that one came.
        if (e.Data & KEY_DOWN) presses[k] = static_cast<uint8_t>(std::min(presses[k] + 1, 255));
        else released[k] = true;
    }
    for (size_t k = 0; k < shown.size(); ++k) {
        const int unshown = waiting_[k] + presses[k];
        if (shown[k] == KEY_DOWN) {
            // Held on since the last read, and nothing after it: it stays down.
            const bool heldOn = !released[k] && heldAtLastRead_[k] == KEY_DOWN && now[k] == KEY_DOWN;
            if (!heldOn || unshown > 0) shown[k] = 0;
            waiting_[k] = static_cast<uint8_t>(std::min<int>(unshown, kMostWaiting));
        } else if (unshown > 0) {
            shown[k] = KEY_DOWN;
            waiting_[k] = static_cast<uint8_t>(std::min<int>(unshown - 1, kMostWaiting));
        } else {
            shown[k] = now[k];
        }
    }
    heldAtLastRead_ = now;
}

void KeyReads::Forget(const KeyState& now) {
    heldAtLastRead_ = now;
    waiting_.fill(0);
}

bool KeyReads::PressWaiting() const {
    return std::any_of(waiting_.begin(), waiting_.end(), [](uint8_t n) { return n > 0; });
}

}  // namespace dinput
