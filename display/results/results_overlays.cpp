#include "display/results/results_overlays.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "display/common/drawing_conventions.h"
#include "display/results/results_records.h"
#include "display/results/series_panel.h"
#include "state/codes.h"

namespace halvern {
namespace {

constexpr platform::Color kTupleGround = platform::rgb(192, 191, 178);
// The free columns between two position labels, so that they never read as one.
constexpr int kLabelGap = 2;

// Dots at the column xr (relative) at the midline and every second row up to
// below reach pixels either way; returns the first even distance not below reach.
int dotVertical(platform::Canvas& canvas, const SeriesPanel& p, int xr, int reach) {
    const int hm = p.midline();
    int i = 0;
    for (; i < reach; i += 2) {
        p.dot(xr, hm - i, canvas);
        p.dot(xr, hm + i, canvas);
    }
    return i;
}

// The dotted box from column xs to xe: both sides, then the top and the
// bottom at the distance the sides reached.
void dotBox(platform::Canvas& canvas, const SeriesPanel& p, int xs, int xe, int reach) {
    dotVertical(canvas, p, xs, reach);
    const int d = dotVertical(canvas, p, xe, reach);
    for (long long x = xs; x <= xe; x += 2) {
        p.dot(x, p.midline() - d, canvas);
        p.dot(x, p.midline() + d, canvas);
    }
}

// The columns of one tuple occurrence: from its first pulse's start to its
// last pulse's last etalon sample, each widened by up to two pixels inside the panel.
struct Span {
    int xs = 0;
    int xe = 0;
};

std::optional<Span> occurrenceSpan(const SeriesHeader& series, const SeriesPanel& p, long long g) {
    const long long found = heldEntries(series.wFoundQuantity, {series.lpFoundPositions.size()});
    const long long first = entryOr<std::int16_t>(series.lpGroupFirst, g) - 1LL;
    const long long last = entryOr<std::int16_t>(series.lpGroupLast, g) - 1LL;
    if (first < 0 || last < 0 || first >= found || last >= found) return std::nullopt;
    Span s{p.column(series.lpFoundPositions[first]),
           p.column(static_cast<long long>(series.lpFoundPositions[last]) + series.wImpulseSize - 1)};
    for (int twice = 0; twice < 2; ++twice) {
        if (s.xs > 0) --s.xs;
        if (s.xe < p.w - 1) ++s.xe;
    }
    return s;
}

template <class Draw>
int forEachOccurrence(const SeriesHeader& series, const platform::Rect& panel, Draw draw) {
    const SeriesPanel p(panel, series);
    if (!p.hasColumns()) return 1;
    const long long groups = heldEntries(series.wTupleGroups, {series.lpGroupFirst.size(), series.lpGroupLast.size()});
    for (long long g = 0; g < groups; ++g)
        if (const auto s = occurrenceSpan(series, p, g)) draw(p, *s);
    return 1;
}

} // namespace

std::string positionLabelText(int start, int etalon, int cutFrom, int cutTo, bool withLetter, bool cutOff) {
    std::string text = formatText("%d", start);
    if (withLetter) text += etalonLetter(etalon);
    if (cutOff) text += formatText("[%d..%d] ", cutFrom, cutTo);
    return text;
}

int drawPositionLabels(platform::Canvas& canvas, const platform::Rect& panel, std::uint16_t seriesType,
                       std::uint16_t selector, std::int32_t letterFlag, const SeriesHeader& series,
                       const TextRoom& room) {
    const SeriesPanel p(panel, series);
    if (!p.hasColumns()) return 1;
    const bool detected = selector == LabelDetectedPulses || selector == LabelRestoredPulses;
    const auto& starts = detected ? series.lpFoundPositions : series.lpPositions;
    const auto& etalons = detected ? series.lpFoundEtalons : series.lpEtalonNumbers;
    const auto& from = detected ? series.lpFoundCutFrom : series.lpCutFrom;
    const auto& to = detected ? series.lpFoundCutTo : series.lpCutTo;
    const long long count = heldEntries(detected ? series.wFoundQuantity : series.wImpulseQuantity, {starts.size()});
    struct Label {
        int x = 0;
        std::string text;
    };
    std::vector<Label> labels;
    for (long long k = 0; k < count; ++k)
        labels.push_back(
            {p.x(starts[k]) - 5,
             positionLabelText(starts[k], entryOr<std::int16_t>(etalons, k), entryOr<std::int16_t>(from, k),
                               entryOr<std::int16_t>(to, k), letterFlag != 0, isCutOffType(seriesType))});
    std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) { return a.x < b.x; });
    // The glyphs' top stays one row under the panel's bottom side in any font.
    const int y = panel.bottom - 1;
    const int paintFont = canvas.textMetrics().tmHeight;
    const int floor = readableFloor(paintFont);
    // A label that would run past the room's right side, or into a box that
    // stands right of its start, moves left until it ends there.
    for (Label& l : labels) {
        const platform::Rect box = textBoxAtHeight(canvas, l.x, y, l.text, paintFont, FitAnchor::GlyphTop);
        int end = room.bounds.right;
        for (const platform::Rect& o : room.obstacles)
            if (o.left > box.left && o.top < box.bottom && box.top < o.bottom) end = std::min(end, o.left);
        if (box.right > end) l.x -= box.right - end;
    }

    // Each label in the largest font, from the paint font's down to the
    // readable floor, in which it fits the room and ends before the next one
    // begins: a label that fits, away from crowded ones, keeps the paint font.
    std::vector<int> heights;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        TextRoom own = room;
        if (i + 1 < labels.size()) own.bounds.right = std::min(own.bounds.right, labels[i + 1].x - kLabelGap);
        const std::optional<int> h = fittedTextHeight(canvas, labels[i].x, y, labels[i].text, own, FitAnchor::GlyphTop);
        if (!h) break;
        heights.push_back(*h);
    }
    if (heights.size() == labels.size()) {
        // Labels crowded together stand in one font: a run of labels each of
        // which had to shrink shares the run's smallest; a label that fits
        // keeps the paint font.
        for (std::size_t first = 0; first < labels.size();) {
            std::size_t last = first;
            if (heights[first] < paintFont)
                while (last + 1 < labels.size() && heights[last + 1] < paintFont) ++last;
            const int shared = *std::min_element(heights.begin() + first, heights.begin() + last + 1);
            for (std::size_t i = first; i <= last; ++i)
                drawTextAtHeight(canvas, labels[i].x, y, labels[i].text, shared, FitAnchor::GlyphTop);
            first = last + 1;
        }
        return 1;
    }

    // Too many to read even at the floor: the first and the last are drawn,
    // then from left to right each that stands clear of those drawn; the
    // heading and the table list them all.
    std::vector<platform::Rect> drawn;
    const auto drawIfClear = [&](const Label& l) {
        const platform::Rect box = textBoxAtHeight(canvas, l.x, y, l.text, floor, FitAnchor::GlyphTop);
        const platform::Rect apart{box.left - kLabelGap, box.top, box.right + kLabelGap, box.bottom};
        if (!room.admits(box) ||
            std::any_of(drawn.begin(), drawn.end(), [&](const platform::Rect& d) { return meets(apart, d); }))
            return;
        drawTextAtHeight(canvas, l.x, y, l.text, floor, FitAnchor::GlyphTop);
        drawn.push_back(box);
    };
    drawIfClear(labels.front());
    if (labels.size() > 1) drawIfClear(labels.back());
    for (std::size_t i = 1; i + 1 < labels.size(); ++i) drawIfClear(labels[i]);
    return 1;
}

