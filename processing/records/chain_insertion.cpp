#include <algorithm>
#include <limits>

#include "processing/records/chain.h"

namespace halvern {

namespace {

// Widens every row to `pulses` entries; false when a row cannot count them.
// A lack of memory throws std::bad_alloc with the rows as they were: the
// programme's guard reports it, where a chain dropped in silence would
// leave a ranking that lacks it under a run that seemed to succeed.
bool widenRows(ChainsHeader& record, std::size_t pulses) {
    if (pulses > std::numeric_limits<std::uint16_t>::max()) return false;
    auto groups = {&record.pulsesList, &record.positions, &record.cutFrom, &record.cutTo};
    for (auto* rows : groups)
        for (auto& row : *rows) row.reserve(pulses);
    for (auto* rows : groups)
        for (auto& row : *rows) row.resize(pulses, 0);
    record.wMaxPulses = static_cast<std::uint16_t>(pulses);
    return true;
}

void copySlot(ChainsHeader& record, std::size_t from, std::size_t to) {
    record.distance[to] = record.distance[from];
    record.lengths[to] = record.lengths[from];
    record.pulsesList[to] = record.pulsesList[from];
    record.positions[to] = record.positions[from];
    record.cutFrom[to] = record.cutFrom[from];
    record.cutTo[to] = record.cutTo[from];
}

void storeSlot(ChainsHeader& record, std::size_t slot, const Chain& chain) {
    record.distance[slot] = chain.distance;
    record.lengths[slot] = static_cast<std::int32_t>(chain.size());
    std::copy(chain.pulsesList.begin(), chain.pulsesList.end(), record.pulsesList[slot].begin());
    std::copy(chain.positions.begin(), chain.positions.end(), record.positions[slot].begin());
    std::copy(chain.cutFrom.begin(), chain.cutFrom.end(), record.cutFrom[slot].begin());
    std::copy(chain.cutTo.begin(), chain.cutTo.end(), record.cutTo[slot].begin());
}

} // namespace

int offerChain(ChainsHeader& record, const Chain& chain) {
    std::size_t slot = 0;
    while (slot < record.wPretenders && !(chain.distance < record.distance[slot])) ++slot;
    if (slot >= record.wMaxSize) return -1;
    if (chain.size() > record.wMaxPulses && !widenRows(record, chain.size())) return -1;
    std::size_t last = record.wPretenders < record.wMaxSize ? record.wPretenders : record.wMaxSize - 1u;
    for (std::size_t j = last; j > slot; --j) copySlot(record, j - 1, j);
    storeSlot(record, slot, chain);
    if (record.wPretenders < record.wMaxSize) ++record.wPretenders;
    return static_cast<int>(slot);
}

} // namespace halvern
