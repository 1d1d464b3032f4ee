// levels.dat, the game's levels: read at start-up, as far as its last level, into
// gLevelRecords; afterwards only a level's best times, its all-stars flag and the zone flags
// are written back, in place.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/TrackRecords.h"

// The Booleans of levels.dat are Integers; only True, -1, counts as set (a stored 1 does not).
constexpr int16_t kStoredTrue = -1;
inline bool IsStoredTrue(int16_t flag) { return flag == kStoredTrue; }

extern int32_t gLevelCount;
extern std::array<int16_t, 7> gZoneAllStars;      // zones 1..6 as stored; index 0 unused
extern std::vector<LevelIndexEntry> gLevelIndex;  // levels 1..gLevelCount; index 0 unused
extern int32_t gLevelDataStart;                   // 1-based position of level 1's version byte
extern std::vector<LevelRecord> gLevelRecords;    // levels 1..gLevelCount; index 0 unused; gravity per step
extern std::vector<bool> gLevelAllStars;          // levels 1..gLevelCount, set when stored True; index 0 unused

namespace LevelStructure {

// Program folder + "/levels.dat".
std::string LevelsFilePath();

// Reads every level of levels.dat into gLevelRecords and gLevelAllStars, and the level
// count, the six zone flags and the index into the variables above, setting gLevelDataStart.
// Returns false, after one message box and a log line, when the file is missing, truncated,
// holds impossible counts or more levels than memory holds; nothing is changed then, and
// start-up should end the game cleanly. A load that an end request stopped returns false too,
// with a log line that says so and no box.
bool LoadLevels();
// Whether the last LoadLevels was stopped by an end request: the game then ends in order.
bool LoadStoppedByEnd();

// 0-based byte offset of level's version byte in levels.dat, as found while reading it (the
// index's Offset is not trusted for the in-place writes).
size_t LevelBlockStart(int32_t level);

// Writes bytes at a 0-based offset of the existing levels.dat, changing no other byte and
// never creating the file. False when the write fails: the debug log names what and why, and
// the first failure of the session is told to the player; the caller keeps its change in memory.
bool WriteInPlace(size_t offset, const std::vector<uint8_t>& bytes, const std::string& what);

}  // namespace LevelStructure
