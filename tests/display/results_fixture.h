#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/series_header.h"
#include "platform/canvas/raster_canvas.h"
#include "processing/records/chains_header.h"
#include "tests/display/canvas_fixture.h"

namespace halvern::testing {

// A text the view drew, with its top-left corner.
struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
    bool operator==(const DrawnText&) const = default;
};

// The pixel-exact canvas that also keeps every text drawn, in order.
class TextRecordingCanvas : public platform::RasterCanvas {
public:
    using RasterCanvas::RasterCanvas;
    void textOut(int x, int y, std::string_view text) override {
        texts.push_back({x, y, std::string(text)});
        RasterCanvas::textOut(x, y, text);
    }
    // The last text drawn with its corner at (x, y).
    std::optional<std::string> textAt(int x, int y) const {
        for (auto it = texts.rbegin(); it != texts.rend(); ++it)
            if (it->x == x && it->y == y) return it->text;
        return std::nullopt;
    }
    std::vector<DrawnText> texts;
};

// A white surface with a recording canvas on it.
struct RecordedSurface {
    explicit RecordedSurface(int width = 1000, int height = 700) : surface(width, height), canvas(surface) {}
    platform::Color at(int x, int y) const { return surface.pixel(x, y); }
    platform::Surface surface;
    TextRecordingCanvas canvas;
};

// A pulse: start, etalon number, kept range.
struct Pulse {
    std::int16_t start, etalon, from, to;
};

// Etalons of 20 samples: etalon e holds the constant 10 * e.
inline std::vector<PulseHeader> flatAlphabet(int count = 20) {
    std::vector<PulseHeader> out;
    for (int e = 1; e <= count; ++e)
        out.push_back(
            etalonOf(static_cast<std::uint16_t>(e), std::vector<std::int16_t>(20, static_cast<std::int16_t>(10 * e))));
    return out;
}

// A series record over its own alphabet, with true and detected pulses.
struct ResultsSeries {
    std::vector<PulseHeader> alphabet;
    SeriesHeader series;

    explicit ResultsSeries(std::uint32_t n = 1200, std::vector<PulseHeader> etalons = flatAlphabet())
        : alphabet(std::move(etalons)) {
        series.dwSeriesSize = n;
        series.dwReservedSize = n;
        series.wImpulseSize = 20;
        series.wTmin = 40;
        series.wTmax = 181;
        series.wAmplitude = 128;
        series.wNoiseLevel = 20;
        series.lpPureData.assign(n, 0);
        series.lpNoisyData.assign(n, 0);
        for (const PulseHeader& e : alphabet) series.lpPulsesList.push_back(&e);
    }
    ResultsSeries(const ResultsSeries&) = delete;

    // True pulses, written into the pure series too.
    ResultsSeries& withTrue(const std::vector<Pulse>& pulses) {
        for (const Pulse& p : pulses) {
            series.lpPositions.push_back(p.start);
            series.lpEtalonNumbers.push_back(p.etalon);
            series.lpCutFrom.push_back(p.from);
            series.lpCutTo.push_back(p.to);
            for (int j = p.from; j <= p.to; ++j)
                series.lpPureData[static_cast<std::size_t>(p.start + j)] = alphabet[p.etalon - 1].lpData[j];
        }
        series.wImpulseQuantity = static_cast<std::uint16_t>(pulses.size());
        series.lpNoisyData = series.lpPureData;
        return *this;
    }
    ResultsSeries& withFound(const std::vector<Pulse>& pulses) {
        for (const Pulse& p : pulses) {
            series.lpFoundPositions.push_back(p.start);
            series.lpFoundEtalons.push_back(p.etalon);
            series.lpFoundCutFrom.push_back(p.from);
            series.lpFoundCutTo.push_back(p.to);
        }
        series.wFoundQuantity = static_cast<std::uint16_t>(pulses.size());
        return *this;
    }
    // Tuple occurrences as 1-based first and last detected pulses.
    ResultsSeries& withGroups(const std::vector<std::pair<std::int16_t, std::int16_t>>& groups) {
        for (const auto& [first, last] : groups) {
            series.lpGroupFirst.push_back(first);
            series.lpGroupLast.push_back(last);
        }
        series.wTupleGroups = static_cast<std::uint16_t>(groups.size());
        return *this;
    }
};

// A chains record holding the given chains, labelled when a series type is given.
struct ChainSpec {
    std::int32_t cost;
    std::vector<Pulse> pulses;
};

inline ChainsHeader chainsOf(const std::vector<ChainSpec>& chains, int maxPulses = 30) {
    ChainsHeader h;
    h.wMaxSize = 10;
    h.wMaxPulses = static_cast<std::uint16_t>(maxPulses);
    h.distance.assign(10, 0);
    h.lengths.assign(10, 0);
    for (auto* rows : {&h.pulsesList, &h.positions, &h.cutFrom, &h.cutTo})
        rows->assign(10, std::vector<std::int16_t>(static_cast<std::size_t>(maxPulses), 0));
    for (std::size_t c = 0; c < chains.size(); ++c) {
        h.distance[c] = chains[c].cost;
        h.lengths[c] = static_cast<std::int32_t>(chains[c].pulses.size());
        for (std::size_t k = 0; k < chains[c].pulses.size(); ++k) {
            const Pulse& p = chains[c].pulses[k];
            h.pulsesList[c][k] = p.etalon;
            h.positions[c][k] = p.start;
            h.cutFrom[c][k] = p.from;
            h.cutTo[c][k] = p.to;
        }
    }
    h.wPretenders = static_cast<std::uint16_t>(chains.size());
    h.wSeekingPulsesQuantity = chains.empty() ? 0 : static_cast<std::uint16_t>(chains[0].pulses.size());
    return h;
}

} // namespace halvern::testing
