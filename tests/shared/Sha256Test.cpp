/*
 * Checks the SHA-256 digest against known results for short input given whole and for long input
 * fed in uneven pieces.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/Sha256.h"

namespace {

std::string Hex(const Sha256::Digest& digest) {
    std::string hex;
    // Each byte becomes two lowercase hex digits, high nibble first.
    for (uint8_t byte : digest) hex += "0123456789abcdef"[byte >> 4], hex += "0123456789abcdef"[byte & 15];
    return hex;
}

}  // namespace

// The published digests, whether the bytes come whole or in pieces that cross blocks.
TEST(Sha256, KnownDigestsWholeOrInPieces) {
    const std::string abc = "abc";
    EXPECT_EQ(Hex(Sha256::Of(reinterpret_cast<const uint8_t*>(abc.data()), abc.size())),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    const std::vector<uint8_t> million(1000000, 'a');
    Sha256 pieces;
    // 999 is not a multiple of the 64-byte block, so pieces straddle block edges; 1001 full pieces
    // cover 999999 bytes and the last piece is 1 byte.
    for (size_t at = 0; at < million.size(); at += 999)
        pieces.Add(&million[at], std::min<size_t>(999, million.size() - at));
    EXPECT_EQ(Hex(pieces.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}
