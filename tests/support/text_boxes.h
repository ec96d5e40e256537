#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "display/common/text_fit.h"
#include "platform/api/geometry.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern::testing {

// A text as drawn: its box (its corner, as wide and as high as its font
// measures it), the box its glyphs take (the same without the internal
// leading on top, the rows a line pitch of tmHeight - 1 shares with the line
// above), the text and the font it was drawn in.
struct PlacedText {
    platform::Rect box;
    platform::Rect glyphs;
    std::string text;
    platform::Font font;
};

// The pixel-exact canvas that also keeps every text it draws in the font it
// was drawn in, and every frame: each rectangle call and each closed outline
// of four axis-parallel sides, kept as the rectangle its border covers
// (left..right - 1 by top..bottom - 1).
class TextBoxCanvas : public platform::RasterCanvas {
public:
    using RasterCanvas::RasterCanvas;

    void textOut(int x, int y, std::string_view text) override {
        const platform::Size e = textExtent(text);
        if (e.cx > 0) {
            const platform::Rect box{x, y, x + e.cx, y + e.cy};
            platform::Rect glyphs = box;
            glyphs.top += textMetrics().tmInternalLeading;
            texts.push_back({box, glyphs, std::string(text), state().font});
        }
        RasterCanvas::textOut(x, y, text);
    }
    void rectangle(int left, int top, int right, int bottom) override {
        frames.push_back(platform::Rect{left, top, right, bottom});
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

    std::vector<PlacedText> texts;
    std::vector<platform::Rect> frames;

private:
    // The rectangle the path covers when it is a closed outline of four sides.
    std::optional<platform::Rect> closedOutline() const {
        if (path_.size() != 5 || path_.front() != path_.back()) return std::nullopt;
        int l = path_[0].x, r = l, t = path_[0].y, b = t;
        for (std::size_t i = 1; i < path_.size(); ++i) {
            const platform::Point a = path_[i - 1], p = path_[i];
            if (a.x != p.x && a.y != p.y) return std::nullopt;
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
        }
        if (l == r || t == b) return std::nullopt;
        return platform::Rect{l, t, r + 1, b + 1};
    }
    std::vector<platform::Point> path_;
};

// How texts are checked: by which of their boxes, and which texts are
// captions that may straddle the top side of a frame (every text when none
// is named).
struct ClashRules {
    TextBoxPart part = TextBoxPart::Cell;
    std::function<bool(std::string_view)> isCaption;
};

inline bool boxesMeet(const platform::Rect& a, const platform::Rect& b) { return !intersect(a, b).isEmpty(); }

// Whether the box runs across a side of the frame. A caption that straddles
// the top side within the frame's width is the frame's own and does not count.
inline bool crossesFrame(const platform::Rect& box, const platform::Rect& f, bool caption) {
    const platform::Rect top{f.left, f.top, f.right, f.top + 1};
    const platform::Rect others[] = {{f.left, f.bottom - 1, f.right, f.bottom},
                                     {f.left, f.top, f.left + 1, f.bottom},
                                     {f.right - 1, f.top, f.right, f.bottom}};
    const bool straddles =
        caption && box.left > f.left && box.right < f.right && box.top < f.top && box.bottom < f.bottom;
    if (boxesMeet(box, top) && !straddles) return true;
    return std::any_of(std::begin(others), std::end(others),
                       [&](const platform::Rect& s) { return boxesMeet(box, s); });
}

// What is drawn over what: every two texts whose boxes meet and every text
// across a frame, one line each; empty when the texts stand clear.
inline std::vector<std::string> textClashes(const std::vector<PlacedText>& texts,
                                            const std::vector<platform::Rect>& frames, const ClashRules& rules = {}) {
    std::vector<std::string> out;
    const auto boxOf = [&](const PlacedText& t) { return rules.part == TextBoxPart::Glyphs ? t.glyphs : t.box; };
    const auto describe = [&](const PlacedText& t) {
        std::ostringstream s;
        s << "\"" << t.text << "\" " << boxOf(t);
        return s.str();
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const platform::Rect box = boxOf(texts[i]);
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (boxesMeet(box, boxOf(texts[j]))) out.push_back(describe(texts[i]) + " meets " + describe(texts[j]));
        const bool caption = !rules.isCaption || rules.isCaption(texts[i].text);
        for (const platform::Rect& f : frames)
            if (crossesFrame(box, f, caption)) {
                std::ostringstream s;
                s << describe(texts[i]) << " crosses the frame " << f;
                out.push_back(s.str());
            }
    }
    return out;
}

} // namespace halvern::testing
