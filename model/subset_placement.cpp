/*
 * Writes copies of a record's subset into a sequence's first q entries: placeSubset picks the
 * start and the repetition by mode, while SubsetCopier carries one write position across copies
 * and stops each copy at entry q-1.
 */
#include "model/subset_placement.h"

#include <algorithm>

namespace halvern {
namespace {

// One copy of subset[j..] from position p, as far as the sequence allows.
struct SubsetCopier {
    std::span<const std::int16_t> subset;
    std::span<std::uint16_t> sequence; // the first q entries
    std::int32_t p = 0;

    void copyFrom(std::size_t j) {
        while (j < subset.size() && p < static_cast<std::int32_t>(sequence.size()))
            sequence[p++] = static_cast<std::uint16_t>(subset[j++]);
    }
    bool done() const { return p >= static_cast<std::int32_t>(sequence.size()); }
};

std::int32_t drawShift(std::uint16_t& state, std::int32_t room) {
    return static_cast<std::int32_t>((getNextRandom(state) >> 1) % room);
}

} // namespace

void placeSubset(const SeriesHeader& record, std::uint16_t q, std::span<std::uint16_t> sequence, ModelSeeds& seeds) {
    const std::size_t size = std::min<std::size_t>(record.wSubsetSize, record.lpSubset.size());
    const std::uint16_t mode = record.wSubsetMode;
    if (size == 0 || mode < SubsetSingleRandom || mode > SubsetShiftedComplete || record.wSubsetPosition == 0) return;
    const std::int32_t p0 = record.wSubsetPosition - 1;
    // E.g. q = 10, position 3 (p0 = 2), size 3: room 6, starts 2..7, the last covering 7..9; at
    // zero or below no shift is drawn.
    const std::int32_t room = q - p0 - static_cast<std::int32_t>(size) + 1; // starts from p0 where a whole copy fits
    SubsetCopier copier{std::span<const std::int16_t>(record.lpSubset.data(), size), sequence.first(q), p0};

    switch (mode) {
    case SubsetSingleRandom:
        // Draws from wSeedSubset only when a whole copy fits somewhere.
        if (room > 0) copier.p += drawShift(seeds.wSeedSubset, room);
        copier.copyFrom(0);
        break;
    case SubsetSingleFixed: copier.copyFrom(0); break;
    case SubsetMultipleRandom:
        do {
            // Each gap is drawn afresh from where the previous copy ended; the skipped entries
            // keep their values.
            if (room > 0) copier.p += drawShift(seeds.wSeedSubsetMulti, room);
            copier.copyFrom(0);
        } while (!copier.done());
        break;
    case SubsetComplete:
        do copier.copyFrom(0);
        while (!copier.done());
        break;
    case SubsetShiftedComplete: {
        // Only the first copy starts inside the subset, at the drawn element j0; whole copies
        // follow it.
        const std::size_t j0 = (getNextRandom(seeds.wSeedSubset) >> 1) % size;
        copier.copyFrom(j0);
        do copier.copyFrom(0);
        while (!copier.done());
        break;
    }
    }
}

} // namespace halvern
