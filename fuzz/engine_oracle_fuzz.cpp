// The layout engine against the plain schedule of tests/layout/lumo_oracle.hpp on forests
// decoded from the fuzzer's bytes: up to 96 views, 8 levels deep and 6 wide, hidden views,
// height-for-width views, views without a placeable, and up to 12 operations (evaluate and
// adjust with any options and lengths, some metered with a work limit that falls at any
// step, views added, shown and hidden after a layout, measurements changed, placeables
// failing in measure, re-measure or place). After every operation both must agree on the
// result or the error, on what they paid into their meters, on every call each placeable
// received with its data, and on every field of every view's record
// (tests/layout/lumo_oracle_check.hpp); the first difference aborts with its description.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.hpp"
#include "layout/lumo_oracle_check.hpp"

namespace {

constexpr lumo_oracle::limits_t limits = {96, 8, 6, 12};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::byte_reader_t in(data, size);
    lumo_oracle::tally_t tally;
    const std::string difference = lumo_oracle::check_forest(in, limits, tally);
    fuzz::require(difference.empty(), "the engine and the plain schedule differ", difference);
    return 0;
}
