/*
 * Decides where, and in which font, the statistics view's texts go so that none overlaps the plot,
 * the alphabet box or a text already written. statisticsRoom builds the free room. fittedFont and
 * nearestFreePlace try the given font, then smaller ones of the same face, until a box fits.
 * TextWriter draws in the chosen font and takes each drawn box from the room, so texts written
 * earlier win space over later ones.
 */
#include "display/statistics/statistics_text_room.h"

#include <algorithm>

#include "display/common/alphabet_box.h"

namespace halvern {
namespace {

// The font at its own cell height and the fonts of its face and weight
// below it, by height, as the searches for a fitting font try them.
struct FontAndSmaller {
    const platform::Font& font;
    // cell is the font's own height, or its measured cell height when the font gives none; asking
    // for that height returns the font itself rather than a rebuilt one.
    int cell = font.height > 0 ? font.height : textMetricsOf(font).tmHeight;
    platform::Font operator()(int h) const { return h == cell ? font : fontOfHeight(font, h); }
};

} // namespace

void TextWriter::write(int x, int y, const std::string& text, bool title, TextBoxPart part) {
    writeInFont(fittedFont(canvas_.state().font, x, y, text, room_, title, part), x, y, text);
}

void TextWriter::writeLine(int x, int y, const std::string& text, const ClauseEnds& ends, bool title) {
    TextRoom room = room_;
    // The title may start above the room's top; only this copy is loosened, so room_ keeps its
    // bounds.
    if (title) room.bounds.top = std::min(room.bounds.top, y);
    const FittedLine line = fitLine(canvas_, x, y, text, room, ends);
    const platform::Font selected = canvas_.state().font;
    // fitLine reports the height it chose: the selected font is reused when that matches its cell
    // height, else one of that height is made from it.
    writeInFont(line.height == canvas_.textMetrics().tmHeight ? selected : fontOfHeight(selected, line.height), x, y,
                line.text);
}

void TextWriter::writeInFont(const platform::Font& font, int x, int y, std::string_view text) {
    const platform::Font selected = canvas_.state().font;
    if (font == selected) {
        writeInSelectedFont(x, y, text);
    } else {
        // hFont names the temporarily selected font while drawing; the previous font is selected
        // again before hFont gets its old value back.
        const std::optional<platform::Font> held = state_.handles.hFont;
        state_.handles.hFont = font;
        canvas_.selectFont(font);
        writeInSelectedFont(x, y, text);
        canvas_.selectFont(selected);
        state_.handles.hFont = held;
    }
}

void TextWriter::writeInSelectedFont(int x, int y, std::string_view text) {
    canvas_.textOut(x, y, text);
    // Taking the drawn box keeps later texts off this one.
    room_.take(textBox(canvas_, x, y, text));
}

TextRoom statisticsRoom(const StatisticsLayout& g, std::uint16_t count, const platform::Font& paintFont) {
    TextRoom room{platform::Rect{g.Gl + 1, g.Gt + 1, g.Gl + g.W, g.Gt + g.H}, {}};
    if (g.hasPlot) room.take(plotArea(g));
    // The alphabet box reaches one past boxW and boxH; its caption is measured at boxLeft + 7, mT
    // above the box.
    room.take(platform::Rect{g.boxLeft, g.boxTop, g.boxLeft + g.boxW + 1, g.boxTop + g.boxH + 1});
    room.take(textBox(paintFont, g.boxLeft + 7, g.boxTop - g.mT, alphabetCaption(count, g.boxW)));
    return room;
}

platform::Font fittedFont(const platform::Font& font, int x, int y, std::string_view text, const TextRoom& room,
                          bool title, TextBoxPart part) {
    const FontAndSmaller fonts{font};
    const auto fits = [&](const platform::Canvas& c) { return room.admits(textBox(c, x, y, text, part), title); };
    // When no height down to the floor fits, the text is still drawn at the readable floor.
    return fonts(largestFittingHeight(fonts.cell, fonts, fits).value_or(readableFloor(fonts.cell)));
}

std::optional<TextPlace> nearestFreePlace(const platform::Font& font, int x, int y, TopRange tops,
                                          std::string_view text, const TextRoom& room) {
    // Candidates move away from y by d up to the room's height, above before below; y is always
    // allowed, others only with their top in tops. For y=100 and tops 90..120 the order is 100,
    // 99, 101, 98, 102, and nothing above 90 is tried.
    const int reach = std::max(room.bounds.height(), 0);
    std::optional<int> place;
    const auto allowed = [&](int candidate) {
        return candidate == y || (candidate >= tops.highest && candidate <= tops.lowest);
    };
    const auto fits = [&](const platform::Canvas& c) {
        for (int d = 0; d <= reach; ++d)
            for (int candidate : {y - d, y + d})
                if (allowed(candidate) && room.admits(textBox(c, x, candidate, text))) {
                    // The accepted place is recorded here and paired with the fitted height.
                    place = candidate;
                    return true;
                }
        return false;
    };
    const FontAndSmaller fonts{font};
    const std::optional<int> height = largestFittingHeight(fonts.cell, fonts, fits);
    if (!height) return std::nullopt;
    return TextPlace{*place, fonts(*height)};
}

} // namespace halvern
