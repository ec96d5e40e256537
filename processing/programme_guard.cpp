#include "processing/programme_guard.h"

#include <utility>

namespace halvern {

SavedRecords::SavedRecords(SeriesHeader& series, ChainsHeader* chains) : series_(series), chains_(chains) {
    // The samples are moved aside while the rest is copied, and moved back
    // whether or not the copy succeeds.
    std::vector<int16_t> pure = std::move(series.lpPureData);
    std::vector<int16_t> noisy = std::move(series.lpNoisyData);
    try {
        savedSeries_ = series;
        if (chains) savedChains_ = *chains;
    } catch (...) {
        series.lpPureData = std::move(pure);
        series.lpNoisyData = std::move(noisy);
        throw;
    }
    series.lpPureData = std::move(pure);
    series.lpNoisyData = std::move(noisy);
}

void SavedRecords::restore() noexcept {
    savedSeries_.lpPureData = std::move(series_.lpPureData);
    savedSeries_.lpNoisyData = std::move(series_.lpNoisyData);
    series_ = std::move(savedSeries_);
    if (chains_ && savedChains_) *chains_ = std::move(*savedChains_);
}

} // namespace halvern
