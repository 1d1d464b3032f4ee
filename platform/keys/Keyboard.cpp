/*
 * Keeps the key state and a bounded deque of change events; SetKey fills the deque and
 * GetDeviceData drains it oldest first. Both reads fail until Acquire succeeds, and SystemKeyboard
 * makes its single instance on first use.
 */
#include "platform/keys/Keyboard.h"

#include <algorithm>

namespace dinput {

bool Keyboard::Acquire() {
    // A failed Acquire also unacquires a keyboard that was acquired before.
    acquired_ = available_;
    return acquired_;
}

DeviceInstance Keyboard::Instance() const {
    // A standard enhanced keyboard (type 0x13, subtype 4) with the system keyboard's identifier.
    return {"Keyboard", 0x413, "{6F1D2B61-D5A0-11CF-BFC7-444553540000}"};
}

Result Keyboard::GetDeviceState(KeyState& out) const {
    if (!acquired_) return DIERR_NOTACQUIRED;
    out = state_;
    return DI_OK;
}

Result Keyboard::GetDeviceData(std::span<DeviceObjectData> out, int& count) {
    count = 0;
    if (!acquired_) return DIERR_NOTACQUIRED;
    const size_t n = std::min(out.size(), buffer_.size());
    std::copy_n(buffer_.begin(), n, out.begin());
    count = static_cast<int>(n);
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
    const bool overflowed = overflowed_;
    // After an overflow the unread rest is dropped too, so the next read holds only events that
    // came after this one.
    if (overflowed) buffer_.clear();
    overflowed_ = false;
    return overflowed ? DIERR_BUFFEROVERFLOW : DI_OK;
}

void Keyboard::SetKey(uint8_t code, bool down, uint32_t timeStamp) {
    const uint8_t value = down ? KEY_DOWN : 0;
    if (code == 0 || state_[code] == value) return;
    state_[code] = value;
    ++changes_;
    if (buffer_.size() == kBufferSize) {
        overflowed_ = true;  // the device keeps the oldest events and drops the rest
        return;
    }
    buffer_.push_back({code, value, timeStamp, sequence_++});
}

void Keyboard::ReleaseAll() {
    // These releases make no events and no count in Changes, unlike SetKey's.
    state_.fill(0);
    buffer_.clear();
    overflowed_ = false;
}

void Keyboard::HoldOnly(std::span<const uint8_t> keys) {
    // Code 0 is skipped as SetKey would skip it; every event made here gets timestamp 0.
    for (int code = 1; code < 256; ++code)
        SetKey(static_cast<uint8_t>(code), std::find(keys.begin(), keys.end(), code) != keys.end());
}

Keyboard& SystemKeyboard() {
    static Keyboard keyboard;
    return keyboard;
}

}  // namespace dinput
