#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace halvern {

// Worker threads, borrowed from the shared crew, that run jobs held in a
// fixed ring of slots. The owner fills a free slot, queues it, and later
// takes the slots back in the order it filled them; a slot's contents
// belong to one worker from queue() until that worker marks it done, and to
// the owner otherwise.
class OrderedPool {
public:
    // work(worker, slot) runs on worker thread `worker` (0..workers-1).
    // May throw std::system_error when a thread cannot be started.
    OrderedPool(unsigned workers, std::size_t slots, std::function<void(std::size_t, std::size_t)> work);
    ~OrderedPool();
    OrderedPool(const OrderedPool&) = delete;
    OrderedPool& operator=(const OrderedPool&) = delete;

    std::size_t slots() const { return done_.size(); }

    // Hands a filled slot to the workers.
    void queue(std::size_t slot);
    // Blocks until the slot is finished. Only the worker that finishes the
    // awaited slot wakes the owner: every wake-up is a system call.
    void waitDone(std::size_t slot);
    // Makes a finished slot free again.
    void release(std::size_t slot);

private:
    void runWorker(std::size_t worker);

    std::function<void(std::size_t, std::size_t)> work_;
    std::mutex mutex_;
    std::condition_variable queued_, finished_;
    // The queued slots, oldest first, in a ring as long as the slots: each
    // slot is queued at most once at a time, so it never grows.
    std::vector<std::size_t> pending_;
    std::size_t firstPending_ = 0, pendingCount_ = 0;
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<char> done_;
    std::size_t awaited_ = kNone;
    bool stopping_ = false;
};

} // namespace halvern
