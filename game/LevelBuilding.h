// Turns a level's record into the live track objects (gBlocks, gRamps, gMovingPlatforms,
// gStars) and, on request, its background. Runs on every restart, preview and device reset,
// making fresh objects each time.
#pragma once
#include <cstdint>

#include "shared/TextureFolder.h"
#include "shared/TrackRecords.h"
#include "world/objects/TrackObjects.h"

namespace LevelStructure {

// Builds gLevelRecords(level); only setBackground true also remakes the background picture.
// A level that memory cannot hold with all it takes to be built and drawn (besides what the
// level built before gives back) is not built: the track is emptied, the player told by the
// level's number, and false returned.
bool BuildLevel(int32_t level, bool setBackground);
// Whether the level is the one built, so that it can be played; when memory could not hold
// it, the player is told again and it is false.
bool Playable(int32_t level);
// The same for a record at hand.
void BuildLevel(const LevelRecord& record, bool setBackground);

}  // namespace LevelStructure
