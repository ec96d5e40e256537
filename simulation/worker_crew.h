#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace halvern {

// Threads kept for the life of the program and lent to one user at a time.
// Starting and ending a thread costs about a millisecond of system time on a
// virtual machine, as much as a short simulation's processing, so the
// simulation borrows its workers here instead of starting its own.
class WorkerCrew {
public:
    static WorkerCrew& shared();

    ~WorkerCrew();

    // Runs body(worker), worker = 0..count-1, on `count` threads of the
    // crew, starting threads while it has fewer; waits while the crew is
    // lent to another user. May throw std::system_error when a thread cannot
    // be started (nothing is lent then).
    void lend(unsigned count, std::function<void(std::size_t)> body);

    // Waits until every thread of the lending has returned from its body.
    void reclaim();

private:
    WorkerCrew() = default;
    void serve(std::size_t index);

    std::mutex mutex_;
    std::condition_variable work_;     // crew threads wait here for a lending
    std::condition_variable returned_; // lenders and reclaimers wait here
    std::function<void(std::size_t)> body_;
    unsigned lent_ = 0;         // threads taking part in the lending
    unsigned busy_ = 0;         // of those, the ones still in body_
    std::uint64_t lending_ = 0; // numbers the lendings, so that each thread serves each once
    bool lentOut_ = false;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace halvern
