#pragma once

#include "model/series_header.h"
#include "processing/records/chain.h"

namespace halvern {

// Writes a chain into the series record's found fields: wFoundQuantity and,
// per pulse, the start, the etalon number and the kept fragment. The record's
// per-pulse arrays must have room for the chain (checkPulseArrays).
void writeFoundPlacement(SeriesHeader& series, const Chain& chain);

} // namespace halvern
