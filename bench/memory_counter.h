#pragma once

// Counts the bytes the benchmark binary holds on the heap, through a
// replacement of the global operator new and delete, so that a benchmark can
// report the peak its routine reached above what was held when it started.

#include <cstddef>

namespace halvern::bench {

// Starts a measurement: the peak restarts from the bytes held now.
void restartPeak();

// The most bytes held since restartPeak, above what was held then.
std::size_t peakBytesSinceRestart();

} // namespace halvern::bench
