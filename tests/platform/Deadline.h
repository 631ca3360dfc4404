// Calls that must not wait on the system for good (opening a FIFO that no one writes to), checked with a
// deadline so that such a wait fails its test instead of stopping the run.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <thread>

// Runs work on a thread of its own and waits at most limit for it. Work that never ends leaves its
// thread behind, blocked; the process ends it when it exits.
template <typename Work>
bool FinishesWithin(std::chrono::milliseconds limit, Work work) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([done, work]() mutable {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(limit) == std::future_status::ready;
}
