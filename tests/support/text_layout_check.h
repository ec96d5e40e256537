#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api/geometry.h"
#include "platform/canvas/raster_canvas.h"

namespace halvern::testing {

// A text as drawn: the box its glyphs take (its cell without the internal
// leading on top, the rows a line pitch of tmHeight - 1 shares with the line
// above) and the text.
struct PlacedText {
    platform::Rect box;
    std::string text;
};

// The pixel-exact canvas that also keeps every text's box in the font it was
// drawn in and every rectangle drawn (frames, boxes and filled grounds alike).
class LayoutRecordingCanvas : public platform::RasterCanvas {
public:
    using RasterCanvas::RasterCanvas;
    void textOut(int x, int y, std::string_view text) override {
        const platform::Size extent = textExtent(text);
        texts.push_back(
            {platform::Rect{x, y + textMetrics().tmInternalLeading, x + extent.cx, y + extent.cy}, std::string(text)});
        RasterCanvas::textOut(x, y, text);
    }
    void rectangle(int left, int top, int right, int bottom) override {
        frames.push_back(platform::Rect{left, top, right, bottom});
        RasterCanvas::rectangle(left, top, right, bottom);
    }
    std::vector<PlacedText> texts;
    std::vector<platform::Rect> frames; // as the rectangle calls give them: l..r-1 by t..b-1
};

inline bool boxesMeet(const platform::Rect& a, const platform::Rect& b) { return !intersect(a, b).isEmpty(); }

// What is drawn over what: every two texts whose boxes meet, and every text
// that meets a side of a frame, except a caption (isCaption) that straddles
// the top side of its frame and no other side. One line per fault.
inline std::vector<std::string> layoutFaults(const std::vector<PlacedText>& texts,
                                             const std::vector<platform::Rect>& frames,
                                             const std::function<bool(std::string_view)>& isCaption) {
    std::vector<std::string> faults;
    const auto describe = [](const PlacedText& t) {
        std::ostringstream out;
        out << "\"" << t.text << "\" " << t.box;
        return out.str();
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            if (boxesMeet(texts[i].box, texts[j].box))
                faults.push_back(describe(texts[i]) + " meets " + describe(texts[j]));
        for (const platform::Rect& f : frames) {
            const platform::Rect top{f.left, f.top, f.right, f.top + 1};
            const platform::Rect others[] = {{f.left, f.bottom - 1, f.right, f.bottom},
                                             {f.left, f.top, f.left + 1, f.bottom},
                                             {f.right - 1, f.top, f.right, f.bottom}};
            bool crosses = !isCaption(texts[i].text) && boxesMeet(texts[i].box, top);
            for (const platform::Rect& side : others) crosses = crosses || boxesMeet(texts[i].box, side);
            if (crosses) {
                std::ostringstream out;
                out << describe(texts[i]) << " crosses the frame " << f;
                faults.push_back(out.str());
            }
        }
    }
    return faults;
}

} // namespace halvern::testing
