#pragma once

#include <cstddef>

#include "tests/support/allocations_allowed.h"

namespace halvern::testing {

// A replacement of the global operator new (linked into the binaries that
// use it) that can make one chosen allocation throw std::bad_alloc, so that
// tests and fuzzers reach every allocation a routine makes.

// Makes the n-th allocation from now throw (1: the next one); 0 disarms.
void failAllocation(std::size_t n);

// Makes the n-th allocation from now and every one after it throw, as a heap
// that is exhausted from then on; 0 disarms.
void failAllocationsFrom(std::size_t n);

// Disarms and tells whether the armed allocation was reached and failed.
bool allocationFailed();

// Runs attempt(n) for n = 1, 2, ... with the n-th allocation inside the
// armed part failing, until a run reaches no failure (its last call is the
// run without one). The attempt arms with failAllocation(n) around the call
// it probes and returns allocationFailed().
template <class Attempt>
void failEachAllocation(Attempt&& attempt) {
    for (std::size_t n = 1; attempt(n); ++n) {}
}

} // namespace halvern::testing
