// What a track takes once it is built and drawn with all of it in view, so that a load can be
// checked against the memory left (platform::MemoryRoom) before anything is built: a track
// that passes is one the program can also draw and play. Each object counts in its array (the
// blocks' with the room it keeps to grow), with the vertex buffer it draws from and what the
// device keeps of its draws from frame to frame, every face taken as a draw of its own.
#pragma once
#include <cstdint>

#include "shared/TrackRecords.h"

namespace TrackMemory {

// The bytes for the objects the record's counts (upper bounds) declare; its arrays are not
// looked at, so the counts of a file read no further than its head will do.
uint64_t Bytes(const LevelRecord& counts);

}  // namespace TrackMemory
