// Memory made to run out on purpose, for the tests of what the programs do then: the next
// allocation of this thread of at least `bytes` bytes fails with std::bad_alloc, once. Only
// builds without AddressSanitizer, whose allocator this would bypass, replace the allocation
// functions; there Enabled() is false.
#pragma once
#include <cstddef>

namespace allocation {

bool Enabled();
void FailNext(size_t bytes = 0);
void Stop();  // no allocation fails

}  // namespace allocation
