#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/params_editor/params_view.h"
#include "platform/canvas/raster_canvas.h"
#include "platform/testing/test_host.h"
#include "state/params_header.h"
#include "tests/support/text_boxes.h"

namespace halvern::testing {

// A window procedure that does nothing: the editor only needs the window.
struct NoProcedure : platform::WindowProcedure {
    bool onCreate(platform::Window&) override { return true; }
    void onPaint(platform::Window&, platform::Canvas&, const platform::Region&) override {}
};

inline SeriesHeader seriesOf(std::uint32_t N, std::uint16_t L, std::uint16_t Tmin, std::uint16_t Tmax,
                             std::uint16_t pulses) {
    SeriesHeader s;
    s.dwSeriesSize = N;
    s.wImpulseSize = L;
    s.wTmin = Tmin;
    s.wTmax = Tmax;
    s.wImpulseQuantity = pulses;
    return s;
}

// The editor on the 1280 by 1000 client: graph area (10, 10, 1114, 987),
// line height 15, drawn on a white surface with the paint font, from the
// record of the start-up series (N 1200, L 20, Tmin 40, Tmax 181, 18 pulses).
struct Editor {
    Editor() {
        host.createEditControl(225, "Tmin Text");
        canvas.selectFont(platform::Font::stock());
        layout.graphAreaRect = platform::Rect{10, 10, 1114, 987};
        layout.dwLineHeight = 15;
        layout.dwCharWidth = canvas.textMetrics().tmAveCharWidth;
        remake(seriesOf(1200, 20, 40, 181, 18));
    }
    void remake(const SeriesHeader& series) { EXPECT_TRUE(getParamsHeader(host, &series, record)); }
    void draw() { drawParamsHeader(host, canvas, layout, *record, editPlace); }
    // A changed-only drawing, as a move of the mouse asks for it.
    void redrawChanged() {
        record->ifChanged = 1;
        draw();
    }
    platform::Color at(int x, int y) const { return surface.pixel(x, y); }
    int ext(const std::string& text) const { return canvas.textExtent(text).cx; }
    int hgt(const std::string& text) const { return canvas.textExtent(text).cy; }

    // Whether the text stands at (x, y) as the canvas draws it opaquely.
    bool showsText(int x, int y, const std::string& text) const {
        platform::Surface reference(surface.width(), surface.height());
        platform::RasterCanvas c(reference);
        c.selectFont(platform::Font::stock());
        c.textOut(x, y, text);
        const platform::Size size = c.textExtent(text);
        for (int j = y; j < y + size.cy; ++j)
            for (int i = x; i < x + size.cx; ++i)
                if (surface.pixel(i, j) != reference.pixel(i, j)) return false;
        return true;
    }

    NoProcedure procedure;
    platform::TestHost host{procedure};
    platform::Surface surface{1280, 1000};
    TextBoxCanvas canvas{surface};
    Layout layout;
    platform::Rect editPlace; // where the window shows the edit control
    std::unique_ptr<ParamsHeader> record;
};

inline constexpr platform::Color kPale = platform::rgb(235, 240, 225);
inline constexpr int mx = 6, my = 7, FL = 16, FT = 17, FB = 938, tH = 16;

// The scale rectangle of a drawing on the full client, worked out by hand:
// left 289 (the plot) + the label of b (9 pixels a digit) + 2 * 6, top
// 132 + 5 * 7 = 167, right 1102 - 5 * 6 = 1072, bottom 931 - 3 * 16 = 883;
// with the mappings of pulse columns and positions onto it.
struct ExpectedScale {
    constexpr ExpectedScale(int left, long long maxPulses, long long range)
        : SL(left), sW(SR - left + 1), M1(maxPulses - 1), R(range) {}
    platform::Rect rect() const { return platform::Rect{SL, ST, SR, SB}; }
    int X(long long k) const { return static_cast<int>(SL + ((k - 1) * sW) / M1); }
    int Y(long long v) const { return static_cast<int>(SB - (v * sH) / R); }
    int half(long long h) const { return static_cast<int>(SL + ((h - 2) * sW + M1) / (2 * M1)); }
    int row(long long twice) const { return static_cast<int>(SB - (twice * sH + R) / (2 * R)); }
    static constexpr int ST = 167, SR = 1072, SB = 883, sH = SB - ST + 1;
    int SL, sW;
    long long M1, R;
};

// The start-up series: b 1180 (four digits, 289 + 36 + 12), 30 pulses at most.
inline constexpr ExpectedScale kStartUpScale{337, 30, 1180};

} // namespace halvern::testing
