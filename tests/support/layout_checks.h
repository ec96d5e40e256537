#pragma once

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "display/common/text_fit.h"
#include "platform/api/geometry.h"
#include "platform/canvas/line_raster.h"
#include "tests/support/text_boxes.h"

namespace halvern::testing {

// A polyline as drawn: from a moveTo through the lineTos after it, its
// vertices and every pixel it set (what the clip let through).
struct DrawnPolyline {
    std::vector<platform::Point> vertices;
    std::vector<platform::Point> pixels;
};

// An icon's plot (or any plot drawn the same way): a vertical axis from
// (x, top) down to (x, top + h), then the midline from its middle to the
// right. The rectangle spans x..right by top..top + h.
struct DrawnPlot {
    int x = 0, top = 0, right = 0, h = 0;
};

// The canvas that keeps what a view draws. The window draws each view under
// the clip of its area and the buttons and selector panels without a clip,
// so only what is drawn while a clip is set is kept: texts and frames as
// TextBoxCanvas keeps them, every polyline with its pixels, and every plot.
class ViewCanvas : public TextBoxCanvas {
public:
    using TextBoxCanvas::TextBoxCanvas;

    void textOut(int x, int y, std::string_view text) override {
        if (clipRegion())
            TextBoxCanvas::textOut(x, y, text);
        else
            RasterCanvas::textOut(x, y, text);
    }
    void rectangle(int left, int top, int right, int bottom) override {
        if (clipRegion())
            TextBoxCanvas::rectangle(left, top, right, bottom);
        else
            RasterCanvas::rectangle(left, top, right, bottom);
    }
    void moveTo(int x, int y) override {
        TextBoxCanvas::moveTo(x, y);
        if (clipRegion()) polylines.push_back({{{x, y}}, {}});
        open_ = clipRegion().has_value();
    }
    void lineTo(int x, int y) override {
        const platform::Point from = state().position;
        if (!clipRegion() || !open_ || polylines.empty()) {
            RasterCanvas::lineTo(x, y);
            return;
        }
        DrawnPolyline& line = polylines.back();
        const platform::Region& clip = *clipRegion();
        const platform::Rect visible =
            intersect(platform::Rect{0, 0, surface().width(), surface().height()}, clip.bounds());
        platform::rasterizeLine(from.x, from.y, x, y, visible, [&](int px, int py) {
            if (clip.contains(px, py)) line.pixels.push_back({px, py});
        });
        line.vertices.push_back({x, y});
        TextBoxCanvas::lineTo(x, y);
        notePlot();
    }

