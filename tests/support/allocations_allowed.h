#pragma once

namespace halvern::testing {

// While one of these lives, allocations on its thread neither fail nor count
// in the failing allocator of failing_allocation.h: a test's recording
// message sink, which stands for the screen rather than for the program,
// records under one. In a binary without that allocator it does nothing.
class AllocationsAllowed {
public:
    AllocationsAllowed();
    ~AllocationsAllowed();
    AllocationsAllowed(const AllocationsAllowed&) = delete;
    AllocationsAllowed& operator=(const AllocationsAllowed&) = delete;
};

// True while an AllocationsAllowed lives on the calling thread.
bool allocationsAllowed();

} // namespace halvern::testing
