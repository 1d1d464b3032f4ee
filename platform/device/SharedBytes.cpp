#include "platform/device/SharedBytes.h"

#include "platform/MemoryRoom.h"

#include <functional>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace d3d {
namespace {

// The copies held, by a hash of their content; a copy leaves when its last buffer goes.
struct Pool {
    std::mutex lock;
    std::unordered_multimap<size_t, std::weak_ptr<const Bytes>> copies;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // outlives every buffer, also those of static objects
    return *pool;
}

size_t HashOf(const Bytes& bytes) {
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

SharedBytes Shared(Bytes&& bytes) {
    Pool& pool = ThePool();
    const size_t hash = HashOf(bytes);
    const std::lock_guard<std::mutex> held(pool.lock);
    auto [first, last] = pool.copies.equal_range(hash);
    for (auto it = first; it != last; ++it)
        if (SharedBytes copy = it->second.lock(); copy && *copy == bytes) return copy;
    auto owned = std::make_unique<Bytes>(std::move(bytes));
    // The entry goes with its copy: each copy's deleter takes one gone entry of its hash.
    SharedBytes copy(owned.get(), [hash](const Bytes* gone) {
        Pool& pool = ThePool();
        {
            const std::lock_guard<std::mutex> held(pool.lock);
            auto [first, last] = pool.copies.equal_range(hash);
            for (auto it = first; it != last; ++it)
                if (it->second.expired()) {
                    pool.copies.erase(it);
                    break;
                }
        }
        delete gone;
    });
    owned.release();
    pool.copies.emplace(hash, copy);
    return copy;
}

uint64_t CopyBytes(size_t size) {
    constexpr size_t kOwners = 32, kEntry = 40;  // a count with its deleter; a node of the map
    return platform::HeapBytes(size) + platform::HeapBytes(sizeof(Bytes)) + platform::HeapBytes(kOwners) +
           platform::HeapBytes(kEntry);
}

}  // namespace d3d
