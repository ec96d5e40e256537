#pragma once

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/geometry.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern::testing {

// A canvas that keeps the box of every text it draws (its top-left corner,
// as wide and as high as the selected font measures it) and every frame: each
// rectangle call and each closed outline of four axis-parallel sides. A frame
// is kept as the rectangle its border covers, right and bottom included.
class TextBoxCanvas : public platform::RasterCanvas {
public:
    using RasterCanvas::RasterCanvas;

    struct Text {
        platform::Rect box;
        std::string text;
    };

    void textOut(int x, int y, std::string_view text) override {
        const platform::Size e = textExtent(text);
        if (e.cx > 0) texts.push_back({platform::Rect{x, y, x + e.cx, y + e.cy}, std::string(text)});
        RasterCanvas::textOut(x, y, text);
    }
    void rectangle(int left, int top, int right, int bottom) override {
        frames.push_back(platform::Rect{left, top, right - 1, bottom - 1});
        RasterCanvas::rectangle(left, top, right, bottom);
    }
    void moveTo(int x, int y) override {
        path_ = {{x, y}};
        RasterCanvas::moveTo(x, y);
    }
    void lineTo(int x, int y) override {
        path_.push_back({x, y});
        if (const auto frame = closedOutline()) frames.push_back(*frame);
        RasterCanvas::lineTo(x, y);
    }

    std::vector<Text> texts;
    std::vector<platform::Rect> frames;

private:
    // The rectangle of the path when it is a closed outline of four sides.
    std::optional<platform::Rect> closedOutline() const {
        if (path_.size() != 5 || path_.front() != path_.back()) return std::nullopt;
        int l = path_[0].x, r = l, t = path_[0].y, b = t;
        for (std::size_t i = 1; i < path_.size(); ++i) {
            const platform::Point a = path_[i - 1], p = path_[i];
            if (a.x != p.x && a.y != p.y) return std::nullopt;
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        }
        if (l == r || t == b) return std::nullopt;
        return platform::Rect{l, t, r, b};
    }
    std::vector<platform::Point> path_;
};

inline bool boxesMeet(const platform::Rect& a, const platform::Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the text box runs across a side of the frame (edges included). A
// title that straddles the top side within the frame's width is the frame's
// own and does not count.
inline bool crossesFrame(const platform::Rect& box, const platform::Rect& f) {
    const platform::Rect sides[] = {{f.left, f.top, f.left + 1, f.bottom + 1},
                                    {f.right, f.top, f.right + 1, f.bottom + 1},
                                    {f.left, f.top, f.right + 1, f.top + 1},
                                    {f.left, f.bottom, f.right + 1, f.bottom + 1}};
    const bool title = box.left > f.left && box.right <= f.right && box.top < f.top && box.bottom <= f.bottom;
    for (std::size_t s = 0; s < 4; ++s)
        if (boxesMeet(box, sides[s]) && !(title && s == 2)) return true;
    return false;
}

// Every pair of texts whose boxes meet and every text across a frame, one
// line each; empty when the texts stand clear.
inline std::vector<std::string> textClashes(const TextBoxCanvas& c) {
    std::vector<std::string> out;
    const auto quoted = [](const TextBoxCanvas::Text& t) {
        return "\"" + t.text + "\" at " + std::to_string(t.box.left) + "," + std::to_string(t.box.top) + " (" +
               std::to_string(t.box.width()) + "x" + std::to_string(t.box.height()) + ")";
    };
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        for (std::size_t j = i + 1; j < c.texts.size(); ++j)
            if (boxesMeet(c.texts[i].box, c.texts[j].box))
                out.push_back(quoted(c.texts[i]) + " meets " + quoted(c.texts[j]));
        for (const platform::Rect& f : c.frames)
            if (crossesFrame(c.texts[i].box, f)) {
                std::ostringstream frame;
                frame << f;
                out.push_back(quoted(c.texts[i]) + " crosses the frame " + frame.str());
            }
    }
    return out;
}

} // namespace halvern::testing
