#pragma once

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/statistics/statistics_view.h"
#include "model/pulse_header.h"
#include "platform/canvas/raster_canvas.h"
#include "simulation/restore_error_header.h"
#include "state/workbench_state.h"
#include "tests/display/results_fixture.h"
#include "tests/model/model_test_support.h"
#include "tests/support/recording_window.h"

namespace halvern::testing {

// A text with the font it was drawn in.
struct FontedText {
    int x = 0;
    int y = 0;
    std::string text;
    platform::Font font;
    bool operator==(const FontedText&) const = default;
};

// A font selection and what hFont held at that moment.
struct FontSelection {
    platform::Font selected;
    std::optional<platform::Font> hFont;
    bool operator==(const FontSelection&) const = default;
};

// The pixel-exact canvas that keeps every text with its font and every font
// selection with the state's hFont at that moment.
class FontRecordingCanvas : public platform::RasterCanvas {
public:
    FontRecordingCanvas(platform::Surface& surface, const WorkbenchState& state)
        : RasterCanvas(surface), state_(state) {}
    platform::Font selectFont(const platform::Font& font) override {
        selections.push_back({font, state_.handles.hFont});
        return RasterCanvas::selectFont(font);
    }
    void textOut(int x, int y, std::string_view text) override {
        texts.push_back({x, y, std::string(text), state().font});
        RasterCanvas::textOut(x, y, text);
    }
    void moveTo(int x, int y) override {
        polylines.push_back({{x, y}});
        RasterCanvas::moveTo(x, y);
    }
    void lineTo(int x, int y) override {
        if (!polylines.empty()) polylines.back().push_back({x, y});
        RasterCanvas::lineTo(x, y);
    }
    // The polylines drawn from the point, in order.
    std::vector<std::vector<platform::Point>> polylinesFrom(platform::Point start) const {
        std::vector<std::vector<platform::Point>> out;
        for (const auto& line : polylines)
            if (line.front() == start) out.push_back(line);
        return out;
    }
    std::optional<std::string> textAt(int x, int y) const {
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->x == x && it->y == y) return it->text;
        return std::nullopt;
    }
    bool drew(std::string_view prefix) const {
        for (const FontedText& t : texts)
            if (t.text.starts_with(prefix)) return true;
        return false;
    }
    // The left side of the plot as its frame was drawn: the closed outline
    // from (left, top) down to the bottom; 0 when none was.
    int plotLeft(int top, int bottom) const {
        for (const auto& line : polylines)
            if (line.size() == 5 && line[0].y == top && line[1].y == bottom && line[0].x == line[1].x) return line[0].x;
        return 0;
    }
    std::vector<FontedText> texts;
    std::vector<FontSelection> selections;
    std::vector<std::vector<platform::Point>> polylines; // each from a moveTo through its lineTos

private:
    const WorkbenchState& state_;
};

inline std::vector<PulseHeader> defaultEtalons() {
    const Alphabet& a = sharedAlphabet();
    return std::vector<PulseHeader>(a.begin(), a.end());
}

inline std::vector<std::uint16_t> etalonsUpTo(int n) {
    std::vector<std::uint16_t> list;
    for (int e = 1; e <= n; ++e) list.push_back(static_cast<std::uint16_t>(e));
    return list;
}

// A finished run drawn into a 1000 by 700 graph area (10, 10, 1009, 709),
// lh 15, pulse values 5, 10, 15, 29 noise levels from 0 in steps of 5, 100
// repeats, over the default alphabet with the first pulse of etalon 1.
struct StatisticsScene {
    WorkbenchState state;
    ResultsSeries s{1200, defaultEtalons()};
    std::unique_ptr<RestoreErrorHeader> errors;
    std::vector<std::uint16_t> list = etalonsUpTo(20);
    std::uint32_t picture = 0;
    bool withSeries = true;

    explicit StatisticsScene(std::uint16_t type = 1, std::uint16_t mode = 1, std::uint16_t V = 3,
                             std::uint16_t Lv = 29) {
        state.layout.graphAreaRect = platform::Rect{10, 10, 1009, 709};
        state.layout.dwLineHeight = 15;
        state.simulation.times = {1000000, 1003725};
        RecordingWindow w;
        EXPECT_TRUE(getRestErrHeader(w, V, Lv, 100, errors));
        EXPECT_EQ(initRestErrHeader(w, V, 5, 5, Lv, 0, 5, 100, errors.get()), 1);
        EXPECT_EQ(addInitRestErrHeader(w, type, mode, 100, 100, errors.get()), 1);
        errors->ifComplete = 1;
        s.series.wMinPulses = 6;
        s.series.wMaxPulses = 30;
        s.series.wPulsesQuantity = 20;
        s.series.lpFirstPulse = s.series.lpPulsesList[0];
    }

    struct Painted {
        explicit Painted(const WorkbenchState& state) : surface(1100, 800), canvas(surface, state) {}
        platform::Color at(int x, int y) const { return surface.pixel(x, y); }
        platform::Surface surface;
        FontRecordingCanvas canvas;
        int result = -1;
    };

    std::unique_ptr<Painted> paint() {
        auto p = std::make_unique<Painted>(state);
        p->result = DrawDetectionArrayZ(window, p->canvas, state, 128, picture, static_cast<std::uint16_t>(list.size()),
                                        list, *errors, withSeries ? &s.series : nullptr);
        return p;
    }

    RecordingWindow window;
};

} // namespace halvern::testing
