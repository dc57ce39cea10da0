#include "value/memory.hpp"

namespace vantle {
inline namespace version_1 {

namespace {

// The library reports an exhausted allocation with its own text, whatever the run time says.
class bad_allocation_t : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "bad allocation"; }
};

} // namespace

void* local_new(std::size_t size) noexcept { return ::operator new(size, std::nothrow); }

void local_delete(void* p) noexcept { ::operator delete(p); }

const new_delete_t local_new_delete = {&local_new, &local_delete};

void throw_bad_alloc() { throw bad_allocation_t(); }

} // namespace version_1
} // namespace vantle
