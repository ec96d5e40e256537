#pragma once

#include <cstdint>
#include <vector>

#include "processing/records/chains_header.h"

namespace halvern {

// Chain cost of a start that no chain reaches: every reached cost is below it.
constexpr std::int32_t kUnreached = 99999999;

// One placement of etalon copies, pulses in time order: the 1-based etalon
// number, the start and the kept fragment of each pulse, and the summed cost.
struct Chain {
    std::int32_t distance = 0;
    std::vector<std::int16_t> pulsesList;
    std::vector<std::int16_t> positions;
    std::vector<std::int16_t> cutFrom;
    std::vector<std::int16_t> cutTo;

    std::size_t size() const { return positions.size(); }
    void resize(std::size_t pulses) {
        pulsesList.resize(pulses);
        positions.resize(pulses);
        cutFrom.resize(pulses);
        cutTo.resize(pulses);
    }
};

// The one way a programme adds a chain: it goes in front of the first stored
// chain of strictly greater cost (so equal costs stay ahead of it), the chains
// behind it move down one slot, and a full record loses its last chain. Returns
// the slot it went to, or -1 when the record is full and no stored cost is
// greater. A chain longer than the rows widens every row first, so nothing is
// written past a row; when that cannot be allocated it throws std::bad_alloc
// with the record unchanged, for the programme's guard to report.
int offerChain(ChainsHeader& record, const Chain& chain);

} // namespace halvern
