// Running a step that must not hang (reading a named pipe, say) with a generous limit.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace qv::testing {

// Runs `action` on a thread of its own and waits at most `limit` for it. An action still running
// then cannot be stopped: the test program says so and ends at once, failing.
inline void FinishesWithin(std::chrono::seconds limit, const std::string& what, const std::function<void()>& action) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([action, done] {
        try {
            action();
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    }).detach();
    if (finished.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "FAILED: %s did not finish within %lld s\n", what.c_str(),
                     static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    finished.get();
}

}  // namespace qv::testing
