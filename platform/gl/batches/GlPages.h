// An array that grows a page at a time and never moves what it holds: growing it takes one
// more page, not a copy of all of it beside the old (which, for the records of a large track,
// would want twice their memory at once), and it wastes at most one page.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace d3d {

template <class T>
class GlPages {
public:
    static constexpr size_t kPageSize = 4096;

    size_t size() const { return size_; }
    T& operator[](size_t i) { return pages_[i / kPageSize][i % kPageSize]; }
    const T& operator[](size_t i) const { return pages_[i / kPageSize][i % kPageSize]; }
    // A new element at the end, value-initialised; throws std::bad_alloc with nothing changed.
    T& emplace_back() {
        if (size_ == pages_.size() * kPageSize) {
            auto page = std::make_unique<T[]>(kPageSize);
            pages_.push_back(std::move(page));
        }
        T& added = (*this)[size_++];
        added = T{};
        return added;
    }
    // Empty, its pages let go.
    void clear() noexcept {
        std::vector<std::unique_ptr<T[]>>().swap(pages_);
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> pages_;
    size_t size_ = 0;
};

}  // namespace d3d
