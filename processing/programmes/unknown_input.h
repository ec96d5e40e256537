#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/programmes/search_input.h"
#include "processing/records/chains_header.h"
#include "processing/records/position_sets.h"

namespace halvern {

// The input checks of the unknown-count programmes: a chains record to rank
// the ends in, then checkSearchInput with room in the record's per-pulse
// arrays for the longest chain that Tmin allows.
SearchInput checkUnknownInput(platform::MessageSink& window, std::string_view caption,
                              std::span<const PulseHeader> etalons, std::span<const std::uint16_t> candidates,
                              std::uint16_t Tmin, const ChainsHeader* chains, const SeriesHeader& series);

// Builds the position sets of the record's counts and their regions; reports
// a lack of memory (no caption) and returns false.
bool buildUnknownSets(platform::MessageSink& window, const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax,
                      PositionSets& sets, PositionRegions& regions);

// The position sets and regions of one shape of series (its length, the
// etalon length, the distance bounds and the count range), kept from call to
// call: they depend on nothing else, so a run of calls on series of one
// shape builds them once.
class UnknownSets {
public:
    PositionSets sets;
    PositionRegions regions;

    // Builds them unless they already are those of this shape; a lack of
    // memory is reported as buildUnknownSets does, and false returned.
    bool build(platform::MessageSink& window, const SeriesHeader& series, std::uint16_t Tmin, std::uint16_t Tmax);

private:
    std::array<std::uint32_t, 6> shape_{};
    bool built_ = false;
};

} // namespace halvern
