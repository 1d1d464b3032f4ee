// The bytes of vertex buffers, held once for all buffers of the same content: the boxes of a
// track that share a size, texture scale and colours share their vertices.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace d3d {

using Bytes = std::vector<std::byte>;
using SharedBytes = std::shared_ptr<const Bytes>;

// The one copy of the content of bytes, made of them when none is held yet.
SharedBytes Shared(Bytes&& bytes);

// What a copy of `size` bytes takes from the heap when no other buffer shares it: the bytes,
// their vector, its owners' count and its entry among the copies.
uint64_t CopyBytes(size_t size);

}  // namespace d3d
