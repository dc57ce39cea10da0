// The engine against the plain schedule of lumo_oracle.hpp, record for record and call
// for call, on random forests (lumo_oracle_check.hpp says what is compared).
//
// The normal run checks a few hundred forests in well under a second. For a longer run:
//   ZUNLUMO_ORACLE_FORESTS=100000 build/tests/layout_lumo_oracle_test
// (the number of small forests; a tenth as many large ones run beside them), and
// ZUNLUMO_ORACLE_SEED=<n> starts from another seed. A difference names the forest's seed,
// the first field or call that differs, the forest and the steps that led there; the
// same seed gives the same forest again. fuzz/engine_oracle_fuzz.cpp runs the same
// comparison on the fuzzer's bytes.

#include "lumo_oracle_check.hpp"
#include "lumo_oracle_random.hpp"
#include "lumo_test_views.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using lumo_oracle::limits_t;
using lumo_oracle::random_source_t;
using lumo_oracle::tally_t;

std::uint64_t from_environment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    if (!value || !*value) return otherwise;
    return std::strtoull(value, nullptr, 10);
}

constexpr limits_t small_forests = {24, 4, 4, 8};
constexpr limits_t large_forests = {96, 8, 6, 12};

// Checks count forests from the seed on; stops at the first difference. Whether all agreed.
bool check_forests(const limits_t& limits, std::uint64_t first_seed, std::uint64_t count, tally_t& tally) {
    for (std::uint64_t seed = first_seed; seed != first_seed + count; ++seed) {
        random_source_t in(seed);
        const std::string difference = lumo_oracle::check_forest(in, limits, tally);
        if (!difference.empty()) {
            ADD_FAILURE() << "forest of seed " << seed << ": " << difference;
            return false;
        }
    }
    return true;
}

// Every case the comparison is there for was reached.
void expect_every_case(const tally_t& t) {
    EXPECT_GT(t.completed, t.layouts / 4);
    EXPECT_GT(t.right_align, 0u);
    EXPECT_GT(t.measure_failed, 0u);
    EXPECT_GT(t.remeasure_failed, 0u);
    EXPECT_GT(t.place_failed, 0u);
    EXPECT_GT(t.added_after, 0u);
    EXPECT_GT(t.shown_after, 0u);
    EXPECT_GT(t.repeated, 0u);
    EXPECT_GT(t.twopass, 0u);
    EXPECT_GT(t.calls, t.views);
}

std::string tally_text(const tally_t& t) {
    return std::to_string(t.forests) + " forests, " + std::to_string(t.views) + " views (" +
           std::to_string(t.twopass) + " height for width), " + std::to_string(t.layouts) + " layouts: " +
           std::to_string(t.completed) + " done, " + std::to_string(t.right_align) + " right align, " +
           std::to_string(t.measure_failed) + " measure, " + std::to_string(t.remeasure_failed) +
           " re-measure, " + std::to_string(t.place_failed) + " place failed; " + std::to_string(t.repeated) +
           " repeated, " + std::to_string(t.added_after) + " views added and " + std::to_string(t.shown_after) +
           " shown or hidden after a layout; " + std::to_string(t.calls) + " placeable calls";
}

const std::uint64_t first_seed = from_environment("ZUNLUMO_ORACLE_SEED", 1);
const std::uint64_t forests = from_environment("ZUNLUMO_ORACLE_FORESTS", 400);

TEST(EngineOracle, AgreesOnSmallRandomForests) {
    tally_t t;
    if (check_forests(small_forests, first_seed, forests, t) && forests >= 400) expect_every_case(t);
    std::printf("%s\n", tally_text(t).c_str());
}

// Their seeds start far from the small ones'.
TEST(EngineOracle, AgreesOnLargeRandomForests) {
    const std::uint64_t count = forests / 10 < 1 ? 1 : forests / 10;
    tally_t t;
    if (check_forests(large_forests, first_seed + (std::uint64_t(1) << 32), count, t) && count >= 40)
        expect_every_case(t);
    std::printf("%s\n", tally_text(t).c_str());
}

