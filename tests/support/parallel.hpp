#pragma once
// Runs f(0) .. f(n - 1) on a few threads at once and returns when all are done. The runs
// share nothing, so whole runs of the dialogue (in process or as processes) go side by
// side; the callers judge the results afterwards, in their own thread.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace q4::testing {

template <class F>
void for_each_parallel(std::size_t n, F f) {
    std::atomic<std::size_t> next{0};
    const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < count; ++w)
        workers.emplace_back([&] {
            for (std::size_t i; (i = next++) < n;) f(i);
        });
    for (std::thread& t : workers) t.join();
}

}  // namespace q4::testing
