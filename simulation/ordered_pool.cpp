#include "simulation/ordered_pool.h"

#include "processing/workspace.h"
#include "simulation/worker_crew.h"

namespace halvern {

OrderedPool::OrderedPool(unsigned workers, std::size_t slots, std::function<void(std::size_t, std::size_t)> work)
    : work_(std::move(work)), pending_(slots), done_(slots, 0) {
    // The crew keeps its threads for the program's life, so each gives its
    // work areas back when its part of the run ends.
    WorkerCrew::shared().lend(workers, [this](std::size_t worker) {
        runWorker(worker);
        threadWorkspace().release();
    });
}

// Drops the jobs not yet started and hands the workers back once their
// running jobs are finished.
OrderedPool::~OrderedPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pendingCount_ = 0;
    }
    queued_.notify_all();
    WorkerCrew::shared().reclaim();
}

void OrderedPool::queue(std::size_t slot) {
    {
        std::lock_guard lock(mutex_);
        done_[slot] = 0;
        pending_[(firstPending_ + pendingCount_++) % pending_.size()] = slot;
    }
    queued_.notify_one();
}

void OrderedPool::waitDone(std::size_t slot) {
    std::unique_lock lock(mutex_);
    awaited_ = slot;
    finished_.wait(lock, [&] { return done_[slot] != 0; });
    awaited_ = kNone;
}

void OrderedPool::release(std::size_t slot) {
    std::lock_guard lock(mutex_);
    done_[slot] = 0;
}

void OrderedPool::runWorker(std::size_t worker) {
    for (;;) {
        std::size_t slot = 0;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || pendingCount_ > 0; });
            if (stopping_) return;
            slot = pending_[firstPending_];
            firstPending_ = (firstPending_ + 1) % pending_.size();
            --pendingCount_;
        }
        work_(worker, slot);
        bool awaited = false;
        {
            std::lock_guard lock(mutex_);
            done_[slot] = 1;
            awaited = slot == awaited_;
        }
        if (awaited) finished_.notify_one();
    }
}

} // namespace halvern
