// What a track takes once it is built, drawn and played, so that a load can be checked
// against the memory left (platform::MemoryRoom) before it is built: a track that passes is
// one the program can also draw and play. Holding a track takes each object in its array (the
// blocks' with the room it keeps to grow), its entries in the track index and the vertex
// buffer it draws from; showing it takes, for each object a picture or a step of play can
// meet at once, what the device keeps of its draws from frame to frame (every face taken as a
// draw of its own) and the faces a step of play gathers of it. Vertex buffers count as if no
// two objects shared their vertices.
#pragma once
#include <cstdint>
#include <functional>

#include "shared/TrackRecords.h"

namespace TrackMemory {

// What the game takes for a level: held, with a vertex buffer for every object (the level
// select draws all of it), and shown where most of it lies in one view.
uint64_t Bytes(const LevelRecord& level);

// Held, for the objects the record's counts (upper bounds) declare; its arrays are not looked
// at, so the counts of a file read no further than its head will do. Blocks and ramps get
// their vertex buffers with it when withBuffers; platforms and stars always do, as every
// frame draws them.
uint64_t Held(const LevelRecord& counts, bool withBuffers);
// Shown, for `objects` blocks, ramps or platforms in one view, with the vertex buffers of the
// blocks and ramps among them unless Held counted them.
uint64_t Shown(uint64_t objects, bool withBuffers);

// The most blocks, ramps and platforms one view can meet: those whose extent along Z reaches
// within the camera's depth of one place, either way, at the worst place along the track.
// extents calls its argument with each object's ends along Z. Never fewer than the truth.
using Extents = std::function<void(const std::function<void(double, double)>&)>;
uint64_t MostInView(const Extents& extents);
// The same for the level's records, and for the track built last.
uint64_t MostInView(const LevelRecord& level);
uint64_t MostInViewOfTrack();

}  // namespace TrackMemory
