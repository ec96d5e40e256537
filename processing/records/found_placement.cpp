/*
 * Copies a chain into the series record's found fields. wFoundQuantity takes the chain's size cut
 * to 16 bits, and the four per-pulse arrays are overwritten from their start, so later entries
 * stay as they were.
 */
#include "processing/records/found_placement.h"

#include <algorithm>

namespace halvern {

void writeFoundPlacement(SeriesHeader& series, const Chain& chain) {
    series.wFoundQuantity = static_cast<std::uint16_t>(chain.size());
    std::copy(chain.positions.begin(), chain.positions.end(), series.lpFoundPositions.begin());
    std::copy(chain.pulsesList.begin(), chain.pulsesList.end(), series.lpFoundEtalons.begin());
    std::copy(chain.cutFrom.begin(), chain.cutFrom.end(), series.lpFoundCutFrom.begin());
    std::copy(chain.cutTo.begin(), chain.cutTo.end(), series.lpFoundCutTo.begin());
}

} // namespace halvern
