#include "platform/gl/batches/GlBatcher.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace d3d {

namespace {

// Converted vertices wait here until the next flush, or until it is full, to be written into
// their buffers in few calls.
constexpr size_t kStagedVertices = 16384;
// A group's first buffer holds this many vertices, each next one twice the one before, up to
// the largest: a small level takes little, a large track grows in steps that never copy.
constexpr uint32_t kFirstChunk = 4096;
constexpr uint32_t kLargestChunk = 65536;

uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

// Grows a list's room to at least `wanted`, doubling, so that the pushes after never take memory.
template <class List>
void MakeRoom(List& list, size_t wanted) {
    if (list.capacity() < wanted) list.reserve(std::max<size_t>(16, wanted * 2));
}

}  // namespace

GlBatcher::GlBatcher() : serial_(NextSerial()) {}

GlBatcher::~GlBatcher() {
    for (Group& g : groups_) ResetGroup(g);
}

bool GlBatcher::Available() {
    return GlTextureArrays::Available() && (epoxy_gl_version() >= 31 || epoxy_has_gl_extension("GL_ARB_copy_buffer"));
}

uint64_t GlBatcher::KeptBytes(uint64_t draws, uint64_t vertices) {
    // Per draw: its record and slot, and its entries in six lists (the free slots, the dead
    // items, its buffer's draws, and a frame's pending slots, firsts and counts), each of
    // which may have room for twice as many.
    constexpr uint64_t kPerDraw = sizeof(Item) + sizeof(Slot) + 2 * 6 * sizeof(uint32_t);
    return draws * kPerDraw + vertices * sizeof(WorldVertex);
}

uint32_t GlBatcher::NewItem(GlVertexBuffer& source, uint32_t draw) {
    MakeRoom(*dead_, items_.size() + 1);  // a dead list with room for every item
    uint32_t id = freeItems_;
    if (id != kNone) {
        freeItems_ = items_[id].slot;
    } else {
        items_.emplace_back();
        id = static_cast<uint32_t>(items_.size() - 1);
    }
    Item& item = items_[id];
    item = Item{};
    item.source = &source;
    item.draw = draw;
    return id;
}

void GlBatcher::FreeItem(uint32_t id) noexcept {
    items_[id] = Item{};
    items_[id].slot = freeItems_;
    freeItems_ = id;
}

bool GlBatcher::Joins(uint32_t setup, const std::shared_ptr<GlTexture>& texture) {
    if (pending_ == kNone) return true;
    const Group& g = groups_[pending_];
    return g.setup == setup && g.array == arrays_.LayerOf(texture).Array;
}

uint32_t GlBatcher::CountDraw(GlVertexBuffer& source) {
    if (source.BatchOwner != serial_) {            // new, or kept by the batches of another device
        if (auto other = source.DeadItems.lock())  // which let go of what they kept of it
            for (uint32_t item : source.BatchItems)
                if (item != GlVertexBuffer::kNoItem && other->size() < other->capacity()) other->push_back(item);
        source.BatchItems.clear();
        source.BatchKept = 0;
        source.BatchOwner = serial_;
        source.DeadItems = dead_;
    }
    if (source.BatchFrame != frame_) {
        source.BatchFrame = frame_;
        source.BatchNext = 0;
    }
    return source.BatchNext++;
}

void GlBatcher::Add(GlVertexBuffer& source, uint32_t first, uint32_t count, uint32_t stride, uint32_t fvf,
                    const Matrix& world, uint32_t setup, const std::shared_ptr<GlTexture>& texture) {
    if (!dead_) dead_ = std::make_shared<std::vector<uint32_t>>();  // batching again after Abandon
    // The slots of buffers gone since the last flush are free for these draws, unless a batch
    // taken since then may still draw them: a track built anew takes its old track's place.
    if (pending_ == kNone && !dead_->empty()) ReleaseDeadItems();
    const uint32_t draw = CountDraw(source);
    if (draw >= source.BatchItems.size()) source.BatchItems.resize(draw + 1, GlVertexBuffer::kNoItem);
    if (source.BatchItems[draw] == GlVertexBuffer::kNoItem) {
        source.BatchItems[draw] = NewItem(source, draw);
        ++source.BatchKept;
    }
    const uint32_t id = source.BatchItems[draw];
    Item& item = items_[id];
    item.frame = frame_;

    const GlTexture::ArrayLayer layer = arrays_.LayerOf(texture);
    // The revision's low bits: it would have to come round to the same value between two
    // draws to go unseen.
    const auto revision = static_cast<uint32_t>(source.Revision());
    bool write = item.revision != revision || item.first != first || item.stride != stride || item.fvf != fvf ||
                 item.layer != layer.Layer || std::memcmp(&item.world, &world, sizeof world) != 0;
    if (item.group == kNone || groups_[item.group].setup != setup || groups_[item.group].array != layer.Array ||
        groups_[item.group].slots[item.slot].count != count) {
        if (item.group != kNone) FreeSlot(item);
        item.group = kNone;
        const uint32_t g = GroupFor(setup, layer.Array);
        item.slot = TakeSlot(groups_[g], count, id);
        item.group = g;
        write = true;
    }
    Group& group = groups_[item.group];
    MakeRoom(group.pending, group.pending.size() + 1);
    MakeRoom(firsts_, group.pending.size() + 1);
    MakeRoom(counts_, group.pending.size() + 1);
    if (write) {
        const Slot& slot = group.slots[item.slot];
        WorldVertex* out = StagingFor(group.chunks[slot.chunk].buffer, slot.first, count);
        ToWorldVertices(source.Data() + static_cast<size_t>(first) * stride, fvf, stride, count, world, out);
        for (uint32_t i = 0; i < count; ++i) out[i].Layer = static_cast<float>(layer.Layer);
        item.revision = revision;
        item.first = first;
        item.stride = static_cast<uint16_t>(stride);
        item.fvf = static_cast<uint16_t>(fvf);
        item.layer = layer.Layer;
        item.world = world;
    }
    pending_ = item.group;
    group.pending.push_back(item.slot);
}