    std::vector<DrawnPolyline> polylines;
    std::vector<DrawnPlot> plots;

private:
    // The last two polylines as a plot's axes: a vertical segment, then a
    // horizontal one to the right from its middle.
    void notePlot() {
        if (polylines.size() < 2) return;
        const auto& axis = polylines[polylines.size() - 2].vertices;
        const auto& mid = polylines.back().vertices;
        if (axis.size() != 2 || mid.size() != 2 || axis[0].x != axis[1].x) return;
        const int h = axis[1].y - axis[0].y;
        if (mid[0] != platform::Point{axis[0].x, axis[0].y + h / 2} || mid[1].y != mid[0].y || mid[1].x <= mid[0].x)
            return;
        plots.push_back({axis[0].x, axis[0].y, mid[1].x, h});
    }
    bool open_ = false;
};

inline std::string quoted(const PlacedText& t) {
    std::ostringstream s;
    s << "\"" << t.text << "\" " << t.glyphs;
    return s.str();
}

// The texts that do not lie inside the area: its border's rectangle
// (left..right - 1 by top..bottom - 1). A text may straddle the top side, as
// a caption or a heading's first line does.
inline std::vector<std::string> textsOutside(const std::vector<PlacedText>& texts, const platform::Rect& area) {
    std::vector<std::string> out;
    for (const PlacedText& t : texts) {
        const platform::Rect& b = t.glyphs;
        const bool inside = b.left >= area.left && b.right <= area.right && b.bottom <= area.bottom &&
                            (b.top >= area.top || b.bottom > area.top);
        if (!inside) {
            std::ostringstream s;
            s << quoted(t) << " lies outside the graph area " << area;
            out.push_back(s.str());
        }
    }
    return out;
}

// The texts drawn in a font cell lower than the readable floor.
inline std::vector<std::string> unreadableTexts(const std::vector<PlacedText>& texts) {
    std::vector<std::string> out;
    for (const PlacedText& t : texts)
        if (t.box.height() < kReadableFontCell) {
            std::ostringstream s;
            s << quoted(t) << " in a font cell of " << t.box.height() << " px, below " << kReadableFontCell;
            out.push_back(s.str());
        }
    return out;
}

// The texts drawn in another font than the given one although they fit in
// it: their box in that font, at the same corner, lies inside the area,
// keeps the clearance beside the other texts and crosses no frame.
inline std::vector<std::string> shrunkTextsThatFit(const std::vector<PlacedText>& texts,
                                                   const std::vector<platform::Rect>& frames,
                                                   const platform::Rect& area, const platform::Font& font) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const PlacedText& t = texts[i];
        if (t.font == font) continue;
        PlacedText inFont = t;
        inFont.glyphs = textBox(font, t.box.left, t.box.top, t.text, TextBoxPart::Glyphs);
        const platform::Rect& b = inFont.glyphs;
        bool fits = textsOutside({inFont}, area).empty();
        const platform::Rect apart{b.left - kTextClearance, b.top, b.right + kTextClearance, b.bottom};
        for (std::size_t j = 0; fits && j < texts.size(); ++j)
            if (j != i && boxesMeet(apart, texts[j].glyphs)) fits = false;
        for (const platform::Rect& f : frames)
            if (fits && crossesFrame(b, f, true)) fits = false;
        if (fits) {
            std::ostringstream s;
            s << quoted(t) << " is drawn in a font of " << t.box.height()
              << " px though it fits in the window's font at " << b;
            out.push_back(s.str());
        }
    }
    return out;
}

// The plots lower than a line: an icon must stay readable as a pulse.
inline std::vector<std::string> lowPlots(const std::vector<DrawnPlot>& plots, int lineHeight) {
    std::vector<std::string> out;
    for (const DrawnPlot& p : plots)
        if (p.h < std::max(lineHeight, 1)) {
            std::ostringstream s;
            s << "the icon at (" << p.x << ", " << p.top << ") " << p.right - p.x << " wide is " << p.h
              << " px high, below a line of " << lineHeight;
            out.push_back(s.str());
        }
    return out;
}

// The traces that leave their panel: every polyline of three vertices or
// more that starts in one of the panels (the smallest that holds its start)
// sets no pixel outside it. An icon's curve is no trace: a polyline that
// starts in the plot of an icon (a plot other than a panel's) is skipped.
// One line per trace, with its first stray pixel.
inline std::vector<std::string> tracesOutside(const std::vector<DrawnPolyline>& polylines,
                                              const std::vector<platform::Rect>& panels,
                                              const std::vector<DrawnPlot>& plots) {
    const auto inIcon = [&](platform::Point p) {
        return std::any_of(plots.begin(), plots.end(), [&](const DrawnPlot& q) {
            const bool panel = std::any_of(panels.begin(), panels.end(),
                                           [&](const platform::Rect& r) { return r.left == q.x && r.top == q.top; });
            return !panel && p.x >= q.x && p.x <= q.right && p.y >= q.top && p.y <= q.top + q.h;
        });
    };
    std::vector<std::string> out;
    for (const DrawnPolyline& line : polylines) {
        if (line.vertices.size() < 3) continue;
        const platform::Point start = line.vertices.front();
        const platform::Rect* panel = nullptr;
        for (const platform::Rect& p : panels)
            if (p.contains(start.x, start.y) && (!panel || p.width() * p.height() < panel->width() * panel->height()))
                panel = &p;
        if (!panel || inIcon(start)) continue;
        std::size_t stray = 0;
        platform::Point first;
        for (const platform::Point& px : line.pixels)
            if (!panel->contains(px.x, px.y)) {
                if (stray++ == 0) first = px;
            }
        if (stray > 0) {
            std::ostringstream s;
            s << "the trace from (" << start.x << ", " << start.y << ") sets " << stray << " pixels outside its panel "
              << *panel << ", first at (" << first.x << ", " << first.y << ")";
            out.push_back(s.str());
        }
    }
    return out;
}

} // namespace halvern::testing
