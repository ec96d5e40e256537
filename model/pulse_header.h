#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/api/message_box.h"

namespace halvern {

// One etalon (reference pulse): capacity and length in samples, its 1-based
// number and its samples. lpData holds wReservedSize samples; the first wSize
// of them are the pulse.
struct PulseHeader {
    std::uint16_t wReservedSize = 0;
    std::uint16_t wSize = 0;
    std::uint16_t wNumber = 0;
    std::vector<std::int16_t> lpData;
};

// The alphabet the shell owns: etalon n is entry n - 1. Routines take it as a
// span so that a test may pass a smaller one.
constexpr std::uint16_t kEtalonsNumber = 20;
using Alphabet = std::array<PulseHeader, kEtalonsNumber>;

// A free-standing etalon of count samples numbered `number`, filled from
// values (zeros where values is shorter or empty). Reports a lack of memory
// and returns none.
std::unique_ptr<PulseHeader> getPulseHeader(platform::MessageSink& w, std::uint16_t count, std::uint16_t number,
                                            std::span<const std::int16_t> values);

// Releases a free-standing etalon; accepts none.
void freePulseHeader(std::unique_ptr<PulseHeader>& header);

} // namespace halvern
