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
        random_source_t meter_in(~seed);
        const std::string difference = lumo_oracle::check_forest(in, meter_in, limits, tally);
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
    EXPECT_GT(t.reshaped, 0u);
    EXPECT_GT(t.refused, 0u);
    EXPECT_GT(t.metered, t.refused);
}

std::string tally_text(const tally_t& t) {
    return std::to_string(t.forests) + " forests, " + std::to_string(t.views) + " views (" +
           std::to_string(t.twopass) + " height for width), " + std::to_string(t.layouts) + " layouts: " +
           std::to_string(t.completed) + " done, " + std::to_string(t.right_align) + " right align, " +
           std::to_string(t.measure_failed) + " measure, " + std::to_string(t.remeasure_failed) +
           " re-measure, " + std::to_string(t.place_failed) + " place failed; " + std::to_string(t.repeated) +
           " repeated, " + std::to_string(t.added_after) + " views added and " + std::to_string(t.shown_after) +
           " shown or hidden after a layout, " + std::to_string(t.reshaped) + " layouts after such a change; " +
           std::to_string(t.metered) + " metered, " + std::to_string(t.refused) + " refused; " +
           std::to_string(t.round_bound) + " balanced until the round bound; " + std::to_string(t.calls) +
           " placeable calls";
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

// The random forests seldom balance until the round bound, so one that always does is
// made by hand: a column that balances its baselines, holding a row that holds a leaf
// with baselines -2,000,000,000, 0 and 2,000,000,000 (and a hidden view, which counts
// towards the bound). The column's even spacing of its three slots (0, 2e9, 4e9) wraps
// the third below the second; the column hands the wrapped value down to the row, whose
// collect raises it again to the leaf's 2e9, which the column spaces to the wrapped value
// again: every round changes a guide, until node count + 1 rounds have run. Refused at
// every step in turn, the engine still leaves the plain schedule's records.
TEST(EngineOracle, AgreesAtTheRoundBound) {
    lumo_oracle::twin_engines_t twins;
    vantle::layout_attributes_t balanced = lumo_test::container(vantle::place_column);
    balanced.vertical().balance = true;
    lumo_oracle::script_t leaf;
    leaf.extents = lumo_test::size(10, 10, {}, {-2000000000, 0, 2000000000});
    const std::size_t column = twins.add(twins.no_parent, balanced, true, {}, true, false);
    const std::size_t row = twins.add(column, lumo_test::container(vantle::place_row), true, {}, true, false);
    twins.add(row, lumo_test::aligned(vantle::align_forward, vantle::align_forward), false, leaf, true, false);
    const std::size_t hidden = twins.add(column, {}, false, leaf, true, false);
    twins.set_visible(hidden, false);
    const int bound = 4 + 1;
    // Three visible views, one horizontal round and five vertical ones: 3 * (7 + 1 + 5).
    // Horizontally the leaf has no guides, so no container has a slot; vertically the row
    // takes the leaf's three baselines and the column the row's three, and the vertical
    // solve, five rounds, layout and place pay those 6 slots each: 39 + 6 * 8.
    const std::size_t steps[] = {3, 3, 3, 3, 3, 9, 9, 9, 9, 9, 9, 9, 9};
    const std::size_t charged = 87;
    lumo_oracle::twin_engines_t::outcome_t outcome;
    for (const bool measuring : {true, false}) {
        EXPECT_EQ(twins.lay_out(measuring, 0, 0, 0, outcome, 1000), "");
        EXPECT_TRUE(outcome.ok);
        EXPECT_EQ(outcome.charged, charged);
        EXPECT_EQ(twins.balance_iterations(0), 1);
        EXPECT_EQ(twins.balance_iterations(1), bound);
    }
    for (std::size_t limit = 0; limit <= charged; ++limit) {
        EXPECT_EQ(twins.lay_out(limit % 2 == 0, 0, 0, 0, outcome, limit), "") << "limit " << limit;
        EXPECT_EQ(outcome.ok, limit == charged) << "limit " << limit;
        std::size_t paid = 0;
        for (std::size_t step : steps) paid += paid + step <= limit ? step : 0;
        EXPECT_EQ(outcome.charged, paid) << "limit " << limit;
    }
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
