#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/common/text_fit.h"
#include "display/statistics/statistics_layout.h"
#include "platform/api/canvas.h"
#include "platform/api/drawing_state.h"
#include "platform/api/geometry.h"
#include "state/workbench_state.h"

namespace halvern {

// The room of the statistics view before its texts: the inside of its
// border less the plot with its frame (when there is a plot) and the
// alphabet box of `count` etalons with its caption in the paint font.
TextRoom statisticsRoom(const StatisticsLayout& g, std::uint16_t count, const platform::Font& paintFont);

// The font a text at (x, y) is drawn in: `font` when its box (the part
// asked for) is free, else the largest smaller font of the same face and
// weight whose box is, never below the readable floor; the font at the floor
// when none is.
platform::Font fittedFont(const platform::Font& font, int x, int y, std::string_view text, const TextRoom& room,
                          bool title = false, TextBoxPart part = TextBoxPart::Cell);

// Where a text goes whose place may move: (x, y) when its box is free, else
// the free place nearest above or below with its top within the range, then
// the same in smaller fonts down to the readable floor; nothing when no place
// is free.
struct TextPlace {
    int y = 0;
    platform::Font font;
};
struct TopRange {
    int highest = 0, lowest = 0;
};
std::optional<TextPlace> nearestFreePlace(const platform::Font& font, int x, int y, TopRange tops,
                                          std::string_view text, const TextRoom& room);

// Writes texts where the view's formulas put them, each in the selected font
// when its box is free in the room, else in the largest smaller font of that
// face whose box is (held in hFont while selected); every box drawn is taken.
class TextWriter {
public:
    TextWriter(platform::Canvas& canvas, WorkbenchState& state, TextRoom& room)
        : canvas_(canvas), state_(state), room_(room) {}

    void write(int x, int y, const std::string& text, bool title = false, TextBoxPart part = TextBoxPart::Cell);
    // Writes a line as fitLine fits it, `ends` telling where its clauses
    // end; a title may straddle the top side of the room.
    void writeLine(int x, int y, const std::string& text, const ClauseEnds& ends, bool title = false);
    // Writes a text whose font was fitted already: in the selected font.
    void writeInSelectedFont(int x, int y, std::string_view text);
    TextRoom& room() { return room_; }

private:
    void writeInFont(const platform::Font& font, int x, int y, std::string_view text);

    platform::Canvas& canvas_;
    WorkbenchState& state_;
    TextRoom& room_;
};

} // namespace halvern
