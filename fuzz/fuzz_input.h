#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "processing/workspace.h"
#include "tests/support/recording_window.h"
#include "tests/support/start_up_alphabet.h"

namespace halvern::fuzz {

// Values a hostile user reaches for: the edges of each integer width.
template <class Int>
Int hostile(FuzzedDataProvider& in, Int usualLow, Int usualHigh) {
    switch (in.ConsumeIntegralInRange<int>(0, 7)) {
    case 0: return static_cast<Int>(0);
    case 1: return in.ConsumeIntegral<Int>();
    case 2: return static_cast<Int>(usualHigh + 1);
    default: return in.ConsumeIntegralInRange<Int>(usualLow, usualHigh);
    }
}

template <class Int>
std::vector<Int> hostileList(FuzzedDataProvider& in, std::size_t most, Int usualLow, Int usualHigh) {
    std::vector<Int> list(in.ConsumeIntegralInRange<std::size_t>(0, most));
    for (Int& v : list) v = hostile<Int>(in, usualLow, usualHigh);
    return list;
}

// The recording sink keeps every box, as the scripted host would, outside
// the allocation failure a fuzzer injects.
using testing::RecordingWindow;
using testing::sharedAlphabet;

// Stops the run with a finding that no sanitizer would report.
[[noreturn]] inline void found(const char* what) {
    std::fprintf(stderr, "FUZZ FINDING: %s\n", what);
    std::abort();
}

inline void require(bool holds, const char* what) {
    if (!holds) found(what);
}

// Each input starts without work areas, as the first one did: an area kept
// from an earlier input would hide an allocation from an armed failure and
// make a finding depend on the inputs run before it.
inline void startWithoutWorkAreas() { threadWorkspace().release(); }

} // namespace halvern::fuzz
