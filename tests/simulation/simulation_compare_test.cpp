#include <gtest/gtest.h>

#include "reference/literal_programmes.h"
#include "tests/simulation/simulation_world.h"

namespace halvern::testing {
namespace {

struct CompareCase {
    const char* name;
    std::uint16_t mode, seriesType, making, processing;
    std::vector<std::uint16_t> required;
    std::vector<std::int32_t> subset;
    std::vector<std::vector<std::int32_t>> stored;
    std::uint16_t proceeding = 1;
    std::uint16_t subsetMode = 4, subsetPosition = 1;
    std::int32_t repeats = 5;
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.name; }

RunSettings settingsOf(const CompareCase& c) {
    RunSettings s;
    s.mode = c.mode;
    s.seriesType = c.seriesType;
    s.making = c.making;
    s.processing = c.processing;
    s.required = c.required;
    s.subset = c.subset;
    s.stored = c.stored;
    s.proceeding = c.proceeding;
    s.subsetMode = c.subsetMode;
    s.subsetPosition = c.subsetPosition;
    s.repeats = c.repeats;
    return s;
}

bool anyCell(const ErrorTable& table) {
    for (const auto& row : table)
        for (std::int32_t cell : row)
            if (cell != 0) return true;
    return false;
}

class FastAgainstLiteral : public ::testing::TestWithParam<CompareCase> {};

// The product's run (fast programmes on worker threads) leaves exactly what
// a plain serial run of the literal programmes leaves, whatever the number
// of threads.
TEST_P(FastAgainstLiteral, SameTablesRecordsAndGenerators) {
    const RunSettings settings = settingsOf(GetParam());
    SimulationWorld literal(settings);
    ASSERT_EQ(literal.run({&reference::literalProgrammes(), 1}), 1);
    EXPECT_EQ(literal.record->ifComplete, 1);
    EXPECT_TRUE(anyCell(literal.record->lpErrors));
    EXPECT_TRUE(literal.window.boxes.empty());
    for (unsigned threads : {1u, 3u, 8u}) {
        SimulationWorld fast(settings);
        ASSERT_EQ(fast.run({nullptr, threads}), 1);
        expectSameRun(literal, fast);
    }
}

const std::vector<std::int32_t> kTuple{3, 5, 7};
const std::vector<std::vector<std::int32_t>> kStored{{3, 5, 7}, {2, 4}, {6, 1, 8}};

INSTANTIATE_TEST_SUITE_P(
    EveryMode, FastAgainstLiteral,
    ::testing::Values(CompareCase{"detection_whole", 1, 1, 100, 100, {1, 3, 6, 12}, {}, {}},
                      CompareCase{"detection_cutoff", 1, 2, 75, 75, {1, 3, 6, 12}, {}, {}},
                      CompareCase{"detection_unknown", 1, 4, 100, 100, {2, 9, 14}, {}, {}},
                      CompareCase{"detection_unknown_cutoff", 1, 8, 75, 75, {2, 9, 14}, {}, {}},
                      CompareCase{"recognition", 2, 1, 100, 100, {2, 5, 11}, {}, {}},
                      CompareCase{"recognition_unknown", 2, 4, 75, 75, {2, 5, 11}, {}, {}},
                      CompareCase{"joint", 4, 2, 75, 75, {1, 7}, {}, {}},
                      CompareCase{"joint_unknown", 4, 8, 75, 75, {1, 7}, {}, {}},
                      CompareCase{"processing", 64, 1, 100, 100, {4, 8}, {}, {}},
                      CompareCase{"processing_unknown", 64, 4, 100, 100, {4, 8}, {}, {}},
                      CompareCase{"none", 8, 1, 100, 100, {4, 8}, {}, {}},
                      CompareCase{"tuple_detection", 36, 36, 100, 100, {1}, kTuple, {}, 0},
                      CompareCase{"tuple_detection_unknown", 36, 40, 100, 100, {1}, kTuple, {}},
                      CompareCase{"tuple_recognition", 40, 36, 100, 75, {1}, {}, kStored, 0},
                      CompareCase{"tuple_recognition_unknown", 40, 40, 100, 100, {1}, {}, kStored},
                      // Every way of placing the tuple, with enough repeats for batches of several: at random
                      // places a varying number of times (a varying number of draws, so produced in order on
                      // the calling thread), once at a random place (what earlier repeats placed stays
                      // around it), once at a fixed place and shifted copies from a random first entry.
                      CompareCase{"tuple_detection_multiple_random", 36, 36, 75, 75, {1}, kTuple, {}, 1, 3, 2, 12},
                      CompareCase{"tuple_detection_single_random", 36, 36, 75, 75, {1}, kTuple, {}, 1, 1, 2, 12},
                      CompareCase{"tuple_detection_single_fixed", 36, 36, 100, 100, {1}, kTuple, {}, 1, 2, 3, 12},
                      CompareCase{"tuple_detection_shifted", 36, 36, 100, 100, {1}, kTuple, {}, 1, 5, 1, 12},
                      CompareCase{"tuple_recognition_multiple_random", 40, 36, 100, 100, {1}, {}, kStored, 1, 3, 1, 12},
                      CompareCase{"tuple_recognition_single_fixed", 40, 36, 100, 100, {1}, {}, kStored, 1, 2, 2, 12},
                      CompareCase{"joint_single_random", 4, 2, 75, 75, {1, 7}, kTuple, {}, 1, 1, 1, 12},
                      CompareCase{"recognition_batches", 2, 2, 75, 75, {2, 5, 11}, {}, {}, 1, 4, 1, 12}),
    [](const ::testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

// Pulse values that fall: the series record ends as a serial run leaves it,
// the pulses past the last value's count as the larger counts before it
// wrote them.
TEST(FastSimulation, FallingPulseValuesLeaveTheSeriesRecordOfASerialRun) {
    RunSettings settings;
    settings.mode = 36;
    settings.seriesType = 36;
    settings.subset = kTuple;
    settings.V = 3;
    settings.repeats = 7;
    auto falling = [&] {
        auto world = std::make_unique<SimulationWorld>(settings);
        world->record->wPulseValues = {8, 5, 3};
        return world;
    };
    const auto literal = falling();
    ASSERT_EQ(literal->run({&reference::literalProgrammes(), 1}), 1);
    for (unsigned threads : {3u, 8u}) {
        const auto fast = falling();
        ASSERT_EQ(fast->run({nullptr, threads}), 1);
        expectSameRun(*literal, *fast);
    }
}

// A larger run, with far more repeats than the workers hold at once, comes
// out the same on every run and every number of threads.
TEST(FastSimulation, SameRunTwiceGivesTheSameResults) {
    RunSettings settings;
    settings.N = 1200;
    settings.Tmin = 40;
    settings.Tmax = 181;
    settings.mode = 2;
    settings.seriesType = 2;
    settings.making = settings.processing = 75;
    settings.required = allEtalons();
    settings.V = 3;
    settings.valueStart = 6;
    settings.valueStep = 1;
    settings.Lv = 3;
    settings.levelStep = 20;
    settings.repeats = 10;
    SimulationWorld serial(settings);
    ASSERT_EQ(serial.run({nullptr, 1}), 1);
    for (unsigned threads : {8u, 8u, 2u}) {
        SimulationWorld parallel(settings);
        ASSERT_EQ(parallel.run({nullptr, threads}), 1);
        expectSameRun(serial, parallel);
    }
}

} // namespace
} // namespace halvern::testing