void GlBatcher::Skip(GlVertexBuffer& source) {
    if (!dead_) return;  // nothing is kept since Abandon
    const uint32_t draw = CountDraw(source);
    if (draw >= source.BatchItems.size() || source.BatchItems[draw] == GlVertexBuffer::kNoItem) return;
    // Freed at the next flush or batched draw: a batch taken since the last flush may draw its slot.
    dead_->push_back(std::exchange(source.BatchItems[draw], GlVertexBuffer::kNoItem));
    if (--source.BatchKept == 0) std::vector<uint32_t>().swap(source.BatchItems);
}

void GlBatcher::EndFrame() {
    ReleaseDeadItems();  // their buffers are gone: none of them to tell
    for (uint32_t id = 0; id < items_.size(); ++id) {
        Item& item = items_[id];
        if (!item.source || item.frame == frame_) continue;
        GlVertexBuffer& source = *item.source;
        source.BatchItems[item.draw] = GlVertexBuffer::kNoItem;
        if (--source.BatchKept == 0) std::vector<uint32_t>().swap(source.BatchItems);
        FreeSlot(item);
        FreeItem(id);
    }
    ++frame_;
}

void GlBatcher::Abandon() noexcept {
    for (Group& g : groups_) ResetGroup(g);
    std::vector<Group>().swap(groups_);
    items_.clear();
    freeItems_ = kNone;
    pending_ = kNone;
    // The buffers' lists of kept draws name items that are no more: a new serial has them
    // start again, and without a dead list they tell nothing.
    dead_.reset();
    serial_ = NextSerial();
    std::vector<WorldVertex>().swap(staged_);
    std::vector<Staged>().swap(stagedRuns_);
    std::vector<GLint>().swap(firsts_);
    std::vector<GLsizei>().swap(counts_);
}

uint32_t GlBatcher::GroupFor(uint32_t setup, uint32_t array) {
    uint32_t unused = kNone;
    for (uint32_t g = 0; g < groups_.size(); ++g) {
        if (groups_[g].live && groups_[g].setup == setup && groups_[g].array == array) return g;
        if (!groups_[g].live && unused == kNone) unused = g;
    }
    if (unused == kNone) {
        groups_.emplace_back();
        unused = static_cast<uint32_t>(groups_.size() - 1);
    }
    Group& g = groups_[unused];
    g.live = true;
    g.setup = setup;
    g.array = array;
    return unused;
}

