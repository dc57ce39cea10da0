#ifndef ZUNLUMO_TESTS_ROBUSTNESS_FAILING_HEAP_HPP
#define ZUNLUMO_TESTS_ROBUSTNESS_FAILING_HEAP_HPP

// The global allocation functions of the sweep's executable, replaced (failing_heap.cpp) so
// that every block is counted and the value core's routine can be refused on request.
//
// The value core takes every container block through the non-throwing operator new, which
// nothing else in the library calls: refusing the Nth call of that form while a sweep is
// armed is refusing the Nth allocation of the value core, and the live-block count, which
// covers every form, shows whether the failure left anything behind.

#include <cstddef>

namespace failing_heap {

enum class mode_t { fail_once, fail_forever };

// Arms the value core's routine: its request number fail_at (1-based) is refused and, in
// fail_forever mode, every later one too. Requests are counted from here.
void arm(std::size_t fail_at, mode_t mode);
void disarm();

// Requests of the value core's routine since arm, refused ones included.
std::size_t requests();
// Refusals since arm.
std::size_t refusals();

// Blocks handed out by any form and not yet given back.
long live_blocks();

} // namespace failing_heap

#endif
