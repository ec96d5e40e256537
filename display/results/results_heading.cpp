/*
 * Builds the results view's heading: its text lines from the labels, the records, the icon
 * amplitude and the energies, then their positions as block texts. headingLines produces the lines
 * top first, and headingTexts stacks them under a shared x.
 */
#include "display/results/results_heading.h"

#include "display/common/drawing_conventions.h"
#include "display/results/pulse_list.h"
#include "display/results/results_records.h"
#include "processing/programmes/printed_names.h"
#include "state/codes.h"

namespace halvern {
namespace {

// More true pulses than this end the list with "...".
constexpr long long kListedTruePulses = 19;

// Returns 0 when the whole is not positive, which also covers a wrapped, negative energy. For
// example, En 50 with E0 200 gives 0.25.
double ratio(std::int32_t part, std::int32_t whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

std::string seriesLine(const SeriesHeader& series, std::uint16_t a, const SeriesEnergies& e) {
    return formatText(" series length %d, ", static_cast<int>(series.dwSeriesSize)) +
           formatText("Tmin=%d, Tmax=%d, ", series.wTmin, series.wTmax) +
           formatText(" amplitude %d, noise level %d, allN/S %.3g,  N/S %.3g", a, series.wNoiseLevel, ratio(e.En, e.E0),
                      ratio(e.Ep, e.E0));
}

std::string countsLine(const ResultsLabels& labels, const ChainsHeader& chains, const SeriesHeader& series) {
    std::string line = formatText(" pulses number %d [%d-%d], length %d", series.wImpulseQuantity, series.wMinPulses,
                                  series.wMaxPulses, series.wImpulseSize);
    // Energy levels are shown only for a labelled record of a cut-off type.
    if (labels.labelled && isCutOffType(labels.cType))
        line += formatText(", saved energy level for making/processing %d/%d", chains.wMakingLevel,
                           chains.wProcessingLevel);
    return line;
}

std::string truePulsesLine(const ResultsLabels& labels, const SeriesHeader& series) {
    // Each entry is one blank, then the start, then the range with no blank before it and one
    // blank after. More than 19 pulses end with "...".
    return " pulses:" + pulseListText(truePlacement(series), labels.letterFlag, isCutOffType(labels.cType),
                                      PulseListForm{" ", "", " ", "...", kListedTruePulses});
}

} // namespace

std::vector<std::string> headingLines(const ResultsLabels& labels, const ChainsHeader& chains,
                                      const SeriesHeader& series, std::uint16_t iconAmplitude,
                                      const SeriesEnergies& energies) {
    std::vector<std::string> lines;
    if (labels.labelled)
        lines.push_back(formatText(" %s for series with %s ", printableName(chains.lpTaskName),
                                   printableName(chains.lpSeriesTypeName)));
    lines.push_back(seriesLine(series, iconAmplitude, energies));
    lines.push_back(countsLine(labels, chains, series));
    lines.push_back(truePulsesLine(labels, series));
    return lines;
}

std::vector<BlockText> headingTexts(int x, int top, int lineHeight, bool labelled,
                                    const std::vector<std::string>& lines) {
    std::vector<BlockText> texts;
    // For example, top 40 with lh 16 starts at y = 32.
    int y = top - (lineHeight >> 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The last line lists the true pulses.
        texts.push_back({x, y, lines[i], i + 1 == lines.size()});
        // When labelled with lh 16, the lines stand at 32, 49, 65 and 81.
        y += lineHeight + (labelled && i == 0 ? 1 : 0);
    }
    return texts;
}

} // namespace halvern
