/*
 * Replaces the global operator new in builds without AddressSanitizer so that a test can make a
 * single allocation on its own thread fail. FailNext arms a per-thread trigger with a minimum
 * size, Fails fires on the first request that large and disarms it, and Stop disarms the trigger
 * without failing anything.
 */
#include "tests/support/AllocationFailure.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

thread_local bool gArmed = false;
thread_local size_t gAtLeast = 0;

// Whether this allocation is the one to fail; it disarms.
bool Fails(size_t size) {
    if (!gArmed || size < gAtLeast) return false;
    gArmed = false;
    return true;
}

}  // namespace

namespace allocation {

#ifdef __SANITIZE_ADDRESS__
bool Enabled() { return false; }
#else
bool Enabled() { return true; }
#endif

void FailNext(size_t bytes) {
    gAtLeast = bytes;
    gArmed = true;
}

void Stop() { gArmed = false; }

}  // namespace allocation

#ifndef __SANITIZE_ADDRESS__
// The allocations the default delete frees with free().
void* operator new(size_t size) {
    if (Fails(size)) throw std::bad_alloc();
    // A size of 0 is passed to malloc as 1 byte, so the result is never an empty request, which
    // malloc may answer with null.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* operator new(size_t size, std::align_val_t align) {
    if (Fails(size)) throw std::bad_alloc();
    const auto alignment = static_cast<size_t>(align);
    // aligned_alloc takes a size that is a multiple of the alignment: 10 bytes at 16 rounds to 16,
    // and 0 bytes rounds up to one whole alignment.
    const size_t rounded = std::max(alignment, (size + alignment - 1) / alignment * alignment);
    if (void* p = std::aligned_alloc(alignment, rounded)) return p;
    throw std::bad_alloc();
}
#endif
