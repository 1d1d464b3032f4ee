/*
 * Holds the device layer's out-of-line helpers: vertex buffer writes that put the new bytes back
 * into the content pool, memory estimates for buffers, and vertex counts per draw.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <cstring>

#include "platform/MemoryRoom.h"

namespace d3d {

// An offset at or past the end writes nothing and leaves Revision unchanged. Otherwise the shared
// bytes are copied, changed and pooled again by content, and each such write raises Revision.
void VertexBuffer::SetData(size_t offset, const void* src, size_t bytes) {
    if (offset >= Size()) return;
    bytes = std::min(bytes, Size() - offset);
    Bytes written(*data_);
    std::memcpy(written.data() + offset, src, bytes);
    data_ = Shared(std::move(written));
    ++revision_;
}

// The buffer object and its 16-byte owners' count, plus an unshared copy of the bytes.
uint64_t BufferBytesOf(size_t objectSize, size_t bytes) {
    constexpr size_t kOwners = 16;
    return platform::HeapBytes(objectSize + kOwners) + CopyBytes(bytes);
}

uint64_t Device::BufferBytes(size_t bytes) const { return BufferBytesOf(sizeof(VertexBuffer), bytes); }

// A strip of 4 triangles reads 6 vertices. An unlisted type gives 0.
uint32_t VertexCountFor(PrimitiveType type, uint32_t n) {
    switch (type) {
        case PT_POINTLIST: return n;
        case PT_LINELIST: return n * 2;
        case PT_LINESTRIP: return n + 1;
        case PT_TRIANGLELIST: return n * 3;
        case PT_TRIANGLESTRIP:
        case PT_TRIANGLEFAN: return n + 2;
    }
    return 0;
}

}  // namespace d3d
