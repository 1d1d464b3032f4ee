/*
 * Builds track bytes for the codec tests: a small sample track, its encoding in the current
 * layout, and that layout cut into older version layouts. It also reads the shipped levels file,
 * reads version-4 bytes back, and overwrites little-endian numbers at chosen offsets.
 */
#include "tests/support/files/TrackSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace samples {

TrackCodec::TrackFile SmallTrack() {
    TrackCodec::TrackFile track;
    LevelRecord& r = track.Level;
    r.BestTimes.Name1 = "Ann            ";
    r.BestTimes.Seconds1 = 12;
    r.BestTimes.Hundredths1 = 44;
    r.TextureNames = {"grass.bmp", "Blue With Yellow Dot.bmp"};
    // Count fields hold the last index rather than the size, as Append in PlayTestBed keeps them:
    // two names give 1, and one block gives 0.
    r.TextureCount = 1;
    r.BackgroundFile = "bk001.jpg" + std::string(41, ' ');
    BlockRecord block;
    block.X = -3.5f;
    block.Y = 0.25f;
    block.ScaleX = 6;
    block.ScaleY = 2;
    block.ScaleZ = 40;
    block.TextureD = 1;
    block.ScaleTextureTop = 3;
    block.ActionCode = ACTION_JUMPPAD;
    r.Blocks = {block};
    r.BlockCount = 0;
    MovingPlatformRecord platform;
    static_cast<BlockRecord&>(platform) = block;
    platform.Speed = 5;
    platform.Direction = 3;
    platform.Distance = 4;
    platform.LoopBack = 255;
    r.Platforms = {platform};
    r.PlatformCount = 0;
    r.Ramps = {RampRecord{1, 2, 3, 4, 5, 6, 1, 0, 3}};
    r.RampCount = 0;
    r.Stars = {StarRecord{0, 2, 15}};
    r.StarCount = 0;
    r.Settings.Gravity = 10.0f;
    r.Settings.Reserved[7] = 0x5A;
    return track;
}

std::vector<uint8_t> LevelsFileBytes(const std::vector<TrackCodec::TrackFile>& levels) {
    return TrackCodec::WriteLevelsFile({}, levels);
}

std::vector<uint8_t> TrackBytes(const TrackCodec::TrackFile& track) {
    std::vector<uint8_t> bytes;
    TrackCodec::ByteWriter out(bytes);
    TrackCodec::WriteTrackFile(out, track);
    return bytes;
}

std::vector<uint8_t> TrackBytesOfVersion(const TrackCodec::TrackFile& track, uint8_t version) {
    // Older layouts are cut from the version-4 bytes: version byte, best times, the flag bytes up
    // to TypeWordOffset(4), then the rest. Version 3 drops the flag, version 2 also moves the best
    // times to the end, and lower versions drop the best times altogether.
    const std::vector<uint8_t> v4 = TrackBytes(track);
    const auto bestTimes = v4.begin() + 1, afterBestTimes = bestTimes + TrackCodec::kBestTimesSize;
    const auto rest = v4.begin() + static_cast<std::ptrdiff_t>(TypeWordOffset(4));
    std::vector<uint8_t> bytes{version};
    if (version >= 3) bytes.insert(bytes.end(), bestTimes, afterBestTimes);
    if (version >= 4) bytes.insert(bytes.end(), afterBestTimes, rest);  // the all-stars flag
    bytes.insert(bytes.end(), rest, v4.end());
    if (version == 2) bytes.insert(bytes.end(), bestTimes, afterBestTimes);
    return bytes;
}

// Where the rest starts in each layout built above; below version 3 it follows the version byte
// directly.
size_t TypeWordOffset(uint8_t version) { return version >= 4 ? 72 : version == 3 ? 70 : 1; }

std::vector<uint8_t> ShippedLevelsFile() {
    const char* assets = std::getenv("VELORUNE_ASSETS");
    // Falls back to build/bin when the variable is unset; an unreadable file gives no bytes.
    std::ifstream in(std::string(assets ? assets : "build/bin") + "/levels.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TrackCodec::TrackFile ReadVersionFour(const std::vector<uint8_t>& bytes) {
    TrackCodec::ByteReader in(bytes);
    TrackCodec::TrackFile file;
    std::string error;
    // These checks do not stop the test, so the file comes back, perhaps partly filled, even when
    // the read fails or leaves bytes unread.
    EXPECT_TRUE(TrackCodec::ReadTrackFile(in, file, error)) << error;
    EXPECT_EQ(in.Remaining(), 0u);
    return file;
}

std::vector<uint8_t> Damaged(std::vector<uint8_t> bytes, const Damage& damage) {
    // Any width other than 2 writes four bytes; a two-byte value is cut to its low 16 bits.
    if (damage.width == 2) PutInt16(bytes, damage.at, static_cast<int16_t>(damage.value));
    else PutInt32(bytes, damage.at, damage.value);
    return bytes;
}

void PutInt32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    // Least significant byte first: 12 at offset 14 writes 0C 00 00 00 there. at() throws
    // std::out_of_range rather than growing the vector when the number would run past its end.
    for (int k = 0; k < 4; ++k) bytes.at(offset + k) = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * k));
}

void PutInt16(std::vector<uint8_t>& bytes, size_t offset, int16_t value) {
    for (int k = 0; k < 2; ++k) bytes.at(offset + k) = static_cast<uint8_t>(static_cast<uint16_t>(value) >> (8 * k));
}

}  // namespace samples