int highlightDetectedPulses(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel) {
    const SeriesPanel p(panel, series);
    if (!p.hasColumns()) return 1;
    const int reach = p.h / 3;
    const long long count = heldEntries(series.wFoundQuantity, {series.lpFoundPositions.size()});
    for (long long k = 0; k < count; ++k) {
        const long long start = series.lpFoundPositions[k];
        dotBox(canvas, p, p.column(start), p.column(start + series.wImpulseSize - 1), reach);
        dotVertical(canvas, p, p.column(start + entryOr<std::int16_t>(series.lpFoundCutFrom, k)), reach);
        dotVertical(canvas, p, p.column(start + entryOr<std::int16_t>(series.lpFoundCutTo, k)), reach);
    }
    return 1;
}

int frameDetectedTuples(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel) {
    return forEachOccurrence(
        series, panel, [&](const SeriesPanel& p, const Span& s) { dotBox(canvas, p, s.xs, s.xe, (3 * p.h) / 8); });
}

int shadeDetectedTuples(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel) {
    return forEachOccurrence(series, panel, [&](const SeriesPanel& p, const Span& s) {
        const int reach = (3 * p.h) / 8;
        PenScope pen(canvas, kTupleGround);
        BrushScope brush(canvas, kTupleGround);
        canvas.rectangle(p.left + s.xs, p.midline() - reach, p.left + s.xe, p.midline() + reach);
    });
}

int bracketDetectedPulses(platform::Canvas& canvas, const SeriesHeader& series, const platform::Rect& panel) {
    const SeriesPanel p(panel, series);
    if (!p.hasColumns()) return 1;
    const int e1 = p.h / 8;
    const int e7 = (7 * p.h) / 8;
    const long long count = heldEntries(series.wFoundQuantity, {series.lpFoundPositions.size()});
    for (long long k = 0; k < count; ++k) {
        const long long start = series.lpFoundPositions[k];
        const int xs = p.column(start);
        const int xe = p.column(start + series.wImpulseSize - 1);
        for (int i = e1; i < e7; i += 2) {
            p.dot(xs, p.top + p.h - i, canvas);
            p.dot(xe, p.top + p.h - i, canvas);
        }
        for (long long x = xs; x < xe; x += 2) {
            p.dot(x, p.top + e1, canvas);
            p.dot(x, p.top + p.h - e1, canvas);
        }
    }
    return 1;
}

} // namespace halvern
