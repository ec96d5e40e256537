#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/view_sweep.h"

namespace halvern {
namespace {

using testing::SweepView;
using testing::UpperBoundCase;
using testing::ViewCase;
using testing::ViewDriver;

struct ClientSize {
    int width, height;
};
// From 640 x 480 to 1920 x 1200, 4 : 3 and 5 : 4 and wide ones.
constexpr ClientSize kSizes[] = {{640, 480},  {800, 600},   {1024, 600},  {1024, 768},  {1152, 864},
                                 {1280, 720}, {1280, 800},  {1280, 1024}, {1366, 768},  {1400, 1050},
                                 {1440, 900}, {1600, 1200}, {1680, 1050}, {1920, 1080}, {1920, 1200}};
constexpr int kSizeCount = static_cast<int>(std::size(kSizes));
constexpr int kPartSize = 9; // 1400 x 1050, where every text of the default views keeps its font

// One paint of a set-up window: the size, and for the statistics view the picture and bound.
struct Paint {
    int size;
    std::uint32_t picture = 0;
    UpperBoundCase bound = UpperBoundCase::Automatic;
};

// A window brought to a view once and painted at several sizes. A default
// view is one the window shows with its start-up settings.
struct ViewSetup {
    ViewCase view;
    std::vector<Paint> paints;
    bool defaultView = false;
};

// Every task on every series type.
struct SeriesAndTask {
    int series, task;
};
std::vector<SeriesAndTask> everyRun() {
    std::vector<SeriesAndTask> out;
    for (int series : {CM_SERIES_FIXED_WHOLE, CM_SERIES_UNFIXED_WHOLE, CM_SERIES_FIXED_CUTOFFS,
                       CM_SERIES_UNFIXED_CUTOFFS, CM_SERIES_FIXED_TUPLES, CM_SERIES_UNFIXED_TUPLES})
        for (int task : {CM_TASK_DETECTION, CM_TASK_RECOGNITION, CM_TASK_JOINT_DETECTION, CM_TASK_SERIES_PROCESSING})
            out.push_back({series, task});
    return out;
}

std::vector<Paint> sizesFrom(int first, int count, int stride) {
    std::vector<Paint> p;
    for (int k = 0; k < count; ++k) p.push_back({(first + k * stride) % kSizeCount});
    return p;
}

// Brings a fresh window to each set-up view and checks every paint of it.
void sweep(const std::vector<ViewSetup>& setups) {
    for (const ViewSetup& setup : setups) {
        ViewCase c = setup.view;
        ViewDriver window;
        std::string why;
        if (!window.show(c, why)) {
            ADD_FAILURE() << testing::describe(c) << ": " << why;
            continue;
        }
        for (const Paint& p : setup.paints) {
            c.picture = p.picture;
            c.bound = p.bound;
            if (c.view == SweepView::Statistics) window.choosePicture(c);
            const ClientSize& size = kSizes[p.size];
            const std::string where =
                std::to_string(size.width) + "x" + std::to_string(size.height) + ", " + testing::describe(c) + ": ";
            for (const std::string& fault :
                 window.layoutFaults(c, size.width, size.height, setup.defaultView && p.size == kPartSize))
                ADD_FAILURE() << where << fault;
        }
    }
}

// Each view at every size, its other settings varied across the sizes.

// The plain panel of the first screen, and the tuple panel of tuple
// recognition with 0 to 10 reserve rows.
TEST(LayoutSweep, SubsetSelection) {
    std::vector<ViewSetup> setups;
    for (int k = 0; k < 5; ++k) {
        ViewCase c{.view = SweepView::SubsetSelection, .tupleLength = 1 + k, .rowEntries = (k * 3) % 11};
        setups.push_back({c, sizesFrom(kPartSize + k * 3, 3, 1), k == 0});
    }
    for (int rows = 0; rows <= 10; ++rows) {
        ViewCase c{.view = SweepView::SubsetSelection,
                   .seriesItem = rows % 2 ? CM_SERIES_UNFIXED_TUPLES : CM_SERIES_FIXED_TUPLES,
                   .taskItem = CM_TASK_RECOGNITION,
                   .storedTuples = rows,
                   .tupleLength = 1 + (rows * 9) % 10,
                   .rowEntries = rows % 4 == 3 ? 0 : 1 + rows % 10};
        setups.push_back({c, sizesFrom(rows, rows < 4 ? 2 : 1, 11)});
    }
    sweep(setups);
}

// After Select All, with cells pressed.
TEST(LayoutSweep, EtalonGrid) {
    std::vector<ViewSetup> setups;
    for (int k = 0; k < 5; ++k) {
        ViewCase c{.view = SweepView::EtalonGrid,
                   .seriesItem = k % 2 ? CM_SERIES_FIXED_CUTOFFS : CM_SERIES_FIXED_WHOLE,
                   .taskItem = k % 3 == 2 ? CM_TASK_JOINT_DETECTION : CM_TASK_RECOGNITION,
                   .toggles = k * 2};
        setups.push_back({c, sizesFrom(kPartSize + k * 3, 3, 1), k == 0});
    }
    sweep(setups);
}

// Every run at the lengths, noise and lost-data levels in turn, the tuple
// runs with tuples of 1 to 10 etalons; tuple recognition with 0 to 10 stored
// tuples of up to 20 etalons; and the first run a user makes, the default
// tuple.
TEST(LayoutSweep, ResultsView) {
    std::vector<ViewSetup> setups;
    const std::vector<SeriesAndTask> runs = everyRun();
    for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
        ViewCase c{.view = SweepView::Results,
                   .seriesItem = runs[static_cast<std::size_t>(i)].series,
                   .taskItem = runs[static_cast<std::size_t>(i)].task,
                   .lengthIndex = i % 3,
                   .noiseIndex = (i / 3) % 3,
                   .lostIndex = (i / 2) % 3,
                   .storedTuples = 1 + i % 10,
                   .tupleLength = 1 + (i * 7) % 10};
        setups.push_back({c, sizesFrom(i * 4, 1, 1)});
    }
    for (int stored = 0; stored <= 10; ++stored) {
        ViewCase c{.view = SweepView::Results,
                   .seriesItem = stored % 2 ? CM_SERIES_UNFIXED_TUPLES : CM_SERIES_FIXED_TUPLES,
                   .taskItem = CM_TASK_RECOGNITION,
                   .lengthIndex = 2,
                   .noiseIndex = stored % 3,
                   .storedTuples = stored,
                   .tupleLength = stored == 0 ? 3 : 2 * stored};
        setups.push_back({c, sizesFrom(stored * 4 + 1, 2, 1)});
    }
    setups.push_back({ViewCase{}, {{kPartSize}, {1}}, true});
    sweep(setups);
}

// Every simulation type: the defined pictures (0 to 5, 12, 13) and two of
// the others each, under the automatic scale and fixed bounds below and above
// the data; tuple recognition also with 7 and 10 stored tuples of up to 14
// and 20 etalons.
TEST(LayoutSweep, StatisticsView) {
    std::vector<ViewCase> simulated;
    for (const SeriesAndTask& r : everyRun()) {
        const bool tuples = testing::isTupleItem(r.series);
        const int stored = tuples && r.task == CM_TASK_RECOGNITION ? 1 + static_cast<int>(simulated.size()) % 5 : 0;
        simulated.push_back({.view = SweepView::Statistics,
                             .seriesItem = r.series,
                             .taskItem = r.task,
                             .storedTuples = stored,
                             .tupleLength = tuples ? 2 + static_cast<int>(simulated.size()) % 9 : 0});
    }
    for (const auto& [stored, longest] : {std::pair{7, 14}, std::pair{10, 20}})
        simulated.push_back({.view = SweepView::Statistics,
                             .seriesItem = stored == 7 ? CM_SERIES_FIXED_TUPLES : CM_SERIES_UNFIXED_TUPLES,
                             .taskItem = CM_TASK_RECOGNITION,
                             .storedTuples = stored,
                             .tupleLength = longest});
    std::vector<ViewSetup> setups;
    for (std::size_t t = 0; t < simulated.size(); ++t) {
        ViewSetup setup{simulated[t], {}};
        const auto other = [&](std::size_t k) { return static_cast<std::uint32_t>(6 + (2 * t + k) % 6); };
        int k = 0;
        for (std::uint32_t picture : {0u, 1u, 2u, 3u, 4u, 5u, 12u, 13u, other(0), other(1)})
            setup.paints.push_back({static_cast<int>(t * 7 + 4 * k++) % kSizeCount, picture,
                                    static_cast<UpperBoundCase>((picture + t) % 3)});
        setups.push_back(setup);
    }
    sweep(setups);
}

// After drags of its markers and lines, each painted step by step.
TEST(LayoutSweep, ParameterEditor) {
    std::vector<ViewSetup> setups;
    for (int k = 0; k < 3; ++k) {
        ViewCase c{.view = SweepView::ParamsEditor,
                   .seriesItem = k == 1 ? CM_SERIES_FIXED_WHOLE : CM_SERIES_FIXED_TUPLES,
                   .drags = 1 + k};
        setups.push_back({c, sizesFrom(k * 5, 5, 1)});
    }
    sweep(setups);
}

} // namespace
} // namespace halvern
