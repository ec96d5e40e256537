#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern::reference {

// Known-count detection step by step: per pulse index a table over every
// start, the local best fit recomputed at every start of every window, the
// predecessor range rescanned for every start. Same arguments, checks,
// messages and results as halvern::detectKnownPulses.
int detectKnownPulses(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                      std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                      std::uint16_t level, ChainsHeader* chains, SeriesHeader& series);

// The same programme with the order in which each pulse tries the
// candidates as a parameter: with rotateByPulse set, pulse b tries them from
// candidate b mod K onward cyclically (the repeat estimate's local best fit);
// unset, every pulse tries them in list order (detectKnownPulses).
int detectKnownPulsesInOrder(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                             std::span<const std::uint16_t> candidates, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t level, ChainsHeader* chains, SeriesHeader& series, bool rotateByPulse);

} // namespace halvern::reference
