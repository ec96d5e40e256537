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

// A second user waits until the first has reclaimed the crew: its lend does
// not return while the first lending is out, and its body runs only after
// every body of the first lending has returned.
TEST(WorkerCrew, LendsToOneUserAtATime) {
    WorkerCrew& crew = WorkerCrew::shared();
    std::atomic<bool> release{false}, calling{false}, secondLent{false};
    std::atomic<int> firstDone{0}, seenByTheSecond{-1};
    crew.lend(2, [&](std::size_t) {
        while (!release) std::this_thread::yield();
        ++firstDone;
    });
    std::thread second([&] {
        calling = true;
        crew.lend(1, [&](std::size_t) { seenByTheSecond = firstDone.load(); });
        secondLent = true;
        crew.reclaim();
    });
    // Once the second user is calling, give its lend every chance to return
    // early: a lend that does not wait is seen returning here.
    while (!calling) std::this_thread::yield();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!secondLent && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_FALSE(secondLent);
    release = true;
    crew.reclaim();
    second.join();
    EXPECT_TRUE(secondLent);
    EXPECT_EQ(seenByTheSecond, 2);
}

} // namespace
} // namespace halvern