uint32_t GlBatcher::TakeSlot(Group& group, uint32_t count, uint32_t item) {
    auto list =
        std::find_if(group.free.begin(), group.free.end(), [&](const FreeSlots& f) { return f.count == count; });
    if (list == group.free.end()) {
        group.free.emplace_back().count = count;
        list = group.free.end() - 1;
    }
    if (!list->slots.empty()) {
        const uint32_t slot = list->slots.back();
        list->slots.pop_back();
        group.slots[slot].item = item;
        ++group.items;
        return slot;
    }
    MakeRoom(list->slots, list->made + 1);
    if (group.chunks.empty() || group.chunks.back().used + count > group.chunks.back().capacity) {
        const uint32_t grown =
            group.chunks.empty() ? kFirstChunk : std::min(group.chunks.back().capacity * 2, kLargestChunk);
        Chunk chunk{0, std::max(count, grown), 0};
        group.chunks.reserve(group.chunks.size() + 1);
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenBuffers(1, &chunk.buffer);
        glBindBuffer(GL_COPY_WRITE_BUFFER, chunk.buffer);
        glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(chunk.capacity * sizeof(WorldVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
        if (glGetError() == GL_OUT_OF_MEMORY) {
            glDeleteBuffers(1, &chunk.buffer);
            throw std::bad_alloc();
        }
        group.chunks.push_back(chunk);
    }
    Slot& slot = group.slots.emplace_back();
    Chunk& chunk = group.chunks.back();
    slot = {static_cast<uint32_t>(group.chunks.size() - 1), chunk.used, count, item};
    chunk.used += count;
    ++list->made;
    ++group.items;
    return static_cast<uint32_t>(group.slots.size() - 1);
}

void GlBatcher::FreeSlot(const Item& item) noexcept {
    Group& group = groups_[item.group];
    Slot& slot = group.slots[item.slot];
    slot.item = kNone;
    for (FreeSlots& list : group.free)
        if (list.count == slot.count) list.slots.push_back(item.slot);  // within its room
    if (--group.items == 0) ResetGroup(group);                          // nothing left: the group lets go of its memory
}

void GlBatcher::ResetGroup(Group& group) noexcept {
    // Nothing waits to be written into buffers that go.
    std::erase_if(stagedRuns_, [&](const Staged& s) {
        return std::any_of(group.chunks.begin(), group.chunks.end(),
                           [&](const Chunk& c) { return c.buffer == s.buffer; });
    });
    for (const Chunk& chunk : group.chunks) glDeleteBuffers(1, &chunk.buffer);
    group = Group{};
}

WorldVertex* GlBatcher::StagingFor(GLuint buffer, uint32_t first, uint32_t count) {
    MakeRoom(staged_, std::max<size_t>(kStagedVertices, count));
    MakeRoom(stagedRuns_, kStagedVertices / 3);
    const bool joins = !stagedRuns_.empty() && stagedRuns_.back().buffer == buffer &&
                       stagedRuns_.back().first + stagedRuns_.back().count == first;
    if (staged_.size() + count > staged_.capacity() || (!joins && stagedRuns_.size() == stagedRuns_.capacity())) {
        Upload();
        return StagingFor(buffer, first, count);
    }
    if (joins) {
        stagedRuns_.back().count += count;
    } else {
        stagedRuns_.push_back({buffer, first, count, static_cast<uint32_t>(staged_.size())});
    }
    staged_.resize(staged_.size() + count);
    return staged_.data() + staged_.size() - count;
}

void GlBatcher::Upload() noexcept {
    GLuint bound = 0;
    for (const Staged& s : stagedRuns_) {
        if (s.buffer != bound) glBindBuffer(GL_COPY_WRITE_BUFFER, bound = s.buffer);
        glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(s.first * sizeof(WorldVertex)),
                        static_cast<GLsizeiptr>(s.count * sizeof(WorldVertex)), staged_.data() + s.from);
    }
    stagedRuns_.clear();
    staged_.clear();
}

size_t GlBatcher::PrepareRun(const Group& group, size_t from) noexcept {
    chunk_ = group.slots[group.pending[from]].chunk;
    firsts_.clear();
    counts_.clear();
    size_t next = from;
    for (; next < group.pending.size(); ++next) {  // in drawing order; neighbours join into one range
        const Slot& slot = group.slots[group.pending[next]];
        if (slot.chunk != chunk_) break;
        if (!firsts_.empty() && static_cast<uint32_t>(firsts_.back() + counts_.back()) == slot.first)
            counts_.back() += static_cast<GLsizei>(slot.count);
        else {
            firsts_.push_back(static_cast<GLint>(slot.first));
            counts_.push_back(static_cast<GLsizei>(slot.count));
        }
    }
    return next;
}

void GlBatcher::ReleaseDeadItems() noexcept {
    if (dead_ && !dead_->empty()) {
        for (uint32_t id : *dead_) {
            if (!items_[id].source) continue;
            if (items_[id].group != kNone) FreeSlot(items_[id]);
            FreeItem(id);
        }
        dead_->clear();
        // New draws take the lowest free slots first, so that a track built again fills its
        // batches in drawing order and its draws join into few ranges.
        for (Group& group : groups_)
            for (FreeSlots& list : group.free) std::sort(list.slots.begin(), list.slots.end(), std::greater<>());
    }
    arrays_.ReleaseFreedLayers();
}

size_t GlBatcher::RoomForVertices() const {
    size_t room = 0;
    for (const Group& group : groups_)
        for (const Chunk& chunk : group.chunks) room += chunk.used;
    return room;
}

void GlBatcher::DropPending() {
    if (pending_ != kNone) groups_[pending_].pending.clear();
    pending_ = kNone;
}

}  // namespace d3d
