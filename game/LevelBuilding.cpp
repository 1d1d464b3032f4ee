#include "game/LevelBuilding.h"

#include <vector>

#include "game/DebugLog.h"
#include "game/Globals.h"
#include "game/frmGame.h"
#include "platform/MemoryRoom.h"
#include "platform/MessageBox.h"
#include "shared/TrackCodec.h"
#include "world/TrackBuilding.h"
#include "world/TrackMemory.h"
#include "world/objects/clsBackground.h"

// The levels of levels.dat, 1-based (declared with the level data).
#include "game/LevelStructure.h"

namespace LevelStructure {

namespace {

const char* const kDefaultBackground = "_default.jpg";

std::string WithoutTrailingSpaces(const std::string& s) {
    const size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? "" : s.substr(0, end + 1);
}

// The game makes each block at its place and size at once.
void PlaceBlock(clsblock& block, const BlockRecord& b) { block.create(b.X, b.Y, b.Z, b.ScaleX, b.ScaleY, b.ScaleZ); }

// Counts beyond the records held would read past them; such a kind is left alone.
bool Holds(int32_t count, size_t records) { return count >= 0 && static_cast<size_t>(count) < records; }

}  // namespace

void BuildLevel(const LevelRecord& record, bool setBackground) {
    const TrackBuilding::LevelTextures textures(record, TextureFolder(gTexturePath));
    if (Holds(record.BlockCount, record.Blocks.size())) TrackBuilding::BuildBlocks(record, textures, PlaceBlock);
    if (Holds(record.RampCount, record.Ramps.size())) TrackBuilding::BuildRamps(record, textures);
    if (Holds(record.PlatformCount, record.Platforms.size())) TrackBuilding::BuildPlatforms(record, textures);
    if (Holds(record.StarCount, record.Stars.size())) TrackBuilding::BuildStars(record);
    if (setBackground) {
        // The stored name is padded with spaces, which are no part of the file's name.
        const std::string name = WithoutTrailingSpaces(record.BackgroundFile);
        gBackground.create(gBackgroundPath + (TrackCodec::IsPlainFileName(name) ? name : kDefaultBackground));
    }
    frmGame::ResetFPSCounter();
}

namespace {

int32_t gBuiltLevel = 0;   // the level whose objects the track holds; 0 for none
uint64_t gBuiltBytes = 0;  // and what they were priced at, which building another gives back

void LetGoOfTrack() {
    std::vector<clsblock>().swap(gBlocks);
    std::vector<clsRamp>().swap(gRamps);
    std::vector<clsMovingPlatform>().swap(gMovingPlatforms);
    std::vector<clsStar>().swap(gStars);
    gBuiltLevel = 0;
    gBuiltBytes = 0;
}

void TellRefusal(int32_t level, uint64_t need, uint64_t room) {
    const LevelRecord& r = gLevelRecords[static_cast<size_t>(level)];
    const int64_t objects = int64_t{r.BlockCount} + r.PlatformCount + r.RampCount + r.StarCount + 4;
    const std::string what = "Level " + std::to_string(level) + " of " + LevelsFilePath() + " cannot be played: its " +
                             std::to_string(objects) + " objects need about " + platform::Megabytes(need) +
                             " to be built and drawn, and " + platform::Megabytes(room) + " are left.";
    VeloRuneDebug::WriteDebugLine(what);
    platform::MessageBox(what + "\nThe other levels can still be played.", "Velorune");
}

}  // namespace

bool BuildLevel(int32_t level, bool setBackground) {
    if (level < 1 || static_cast<size_t>(level) >= gLevelRecords.size()) return false;
    const uint64_t need = TrackMemory::Bytes(gLevelRecords[static_cast<size_t>(level)]);
    const uint64_t room = platform::MemoryRoom() + gBuiltBytes;
    if (need > room) {
        LetGoOfTrack();
        TellRefusal(level, need, room);
        return false;
    }
    BuildLevel(gLevelRecords[static_cast<size_t>(level)], setBackground);
    gBuiltLevel = level;
    gBuiltBytes = need;
    return true;
}

bool Playable(int32_t level) {
    if (level == gBuiltLevel) return true;
    BuildLevel(level, false);  // tells why it cannot
    return level == gBuiltLevel;
}

}  // namespace LevelStructure
