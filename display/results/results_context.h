#pragma once

#include <cstdint>

#include "model/series_header.h"
#include "processing/records/chains_header.h"
#include "state/codes.h"

namespace halvern {

// What the parts of the results view derive from the two records.
struct ResultsLabels {
    bool labelled = false;   // the chains record was labelled after a run (wKind above 1)
    std::uint16_t cType = 0; // the chains record's series type
    std::uint16_t cMode = 0; // and processing mode
    bool letterFlag = false; // etalon letters follow the positions

    // A tuple detection or recognition run (modes 36 and 40), and one on a
    // tuple series (types 36 and 40).
    bool tupleRun() const { return cMode == kModeTupleDetection || cMode == kModeTupleRecognition; }
    bool tupleSeriesRun() const { return tupleRun() && isTupleType(cType); }
};

// Labelled: letters unless the run was a detection (mode 1). Not labelled:
// letters when the first detected pulse has an etalon.
ResultsLabels resultsLabels(const ChainsHeader& chains, const SeriesHeader& series);

// The icons' amplitude: the series record's amplitude, or, when that is 0,
// 128 doubled while below the noise level (at most 32768, the last doubling
// that fits in 16 bits).
std::uint16_t iconAmplitude(const SeriesHeader& series);

// The panels' amplitude: the larger of the icon amplitude and 8/3 of the
// noise level, plus an eighth, as a 16-bit signed value.
std::int16_t panelAmplitude(std::uint16_t iconAmplitude, std::uint16_t noiseLevel);

// Energies summed as wrapping 32-bit signed integers: of the pure series
// (E0), of the noise (En), and of the noise under the etalon window of every
// true pulse (Ep).
struct SeriesEnergies {
    std::int32_t E0 = 0;
    std::int32_t En = 0;
    std::int32_t Ep = 0;
};
SeriesEnergies seriesEnergies(const SeriesHeader& series);

} // namespace halvern
