/*
 * Turns a finished run into a time, decides whether it earns a best-times place, and writes
 * results back into levels.dat in place. Winlevel converts the frame count, then either opens name
 * entry with the time held in the pending globals or shows the level-done screen, marks all stars
 * when every star was taken, and resets the level. InsertHighScore ranks a name into the
 * three-place table and rewrites that level's best times. MarkAllStars sets the level's flag and,
 * once every level of the zone has it, rewrites all six zone flags.
 */
#include "game/LevelCompletion.h"

#include "game/Globals.h"
#include "game/LevelStructure.h"
#include "game/frmGame.h"
#include "shared/TrackCodec.h"
#include "ui/FontFieldTable.h"
#include "ui/GUI.h"

int32_t gPendingSeconds = 0;
int32_t gPendingHundredths = 0;
bool gRecordPending = false;

namespace frmGame {
namespace {

// Each step is 40 ms, so one step adds 4 hundredths of a second.
constexpr int32_t kStepsPerSecond = 25;
constexpr size_t kNameLength = 15;

// An empty place (0 seconds) is beaten by any time.
bool Beats(int32_t seconds, int32_t hundredths, const BestTimes& table, int place) {
    const int32_t placeSeconds = table.Seconds(place);
    return placeSeconds == 0 || seconds < placeSeconds ||
           (seconds == placeSeconds && hundredths < table.Hundredths(place));
}

void MovePlace(BestTimes& table, int from, int to) {
    table.Name(to) = table.Name(from);
    table.Seconds(to) = table.Seconds(from);
    table.Hundredths(to) = table.Hundredths(from);
}

std::string TimeText(int32_t seconds, int32_t hundredths) {
    // Hundredths below 10 get a leading zero: 5 seconds and 8 hundredths reads "Time = 5:08".
    return "Time = " + std::to_string(seconds) + ":" + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
}

std::vector<uint8_t> Int16Bytes(int16_t value) {
    std::vector<uint8_t> bytes;
    TrackCodec::ByteWriter(bytes).I16(value);
    return bytes;
}

bool ZoneComplete() {
    for (int32_t level = gZoneFirstLevel; level <= gZoneLastLevel; ++level)
        if (level < 1 || level > gLevelCount || !gLevelAllStars[static_cast<size_t>(level)]) return false;
    return true;
}

}  // namespace

void Winlevel() {
    const int32_t seconds = TotalFrames / kStepsPerSecond;
    // Example: 130 frames gives 130 / 25 = 5 seconds and (130 % 25) * 4 = 20 hundredths.
    const int32_t hundredths = (TotalFrames % kStepsPerSecond) * 4;
    TotalFrames = 0;
    const std::string time = TimeText(seconds, hundredths);
    // Taken before resetgame rebuilds the level, while gCurrentLevel still names the one just won.
    const LevelRecord& level = gLevelRecords[static_cast<size_t>(gCurrentLevel)];

    // Place 3 is the slowest kept time, so beating it is enough to earn a place.
    if (Beats(seconds, hundredths, level.BestTimes, 3)) {
        gGameState = STATE_NAMEENTRY;
        GUI::ShowScreen(0);
        gFontFields(2).Set_Text(time);
        gPendingHundredths = hundredths;
        gPendingSeconds = seconds;
        gRecordPending = true;
    } else {
        gGameState = STATE_LEVELDONE;
        GUI::ShowScreen(0);
        gFontFields(1).Set_Text(time);
    }
    // StarCount is an upper bound of a 0-based array, so a level with StarCount 4 holds 5 stars.
    if (gStarsCollected == level.StarCount + 1) MarkAllStars();
    resetgame(true);
}

void MarkAllStars() {
    const int32_t level = gCurrentLevel;
    LevelStructure::WriteInPlace(LevelStructure::LevelBlockStart(level) + TrackCodec::kAllStarsFlagOffset,
                                 Int16Bytes(kStoredTrue), "the all-stars flag of level " + std::to_string(level));
    gLevelAllStars[static_cast<size_t>(level)] = true;
    if (!ZoneComplete()) return;

    if (gZone >= 1 && gZone <= 6) gZoneAllStars[static_cast<size_t>(gZone)] = kStoredTrue;
    // The other zones' flags go back as they were stored.
    std::vector<uint8_t> flags;
    TrackCodec::ByteWriter out(flags);
    for (size_t zone = 1; zone <= 6; ++zone) out.I16(gZoneAllStars[zone]);
    // The six flags follow the 4 bytes at the start of levels.dat, as 16-bit values.
    LevelStructure::WriteInPlace(4, flags, "the zone all-stars flags");
}

void InsertHighScore(const std::string& PlayerName, int32_t Seconds, int32_t Hundredths) {
    const int32_t level = gCurrentLevel;
    if (level < 1 || level > gLevelCount) return;  // no level is being played
    BestTimes& table = gLevelRecords[static_cast<size_t>(level)].BestTimes;
    // Places above the new time move down one; a tie leaves the older entry above.
    int place = 3;
    // Beats is strict, so an equal time does not pass a place: with 30:00, 40:00, 50:00 a new
    // 40:00 goes to place 3.
    if (Beats(Seconds, Hundredths, table, 1)) place = 1;
    else if (Beats(Seconds, Hundredths, table, 2)) place = 2;
    // For place 1 this copies place 2 to 3, then 1 to 2; the old third time is dropped.
    for (int p = 3; p > place; --p) MovePlace(table, p - 1, p);
    std::string name = PlayerName.substr(0, kNameLength);
    // Names are stored as exactly 15 characters: longer ones are cut, shorter ones padded with
    // spaces.
    name.resize(kNameLength, ' ');
    table.Name(place) = name;
    table.Seconds(place) = Seconds;
    table.Hundredths(place) = Hundredths;

    std::vector<uint8_t> bytes;
    TrackCodec::ByteWriter out(bytes);
    TrackCodec::WriteBestTimes(out, table);
    // The table starts one byte after the level's block start, past its version byte.
    LevelStructure::WriteInPlace(LevelStructure::LevelBlockStart(level) + 1, bytes,
                                 "the best times of level " + std::to_string(level));
}

}  // namespace frmGame
