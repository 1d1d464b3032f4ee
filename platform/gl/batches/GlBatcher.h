// Batches of the OpenGL device: the 3D draws of a frame whose order among each other cannot
// change the picture but where surfaces tie in depth (depth-tested and opaque) are kept,
// converted to world vertices, in GL buffers per state and picture size, and drawn together
// with one call per batch and buffer, in the order they came. Their pictures are layers of a
// texture array (GlTextureArrays). A draw is known again in the next frame by its vertex
// buffer and how many draws from that buffer came before it in the frame; its vertices are
// converted and sent again only when its vertex range, the buffer's data, the world matrix or
// the picture's layer changed, or when the draw moves to another batch (another state). A draw
// that shows nothing keeps nothing, nor does one that a frame no longer makes: what a track
// holds beyond the view takes no room, whether the device or its caller leaves it out.
//
// What a kept draw costs is all in GL buffers and in fixed-size records: the converted
// vertices live only in the GL buffers (written through a small staging area), which are
// made in chunks rather than grown, and the records sit in pages that never move. Memory that
// runs out while keeping a draw throws std::bad_alloc before anything changes that Abandon
// could not undo; Abandon then lets go of everything without taking memory.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device/D3DTypes.h"
#include "platform/gl/GlResources.h"
#include "platform/gl/batches/GlPages.h"
#include "platform/gl/batches/GlTextureArrays.h"
#include "platform/gl/batches/GlWorldVertices.h"

namespace d3d {

class GlBatcher {
public:
    GlBatcher();
    ~GlBatcher();  // the GL context must be current
    GlBatcher(const GlBatcher&) = delete;
    GlBatcher& operator=(const GlBatcher&) = delete;

    // Whether this GL has what batches need (texture arrays, and buffers written through a
    // binding of their own).
    static bool Available();

    // Whether a draw under the setup with the texture joins the batch taken since the last
    // flush; when not, the caller flushes first, so that batches never change the order of
    // draws.
    bool Joins(uint32_t setup, const std::shared_ptr<GlTexture>& texture);
    // Takes count vertices of source from first, drawn with the world matrix under the state
    // numbered setup (the device's) and the texture, for the next Flush.
    void Add(GlVertexBuffer& source, uint32_t first, uint32_t count, uint32_t stride, uint32_t fvf, const Matrix& world,
             uint32_t setup, const std::shared_ptr<GlTexture>& texture);
    // A draw from source that shows nothing (it lies outside the view): it counts as drawn,
    // and what the batches kept of it goes.
    void Skip(GlVertexBuffer& source);
    bool Pending() const { return pending_ != kNone; }

    // The vertex ranges of one GL buffer of world vertices to draw as triangles, with the
    // pictures of one texture array.
    struct Batch {
        uint32_t setup;
        uint32_t array;
        GLuint buffer;
        const std::vector<GLint>& firsts;
        const std::vector<GLsizei>& counts;
    };
    // Brings the GL buffers up to date and hands the draws taken since the last flush to draw,
    // a batch for each run of them that lies in one GL buffer. Takes no memory.
    template <class Draw>
    void Flush(Draw draw) {
        if (pending_ != kNone) {
            Group& group = groups_[pending_];
            Upload();
            for (size_t next = 0; next < group.pending.size();) {
                next = PrepareRun(group, next);
                draw(Batch{group.setup, group.array, group.chunks[chunk_].buffer, firsts_, counts_});
            }
            group.pending.clear();
        }
        pending_ = kNone;
        ReleaseDeadItems();
    }
    // Forgets the draws taken since the last flush.
    void DropPending();
    // A new frame begins: draws are counted from the first again.
    void NewFrame() { ++frame_; }
    // The frame is shown: what no draw of it kept goes, then a new frame begins. Nothing may
    // be pending.
    void EndFrame();
    // Lets go of every kept draw and the memory of the batches, taking none: memory ran out.
    void Abandon() noexcept;
    // The world vertices the batches' buffers make room for.
    size_t RoomForVertices() const;
    GlTextureArrays& Arrays() { return arrays_; }

    // The bytes kept from frame to frame for a draw of `vertices` vertices made every frame,
    // at most: its record, its place in the drawing lists and its vertices in a GL buffer.
    static uint64_t KeptBytes(uint64_t draws, uint64_t vertices);

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Chunk {
        GLuint buffer = 0;
        uint32_t capacity = 0, used = 0;  // vertices
    };
    struct Slot {
        uint32_t chunk, first, count;  // first: in the chunk's buffer
        uint32_t item;                 // kNone while free
    };
    // The free slots of one vertex count, lowest last, with room for every slot of that count
    // made, so that freeing one never takes memory.
    struct FreeSlots {
        uint32_t count = 0, made = 0;
        std::vector<uint32_t> slots;
    };
    struct Group {
        uint32_t setup = 0, array = 0;
        bool live = false;
        std::vector<Chunk> chunks;
        GlPages<Slot> slots;
        std::vector<FreeSlots> free;    // by count
        std::vector<uint32_t> pending;  // slots to draw, in drawing order
        uint32_t items = 0;
    };
    struct Item {
        Matrix world;
        GlVertexBuffer* source = nullptr;  // nullptr while free
        uint32_t group = kNone, slot = 0;  // slot: the next free item while free
        uint32_t draw = 0;                 // source's draw number in a frame
        uint32_t frame = 0;                // the last frame that made the draw
        uint32_t revision = 0;             // the low bits of source's, when converted
        uint32_t first = 0, layer = 0;
        uint16_t stride = 0, fvf = 0;
    };
    // Vertices converted and waiting to be written into a chunk's buffer.
    struct Staged {
        GLuint buffer;
        uint32_t first, count, from;  // from: in staged_
    };

    uint32_t NewItem(GlVertexBuffer& source, uint32_t draw);
    void FreeItem(uint32_t id) noexcept;
    // The number of source's draw in the frame, counting from 0 in each frame.
    uint32_t CountDraw(GlVertexBuffer& source);
    uint32_t GroupFor(uint32_t setup, uint32_t array);
    uint32_t TakeSlot(Group& group, uint32_t count, uint32_t item);
    void FreeSlot(const Item& item) noexcept;
    void ResetGroup(Group& group) noexcept;
    WorldVertex* StagingFor(GLuint buffer, uint32_t first, uint32_t count);
    void Upload() noexcept;
    // The firsts and counts of the run of group's pending slots from `from` that lie in one
    // chunk (chunk_); returns the index after it.
    size_t PrepareRun(const Group& group, size_t from) noexcept;
    void ReleaseDeadItems() noexcept;

    GlTextureArrays arrays_;
    GlPages<Item> items_;
    uint32_t freeItems_ = kNone;  // the first free item; each names the next in its slot
    std::vector<Group> groups_;
    uint32_t pending_ = kNone;  // the group of the draws taken since the last flush
    // Items of vertex buffers that were destroyed, freed at the next flush; it has room for
    // every item, so that a buffer's destructor never takes memory.
    std::shared_ptr<std::vector<uint32_t>> dead_ = std::make_shared<std::vector<uint32_t>>();
    std::vector<WorldVertex> staged_;
    std::vector<Staged> stagedRuns_;
    std::vector<GLint> firsts_;  // the run being drawn; room for every pending slot
    std::vector<GLsizei> counts_;
    uint32_t chunk_ = 0;
    uint32_t frame_ = 1;
    uint64_t serial_;  // unique to this batcher, whichever memory it takes
};

}  // namespace d3d
