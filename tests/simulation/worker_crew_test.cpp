#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "simulation/worker_crew.h"

namespace halvern {
namespace {

// Every lending runs its body once on each of its workers 0..count-1, on
// threads kept from one lending to the next, whatever the counts.
TEST(WorkerCrew, RunsEachWorkerOncePerLending) {
    WorkerCrew& crew = WorkerCrew::shared();
    std::vector<std::thread::id> firstThreads;
    for (unsigned count : {3u, 1u, 5u, 5u, 2u}) {
        std::vector<std::atomic<int>> runs(8);
        std::vector<std::thread::id> threads(count);
        crew.lend(count, [&](std::size_t worker) {
            ++runs[worker];
            threads[worker] = std::this_thread::get_id();
        });
        crew.reclaim();
        for (std::size_t w = 0; w < runs.size(); ++w) EXPECT_EQ(runs[w], w < count ? 1 : 0) << count << " " << w;
        for (std::thread::id id : threads) EXPECT_NE(id, std::this_thread::get_id());
        if (firstThreads.empty())
            firstThreads = threads;
        else
            for (std::size_t w = 0; w < std::min<std::size_t>(count, firstThreads.size()); ++w)
                EXPECT_EQ(threads[w], firstThreads[w]);
    }
}

// A second user waits until the first has reclaimed the crew.
TEST(WorkerCrew, LendsToOneUserAtATime) {
    WorkerCrew& crew = WorkerCrew::shared();
    std::atomic<bool> release{false}, secondRan{false};
    crew.lend(2, [&](std::size_t) {
        while (!release) std::this_thread::yield();
    });
    std::thread second([&] {
        crew.lend(1, [&](std::size_t) { secondRan = true; });
        crew.reclaim();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(secondRan);
    release = true;
    crew.reclaim();
    second.join();
    EXPECT_TRUE(secondRan);
}

} // namespace
} // namespace halvern
