#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/statistics/statistics_layout.h"
#include "platform/api/canvas.h"
#include "platform/api/drawing_state.h"
#include "platform/api/geometry.h"
#include "platform/api/text_metrics.h"
#include "state/workbench_state.h"

namespace halvern {

// The room the statistics view has left for its texts: the inside of its
// border, less the boxes taken by what it drew (texts, frames and boxes),
// so that no text is drawn over another text or across a frame.
class StatisticsTextRoom {
public:
    explicit StatisticsTextRoom(const platform::Rect& inside) : inside_(inside) {}

    void take(const platform::Rect& box) {
        if (!box.isEmpty()) taken_.push_back(box);
    }
    // Whether a text box lies inside and meets nothing taken. A title may
    // straddle the top side of the inside, as the heading's first line does.
    bool isFree(const platform::Rect& box, bool title = false) const;
    const platform::Rect& inside() const { return inside_; }
    // How far right of `from` the rows top..bottom - 1 stay free: the left
    // side of the first box taken there, or the inside's right side.
    int freeRight(int from, int top, int bottom) const;

private:
    platform::Rect inside_;
    std::vector<platform::Rect> taken_;
};

// The room of the statistics view before its texts: the inside of its
// border less the plot with its frame (when there is a plot) and the
// alphabet box of `count` etalons with its caption in the paint font.
StatisticsTextRoom statisticsRoom(const StatisticsLayout& g, std::uint16_t count, const platform::Font& paintFont);

// The metrics of a font, measured on a canvas of its own.
platform::TextMetrics textMetricsOf(const platform::Font& font);

// The box of a text at (x, y) in a font, measured on a canvas of its own so
// that no paint sees the fonts tried.
platform::Rect textBox(const platform::Font& font, int x, int y, std::string_view text);

// The font a text at (x, y) is drawn in: `font` when its box is free, else
// the largest smaller font of the same face and weight whose box is; the
// smallest when none is.
platform::Font fittedFont(const platform::Font& font, int x, int y, std::string_view text,
                          const StatisticsTextRoom& room, bool title = false);

// Where a text goes whose place may move: (x, y) when its box is free, else
// the free place nearest above or below with its top no lower than lowestY,
// then the same in smaller fonts; nothing when no place is free.
struct TextPlace {
    int y = 0;
    platform::Font font;
};
std::optional<TextPlace> nearestFreePlace(const platform::Font& font, int x, int y, int lowestY, std::string_view text,
                                          const StatisticsTextRoom& room);

// Writes texts where the view's formulas put them, each in the selected font
// when its box is free in the room, else in the largest smaller font of that
// face whose box is (held in hFont while selected); every box drawn is taken.
class TextWriter {
public:
    TextWriter(platform::Canvas& canvas, WorkbenchState& state, StatisticsTextRoom& room)
        : canvas_(canvas), state_(state), room_(room) {}

    void write(int x, int y, const std::string& text, bool title = false);
    StatisticsTextRoom& room() { return room_; }

private:
    platform::Canvas& canvas_;
    WorkbenchState& state_;
    StatisticsTextRoom& room_;
};

} // namespace halvern
