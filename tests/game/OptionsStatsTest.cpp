/*
 * Tests the byte layouts of options.dat and stats.dat and how loading mends, clamps and keeps
 * them. options.dat holds music volume, sound-effect volume and video mode; stats.dat holds a
 * total play time and then one 16-byte record per level. Each test works in its own ScratchFolder
 * and calls LoadOptions or LoadStats before changing gOptions or gLevelStats, because a save
 * writes what those loads set up. Saves are checked by reading the file's bytes back, built with
 * Longs.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>

#include "game/Globals.h"
#include "game/LevelStructure.h"
#include "game/OptionsFile.h"
#include "game/frmGame.h"
#include "tests/support/files/Longs.h"
#include "tests/support/files/ScratchFolder.h"
#include "tests/support/files/TrackSamples.h"
#include "tests/support/play/PlayRig.h"

// The three values land in gOptions in file order, and a save after changing only MusicVolume
// changes only the first value.
TEST(OptionsFile, ReadsAndWritesTwelveLittleEndianBytes) {
    ScratchFolder folder;
    folder.Write("options.dat", Longs({55, -1000, 2}));
    optionsDat::LoadOptions();
    EXPECT_EQ(gOptions.MusicVolume, 55);
    EXPECT_EQ(gOptions.SfxVolume, -1000);
    EXPECT_EQ(gOptions.VideoMode, 2);
    gOptions.MusicVolume = 30;
    optionsDat::SaveOptions();
    EXPECT_EQ(folder.Read("options.dat"), Longs({30, -1000, 2}));
}

// A video mode of 0 or 3 is replaced by 1 while the volumes stay; a missing, empty or five-byte
// file becomes {100, 0, 1}.
TEST(OptionsFile, MissingShortOrUnusableFilesFallBackToAPlayableDefault) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool present;
        std::vector<uint8_t> expected;
    };
    const std::vector<Case> cases = {
        {"missing", {}, false, Longs({100, 0, 1})},
        {"empty", {}, true, Longs({100, 0, 1})},
        {"short", {1, 2, 3, 4, 5}, true, Longs({100, 0, 1})},
        {"video mode 0 keeps the volumes", Longs({40, -500, 0}), true, Longs({40, -500, 1})},
        {"video mode 3", Longs({40, -500, 3}), true, Longs({40, -500, 1})},
    };
    for (const Case& c : cases) {
        ScratchFolder folder;
        if (c.present) folder.Write("options.dat", c.bytes);
        optionsDat::LoadOptions();
        // The file is read straight after LoadOptions with no save in between, so loading itself
        // writes the mended bytes back.
        EXPECT_EQ(folder.Read("options.dat"), c.expected) << c.what;
        EXPECT_EQ(gOptions.VideoMode, 1) << c.what;
    }
}

// Music volume clamps to 0..100 and sound-effect volume to -2000..0: 250 becomes 100, -9000
// becomes -2000, -5 becomes 0 and 300 becomes 0.
TEST(OptionsFile, VolumesAreClampedToTheirRanges) {
    ScratchFolder folder;
    folder.Write("options.dat", Longs({250, -9000, 1}));
    optionsDat::LoadOptions();
    EXPECT_EQ(gOptions.MusicVolume, 100);
    EXPECT_EQ(gOptions.SfxVolume, -2000);
    folder.Write("options.dat", Longs({-5, 300, 2}));
    optionsDat::LoadOptions();
    EXPECT_EQ(gOptions.MusicVolume, 0);
    EXPECT_EQ(gOptions.SfxVolume, 0);
}

// A fourth value past the first twelve bytes survives the save, so SaveOptions replaces only the
// start of the file.
TEST(OptionsFile, SavingNeverShortensTheFile) {
    ScratchFolder folder;
    folder.Write("options.dat", Longs({10, -20, 1, 777}));
    optionsDat::LoadOptions();
    gOptions.MusicVolume = 11;
    optionsDat::SaveOptions();
    EXPECT_EQ(folder.Read("options.dat"), Longs({11, -20, 1, 777}));
}

namespace {

// ru_maxrss is the peak resident size in kilobytes on Linux; only the growth between two readings
// is used.
long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A 300 MB file that costs no disk: head, a hole, and a last byte to tell that the end stays.
void WriteSparse(const std::string& path, const std::vector<uint8_t>& head) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, head.data(), head.size(), 0), static_cast<long>(head.size()));
    // 300 << 20 is 314572800 bytes; one byte at the last offset sets that size while the gap stays
    // an unallocated hole.
    ASSERT_EQ(pwrite(fd, "E", 1, (300 << 20) - 1), 1);
    close(fd);
}

// The head now, and whether the rest is as WriteSparse left it, still without disk blocks.
void ExpectSparse(const std::string& path, const std::vector<uint8_t>& head) {
    std::vector<uint8_t> start(head.size());
    char last = 0;
    struct stat st {};
    const int fd = open(path.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(pread(fd, start.data(), start.size(), 0), static_cast<long>(start.size()));
    EXPECT_EQ(pread(fd, &last, 1, (300 << 20) - 1), 1);
    fstat(fd, &st);
    close(fd);
    EXPECT_EQ(start, head) << path;
    EXPECT_EQ(last, 'E') << path;
    EXPECT_EQ(st.st_size, 300 << 20) << path;
    // st_blocks counts 512-byte units, so less than 1 MB allocated shows the hole was never
    // written.
    EXPECT_LT(st.st_blocks * 512, 1 << 20) << path << ": the hole was filled";
}

}  // namespace

// Only the start of each file is used: the rest of a 300 MB file is neither read nor copied,
// at start-up (options.dat's unusable video mode is mended at once) or when saving.
TEST(DataFiles, SparseTailCostsNoMemoryOrDisk) {
    ScratchFolder folder;
    WriteSparse(folder.File("options.dat"), Longs({40, -500, 0}));
    WriteSparse(folder.File("stats.dat"), Longs({5000, 10, 1, 2, 3}));
    // A reader that buffered the whole 300 MB file would raise the peak far above the 30 MB
    // checked below.
    const long before = PeakKb();
    optionsDat::LoadOptions();
    // Video mode 0 is mended to 1 at load, and the sparse check shows only the head was written.
    ExpectSparse(folder.File("options.dat"), Longs({40, -500, 1}));
    gOptions.MusicVolume = 30;
    optionsDat::SaveOptions();
    stats::LoadStats(2);
    EXPECT_EQ(gTotalPlayTime, 5000);
    EXPECT_EQ(gLevelStats[1].JumpCount, 3);
    gLevelStats[2].FallCount = 7;
    stats::SaveStats();
    EXPECT_LT(PeakKb() - before, 30 * 1024);
    ExpectSparse(folder.File("options.dat"), Longs({30, -500, 1}));
    // Level 2's record follows level 1's as 0, 0, 7, 0, FallCount being the third of PlayTime,
    // DeathCount, FallCount and JumpCount.
    ExpectSparse(folder.File("stats.dat"), Longs({5000, 10, 1, 2, 3, 0, 0, 7, 0}));
}

TEST(StatsFile, RoundTripsTotalAndPerLevelRecords) {
    ScratchFolder folder;
    stats::LoadStats(2);
    gTotalPlayTime = 123456;
    gLevelStats[1] = {1000, 1, 2, 3};
    gLevelStats[2] = {-1, 4, 5, 6};
    stats::SaveStats();
    // The total comes first, then levels 1 and 2 in order, each as PlayTime, DeathCount,
    // FallCount, JumpCount.
    EXPECT_EQ(folder.Read("stats.dat"), Longs({123456, 1000, 1, 2, 3, -1, 4, 5, 6}));
    stats::LoadStats(2);
    EXPECT_EQ(gTotalPlayTime, 123456);
    EXPECT_EQ(gLevelStats[2].JumpCount, 6);
    EXPECT_EQ(gLevelStats[1].PlayTime, 1000);
}

// After a save for 10 levels, levels 11 and 12 read as zero, and the next save grows the file to 4
// + 16 * 12 = 196 bytes.
TEST(StatsFile, MoreLevelsThanStoredReadAsZeroAndGrowTheFile) {
    ScratchFolder folder;
    stats::LoadStats(10);
    for (int i = 1; i <= 10; ++i) gLevelStats[i] = {i, i, i, i};
    stats::SaveStats();
    stats::LoadStats(12);
    EXPECT_EQ(gLevelStats[10].PlayTime, 10);
    EXPECT_EQ(gLevelStats[11].PlayTime, 0);
    EXPECT_EQ(gLevelStats[12].JumpCount, 0);
    stats::SaveStats();
    EXPECT_EQ(folder.Read("stats.dat").size(), 4u + 16u * 12u);
}

TEST(StatsFile, FewerLevelsThanStoredKeepTheTailOnSave) {
    ScratchFolder folder;
    stats::LoadStats(12);
    for (int i = 1; i <= 12; ++i) gLevelStats[i] = {i, i, i, i};
    stats::SaveStats();
    const auto before = folder.Read("stats.dat");
    stats::LoadStats(10);
    gLevelStats[1].DeathCount = 99;
    stats::SaveStats();
    const auto after = folder.Read("stats.dat");
    ASSERT_EQ(after.size(), before.size());
    // The last 32 bytes are the records of levels 11 and 12, which LoadStats(10) never read; the
    // save keeps them byte for byte while level 1's change makes the files differ.
    EXPECT_TRUE(std::equal(before.end() - 32, before.end(), after.end() - 32));
    EXPECT_NE(before, after);
}

TEST(StatsFile, MissingIsCreatedDamagedIsOnlyRead) {
    ScratchFolder folder;
    stats::LoadStats(3);
    EXPECT_EQ(gTotalPlayTime, 0);
    // Three levels give four entries, and these tests index levels from 1.
    EXPECT_EQ(gLevelStats.size(), 4u);
    EXPECT_EQ(folder.Read("stats.dat"), std::vector<uint8_t>(4 + 16 * 3, 0)) << "created all zero";

    // Short or empty files read as zeros past their end and stay as they are until a save.
    const std::vector<std::vector<uint8_t>> damaged = {{}, {7, 0}, Longs({5, 60000, 2})};
    for (const auto& bytes : damaged) {
        folder.Write("stats.dat", bytes);
        stats::LoadStats(3);
        // A value is read only when the file reaches its end: the 2-byte file is too short even
        // for the total, so all read 0, while the 12-byte file gives total 5, PlayTime 60000 and
        // DeathCount 2.
        EXPECT_EQ(gTotalPlayTime, bytes.size() >= 4 ? 5 : 0);
        EXPECT_EQ(gLevelStats[1].PlayTime, bytes.size() >= 8 ? 60000 : 0);
        EXPECT_EQ(gLevelStats[1].DeathCount, bytes.size() >= 12 ? 2 : 0);
        EXPECT_EQ(gLevelStats[1].FallCount, 0);
        EXPECT_EQ(gLevelStats[3].JumpCount, 0);
        EXPECT_EQ(folder.Read("stats.dat"), bytes);
    }
}

TEST(StatsFile, SumsSaturateAtTheLongLimit) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(stats::SaturatingSum(5, 3), 8);
    EXPECT_EQ(stats::SaturatingSum(-5, 3), -2);  // a damaged negative count still adds up
    EXPECT_EQ(stats::SaturatingSum(kMax - 1, 1), kMax);
    EXPECT_EQ(stats::SaturatingSum(kMax, 2), kMax);
    // 0xFFFFFFFF is passed as a 64-bit addend, so kMax - 10 plus it still stops at kMax rather
    // than wrapping.
    EXPECT_EQ(stats::SaturatingSum(kMax - 10, 0xFFFFFFFFll), kMax);
    EXPECT_EQ(stats::SaturatingSum(std::numeric_limits<int32_t>::min(), -1), std::numeric_limits<int32_t>::min());

    ScratchFolder folder;
    stats::LoadStats(1);
    gTotalPlayTime = kMax - 100;
    gLevelStats[1] = {kMax - 100, 7, kMax, 0};
    gDeathCount = 1;
    gFallCount = 1;
    gJumpCount = 3;
    // PlayTime and the total saturate at kMax, DeathCount goes from 7 to 8, FallCount stays at
    // kMax and JumpCount goes from 0 to 3.
    stats::BookAttempt(1, 0xFFFFFFFFu);  // a 49-day stretch of play
    EXPECT_EQ(gTotalPlayTime, kMax);
    EXPECT_EQ(gLevelStats[1].PlayTime, kMax);
    EXPECT_EQ(gLevelStats[1].DeathCount, 8);
    EXPECT_EQ(gLevelStats[1].FallCount, kMax);
    EXPECT_EQ(gLevelStats[1].JumpCount, 3);
    stats::ResetSessionCounters();
}

// A stats.dat of 0x7FFFFFFF values: the restart that books an attempt keeps every count at the
// limit, in memory and in the file (the sanitizer build stops at any overflow on the way).
TEST(StatsFile, CountsStayAtTheLimit) {
    PlayRig rig;
    rig.folder.Write("levels.dat", samples::ShippedLevelsFile());
    ASSERT_TRUE(LevelStructure::LoadLevels());
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // One total plus four values for each level of the shipped file, every one at kMax.
    const std::vector<uint8_t> full = Longs(std::vector<int32_t>(1 + 4 * static_cast<size_t>(gLevelCount), kMax));
    rig.folder.Write("stats.dat", full);
    stats::LoadStats(gLevelCount);
    gCurrentLevel = 2;
    // Level 2 starts at the rig clock's current tick and 5000 ms pass, so resetgame books 5000 ms,
    // one death, one fall and two jumps onto counts already at kMax.
    gLevelStartTick = rig.clock.ticks;
    rig.clock.AdvanceMs(5000);
    gDeathCount = 1;
    gFallCount = 1;
    gJumpCount = 2;
    frmGame::resetgame(false);
    const LevelStatsRecord& level = gLevelStats[2];
    EXPECT_EQ(level.PlayTime, kMax);
    EXPECT_EQ(level.DeathCount, kMax);
    EXPECT_EQ(level.FallCount, kMax);
    EXPECT_EQ(level.JumpCount, kMax);
    EXPECT_EQ(gTotalPlayTime, kMax);
    // The saved file matches the original byte for byte, so nothing wrapped on its way to disk,
    // and gJumpCount at 0 shows the session count is cleared after booking.
    EXPECT_EQ(rig.folder.Read("stats.dat"), full);
    EXPECT_EQ(gJumpCount, 0);
}

// Milliseconds are cut, not rounded: 59999 shows 0:59 and 65432 shows 1:05, and minutes are never
// carried into hours, so 62 minutes show as 62:03.
TEST(StatsFile, FormatTimeShowsMinutesAndTwoDigitSeconds) {
    EXPECT_EQ(stats::FormatTime(0), "0:00");
    EXPECT_EQ(stats::FormatTime(59999), "0:59");
    EXPECT_EQ(stats::FormatTime(60000), "1:00");
    EXPECT_EQ(stats::FormatTime(65432), "1:05");
    EXPECT_EQ(stats::FormatTime(62 * 60000 + 3000), "62:03");
}
