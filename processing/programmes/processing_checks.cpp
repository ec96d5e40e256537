/*
 * Input checks for the processing programmes. Each returns true when its input passes. Otherwise
 * it shows a warning box with the fault under the programme's caption through refuseInput and
 * returns false, so callers joining them with || stop at the first fault.
 */
#include "processing/programmes/processing_checks.h"

#include <algorithm>

#include "model/series_settings.h"

namespace halvern {

bool refuseInput(platform::MessageSink& window, std::string_view caption, const std::string& fault) {
    window.messageBox(fault, std::string(caption), platform::MbIconWarning);
    return false;
}

bool checkProcessedSeries(platform::MessageSink& window, std::string_view caption, const SeriesHeader& series) {
    const std::uint32_t N = series.dwSeriesSize;
    // L must be at least 1 and no larger than N, so at least one whole pulse fits, and N is
    // bounded by kMaxSeriesSize.
    if (series.wImpulseSize == 0 || series.wImpulseSize > N || N > kMaxSeriesSize)
        return refuseInput(window, caption, "The series must hold 1 to 32767 samples and at least one etalon length.");
    // The declared length is compared with the samples actually present before anything reads
    // lpNoisyData.
    if (series.lpNoisyData.size() < N)
        return refuseInput(window, caption, "The series holds fewer samples than its length.");
    return true;
}

bool checkCandidates(platform::MessageSink& window, std::string_view caption, std::span<const PulseHeader> etalons,
                     std::span<const std::uint16_t> candidates, std::uint16_t L) {
    for (std::uint16_t number : candidates) {
        // Numbers are 1-based: with 4 etalons, 0 and 5 are refused, and 4 reads etalons[3].
        if (number < 1 || number > etalons.size())
            return refuseInput(window, caption, "Etalon " + std::to_string(number) + " is not in the alphabet.");
        const PulseHeader& etalon = etalons[number - 1u];
        // Both the declared wSize and the stored samples must reach L.
        if (etalon.wSize < L || etalon.lpData.size() < L)
            return refuseInput(window, caption,
                               "Etalon " + std::to_string(number) + " is shorter than the etalon length.");
    }
    return true;
}

bool checkPulseArrays(platform::MessageSink& window, std::string_view caption, const SeriesHeader& series,
                      std::size_t pulses) {
    // room is the shortest of the six per-pulse arrays, so one short array refuses the record. For
    // example, sizes 8, 8, 8, 8, 6, 8 give room 6, and 7 pulses are refused.
    const std::size_t room =
        std::min({series.lpWindowFrom.size(), series.lpWindowTo.size(), series.lpFoundPositions.size(),
                  series.lpFoundEtalons.size(), series.lpFoundCutFrom.size(), series.lpFoundCutTo.size()});
    if (pulses > room)
        return refuseInput(window, caption, "The series record has no room for " + std::to_string(pulses) + " pulses.");
    return true;
}

} // namespace halvern
