#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// What a single-etalon or unknown-count programme may do with its input.
enum class SearchInput {
    Refused,  // a fault was shown; the programme returns its failure value
    TooShort, // the series is shorter than one pulse: nothing can be found
    Ready,    // the search may run
};

// Checks the candidates against the alphabet and the series as the other
// programmes do, except that a series shorter than the etalon length is not
// a fault but a series in which no pulse fits. `pulses` is the most pulses
// the programme may write into the record's per-pulse arrays.
SearchInput checkSearchInput(platform::MessageSink& window, std::string_view caption,
                             std::span<const PulseHeader> etalons, std::span<const std::uint16_t> candidates,
                             const SeriesHeader& series, std::size_t pulses);

// The most pulses a chain can hold when consecutive starts lie at least Tmin
// apart within 0..N-L (two pulses never share a start); 0 when N < L.
std::size_t longestChain(std::size_t N, std::size_t L, std::uint16_t Tmin);

} // namespace halvern
