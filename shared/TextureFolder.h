// The texture file names a track may use: the ordinary files of one folder, matched exactly
// (case counts), so that a track shows the same faces on every file system.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "shared/TrackRecords.h"

class TextureFolder {
public:
    // The file that stands in for a texture the folder lacks.
    static constexpr const char* kStandIn = "_default.bmp";

    // folder: its path, ending in '/'.
    explicit TextureFolder(const std::string& folder);
    // The record's texture name at index when the folder holds a file of exactly that name,
    // otherwise kStandIn. Names that would leave the folder never match. Something else
    // of that name (a folder, a FIFO, a device) is told, once, with what it is.
    std::string Choose(const LevelRecord& record, int16_t index) const;

private:
    std::string folder_;
    std::unordered_set<std::string> files_;
    std::unordered_map<std::string, int> others_;  // by name: why each is no file to read
};
