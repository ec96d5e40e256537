#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/canvas.h"
#include "platform/api/drawing_state.h"
#include "platform/api/geometry.h"
#include "platform/api/text_metrics.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern {

// Which rows of a text's cell its box takes: the whole cell, or the glyphs,
// that is the cell without the internal leading on top, the rows that a line
// pitch of tmHeight - 1 lets a line share with the one above it.
enum class TextBoxPart { Cell, Glyphs };

// The box a text takes with its corner at (x, y) in the canvas's font.
platform::Rect textBox(const platform::Canvas& canvas, int x, int y, std::string_view text,
                       TextBoxPart part = TextBoxPart::Cell);
// The same in a font, measured on a canvas of its own so that no paint sees
// the fonts tried.
platform::Rect textBox(const platform::Font& font, int x, int y, std::string_view text,
                       TextBoxPart part = TextBoxPart::Cell);

// The metrics of a font, measured on a canvas of its own.
platform::TextMetrics textMetricsOf(const platform::Font& font);

// Whether two boxes share a pixel.
bool meets(const platform::Rect& a, const platform::Rect& b);

// The free columns kept between a text and its neighbours beside it.
inline constexpr int kTextClearance = 2;

// Where a view's free texts may stand: inside the bounds and off every
// obstacle (texts, frames and boxes drawn or kept for later).
struct TextRoom {
    platform::Rect bounds{-1000000, -1000000, 1000000, 1000000};
    std::vector<platform::Rect> obstacles;

    // Whether a text box lies inside the bounds and meets no obstacle. A title
    // may straddle the top side of the bounds, as a heading's first line does.
    bool admits(const platform::Rect& box, bool title = false) const;
    void take(const platform::Rect& box) {
        if (!box.isEmpty()) obstacles.push_back(box);
    }
    // How far right of `from` the rows top..bottom - 1 stay free: the left
    // side of the first obstacle there, or the right side of the bounds.
    int freeRight(int from, int top, int bottom) const;
};

// The smallest font cell height any text is drawn at: below it digits and
// letters no longer read apart ("8" as "3"). Two thirds of the stock font's.
inline constexpr int kReadableFontCell = 11;

// The least cell height a text of a font `cell` high shrinks to: the
// readable floor, or the font's own where it stands below it already.
inline int readableFloor(int cell) { return std::min(kReadableFontCell, cell); }

// A canvas of its own to measure texts on, one font after another, so that
// no paint sees the fonts tried.
class MeasuringCanvas {
public:
    MeasuringCanvas() : surface_(1, 1), canvas_(surface_) {}
    platform::Canvas& in(const platform::Font& font) {
        canvas_.selectFont(font);
        return canvas_;
    }

private:
    platform::Surface surface_;
    platform::RasterCanvas canvas_;
};

// The font with its face and weight at a cell height of `height` pixels.
platform::Font fontOfHeight(const platform::Font& font, int height);

// The largest height from `largest` down to the readable floor at which fits
// holds on a measuring canvas with the font of that height selected, so that
// no paint sees the trial fonts; nothing when no such height does.
std::optional<int> largestFittingHeight(int largest, const std::function<platform::Font(int)>& fontOf,
                                        const std::function<bool(const platform::Canvas&)>& fits);

// What a smaller font keeps where the canvas's font puts it: the text's
// corner, or the top of its glyphs (for a text that must stay clear of a
// line just above them).
enum class FitAnchor { Corner, GlyphTop };

// The font cell height a text is drawn at with its corner at (x, y): the
// canvas's font's when its glyph box fits the room, otherwise the largest
// smaller one of the same face whose box does, down to the readable floor,
// anchored as asked; nothing when the text does not fit even at the floor.
std::optional<int> fittedTextHeight(const platform::Canvas& canvas, int x, int y, std::string_view text,
                                    const TextRoom& room, FitAnchor anchor = FitAnchor::Corner);

// The glyph box of the text at (x, y) in the canvas's face at that cell
// height, anchored as asked; and the text drawn so, the canvas's font
// selected again afterwards.
platform::Rect textBoxAtHeight(const platform::Canvas& canvas, int x, int y, std::string_view text, int height,
                               FitAnchor anchor = FitAnchor::Corner);
platform::Rect drawTextAtHeight(platform::Canvas& canvas, int x, int y, std::string_view text, int height,
                                FitAnchor anchor = FitAnchor::Corner);

// Draws the text with its corner at (x, y) in the canvas's font when its
// glyph box fits the room; otherwise in the largest smaller font of the same
// face whose box does, never below the readable floor, anchored as asked. The
// canvas's font stays selected afterwards. Returns the box drawn.
platform::Rect drawFittedText(platform::Canvas& canvas, int x, int y, std::string_view text, const TextRoom& room,
                              FitAnchor anchor = FitAnchor::Corner);

// The first `keep` characters of the text and " ... ".
std::string cutListText(std::string_view text, std::size_t keep);
// The text with each run of blanks made one and none at its ends.
std::string withSingleBlanks(std::string_view text);
// Where a text that is no list may end early: at each comma, which is left out.
std::vector<std::size_t> clauseEnds(std::string_view text);

// A text as it is drawn, and the font cell height it is drawn at.
struct FittedLine {
    std::string text;
    int height = 0;
};

// The text at the readable floor, cut at the last of the places (the
// characters kept) at which it fits the room with " ... "; at the first when
// none does; whole when there are no places.
FittedLine cutAtTheFloor(const platform::Canvas& canvas, int x, int y, std::string_view text,
                         const std::vector<std::size_t>& places, const TextRoom& room);

// A line that is no list: whole at its fitted height (fittedTextHeight);
// where it does not fit even at the floor, with single blanks, and too wide
// still, ended after its last clause that fits, `ends` telling where the
// clauses of the single-blanked text end.
using ClauseEnds = std::function<std::vector<std::size_t>(std::string_view)>;
FittedLine fitLine(const platform::Canvas& canvas, int x, int y, std::string_view text, const TextRoom& room,
                   const ClauseEnds& ends = clauseEnds);

} // namespace halvern
