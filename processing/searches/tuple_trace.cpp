/*
 * Builds text traces of the two position regions after the programme's pass and shows them in
 * message boxes. Each trace lists the region's intervals, then one mark per start taken from the
 * layer rows of costs G and back starts. The first-only trace reads layer 0 only, and the
 * first-or-later trace writes one numbered block per layer.
 */
#include "processing/searches/tuple_trace.h"

#include "processing/programmes/text_append.h"

namespace halvern {

namespace {

// Each of the first wCount intervals becomes " [from..to] ", and the list ends with a newline so
// the marks start on a line of their own.
void appendIntervals(std::string& text, const IntervalList& region) {
    for (std::uint16_t i = 0; i < region.wCount; ++i) {
        appendPiece(text, " [", region.lpFrom[i], "..");
        appendPiece(text, "", region.lpTo[i], "] ");
    }
    text += "\n";
}

// The first start of the region with the least cost below `unreached`, or -1.
std::int64_t leastStart(const IntervalList& region, const std::vector<std::int32_t>& G, std::int32_t unreached) {
    // Starting the running least at unreached keeps every start at or above it out, and the strict
    // < keeps the earliest of equal costs: costs -5, -7, -7 give the second start.
    std::int32_t least = unreached;
    std::int64_t start = -1;
    forEachPosition(region, [&](std::uint32_t m) {
        if (G[m] < least) {
            least = G[m];
            start = m;
        }
    });
    return start;
}

void appendMarks(std::string& text, const IntervalList& region, const std::vector<std::int32_t>& G,
                 const std::vector<std::int32_t>& back, std::int32_t unreached) {
    const std::int64_t least = leastStart(region, G, unreached);
    forEachPosition(region, [&](std::uint32_t m) {
        if (G[m] >= 0)
            text += " +";
        else if (m == least)
            appendPiece(text, " ", G[m]);
        else
            text += " -";
        if (back[m] >= 0) appendPiece(text, "[", back[m], "]");
    });
}

} // namespace

std::string firstOnlyTrace(const IntervalList& region, LayerRows G, LayerRows back, std::int32_t unreached) {
    std::string text = "omega_minus - omega_tilda: ";
    appendIntervals(text, region);
    if (!G.empty()) appendMarks(text, region, G[0], back[0], unreached);
    text += "\n ";
    return text;
}

std::string firstOrLaterTrace(const IntervalList& region, std::size_t layers, LayerRows G, LayerRows back,
                              std::int32_t unreached) {
    std::string text = "omega_minus x omega_tilda: ";
    appendIntervals(text, region);
    // G and back are indexed per layer without a size check, so layers must not exceed either
    // span's size; the labels count from 1.
    for (std::size_t l = 0; l < layers; ++l) {
        appendPiece(text, "l=", static_cast<long long>(l + 1), "\n ");
        appendMarks(text, region, G[l], back[l], unreached);
        text += "\n ";
    }
    return text;
}

void showRegionTraces(platform::MessageSink& window, const PositionRegions& regions, std::size_t layers, LayerRows G,
                      LayerRows back, std::int32_t unreached) {
    // With no layers an empty span is passed, so the first-only trace holds its intervals only and
    // layer 0 is never read.
    window.messageBox(firstOnlyTrace(regions[kFirstOnly], layers > 0 ? G : LayerRows{}, back, unreached),
                      " About Halvern ", platform::MbOk);
    window.messageBox(firstOrLaterTrace(regions[kFirstOrLater], layers, G, back, unreached), " About Halvern ",
                      platform::MbOk);
}

} // namespace halvern
