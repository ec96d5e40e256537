/*
 * Measures text boxes and finds the largest font height, down to kReadableFontCell, at which a
 * text's glyph box fits a TextRoom, then draws the text there or cuts it short. Trial fonts are
 * selected only on MeasuringCanvas objects, so a painting canvas changes font only inside
 * drawTextAtHeight, which selects its own font again before returning. fittedTextHeight tries the
 * canvas's own height first and then counts down through largestFittingHeight. fitLine tries three
 * stages in turn: the whole text, the text with single blanks, and a cut after a clause at the
 * floor.
 */
#include "display/common/text_fit.h"

#include <algorithm>

namespace halvern {

bool meets(const platform::Rect& a, const platform::Rect& b) { return !intersect(a, b).isEmpty(); }

platform::Rect textBox(const platform::Canvas& canvas, int x, int y, std::string_view text, TextBoxPart part) {
    const platform::Size extent = canvas.textExtent(text);
    // The leading is clamped to 0..extent.cy so a glyph box never has its top below its bottom,
    // and a Cell box keeps the whole cell. Example: extent.cy 16 and leading 3 at y 10 give rows
    // 13 to 26.
    const int leading =
        part == TextBoxPart::Glyphs ? std::clamp(canvas.textMetrics().tmInternalLeading, 0, extent.cy) : 0;
    return platform::Rect{x, y + leading, x + extent.cx, y + extent.cy};
}

platform::Rect textBox(const platform::Font& font, int x, int y, std::string_view text, TextBoxPart part) {
    MeasuringCanvas measure;
    return textBox(measure.in(font), x, y, text, part);
}

platform::TextMetrics textMetricsOf(const platform::Font& font) {
    MeasuringCanvas measure;
    return measure.in(font).textMetrics();
}

bool TextRoom::admits(const platform::Rect& box, bool title) const {
    // A title only needs its bottom below bounds.top, so its top may lie above the bounds; any
    // other box must start at or below that top.
    const bool inside = box.left >= bounds.left && box.right <= bounds.right && box.bottom <= bounds.bottom &&
                        (title ? box.bottom > bounds.top : box.top >= bounds.top);
    if (!inside) return false;
    // With no obstacles, any box inside the bounds is admitted.
    return std::none_of(obstacles.begin(), obstacles.end(), [&](const platform::Rect& o) { return meets(box, o); });
}

int TextRoom::freeRight(int from, int top, int bottom) const {
    int right = bounds.right;
    for (const platform::Rect& o : obstacles)
        if (o.top < bottom && top < o.bottom && o.left >= from) right = std::min(right, o.left);
    return right;
}

platform::Font fontOfHeight(const platform::Font& font, int height) {
    return platform::Font{font.face, height, font.weight};
}

std::optional<int> largestFittingHeight(int largest, const std::function<platform::Font(int)>& fontOf,
                                        const std::function<bool(const platform::Canvas&)>& fits) {
    MeasuringCanvas measure;
    // When `largest` is already below the readable floor, no height is tried and the result is
    // nothing.
    for (int h = largest; h >= kReadableFontCell; --h)
        if (fits(measure.in(fontOf(h)))) return h;
    return std::nullopt;
}

namespace {

int cornerYFor(const platform::Canvas& c, int y, int glyphTop, FitAnchor anchor) {
    // Under GlyphTop, the corner is moved up by the new font's leading so its glyphs start where
    // the old font's did. Example: a glyph top of 13 and a leading of 2 put the corner at 11.
    return anchor == FitAnchor::Corner ? y : glyphTop - c.textMetrics().tmInternalLeading;
}

} // namespace

std::optional<int> fittedTextHeight(const platform::Canvas& canvas, int x, int y, std::string_view text,
                                    const TextRoom& room, FitAnchor anchor) {
    const platform::Rect full = textBox(canvas, x, y, text, TextBoxPart::Glyphs);
    // The canvas's own font is measured directly; the measuring canvas is only needed for smaller
    // heights.
    if (room.admits(full)) return canvas.textMetrics().tmHeight;
    const platform::Font font = canvas.state().font;
    return largestFittingHeight(
        canvas.textMetrics().tmHeight - 1, [&](int h) { return fontOfHeight(font, h); },
        [&](const platform::Canvas& c) {
            return room.admits(textBox(c, x, cornerYFor(c, y, full.top, anchor), text, TextBoxPart::Glyphs));
        });
}

platform::Rect drawTextAtHeight(platform::Canvas& canvas, int x, int y, std::string_view text, int height,
                                FitAnchor anchor) {
    if (height == canvas.textMetrics().tmHeight) {
        canvas.textOut(x, y, text);
        return textBox(canvas, x, y, text, TextBoxPart::Glyphs);
    }
    const platform::Font font = canvas.state().font;
    // The glyph top must be taken in the original font, before the switch, because cornerYFor
    // anchors the smaller font to it.
    const int glyphTop = textBox(canvas, x, y, text, TextBoxPart::Glyphs).top;
    canvas.selectFont(fontOfHeight(font, height));
    const int top = cornerYFor(canvas, y, glyphTop, anchor);
    const platform::Rect box = textBox(canvas, x, top, text, TextBoxPart::Glyphs);
    canvas.textOut(x, top, text);
    canvas.selectFont(font);
    return box;
}

platform::Rect textBoxAtHeight(const platform::Canvas& canvas, int x, int y, std::string_view text, int height,
                               FitAnchor anchor) {
    const platform::Rect full = textBox(canvas, x, y, text, TextBoxPart::Glyphs);
    if (height == canvas.textMetrics().tmHeight) return full;
    MeasuringCanvas measure;
    const platform::Canvas& c = measure.in(fontOfHeight(canvas.state().font, height));
    return textBox(c, x, cornerYFor(c, y, full.top, anchor), text, TextBoxPart::Glyphs);
}

platform::Rect drawFittedText(platform::Canvas& canvas, int x, int y, std::string_view text, const TextRoom& room,
                              FitAnchor anchor) {
    // When nothing fits, the text is still drawn at the readable floor, and its box may then leave
    // the room or meet an obstacle.
    const int height =
        fittedTextHeight(canvas, x, y, text, room, anchor).value_or(readableFloor(canvas.textMetrics().tmHeight));
    return drawTextAtHeight(canvas, x, y, text, height, anchor);
}

std::string cutListText(std::string_view text, std::size_t keep) { return std::string(text.substr(0, keep)) + " ... "; }

std::string withSingleBlanks(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::vector<std::size_t> clauseEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    // The search starts at index 1, so a comma at the very start never ends a clause; each index
    // is the count of characters kept, which leaves the comma out. Example: "x, y" gives {1}.
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] == ',') ends.push_back(i);
    return ends;
}

