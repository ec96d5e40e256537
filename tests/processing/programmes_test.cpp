#include "processing/programmes/programmes.h"

#include <gtest/gtest.h>

#include <tuple>
#include <type_traits>

#include "tests/support/recording_window.h"

namespace halvern {
namespace {

// What the last stand-in programme was called as and with.
struct Call {
    Programme programme = Programme::None;
    const void* list = nullptr;     // the data of its etalon list (required, subset or stored sizes)
    std::uint32_t* trace = nullptr; // the trace flag it was handed, if it takes one
    std::uint16_t level = 0;
};
Call last;

// A stand-in with the signature of a real programme: it records the call
// and returns 7, the tuple a recognition would report.
template <auto Real, Programme Id>
struct StandIn;
template <class R, class... A, R (*Real)(A...), Programme Id>
struct StandIn<Real, Id> {
    static R run(A... args) {
        auto all = std::forward_as_tuple(args...);
        last = {Id, std::get<2>(all).data(), nullptr, 0};
        using Last = std::tuple_element_t<sizeof...(A) - 1, std::tuple<A...>>;
        if constexpr (std::is_same_v<Last, std::uint32_t&>) last.trace = &std::get<sizeof...(A) - 1>(all);
        last.level = std::get<sizeof...(A) - (std::is_same_v<Last, std::uint32_t&> ? 4 : 3)>(all);
        return R(7);
    }
};

ProgrammeSet standIns() {
    return {
        &StandIn<&detectKnownPulses, Programme::DetectKnownPulses>::run,
        &StandIn<&recognizeKnownPulses, Programme::RecognizeKnownPulses>::run,
        &StandIn<&detectUnknownPulses, Programme::DetectUnknownPulses>::run,
        &StandIn<&recognizeUnknownPulses, Programme::RecognizeUnknownPulses>::run,
        &StandIn<&detectKnownTuples, Programme::DetectKnownTuples>::run,
        &StandIn<&recognizeKnownTuples, Programme::RecognizeKnownTuples>::run,
        &StandIn<&detectUnknownTuples, Programme::DetectUnknownTuples>::run,
        &StandIn<&recognizeUnknownTuples, Programme::RecognizeUnknownTuples>::run,
    };
}

// Each programme of the set is called with the list of its kind, the
// level and, for the unknown-count tuple programmes, the trace flag; only
// the recognitions of tuples hand back what they recognised.
TEST(Programmes, RunCallsTheProgrammeOfTheSetWithTheFieldsOfItsKind) {
    const std::vector<std::uint16_t> required{1, 2};
    const std::vector<std::int32_t> subset{3, 4};
    const std::vector<std::int32_t> sizes{1};
    const std::vector<std::vector<std::int32_t>> rows{{5}};
    SeriesHeader series;
    std::uint32_t flag = 1;
    const ProgrammeInput input{{}, required, subset, sizes, rows, 1, 1, 40, 181, 75, nullptr, &series, &flag};
    struct Case {
        Programme programme;
        const void* list;
        bool traced;
        std::int32_t result;
    };
    const Case cases[] = {
        {Programme::DetectKnownPulses, required.data(), false, 0},
        {Programme::RecognizeKnownPulses, required.data(), false, 0},
        {Programme::DetectUnknownPulses, required.data(), false, 0},
        {Programme::RecognizeUnknownPulses, required.data(), false, 0},
        {Programme::DetectKnownTuples, subset.data(), false, 0},
        {Programme::RecognizeKnownTuples, sizes.data(), false, 7},
        {Programme::DetectUnknownTuples, subset.data(), true, 0},
        {Programme::RecognizeUnknownTuples, sizes.data(), true, 7},
    };
    testing::RecordingWindow w;
    const ProgrammeSet set = standIns();
    for (const Case& c : cases) {
        last = {};
        EXPECT_EQ(runProgramme(w, set, c.programme, input), c.result);
        EXPECT_EQ(last.programme, c.programme);
        EXPECT_EQ(last.list, c.list);
        EXPECT_EQ(last.trace, c.traced ? &flag : nullptr);
        EXPECT_EQ(last.level, 75);
        EXPECT_EQ(readsTraceFlag(c.programme), c.traced);
        EXPECT_EQ(recognisesTuples(c.programme), c.result == 7);
    }
    last = {};
    ProgrammeInput noSeries = input;
    noSeries.series = nullptr;
    EXPECT_EQ(runProgramme(w, set, Programme::RecognizeKnownTuples, noSeries), 0);
    EXPECT_EQ(runProgramme(w, set, Programme::None, input), 0);
    EXPECT_EQ(last.programme, Programme::None);
}

} // namespace
} // namespace halvern
