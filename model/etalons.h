#pragma once

#include <cstdint>
#include <span>

#include "model/pulse_header.h"
#include "model/random.h"
#include "platform/api/message_box.h"

namespace halvern {

// Level of the rectangle etalon and base of the sine period's amplitude.
constexpr std::uint16_t wRectLevel = 60;

// Fills the first count entries of the alphabet with etalons of n samples for
// amplitude a: rectangle, half sine, sine period, damped oscillation and
// exponential pulse, each followed by its negation, then random shapes drawn
// from seeds.wSeedEtalons. Returns false after a reported refusal (count past
// the alphabet, n outside 1..32767) or lack of memory, the alphabet unchanged.
bool makeEtalons(platform::MessageSink& w, ModelSeeds& seeds, std::int16_t a, std::uint16_t count, std::uint16_t n,
                 std::span<PulseHeader> etalons);

} // namespace halvern
