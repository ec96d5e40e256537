/*
 * Checks the heading of the results display. resultsLabels takes the labelled and letter flags
 * from a chains header and the series' detected pulses. iconAmplitude and panelAmplitude give the
 * drawing amplitudes. seriesEnergies sums the pure-series, noise and under-pulse energies, and
 * headingLines turns all of these into text lines. Each test fills a ResultsSeries fixture, calls
 * one function and compares values or strings; the last one draws the lines through headingTexts
 * onto a recording surface to check where each one lands.
 */
#include "display/results/results_heading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processing/programmes/printed_names.h"
#include "tests/display/results_fixture.h"

namespace halvern {
namespace {

using testing::DrawnText;
using testing::Pulse;
using testing::RecordedSurface;
using testing::ResultsSeries;

// Builds a labelled header of kind 2 whose type and task names come from the printed-name lookups;
// the making and processing levels 75 and 80 show only in the cut-off detection heading below.
ChainsHeader labelledChains(std::uint16_t type, std::uint16_t mode) {
    ChainsHeader c;
    c.wKind = 2;
    c.wSeriesType = type;
    c.wProcessingMode = mode;
    c.lpSeriesTypeName = seriesTypeName(type);
    c.lpTaskName = processingModeName(mode);
    c.wMakingLevel = 75;
    c.wProcessingLevel = 80;
    return c;
}

// For labelled kind 2 the mode alone decides: mode 1 gives no letters even with a detected etalon
// 3, while modes 2 and 64 give letters with nothing detected. For kind 0 the first detected pulse
// decides: etalon 3 gives letters, and etalon 0 or no pulse gives none.
TEST(ResultsContext, LetterFlagFollowsTheRunOrTheFirstDetectedEtalon) {
    struct Case {
        std::uint16_t kind, mode;
        std::vector<Pulse> found;
        bool letters;
    };
    const Case cases[] = {
        {2, 1, {{10, 3, 0, 19}}, false}, {2, 2, {}, true},  {2, 64, {}, true}, {0, 1, {{10, 3, 0, 19}}, true},
        {0, 2, {{10, 0, 0, 19}}, false}, {0, 2, {}, false},
    };
    for (const Case& c : cases) {
        ResultsSeries s;
        s.withFound(c.found);
        ChainsHeader chains = labelledChains(1, c.mode);
        chains.wKind = c.kind;
        const ResultsLabels labels = resultsLabels(chains, s.series);
        EXPECT_EQ(labels.letterFlag, c.letters) << c.kind << " " << c.mode;
        EXPECT_EQ(labels.labelled, c.kind > 1);
    }
}

// With amplitude 128 the icon amplitude stays 128 at each noise level here; with amplitude 0 it
// depends on the noise level, from 128 at noise 20 to 32768 at 60000.
TEST(ResultsContext, IconAndPanelAmplitudes) {
    struct Case {
        std::uint16_t amplitude, noise, icon;
        std::int16_t panel;
    };
    const Case cases[] = {{128, 20, 128, 144}, {128, 35, 128, 144}, {128, 50, 128, 149}, {0, 20, 128, 144},
                          {0, 300, 512, 900},  {0, 512, 512, 1535}, {0, 60000, 32768, 0}};
    for (const Case& c : cases) {
        ResultsSeries s;
        s.series.wAmplitude = c.amplitude;
        s.series.wNoiseLevel = c.noise;
        EXPECT_EQ(iconAmplitude(s.series), c.icon) << c.noise;
        // A panel value of 0 marks the case whose panel amplitude is left unchecked.
        if (c.panel != 0) {
            EXPECT_EQ(panelAmplitude(c.icon, c.noise), c.panel) << c.noise;
        }
    }
}

TEST(ResultsContext, EnergiesOfThePureSeriesTheNoiseAndTheNoiseUnderThePulses) {
    ResultsSeries s;
    s.withTrue({{100, 1, 5, 9}});                                // 5 kept samples of 10: E0 500
    for (int i = 95; i < 125; ++i) s.series.lpNoisyData[i] += 2; // 30 noisy samples, 20 under the window
    const SeriesEnergies e = seriesEnergies(s.series);
    EXPECT_EQ(e.E0, 500);
    EXPECT_EQ(e.En, 30 * 4);
    // Ep counts the raised samples under the whole 20-sample window 100..119, not only the 5 kept
    // samples 105..109, which would give 20.
    EXPECT_EQ(e.Ep, 20 * 4);
    s.series.lpNoisyData.resize(110); // shorter than the series: only what it holds
    EXPECT_EQ(seriesEnergies(s.series).En, 15 * 4);
}

TEST(ResultsHeading, LinesOfTheHeading) {
    ResultsSeries s;
    s.withTrue({{130, 3, 4, 19}, {400, 1, 0, 19}});
    for (int i = 500; i < 505; ++i) s.series.lpNoisyData[i] = 30; // En 4500 of E0 = 16 * 900 + 20 * 100 = 16400
    s.series.wMinPulses = 6;
    s.series.wMaxPulses = 30;
    struct Case {
        ChainsHeader chains;
        std::vector<std::string> lines;
    };
    // allN/S 0.274 is En / E0 = 4500 / 16400; N/S stays 0 since the raised samples 500..504 lie
    // under neither pulse window, 130..149 or 400..419.
    const std::string seriesLine =
        " series length 1200, Tmin=40, Tmax=181,  amplitude 128, noise level 20, allN/S 0.274,  N/S 0";
    // A default header is not labelled, so its heading has no task line and its pulses show as
    // bare starts.
    ChainsHeader unlabelled;
    const Case cases[] = {
        {unlabelled, {seriesLine, " pulses number 2 [6-30], length 20", " pulses: 130 400"}},
        {labelledChains(1, 64),
         {" (null) for series with known number of whole pulses ", seriesLine, " pulses number 2 [6-30], length 20",
          " pulses: 130c 400a"}},
        {labelledChains(2, 1),
         {" detection for series with known number of cut-off pulses ", seriesLine,
          " pulses number 2 [6-30], length 20, saved energy level for making/processing 75/80",
          " pulses: 130[4..19]  400[0..19] "}},
        {labelledChains(16, 4),
         {" joint detection and identification for series with (null) ", seriesLine,
          " pulses number 2 [6-30], length 20", " pulses: 130c 400a"}},
    };
    for (const Case& c : cases) {
        const ResultsLabels labels = resultsLabels(c.chains, s.series);
        EXPECT_EQ(headingLines(labels, c.chains, s.series, 128, seriesEnergies(s.series)), c.lines);
    }
}

// Starts 0, 40, ..., 960 all use etalon 2, and mode 2 sets the letter flag, so each listed start
// ends in b; after the 19th the dots follow with no blank.
TEST(ResultsHeading, ListsNineteenTruePulsesAndThenDots) {
    std::vector<Pulse> pulses;
    for (int k = 0; k < 25; ++k) pulses.push_back({static_cast<std::int16_t>(40 * k), 2, 0, 19});
    ResultsSeries s;
    s.withTrue(pulses);
    std::string expected = " pulses:";
    for (int k = 0; k < 19; ++k) expected.append(" ").append(std::to_string(40 * k)).append("b");
    const std::vector<std::string> lines =
        headingLines(resultsLabels(labelledChains(1, 2), s.series), labelledChains(1, 2), s.series, 128, {});
    EXPECT_EQ(lines.back(), expected + "...");
    EXPECT_EQ(lines[1], " series length 1200, Tmin=40, Tmax=181,  amplitude 128, noise level 20, allN/S 0,  N/S 0");
}

// With x 12, top 10 and line height 15, the first line stands at 3, about half a line above the
// top. The second line follows 15 lower at 18, or at 19 when labelled, and the rest keep the
// 15-pixel step.
TEST(ResultsHeading, FirstLineStraddlesTheTopAndTheTaskLineStandsOnePixelApart) {
    const std::vector<std::string> lines{"a", "b", "c", "d"};
    for (const bool labelled : {true, false}) {
        RecordedSurface p;
        drawBlockTexts(p.canvas, headingTexts(12, 10, 15, labelled, lines));
        const int second = labelled ? 19 : 18;
        EXPECT_EQ(
            p.canvas.texts,
            (std::vector<DrawnText>{{12, 3, "a"}, {12, second, "b"}, {12, second + 15, "c"}, {12, second + 30, "d"}}));
    }
}

} // namespace
} // namespace halvern
