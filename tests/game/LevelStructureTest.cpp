/*
 * Checks how LevelStructure::LoadLevels reads levels.dat from a scratch folder and what it leaves
 * in the level globals: the count, the data start, the index, the records and the all-stars flags.
 * Good files must load. A missing, truncated, corrupted or oversized file must be refused with
 * exactly one message box that names the file, and the levels from the last good load must stay as
 * they were. MessageCatcher collects those boxes, while CopiesOf and TwoLevelFile build test files
 * from sample tracks. The memory test runs its loads in a child process with a capped address
 * space.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "game/LevelStructure.h"
#include "platform/MessageBox.h"
#include "shared/TrackCodec.h"
#include "tests/support/InChildProcess.h"
#include "tests/support/files/CountingDisk.h"
#include "tests/support/files/ScratchFolder.h"
#include "tests/support/files/TrackSamples.h"

namespace {

// Catches message boxes for the length of a test.
class MessageCatcher {
public:
    MessageCatcher() {
        // The handler captures this, so the destructor must install an empty handler; otherwise a
        // later box would write into a catcher that no longer exists.
        platform::SetMessageBoxHandler([this](const std::string& text, const std::string&) { texts.push_back(text); });
    }
    ~MessageCatcher() { platform::SetMessageBoxHandler({}); }
    // Texts of the boxes shown, in the order they appeared.
    std::vector<std::string> texts;
};

// count copies of the level, as the levels of a levels.dat.
std::vector<uint8_t> CopiesOf(const TrackCodec::TrackFile& level, int32_t count) {
    // The header holds the count at offset 0. Each index entry stores the offset of its copy from
    // the start of the level data, so a track of 100 bytes gives offsets 0, 100, 200.
    const std::vector<uint8_t> one = samples::TrackBytes(level);
    std::vector<uint8_t> bytes(TrackCodec::kLevelsHeaderSize + TrackCodec::kLevelIndexEntrySize * count);
    samples::PutInt32(bytes, 0, count);
    for (int32_t i = 0; i < count; ++i)
        samples::PutInt32(bytes, TrackCodec::kLevelsHeaderSize + TrackCodec::kLevelIndexEntrySize * i,
                          static_cast<int32_t>(one.size()) * i);
    // Reserving first lets the count appends below run without repeated regrowth; for 100,000
    // copies this matters.
    bytes.reserve(bytes.size() + one.size() * count);
    for (int32_t i = 0; i < count; ++i) bytes.insert(bytes.end(), one.begin(), one.end());
    return bytes;
}

// Level 1 is the sample track unchanged. Level 2 differs in gravity, has no stars and has its
// all-stars flag stored as -1 (True); the other tests rely on exactly these differences.
std::vector<uint8_t> TwoLevelFile() {
    TrackCodec::TrackFile low = samples::SmallTrack();
    low.Level.Settings.Gravity = 5.0f;
    low.Level.Stars.clear();
    low.AllStarsFlag = -1;
    return samples::LevelsFileBytes({samples::SmallTrack(), low});
}

}  // namespace

TEST(LevelStructure, LoadsTheShippedLevelsWithTheirHeader) {
    ScratchFolder folder;
    folder.Write("levels.dat", samples::ShippedLevelsFile());
    ASSERT_TRUE(LevelStructure::LoadLevels());
    EXPECT_EQ(gLevelCount, 10);
    // The data start is 1-based: 16 header bytes plus 8 per index entry, plus one, so 16 + 80 + 1
    // = 97.
    EXPECT_EQ(gLevelDataStart, 97);
    EXPECT_EQ(LevelStructure::LevelBlockStart(1), 96u);  // level 1's best times at 1-based position 98
    ASSERT_EQ(gLevelRecords.size(), 11u);
    ASSERT_EQ(gLevelIndex.size(), 11u);
    EXPECT_EQ(gLevelIndex[1].Offset, 0);
    for (int32_t level = 1; level <= 10; ++level) {
        // A block start is 0-based: the index offset plus the 1-based data start, minus one. For
        // level 1 that is 0 + 97 - 1 = 96.
        EXPECT_EQ(LevelStructure::LevelBlockStart(level), gLevelIndex[level].Offset + gLevelDataStart - 1u);
        const float g = gLevelRecords[level].Settings.Gravity;
        // Both the stored gravities and the two values seen here must map onto one of two
        // converted values; TwoLevelFile shows a stored 5.0 arriving as 0.0125.
        EXPECT_TRUE(g == 0.025f || g == 0.0125f) << level;
    }
}

TEST(LevelStructure, ConvertsGravityAndKeepsFlagsAndCounts) {
    ScratchFolder folder;
    folder.Write("levels.dat", TwoLevelFile());
    ASSERT_TRUE(LevelStructure::LoadLevels());
    EXPECT_EQ(gLevelCount, 2);
    EXPECT_EQ(gLevelDataStart, 2 * 8 + 17);
    EXPECT_EQ(gLevelRecords[1].Settings.Gravity, 0.025f);
    EXPECT_EQ(gLevelRecords[2].Settings.Gravity, 0.0125f);
    EXPECT_FALSE(gLevelAllStars[1]);
    EXPECT_TRUE(gLevelAllStars[2]);
    EXPECT_EQ(gZoneAllStars[2], 0);
    EXPECT_EQ(gLevelRecords[1].StarCount, 0);
    EXPECT_EQ(gLevelRecords[2].StarCount, -1);
    EXPECT_EQ(gLevelRecords[1].BestTimes.Seconds1, 12);
    EXPECT_EQ(gLevelRecords[2].BackgroundFile.size(), 50u);
}

// Only True (-1) counts as set; the zone flags are kept as stored for writing them back.
TEST(LevelStructure, FlagsCountAsSetOnlyWhenStoredAsTrue) {
    ScratchFolder folder;
    // Besides 0 and True, the list covers positive, maximal and other negative patterns, so no
    // non-zero value other than -1 can pass as set.
    for (int16_t flag : {-1, 0, 1, 0x7FFF, -2}) {
        TrackCodec::TrackFile track = samples::SmallTrack();
        track.AllStarsFlag = flag;
        folder.Write("levels.dat", samples::LevelsFileBytes({track}));
        auto bytes = folder.Read("levels.dat");
        // The zone flag sits at byte 4, right after the 32-bit level count, and is overwritten
        // with the same value as the level flag.
        samples::PutInt16(bytes, 4, flag);  // zone 1
        folder.Write("levels.dat", bytes);
        ASSERT_TRUE(LevelStructure::LoadLevels());
        EXPECT_EQ(gLevelAllStars[1], flag == -1) << flag;
        EXPECT_EQ(gZoneAllStars[1], flag);
    }
}

TEST(LevelStructure, RecordsTheRealBlockStartWhenTheIndexIsWrong) {
    ScratchFolder folder;
    auto bytes = TwoLevelFile();
    // Index entries start after the 16-byte header, 8 bytes apart, so byte 24 is level 2's offset.
    samples::PutInt32(bytes, 16 + 8, 5);  // level 2's offset points into level 1
    folder.Write("levels.dat", bytes);
    ASSERT_TRUE(LevelStructure::LoadLevels());
    EXPECT_EQ(gLevelIndex[2].Offset, 5);
    const size_t realStart = 16 + 16 + TrackCodec::TrackFileSize(samples::SmallTrack());
    // LevelBlockStart must report where level 2 really begins, right after level 1's record, even
    // though the loaded index keeps the wrong 5.
    EXPECT_EQ(LevelStructure::LevelBlockStart(2), realStart);
}

TEST(LevelStructure, DamagedFilesAreRefusedWithOneMessage) {
    const auto good = TwoLevelFile();
    std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
    // Every proper prefix of a good file counts as a damaged file, including the empty one.
    for (size_t length = 0; length < good.size(); ++length)
        cases.emplace_back("prefix of " + std::to_string(length) + " bytes",
                           std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(length)));
    // Level 1's record begins after the 16-byte header and the two 8-byte index entries.
    const size_t level1 = 32;
    // The block count follows 76 fixed bytes, two strings each with a 2-byte length and 9 and 24
    // bytes of text, then the 50-byte background name.
    const size_t blockCountAt = level1 + 76 + (2 + 9) + (2 + 24) + 50;
    const std::vector<std::tuple<const char*, size_t, int32_t>> corruptions = {
        {"level count 0", 0, 0},
        {"level count -1", 0, -1},
        {"level count huge", 0, 0x7FFFFFFF},
        {"level count beyond the index", 0, 1000},
        {"level count most negative", 0, INT32_MIN},
        {"block count -1", blockCountAt, -1},
        {"block count huge", blockCountAt, 0x40000000},
        {"ramp count -5", blockCountAt + 4 + 35 + 4 + 39, -5},
        {"star count huge", blockCountAt + 4 + 35 + 4 + 39 + 4 + 29, 0x7FFFFFFF},
    };
    for (const auto& [what, at, value] : corruptions) {
        auto bytes = good;
        samples::PutInt32(bytes, at, value);
        cases.emplace_back(what, bytes);
    }
    auto texture = good;
    // The texture count is a 16-bit field 74 bytes into level 1's record.
    samples::PutInt16(texture, level1 + 74, -3);
    cases.emplace_back("texture count -3", texture);

    ScratchFolder folder;
    folder.Write("levels.dat", samples::ShippedLevelsFile());
    // A good load comes first, so that every refusal can be checked against its 10 levels.
    ASSERT_TRUE(LevelStructure::LoadLevels());
    for (const auto& [what, bytes] : cases) {
        folder.Write("levels.dat", bytes);
        MessageCatcher messages;
        EXPECT_FALSE(LevelStructure::LoadLevels()) << what;
        ASSERT_EQ(messages.texts.size(), 1u) << what;
        // The message must hold the file's full path, not just its name.
        EXPECT_NE(messages.texts[0].find(folder.File("levels.dat")), std::string::npos) << messages.texts[0];
        EXPECT_EQ(gLevelCount, 10) << what;
        EXPECT_EQ(gLevelRecords.size(), 11u) << what;
    }
}

TEST(LevelStructure, AMissingFileIsRefusedByName) {
    // The fresh scratch folder has no levels.dat in it.
    ScratchFolder folder;
    MessageCatcher messages;
    EXPECT_FALSE(LevelStructure::LoadLevels());
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_NE(messages.texts[0].find("levels.dat"), std::string::npos);
    EXPECT_NE(messages.texts[0].find("missing"), std::string::npos);
}

// A levels.dat grown far beyond its last level (a stretch of zeros, as a damaged or hostile
// copy holds) is read no further than its last level: its counts, then its records, each a
// piece at a time.
TEST(LevelStructure, NothingAfterTheLastLevelIsRead) {
    ScratchFolder folder;
    const auto bytes = TwoLevelFile();
    folder.Write("levels.dat", bytes);
    // Zeros fill the file to 64 MiB. The 1 MiB read limit below then shows the loader stops at its
    // last level.
    std::filesystem::resize_file(folder.File("levels.dat"), 64 << 20);
    CountingDisk disk;
    ASSERT_TRUE(LevelStructure::LoadLevels());
    EXPECT_EQ(gLevelCount, 2);
    EXPECT_LT(disk.bytesRead, 1u << 20);
}

// Counts that the file holds, but memory cannot: a level of 100 million blocks, and 100,000
// small levels. Each is refused by name from the counts, before the records are read: the
// file is read only as far as its counts have to go to tell, memory grows by little, and the
// levels stay as they were. A file that fits is still loaded. The child's address space is
// limited to 48 MB more than it has.
TEST(LevelStructure, LevelsMemoryCannotHoldAreRefusedByName) {
    // A capped address space ends a sanitized program, so the test cannot run under the address
    // sanitizer.
    if (kAddressSanitizer) GTEST_SKIP() << "a limited address space ends a sanitized program";
    ScratchFolder folder;
    folder.Write("levels.dat", samples::ShippedLevelsFile());
    ASSERT_TRUE(LevelStructure::LoadLevels());
    std::vector<uint8_t> hugeLevel = TwoLevelFile();
    const size_t blockCountAt = 32 + 76 + (2 + 9) + (2 + 24) + 50;
    const int32_t blocks = 100'000'000;  // 3.5 GB of records
    samples::PutInt32(hugeLevel, blockCountAt, blocks);
    const uint64_t hugeSize = blockCountAt + 35ull * (blocks + 2) + 1000;
    const std::vector<uint8_t> smallLevels = CopiesOf(samples::SmallTrack(), 100'000);
    // The loads run in a child process, so its capped address space and any crash stay out of the
    // test runner; each nonzero return names a failure listed in the final assertion.
    const ChildEnd end = RunInChild(
        [&] {
            for (const std::vector<uint8_t>* bytes : {&std::as_const(hugeLevel), &smallLevels}) {
                folder.Write("levels.dat", *bytes);
                if (bytes == &hugeLevel) std::filesystem::resize_file(folder.File("levels.dat"), hugeSize);
                // VmHWM is the process's peak resident memory so far; growth beyond it must stay
                // under 8 MiB.
                const size_t peak = MemoryFigure("VmHWM:");
                CountingDisk disk;
                MessageCatcher messages;
                int filesOpenAtBox = -1;
                // This replaces the catcher's handler to also note how many files were open when
                // the box appeared. The count must be 0, so the file is closed before the user is
                // told.
                platform::SetMessageBoxHandler([&](const std::string& text, const std::string&) {
                    messages.texts.push_back(text);
                    filesOpenAtBox = disk.filesOpen;
                });
                if (LevelStructure::LoadLevels()) return 1;
                const std::string told = messages.texts.empty() ? "" : messages.texts[0];
                if (messages.texts.size() != 1 || told.find(folder.File("levels.dat")) == std::string::npos ||
                    told.find("not enough memory") == std::string::npos)
                    return 2;
                if (disk.bytesRead > (32u << 20) || MemoryFigure("VmHWM:") > peak + (8 << 20) || filesOpenAtBox != 0)
                    return 3;
                if (gLevelCount != 10 || gLevelRecords.size() != 11u) return 4;
            }
            // After both refusals, a file that fits must still load, so a refusal cannot leave the
            // loader stuck.
            folder.Write("levels.dat", TwoLevelFile());
            return LevelStructure::LoadLevels() && gLevelCount == 2 ? 0 : 5;
        },
        30, size_t{48} << 20);
    EXPECT_TRUE(end.exited) << "ended by signal " << end.signal;
    EXPECT_EQ(end.status, 0) << "1 loaded, 2 not told by name, 3 read or held too much or the file held while told, "
                                "4 levels changed, 5 a file that fits refused";
}
