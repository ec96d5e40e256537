/*
 * Builds the text of a pulse list from a placement's parallel arrays, and wraps the series' true
 * pulses as such a placement. pulseListText walks the entries in stored order and writes each
 * one's start, then an optional etalon letter, then an optional kept range; it stops at
 * form.listed and writes form.beyond there.
 */
#include "display/results/pulse_list.h"

#include "display/common/drawing_conventions.h"
#include "display/results/results_records.h"

namespace halvern {

std::string pulseListText(const Placement& p, bool withLetters, bool cutOff, const PulseListForm& form) {
    std::string text;
    const long long count = heldEntries(p.count, {p.positions.size()});
    for (long long k = 0; k < count; ++k) {
        // The beyond text appears only when more pulses remain than are listed. With listed 19, 25
        // pulses give 19 entries and then "..."; exactly 19 pulses give no "...".
        if (k == form.listed) {
            text += form.beyond;
            break;
        }
        text += form.beforeStart + formatText("%d", p.positions[k]);
        // entryOr is used for the etalon, cutFrom and cutTo arrays, which may be shorter than
        // positions.
        if (withLetters) text += etalonLetter(entryOr<std::int16_t>(p.etalons, k));
        if (cutOff)
            text += form.beforeRange +
                    formatText("[%d..%d]", entryOr<std::int16_t>(p.cutFrom, k), entryOr<std::int16_t>(p.cutTo, k)) +
                    form.afterRange;
    }
    return text;
}

// The Placement holds references into the series' vectors, so it is usable only while the series
// lives.
Placement truePlacement(const SeriesHeader& series) {
    return Placement{series.lpPositions, series.lpEtalonNumbers, series.lpCutFrom, series.lpCutTo,
                     series.wImpulseQuantity};
}

} // namespace halvern
