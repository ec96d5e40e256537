/*
 * Keeps a set of threads for the program's life, only ever growing, and runs one body on a chosen
 * number of them per lending. lend installs the body and bumps a lending number under the mutex.
 * Each thread whose index is below the count runs the body once for that number, and the last to
 * finish wakes reclaim, which must follow every lend before another can proceed.
 */
#include "simulation/worker_crew.h"

namespace halvern {

WorkerCrew& WorkerCrew::shared() {
    static WorkerCrew crew;
    return crew;
}

WorkerCrew::~WorkerCrew() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerCrew::lend(unsigned count, std::function<void(std::size_t)> body) {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [&] { return !lentOut_; });
    while (threads_.size() < count) threads_.emplace_back([this, index = threads_.size()] { serve(index); });
    body_ = std::move(body);
    lent_ = busy_ = count;
    ++lending_;
    lentOut_ = true;
    work_.notify_all();
}

void WorkerCrew::reclaim() {
    {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [&] { return busy_ == 0; });
        lentOut_ = false;
        body_ = nullptr;
    }
    returned_.notify_all();
}

void WorkerCrew::serve(std::size_t index) {
    std::uint64_t served = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Threads at or past lent_ sit the lending out, and served stops a thread from running
            // the same lending twice.
            work_.wait(lock, [&] { return stopping_ || (lending_ != served && index < lent_); });
            if (stopping_) return;
            served = lending_;
        }
        body_(index);
        bool last = false;
        {
            std::lock_guard lock(mutex_);
            last = --busy_ == 0;
        }
        if (last) returned_.notify_all();
    }
}

} // namespace halvern
