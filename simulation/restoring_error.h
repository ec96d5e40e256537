#pragma once

#include <cstdint>

#include "model/series_header.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// The energy that the found placement leaves unexplained: the sum over the
// series of (pure sample - model sample)^2 in wrapping 32-bit arithmetic,
// the model holding each found pulse's kept samples of its etalon at its
// start and 0 elsewhere. The window is not read.
std::int32_t getRestoringError(platform::MessageSink& w, const SeriesHeader& series);

// The same sum with the model built from chain 0 of the chains record (the
// etalon samples, the pure series and its length from the series record).
std::int32_t getChainRestoringErrorStat(platform::MessageSink& w, const ChainsHeader& chains,
                                        const SeriesHeader& series);

} // namespace halvern
