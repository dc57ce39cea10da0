#include "value/work_meter.hpp"

namespace vantle {
inline namespace version_1 {

namespace {

// One per thread: values are made and copied on any thread, and a build on one thread must
// not be charged for another's copies.
thread_local work_meter_t* current_copy_meter = nullptr;

} // namespace

work_meter_t* copy_meter() noexcept { return current_copy_meter; }

void charge_value(std::size_t size) {
    // No container holds SIZE_MAX units, but a size worked out in advance is not yet a
    // container: the one for the value must not wrap it around to a free charge.
    if (work_meter_t* const meter = current_copy_meter)
        meter->charge(size == static_cast<std::size_t>(-1) ? size : size + 1);
}

scoped_copy_meter::scoped_copy_meter(work_meter_t* meter) noexcept : previous_m(current_copy_meter) {
    current_copy_meter = meter;
}

scoped_copy_meter::~scoped_copy_meter() { current_copy_meter = previous_m; }

} // namespace version_1
} // namespace vantle
