// The engine's work meter: what each walk of a layout pays, and what a refused layout
// leaves. A walk costs one unit for each visible view, paid before the walk starts:
// read-in (with measure when evaluating); per slice solve with the first collect, each
// balancing round, layout with outsets, final guides with the re-measure (horizontally)
// or with place (vertically). Each walk of a slice, from its solve on, pays besides one
// unit for each slot of the visible containers' guide sets in that slice, both
// directions, as its solve makes them. N visible views with S0, S1 slots and R0, R1
// rounds cost N * (7 + R0 + R1) + S0 * (3 + R0) + S1 * (3 + R1).

#include "lumo_oracle_check.hpp"
#include "lumo_test_views.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <string>

namespace {

using namespace lumo_test;
using vantle::work_limit_error;
using vantle::work_meter_t;
using size_pair_t = vantle::lumo_t::size_pair_t;
using fixed_t = layout_t::fixed_t;

constexpr const char* refused = "layout work refused";

// A row of two leaves (20 by 10, no guides) and the row: 3 visible views, one round in
// each slice, so every walk costs 3 and an evaluate 9 walks, 27.
struct two_leaves_t {
    layout_t l;
    fixed_t row = l.add(nullptr, container(vantle::place_row));
    fixed_t a = l.leaf(row, size(20, 10));
    fixed_t b = l.leaf(row, size(20, 10));
};

struct refusal_case_t {
    std::size_t limit;
    const char* refused_before; // the step that is not paid for; null: the layout is done
    std::size_t charged;
};

// Each step costs 3: a limit short of a step's price refuses that step.
const refusal_case_t refusal_cases[] = {
    {0, "read-in and measure", 0},
    {2, "read-in and measure", 0},
    {3, "horizontal solve and collect", 3},
    {5, "horizontal solve and collect", 3},
    {6, "horizontal round 1", 6},
    {9, "horizontal layout and outsets", 9},
    {12, "horizontal final guides and re-measure", 12},
    {15, "vertical solve and collect", 15},
    {18, "vertical round 1", 18},
    {21, "vertical layout and outsets", 21},
    {24, "vertical final guides and place", 24},
    {26, "vertical final guides and place", 24},
    {27, nullptr, 27},
    {1000, nullptr, 27},
};

TEST(WorkMeter, EachWalkIsPaidBeforeItRuns) {
    for (const refusal_case_t& c : refusal_cases) {
        const std::string at = "limit " + std::to_string(c.limit);
        two_leaves_t t;
        work_meter_t meter(c.limit, refused);
        t.l.engine.set_work_meter(&meter);
        if (c.refused_before) {
            try {
                t.l.engine.evaluate(0, 0, 0);
                ADD_FAILURE() << at << ": not refused";
            } catch (const work_limit_error& e) {
                EXPECT_EQ(std::string(e.what()), refused) << at;
            }
        } else {
            EXPECT_EQ(t.l.engine.evaluate(0, 0, 0), (size_pair_t{50, 10})) << at;
        }
        EXPECT_EQ(meter.used(), c.charged) << at;
        // Measure is paid with the first walk, place with the last: a refused walk calls
        // no placeable.
        const int measured = c.limit < 3 ? 0 : 1;
        const std::size_t placed = c.refused_before ? 0 : 1;
        for (const fixed_t* v : {&t.row, &t.a, &t.b}) {
            EXPECT_EQ(v->fake->measured, measured) << at;
            EXPECT_EQ(v->fake->placed.size(), placed) << at;
        }
        // Without the meter the engine lays out as if the refused layout had not been.
        t.l.engine.set_work_meter(nullptr);
        EXPECT_EQ(t.l.engine.evaluate(0, 0, 0), (size_pair_t{50, 10})) << at;
        EXPECT_EQ(t.b.rect(), (rect_t{30, 0, 20, 10})) << at;
        EXPECT_EQ(meter.used(), c.charged) << at;
    }
}

// The same refusals, after a first layout and with other measurements, leave the records
// and calls that the passes walking one by one leave when refused at the same step; an
// adjust pays the same as an evaluate (its read-in walk for the measure walk).
TEST(WorkMeter, RefusedLayoutsLeaveTheRecordsOfThePlainSchedule) {
    for (const bool measuring : {true, false}) {
        for (const refusal_case_t& c : refusal_cases) {
            const std::string at = std::string(measuring ? "evaluate" : "adjust") + ", limit " + std::to_string(c.limit);
            lumo_oracle::twin_engines_t twins;
            lumo_oracle::script_t leaf;
            leaf.extents = size(20, 10);
            const std::size_t row =
                twins.add(twins.no_parent, container(vantle::place_row), true, lumo_oracle::script_t(), true, false);
            const std::size_t a = twins.add(row, {}, false, leaf, true, false);
            twins.add(row, {}, false, leaf, true, false);
            lumo_oracle::twin_engines_t::outcome_t outcome;
            ASSERT_EQ(twins.lay_out(true, 0, 0, 0, outcome), "") << at;
            twins.script(a).extents = size(30, 12);
            EXPECT_EQ(twins.lay_out(measuring, 0, 80, 0, outcome, c.limit), "") << at;
            EXPECT_EQ(outcome.ok, c.refused_before == nullptr) << at;
            if (c.refused_before) {
                EXPECT_EQ(outcome.error, std::string("runtime_error: ") + refused) << at;
            }
            EXPECT_EQ(outcome.charged, c.charged) << at;
            // And the next layout, unmetered, agrees again.
            EXPECT_EQ(twins.lay_out(!measuring, 1, 0, 0, outcome), "") << at;
        }
    }
}

// Two rows of K labelled fields in a column: field k of a row is a leaf of width w + 60
// whose label guide is w. The column's slot k is the larger of the rows' slots k, and a
// row's slot k follows from its slot k - 1 (the field after a raised slot moves with it).
// With the same labels in both rows the slots agree at once: one round. When the wider
// label alternates between the rows (30 and 30 + wider), the row that lags at slot k - 1
// leads at slot k: each round's collect raises one more slot, and the round that changes
// nothing makes K + 1. Vertically the baselines agree: one round. Horizontally each row
// has a slot for each of its 4 labels and the column, across, the larger of the rows' 4:
// 12 slots; vertically a row has one slot for its baselines and the column, along, one
// for each row: 4 slots.
struct labelled_rows_t {
    static constexpr int fields = 4;
    layout_t l;
    explicit labelled_rows_t(int wider) {
        const fixed_t column = l.add(nullptr, container(vantle::place_column));
        for (int row = 0; row != 2; ++row) {
            const fixed_t r = l.add(&column, container(vantle::place_row));
            for (int k = 0; k != fields; ++k) {
                const int w = 30 + (k + row) % 2 * wider;
                l.leaf(r, size(w + 60, 20, {w}, {14}));
            }
        }
    }
};

TEST(WorkMeter, EveryBalancingRoundIsPaid) {
    constexpr std::size_t views = 2 * labelled_rows_t::fields + 3; // 11
    struct rounds_case_t {
        int wider;
        int rounds_h;
        std::size_t charged; // views * (7 + rounds_h + 1) + 12 * (3 + rounds_h) + 4 * (3 + 1)
    };
    const rounds_case_t cases[] = {
        {0, 1, views * 9 + 12 * 4 + 4 * 4},                                // 163
        {5, labelled_rows_t::fields + 1, views * 13 + 12 * 8 + 4 * 4},     // 255
    };
    for (const rounds_case_t& c : cases) {
        labelled_rows_t rows(c.wider);
        work_meter_t meter(std::numeric_limits<std::size_t>::max(), refused);
        rows.l.engine.set_work_meter(&meter);
        rows.l.engine.evaluate(0, 0, 0);
        EXPECT_EQ(rows.l.engine.balance_iterations(0), c.rounds_h) << c.wider;
        EXPECT_EQ(rows.l.engine.balance_iterations(1), 1) << c.wider;
        EXPECT_EQ(meter.used(), c.charged) << c.wider;
        rows.l.engine.adjust(0, 0, 0);
        EXPECT_EQ(meter.used(), 2 * c.charged) << c.wider;
    }
    // Each round before it runs: read-in (11), solve and three rounds (23 each) are paid
    // (103), the fourth round is refused.
    constexpr std::size_t walk_h = views + 12;
    labelled_rows_t rows(5);
    work_meter_t meter(views + 4 * walk_h + walk_h - 1, refused);
    rows.l.engine.set_work_meter(&meter);
    EXPECT_THROW(rows.l.engine.evaluate(0, 0, 0), work_limit_error);
    EXPECT_EQ(meter.used(), views + 4 * walk_h);
}

// K labelled leaves (a label guide and a baseline each) inside D nested rows: each row
// along has a horizontal slot for every label below it, D K in all, and across one for
// the baselines, D in all. So every walk of a slice pays its slots besides the D + K views:
// one round each, 9 (D + K) + 4 D K + 4 D. The horizontal solve is paid with its slots
// before it runs: a limit one short of the read-in and that solve pays the read-in alone.
TEST(WorkMeter, EveryWalkPaysTheSlotsOfItsSlice) {
    struct nesting_case_t {
        int depth;
        int leaves;
        std::size_t charged;
    };
    const nesting_case_t cases[] = {
        {1, 1, 18 + 4 + 4},          // 26
        {2, 1, 27 + 8 + 8},          // 43
        {3, 1, 36 + 12 + 12},        // 60
        {3, 2, 45 + 24 + 12},        // 81
        {10, 4, 126 + 160 + 40},     // 326
    };
    for (const nesting_case_t& c : cases) {
        const auto make = [&c](layout_t& l) {
            fixed_t parent = l.add(nullptr, container(vantle::place_row));
            for (int d = 1; d != c.depth; ++d) parent = l.add(&parent, container(vantle::place_row));
            for (int k = 0; k != c.leaves; ++k) l.leaf(parent, size(40 + k, 20, {10 + k}, {8}));
        };
        layout_t l;
        make(l);
        work_meter_t meter(std::numeric_limits<std::size_t>::max(), refused);
        l.engine.set_work_meter(&meter);
        l.engine.evaluate(0, 0, 0);
        EXPECT_EQ(l.engine.balance_iterations(0), 1) << c.depth << " " << c.leaves;
        EXPECT_EQ(l.engine.balance_iterations(1), 1) << c.depth << " " << c.leaves;
        EXPECT_EQ(meter.used(), c.charged) << c.depth << " " << c.leaves;

        const std::size_t views = static_cast<std::size_t>(c.depth + c.leaves);
        const std::size_t slots_h = static_cast<std::size_t>(c.depth * c.leaves);
        layout_t refused_at_solve;
        make(refused_at_solve);
        work_meter_t short_meter(views + views + slots_h - 1, refused);
        refused_at_solve.engine.set_work_meter(&short_meter);
        EXPECT_THROW(refused_at_solve.engine.evaluate(0, 0, 0), work_limit_error);
        EXPECT_EQ(short_meter.used(), views) << c.depth << " " << c.leaves;
    }
}

// A meter is read only while it is set: the engine without one lays out as before and
// pays nothing.
TEST(WorkMeter, WithoutAMeterNothingIsPaid) {
    two_leaves_t t;
    work_meter_t meter(27, refused);
    t.l.engine.set_work_meter(&meter);
    t.l.engine.evaluate(0, 0, 0);
    t.l.engine.set_work_meter(nullptr);
    for (int i = 0; i != 3; ++i) EXPECT_EQ(t.l.engine.evaluate(0, 0, 0), (size_pair_t{50, 10}));
    EXPECT_EQ(meter.used(), 27u);
    // Through the handle too.
    vantle::lumo_t engine;
    fixed_view_t view(size(30, 20));
    engine.add_placeable(vantle::lumo_t::iterator(), layout_attributes_t(), false, &view, false);
    work_meter_t small(9, refused); // one evaluate of one view: 9 walks of 1
    engine.set_work_meter(&small);
    EXPECT_EQ(engine.evaluate(0, 0, 0), (size_pair_t{30, 20}));
    EXPECT_EQ(small.used(), 9u);
    EXPECT_THROW(engine.evaluate(0, 0, 0), work_limit_error);
    EXPECT_EQ(view.measured, 1);
    EXPECT_EQ(view.placed.size(), 1u);
}

} // namespace
