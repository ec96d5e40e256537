#include "display/statistics/statistics_text_room.h"

#include <algorithm>

#include "display/common/alphabet_box.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern {
namespace {

bool meets(const platform::Rect& a, const platform::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Measures texts in one font after another on a canvas of its own.
class Measure {
public:
    Measure() : surface_(1, 1), canvas_(surface_) {}
    platform::Size extent(const platform::Font& font, std::string_view text) {
        canvas_.selectFont(font);
        return canvas_.textExtent(text);
    }
    platform::TextMetrics metrics(const platform::Font& font) {
        canvas_.selectFont(font);
        return canvas_.textMetrics();
    }

private:
    platform::Surface surface_;
    platform::RasterCanvas canvas_;
};

// The font and then the fonts of its face and weight one pixel lower each,
// down to a height of 1.
std::vector<platform::Font> fontAndSmaller(const platform::Font& font, Measure& measure) {
    std::vector<platform::Font> fonts{font};
    const int cell = font.height > 0 ? font.height : measure.metrics(font).tmHeight;
    for (int h = cell - 1; h >= 1; --h) fonts.push_back(platform::Font{font.face, h, font.weight});
    return fonts;
}

platform::Rect boxAt(int x, int y, platform::Size e) { return platform::Rect{x, y, x + e.cx, y + e.cy}; }

} // namespace

bool StatisticsTextRoom::isFree(const platform::Rect& box, bool title) const {
    const bool inside = box.left >= inside_.left && box.right <= inside_.right && box.bottom <= inside_.bottom &&
                        (title ? box.bottom > inside_.top : box.top >= inside_.top);
    if (!inside) return false;
    return std::none_of(taken_.begin(), taken_.end(), [&](const platform::Rect& t) { return meets(box, t); });
}

int StatisticsTextRoom::freeRight(int from, int top, int bottom) const {
    int right = inside_.right;
    for (const platform::Rect& t : taken_)
        if (t.top < bottom && top < t.bottom && t.left >= from) right = std::min(right, t.left);
    return right;
}

void TextWriter::write(int x, int y, const std::string& text, bool title) {
    const platform::Font selected = canvas_.state().font;
    const platform::Font font = fittedFont(selected, x, y, text, room_, title);
    if (font == selected) {
        canvas_.textOut(x, y, text);
    } else {
        const std::optional<platform::Font> held = state_.handles.hFont;
        state_.handles.hFont = font;
        canvas_.selectFont(font);
        canvas_.textOut(x, y, text);
        canvas_.selectFont(selected);
        state_.handles.hFont = held;
    }
    room_.take(textBox(font, x, y, text));
}

StatisticsTextRoom statisticsRoom(const StatisticsLayout& g, std::uint16_t count, const platform::Font& paintFont) {
    StatisticsTextRoom room(platform::Rect{g.Gl + 1, g.Gt + 1, g.Gl + g.W, g.Gt + g.H});
    if (g.hasPlot) room.take(plotArea(g));
    room.take(platform::Rect{g.boxLeft, g.boxTop, g.boxLeft + g.boxW + 1, g.boxTop + g.boxH + 1});
    room.take(textBox(paintFont, g.boxLeft + 7, g.boxTop - g.mT, alphabetCaption(count, g.boxW)));
    return room;
}

platform::TextMetrics textMetricsOf(const platform::Font& font) {
    Measure measure;
    return measure.metrics(font);
}

platform::Rect textBox(const platform::Font& font, int x, int y, std::string_view text) {
    Measure measure;
    return boxAt(x, y, measure.extent(font, text));
}

platform::Font fittedFont(const platform::Font& font, int x, int y, std::string_view text,
                          const StatisticsTextRoom& room, bool title) {
    Measure measure;
    const std::vector<platform::Font> fonts = fontAndSmaller(font, measure);
    for (const platform::Font& f : fonts)
        if (room.isFree(boxAt(x, y, measure.extent(f, text)), title)) return f;
    return fonts.back();
}

std::optional<TextPlace> nearestFreePlace(const platform::Font& font, int x, int y, int lowestY, std::string_view text,
                                          const StatisticsTextRoom& room) {
    Measure measure;
    const int reach = std::max(room.inside().height(), 0);
    for (const platform::Font& f : fontAndSmaller(font, measure)) {
        const platform::Size e = measure.extent(f, text);
        for (int d = 0; d <= reach; ++d)
            for (int candidate : {y - d, y + d})
                if (candidate <= std::max(y, lowestY) && room.isFree(boxAt(x, candidate, e)))
                    return TextPlace{candidate, f};
    }
    return std::nullopt;
}

} // namespace halvern
