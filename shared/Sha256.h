// SHA-256 of bytes fed a piece at a time: what a file would hold, known again without a copy
// of it.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

class Sha256 {
public:
    using Digest = std::array<uint8_t, 32>;

    static Digest Of(const uint8_t* bytes, size_t count) {
        Sha256 hash;
        hash.Add(bytes, count);
        return hash.Finish();
    }

    void Add(const uint8_t* bytes, size_t count);
    // The digest of all that was added; the hash is spent.
    Digest Finish();

private:
    void Block(const uint8_t* block);

    std::array<uint32_t, 8> state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<uint8_t, 64> pending_{};
    size_t held_ = 0;  // bytes in pending_
    uint64_t length_ = 0;
};