// The comparison is not blind: a record or a call that differs is reported by field.
TEST(EngineOracle, ReportsADifferentRecord) {
    lumo_oracle::twin_engines_t twins;
    lumo_oracle::script_t s;
    s.extents = lumo_test::size(20, 10, {5}, {8});
    const std::size_t row = twins.add(twins.no_parent, lumo_test::container(vantle::place_row), true, {}, true, false);
    twins.add(row, {}, false, s, true, false);
    twins.add(row, {}, false, s, true, false);
    lumo_oracle::twin_engines_t::outcome_t outcome;
    EXPECT_EQ(twins.lay_out(true, 0, 0, 0, outcome), "");
    EXPECT_TRUE(outcome.ok);
    twins.engine_record(2).place_data.slice[1].guide_set = {9};
    EXPECT_EQ(twins.compare_records(), "view 2: place_data.slice[1].guide_set: engine {9}, plain {8}");
    // The next layout writes it again.
    EXPECT_EQ(twins.lay_out(false, 0, 0, 0, outcome), "");
    twins.engine_record(1).attributes.slice[0].margin.first = 3;
    EXPECT_EQ(twins.compare_records(), "view 1: attributes.slice[0].margin: engine (3, 0), plain (0, 0)");
}

// The plain schedule itself lays out worked cases of solving, guides and placing as worked out by hand.
TEST(EngineOracle, PlainScheduleMeetsHandWorkedCases) {
    using lumo_oracle::plain_engine_t;
    lumo_test::fixed_view_t narrow(lumo_test::size(20, 10, {40})), wide(lumo_test::size(20, 10, {60}));
    {
        // Two left-aligned leaves with label guides 40 and 60 in a column: slot 60, and
        // the first leaf moves 20 right.
        plain_engine_t e;
        const std::size_t column = e.add_placeable(e.no_parent, lumo_test::container(vantle::place_column), true,
                                                   nullptr, false);
        const std::size_t a = e.add_placeable(column, lumo_test::aligned(vantle::align_forward), false, &narrow, false);
        e.add_placeable(column, lumo_test::aligned(vantle::align_forward), false, &wide, false);
        EXPECT_EQ(e.evaluate(0, 0, 0), (plain_engine_t::size_pair_t{40, 30}));
        EXPECT_EQ(e.record(column).guides[0][vantle::forward_guides], (vantle::guide_set_t{60}));
        EXPECT_EQ(e.record(a).place_data.slice[0].position, 20);
    }
    {
        // A row of width 100, content 70, children aligned 0, 4, 0: the filler takes 30.
        lumo_test::fixed_view_t x(lumo_test::size(20, 10)), y(lumo_test::size(20, 10)), z(lumo_test::size(10, 10));
        plain_engine_t e;
        const std::size_t row = e.add_placeable(e.no_parent, lumo_test::container(vantle::place_row), true, nullptr,
                                                false);
        e.add_placeable(row, lumo_test::aligned(vantle::align_forward), false, &x, false);
        const std::size_t fill = e.add_placeable(row, lumo_test::aligned(vantle::align_fill), false, &y, false);
        const std::size_t last = e.add_placeable(row, lumo_test::aligned(vantle::align_forward), false, &z, false);
        e.evaluate(0, 100, 0);
        EXPECT_EQ(e.record(fill).place_data.slice[0].length, 50);
        EXPECT_EQ(e.record(last).place_data.slice[0].position, 90);
        ASSERT_EQ(z.placed.size(), 1u);
    }
    {
        // A row with children aligned 1, 0 fails, and nothing is placed.
        lumo_test::fixed_view_t x(lumo_test::size(20, 10)), y(lumo_test::size(20, 10));
        plain_engine_t e;
        const std::size_t row = e.add_placeable(e.no_parent, lumo_test::container(vantle::place_row), true, nullptr,
                                                false);
        e.add_placeable(row, lumo_test::aligned(vantle::align_reverse), false, &x, false);
        e.add_placeable(row, lumo_test::aligned(vantle::align_forward), false, &y, false);
        EXPECT_THROW(e.evaluate(0, 0, 0), std::logic_error);
        EXPECT_TRUE(x.placed.empty());
    }
}

} // namespace
