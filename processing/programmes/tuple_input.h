#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/pulse_header.h"
#include "model/series_header.h"
#include "platform/api/message_box.h"

namespace halvern {

// The members of one tuple as 1-based etalon numbers, member 0 first.
using TupleMembers = std::vector<std::uint16_t>;

// Checks every member of the tuple (an etalon number of the alphabet whose
// etalon has at least L samples) and gives the members as etalon numbers.
// Shows a warning under `caption` and returns false at the first fault.
bool checkTupleMembers(platform::MessageSink& window, std::string_view caption, std::span<const PulseHeader> etalons,
                       std::span<const std::int32_t> tuple, std::uint16_t L, TupleMembers& members);

// The stored tuples t = 0..count-1, tuple t being the first sizes[t] entries
// of tuples[t], each checked as checkTupleMembers does. A count of 0 or less
// means no tuple, a size of 0 or less a tuple without members. Shows a
// warning and returns false when the reserve holds fewer sizes or rows than
// count, or a row fewer entries than its size, or a member is at fault.
bool checkStoredTuples(platform::MessageSink& window, std::string_view caption, std::span<const PulseHeader> etalons,
                       std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                       std::int32_t count, std::uint16_t L, std::vector<TupleMembers>& stored);

// `pulses` entries fit every per-pulse array a tuple programme writes,
// the group arrays included (a placement has at most one group per pulse,
// and the empty one a single group).
bool checkTupleArrays(platform::MessageSink& window, std::string_view caption, const SeriesHeader& series,
                      std::size_t pulses);

} // namespace halvern
