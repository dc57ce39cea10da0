#ifndef ZUNLUMO_TESTS_ROBUSTNESS_SMALL_STACK_HPP
#define ZUNLUMO_TESTS_ROBUSTNESS_SMALL_STACK_HPP

// Runs work on a thread with a 1 MiB stack, the stack of a host's user-interface thread at
// its smallest, so that a nesting limit set too high shows as a crash here rather than in a
// host. The work's exception, if any, is handed back to the caller.

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

#include <pthread.h>

namespace small_stack {

constexpr std::size_t stack_size = 1024 * 1024;

struct job_t {
    std::function<void()> work;
    std::exception_ptr failure;
};

inline void* run_job(void* p) {
    job_t& job = *static_cast<job_t*>(p);
    try {
        job.work();
    } catch (...) {
        job.failure = std::current_exception();
    }
    return nullptr;
}

inline void run(std::function<void()> work) {
    job_t job{std::move(work), nullptr};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stack_size);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, &run_job, &job);
    pthread_attr_destroy(&attributes);
    if (started != 0) throw std::runtime_error("cannot start a thread");
    pthread_join(thread, nullptr);
    if (job.failure) std::rethrow_exception(job.failure);
}

} // namespace small_stack

#endif
