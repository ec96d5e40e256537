/*
 * Draws the framed alphabet box from a ResultsLayout: a caption over its top side, then the
 * required etalons as icons, two per row.
 */
#include "display/results_alphabet_box.h"

#include "display/drawing_conventions.h"
#include "display/etalon_icon.h"
#include "display/results_records.h"

namespace halvern {

std::string alphabetCaption(std::uint16_t count, int boxWidth) {
    if (boxWidth < 100) return formatText(" Alph: %d ", count);
    std::string caption = formatText(" Alphabet, %d items ", count);
    // Removes the 's' before the trailing space.
    if (count == 1) caption.erase(caption.size() - 2, 1);
    return caption;
}

void drawAlphabetBox(platform::Canvas& canvas, const ResultsLayout& g, int lh, std::span<const std::uint16_t> list,
                     const SeriesHeader& series, std::uint16_t iconAmplitude, int highlighted) {
    canvas.rectangle(g.boxLeft, g.boxTop, g.boxLeft + g.boxW + 1, g.boxTop + g.boxH + 1);
    canvas.textOut(g.boxLeft + 7, g.boxTop - g.mT, alphabetCaption(static_cast<std::uint16_t>(list.size()), g.boxW));
    const long long count = static_cast<long long>(list.size());
    for (int r = 0; r < g.rows; ++r) {
        for (int c = 0; c < 2; ++c) {
            // Entries are placed column by column. With 5 entries rows is 3, so column 0 takes
            // entries 0 to 2, column 1 takes 3 and 4, and k 5 ends the last row.
            const long long k = static_cast<long long>(c) * g.rows + r;
            if (k >= count) break;
            const PulseHeader* etalon = etalonOfNumber(series, list[k]);
            if (etalon == nullptr) continue;
            const int left = g.boxLeft + g.mx + c * (g.iconW + 2 * g.mx);
            // Each row takes the icon height, the half margin and one line, which is the row size
            // the layout used.
            const int top = g.boxTop + g.mT + r * (g.iconH + g.mT2 + lh);
            const int mode = list[k] == highlighted ? IconGrey : IconPlain;
            drawEtalonIcon(canvas, *etalon, static_cast<std::int16_t>(iconAmplitude), mode,
                           platform::Rect{left, top, left + g.iconW, top + g.iconH}, lh);
        }
    }
}

} // namespace halvern
