#pragma once

// Counts the bytes the benchmark binary holds on the heap, through a
// replacement of the global operator new and delete, so that a benchmark can
// report the peak its routine reached above what was held when it started,
// and how many blocks it allocated.

#include <cstddef>

namespace halvern::bench {

// Starts a measurement on the calling thread: from now on allocations are
// counted, and the peak is the most bytes held above what is held now.
// Counting stays off outside a measurement, so that threads that allocate
// concurrently elsewhere (the simulation benches) never meet on a shared counter.
void restartPeak();

// Ends the measurement and gives its peak in bytes.
std::size_t stopPeak();

// The number of blocks allocated, on any thread, since the last
// restartPeak(), while the measurement runs.
std::size_t allocationsSinceRestart();

} // namespace halvern::bench