FittedLine cutAtTheFloor(const platform::Canvas& canvas, int x, int y, std::string_view text,
                         const std::vector<std::size_t>& places, const TextRoom& room) {
    const int floor = readableFloor(canvas.textMetrics().tmHeight);
    // Places are tried from the back, so with ascending places, as clauseEnds gives them, the
    // longest cut that fits wins.
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        std::string cut = cutListText(text, *it);
        if (room.admits(textBoxAtHeight(canvas, x, y, cut, floor))) return {std::move(cut), floor};
    }
    // This fallback keeps the shortest cut even though it does not fit the room.
    return {places.empty() ? std::string(text) : cutListText(text, places.front()), floor};
}

FittedLine fitLine(const platform::Canvas& canvas, int x, int y, std::string_view text, const TextRoom& room,
                   const ClauseEnds& ends) {
    if (const std::optional<int> height = fittedTextHeight(canvas, x, y, text, room))
        return {std::string(text), *height};
    // Without its doubled blanks and those at its ends; too wide still, it
    // ends after a whole clause.
    std::string single = withSingleBlanks(text);
    if (const std::optional<int> height = fittedTextHeight(canvas, x, y, single, room))
        return {std::move(single), *height};
    // The ends are computed on the single-blanked text, so that they index the string that is cut.
    return cutAtTheFloor(canvas, x, y, single, ends(single), room);
}

} // namespace halvern
