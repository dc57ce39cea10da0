#ifndef ZUNLUMO_TESTS_RUN_TOGETHER_HPP
#define ZUNLUMO_TESTS_RUN_TOGETHER_HPP

// Runs work(0) to work(count - 1) on threads of their own that are held back until all of
// them exist, so that they reach shared first-use paths at the same moment.

#include <atomic>
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

namespace zunlumo_test {

inline void run_together(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> waiting{count};
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t != count; ++t)
        threads.emplace_back([&, t] {
            waiting.fetch_sub(1);
            while (waiting.load() != 0) std::this_thread::yield();
            work(t);
        });
    for (std::thread& thread : threads) thread.join();
}

} // namespace zunlumo_test

#endif
