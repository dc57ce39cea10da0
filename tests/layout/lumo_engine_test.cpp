// The engine's operations: adding views, visibility, repeated layout and the
// solve results that later passes depend on.

#include "lumo_test_views.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace lumo_test;
using vantle::place_column;
using vantle::place_row;
using size_pair_t = vantle::lumo_t::size_pair_t;

TEST(Engine, EmptyEngineReportsZeroAndPlacesNothing) {
    vantle::lumo_t engine;
    // With no top-level view there is nothing to take the requested 100 by 100, so the result is
    // zero and not the size asked for.
    EXPECT_EQ(engine.evaluate(0, 100, 100), (size_pair_t{0, 0}));
    EXPECT_EQ(engine.adjust(1, 0, 0), (size_pair_t{0, 0}));
}

TEST(Engine, HandleForwardsToTheEngine) {
    fixed_view_t view(size(30, 20));
    vantle::lumo_t engine;
    // A default-constructed iterator as parent makes a top-level view. The returned iterator is
    // the handle to keep: it serves for set_visible here and as the parent of further views in
    // other tests.
    const vantle::lumo_t::iterator at =
        engine.add_placeable(vantle::lumo_t::iterator(), layout_attributes_t(), false, &view, false);
    EXPECT_NE(at.node, nullptr);
    EXPECT_EQ(at.edge, vantle::leading_edge);
    EXPECT_EQ(engine.evaluate(0, 0, 0), (size_pair_t{30, 20}));
    // The zero height leaves the natural 20 while the width becomes 40. adjust places the view
    // again but does not measure it, hence one measurement and two placements.
    EXPECT_EQ(engine.adjust(0, 40, 0), (size_pair_t{40, 20}));
    EXPECT_EQ(view.measured, 1);
    ASSERT_EQ(view.placed.size(), 2u);
    engine.set_visible(at, false);
    // Hiding the only view leaves nothing to size, and the count stays at 1 because a hidden view
    // is not measured.
    EXPECT_EQ(engine.evaluate(0, 0, 0), (size_pair_t{0, 0}));
    EXPECT_EQ(view.measured, 1);
}

TEST(Engine, OnlyTheFirstTopLevelViewGetsTheGivenSize) {
    layout_t l;
    const auto first = l.add(nullptr, {}, size(10, 10), false);
    const auto second = l.add(nullptr, {}, size(40, 20), false);
    // The 300 by 200 goes to the first view, whose size is also what the engine reports. The
    // second keeps its natural size, and both start at 0,0 because no parent arranges them.
    EXPECT_EQ(l.engine.evaluate(0, 300, 200), (size_pair_t{300, 200}));
    EXPECT_EQ(first.rect(), (rect_t{0, 0, 300, 200}));
    EXPECT_EQ(second.rect(), (rect_t{0, 0, 40, 20}));
}

TEST(Engine, FirstFlagMakesTheFirstChild) {
    // Order x, a, b with widths 5, 10, 20 and spaces 0, 10, 10.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto a = l.leaf(row, size(10, 10));
    const auto b = l.leaf(row, size(20, 10));
    // Added last but with the final flag set, so it goes in front of the two existing children.
    // The following positions are then 5 + 10 = 15 and 15 + 10 + 10 = 35.
    const auto x = l.add(&row, {}, size(5, 10), false, true);
    l.engine.evaluate(0, 0, 0);
    EXPECT_EQ(x.rect().x, 0);
    EXPECT_EQ(a.rect().x, 15);
    EXPECT_EQ(b.rect().x, 35);
}

TEST(Engine, NonContainerNeverLaysOutItsChildren) {
    // Its placement is reset to leaf: the child keeps position 0 and its own size.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    l.leaf(row, size(50, 10));
    // The false marks it as no container, although its attributes ask for a row. It begins after
    // the first child and one space, at 50 + 10 = 60.
    const auto leafy = l.add(&row, container(place_row), size(30, 10), false);
    const auto inner = l.leaf(leafy, size(10, 5));
    l.engine.evaluate(1, 0, 0);
    EXPECT_EQ(leafy.record().attributes.placement, vantle::place_leaf);
    EXPECT_EQ(leafy.rect(), (rect_t{60, 0, 30, 10}));
    // Options 1 still adds the parent's position.
    EXPECT_EQ(inner.rect(), (rect_t{60, 0, 10, 5}));
}

TEST(Engine, InvisibleViewsAndTheirSubtreesAreSkipped) {
    // With the middle child hidden the third takes its spacing entry: 20 + 10.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto a = l.leaf(row, size(20, 10));
    const auto hidden = l.add(&row, container(place_column));
    const auto below = l.leaf(hidden, size(99, 99));
    const auto c = l.leaf(row, size(20, 10));
    // Only the container is hidden; the child below it is skipped because its parent is.
    l.engine.set_visible(hidden.at, false);
    EXPECT_EQ(l.engine.evaluate(0, 0, 0), (size_pair_t{50, 10}));
    EXPECT_EQ(a.rect().x, 0);
    EXPECT_EQ(c.rect().x, 30);
    for (const auto& v : {hidden, below}) {
        EXPECT_EQ(v.fake->measured, 0);
        EXPECT_TRUE(v.fake->placed.empty());
    }
    l.engine.set_visible(hidden.at, true);
    // The hidden child is back with the 99 of its own child: 20 + 10 + 99 + 10 + 20 = 159, which
    // puts the last view at 139.
    EXPECT_EQ(l.engine.evaluate(0, 0, 0), (size_pair_t{159, 99}));
    // A count of 1 shows that the first evaluate did not touch this view, and that becoming
    // visible again needs a new evaluate to get a measurement.
    EXPECT_EQ(below.fake->measured, 1);
    EXPECT_EQ(c.rect().x, 139);
}

TEST(Engine, AdjustReusesTheLastMeasurements) {
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto a = l.leaf(row, size(20, 10));
    const auto b = l.leaf(row, size(30, 10), [] {
        layout_attributes_t f;
        f.horizontal().alignment = vantle::align_fill;
        return f;
    }());
    l.engine.evaluate(0, 0, 0);
    a.fake->extents = size(500, 500); // not seen without a new measure
    // The row still counts 20 for the first child, so the filling one starts at 20 + 10 = 30 and
    // takes the remaining 70.
    EXPECT_EQ(l.engine.adjust(0, 100, 0), (size_pair_t{100, 10}));
    EXPECT_EQ(a.fake->measured, 1);
    EXPECT_EQ(a.fake->placed.size(), 2u);
    EXPECT_EQ(b.rect(), (rect_t{30, 0, 70, 10}));
    // And the same again: nothing accumulates between layouts.
    l.engine.adjust(0, 100, 0);
    EXPECT_EQ(b.rect(), (rect_t{30, 0, 70, 10}));
    // evaluate measures afresh: the changed 500 now counts, and the filling view starts from its
    // natural 30 again, not from the 70 it was stretched to.
    EXPECT_EQ(l.engine.evaluate(0, 0, 0), (size_pair_t{540, 500})); // 500 + 10 + 30
}

TEST(Engine, AdjustWithoutAnyMeasureUsesZeroLengths) {
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto a = l.leaf(row, size(20, 10));
    const auto b = l.leaf(row, size(20, 10));
    // Without a prior evaluate each length is 0, so only the single space of 10 between the two
    // children is left as the width.
    EXPECT_EQ(l.engine.adjust(0, 0, 0), (size_pair_t{10, 0}));
    EXPECT_EQ(a.fake->measured, 0);
    EXPECT_EQ(a.rect(), (rect_t{0, 0, 0, 0}));
    EXPECT_EQ(b.rect(), (rect_t{10, 0, 0, 0}));
}

TEST(Engine, PlaceFailureLeavesEarlierViewsPlaced) {
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto a = l.leaf(row, size(20, 10));
    const auto b = l.leaf(row, size(20, 10));
    const auto c = l.leaf(row, size(20, 10));
    b.fake->fail_place = true;
    try {
        l.engine.evaluate(0, 0, 0);
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "place failed");
    }
    // Parents are placed before their children and siblings in order, so the row and the first
    // child have been placed when the second one throws, and the third is never reached.
    EXPECT_EQ(row.fake->placed.size(), 1u);
    EXPECT_EQ(a.fake->placed.size(), 1u);
    EXPECT_TRUE(c.fake->placed.empty());
}

TEST(Engine, PlaceFailureStillFinishesEveryPosition) {
    // The row below the failing view creates no control, so its child ends 20
    // down (10 + spacing 10) in its record even though it is never placed.
    layout_t l;
    const auto column = l.add(nullptr, container(place_column));
    const auto a = l.leaf(column, size(20, 10));
    const auto row = l.add(&column, container(place_row));
    const auto b = l.leaf(row, size(30, 10));
    // The failure is put in the first leaf so that the second row and its child still lie ahead
    // when the exception is thrown.
    a.fake->fail_place = true;
    EXPECT_THROW(l.engine.evaluate(0, 0, 0), std::runtime_error);
    EXPECT_TRUE(b.fake->placed.empty());
    // The value is read from the record, since no placement reached this view. It includes the
    // offset of the row above it, which has no control of its own to be relative to.
    EXPECT_EQ(b.record().place_data.slice[1].position, 20);
}

TEST(Engine, LayoutFailureLeavesOutsetsAsMeasured) {
    // The layout fails in the second row, before any outset is computed: the
    // first row keeps the outset it measured, not the 5 its child draws.
    layout_t l;
    const auto column = l.add(nullptr, container(place_column));
    const auto first = l.add(&column, container(place_row));
    extents_t drawn = size(20, 10);
    // The child draws 5 beyond its leading edge. A completed layout would carry this up into the
    // outset of the row, which is what makes an early stop visible.
    drawn.slice[0].outset = vantle::int_pair_t{5, 0};
    l.leaf(first, drawn);
    const auto second = l.add(&column, container(place_row));
    // A reverse-aligned child ahead of a forward-aligned one cannot be laid out in a row, and the
    // engine reports this with std::logic_error.
    l.leaf(second, size(20, 10), aligned(vantle::align_reverse));
    l.leaf(second, size(20, 10), aligned(vantle::align_forward));
    EXPECT_THROW(l.engine.evaluate(0, 0, 0), std::logic_error);
    EXPECT_EQ(first.record().place_data.slice[0].outset, (vantle::int_pair_t{0, 0}));
}

TEST(Engine, HorizontalLayoutFailureLeavesTheVerticalSliceUnmeasured) {
    // No view was measured again for its width: the vertical records stay as
    // they were before the evaluate, not at the measured heights.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto a = l.leaf(row, size(20, 10), aligned(vantle::align_reverse));
    const auto b = l.leaf(row, size(20, 12), aligned(vantle::align_forward));
    EXPECT_THROW(l.engine.evaluate(0, 0, 0), std::logic_error);
    // Horizontal lengths are solved before the vertical slice is filled in. The throw therefore
    // leaves both heights at 0, while the width of 20 checked below is already in the record.
    for (const auto& v : {a, b}) {
        EXPECT_EQ(v.record().natural_length[1], 0);
        EXPECT_EQ(v.record().place_data.slice[1].length, 0);
    }
    EXPECT_EQ(b.record().place_data.slice[0].length, 20);
}

TEST(Engine, FailedRemeasureLeavesLaterViewsUnmeasuredVertically) {
    // Views finish before their parents: the view before the failing one has
    // its height, the one after and the column have none; the horizontal slice
    // is final everywhere, final guides included.
    layout_t l;
    const auto column = l.add(nullptr, container(place_column));
    const auto before = l.leaf(column, size(20, 10));
    auto* wrapping = new height_for_width_t(size(30, 0), 600);
    // The first measurement succeeds, so the horizontal solve runs to its end; the exception comes
    // only when the view is asked for its height at the width it was given.
    wrapping->fail_remeasure = true;
    l.own(&column, {}, wrapping, false);
    const auto after = l.leaf(column, size(20, 12, {5}));
    try {
        l.engine.evaluate(0, 0, 0);
        FAIL() << "no failure";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "re-measure failed");
    }
    EXPECT_EQ(before.record().natural_length[1], 10);
    EXPECT_EQ(before.record().place_data.slice[1].length, 10);
    EXPECT_EQ(after.record().natural_length[1], 0);
    // The column is finished after its children, so one failing child is enough to leave it
    // without a height.
    EXPECT_EQ(column.record().natural_length[1], 0);
    EXPECT_EQ(after.record().place_data.slice[0].guide_set, (vantle::guide_set_t{5}));
    // The column is as wide as its widest child, the 30 of the failing view, which shows that the
    // horizontal result does not depend on the later step.
    EXPECT_EQ(column.record().place_data.slice[0].length, 30);
    EXPECT_TRUE(after.fake->placed.empty());
}

TEST(Engine, DestroyingTheEngineLeavesThePlaceablesAlone) {
    // The destructor counts into a variable outside the object, so the count can still be read
    // once the view is gone.
    struct counted_t : fixed_view_t {
        explicit counted_t(int* deaths) : fixed_view_t(size(1, 1)), deaths_m(deaths) {}
        ~counted_t() override { ++*deaths_m; }
        int* deaths_m;
    };
    int deaths = 0;
    {
        counted_t view(&deaths);
        {
            vantle::lumo_t engine;
            const auto top = engine.add_placeable({}, container(place_row), true, &view, false);
            // The same view stands behind two nodes, the top container and its child. It is
            // measured once for each of them, which accounts for the 2 below.
            engine.add_placeable(top, {}, false, &view, false);
            engine.evaluate(0, 0, 0);
        }
        // Checked after the engine's scope has closed but while the view is still alive: the
        // engine holds plain pointers and the caller keeps ownership, so the view must outlive its
        // use by the engine.
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(view.measured, 2);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Engine, NullPlaceableIsAnEmptyView) {
    vantle::lumo_t engine;
    // A container needs no view behind it: it measures as nothing itself and takes its 25 by 5
    // from the child.
    const auto row = engine.add_placeable({}, container(place_row), true, nullptr, false);
    fixed_view_t view(size(25, 5));
    engine.add_placeable(row, {}, false, &view, false);
    EXPECT_EQ(engine.evaluate(0, 0, 0), (size_pair_t{25, 5}));
}

TEST(Engine, AttributesAreCopiedWhenAdded) {
    layout_t l;
    layout_attributes_t a = container(place_row, {0, 4});
    const auto row = l.add(nullptr, a);
    // Changing the caller's record after the add must have no effect. The second child stands at
    // 10 + 4 = 14; a record that was still shared would put it at 110.
    a.spacing = {0, 100};
    l.leaf(row, size(10, 10));
    const auto second = l.leaf(row, size(10, 10));
    l.engine.evaluate(0, 0, 0);
    EXPECT_EQ(second.rect().x, 14);
}

TEST(Engine, UnknownAlignmentCodesStayAtTheStartWithoutGuides) {
    // Codes outside 0..6 take part in nothing: no share, no guides, no indent.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto odd = l.leaf(row, size(20, 10, {5}), aligned(99, -3));
    const auto next = l.leaf(row, size(20, 10));
    // The 80 or so of extra width goes to the row alone: neither child is stretched or moved, and
    // the second starts at 20 + 10 = 30.
    EXPECT_EQ(l.engine.evaluate(0, 100, 0), (size_pair_t{100, 10}));
    EXPECT_EQ(odd.rect(), (rect_t{0, 0, 20, 10}));
    EXPECT_EQ(next.rect(), (rect_t{30, 0, 20, 10}));
    // The odd child does have a horizontal guide at 5, so an empty list shows that the guide was
    // left out and not that none existed.
    EXPECT_TRUE(row.record().guides[0][vantle::forward_guides].empty());
}

TEST(Engine, ExtremeSpacingWrapsInsteadOfOverflowing) {
    // 10 + 2147483647 does not fit: positions wrap as 32-bit arithmetic does.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row, {0, 2147483647}));
    l.leaf(row, size(10, 10));
    const auto far = l.leaf(row, size(10, 10));
    l.engine.evaluate(0, 0, 0);
    // The sum 2147483657 less 2 to the power 32 is -2147483639.
    EXPECT_EQ(far.rect().x, -2147483639);
}

// One row of the spacing table; expected holds one entry per child, so its length must equal
// children.
struct spacing_case_t {
    std::vector<std::int32_t> spacing;
    int children;
    std::vector<std::int32_t> expected;
};

TEST(Solve, SpacingEntriesGoToTheChildrenInOrder) {
    // Child i takes entry i, and children past the end repeat the last entry, so {0, 4, 8} gives
    // five children 0, 4, 8, 8, 8. Surplus entries go unused. Entry 0 applies to the first child
    // too, which is why {7} puts space ahead of it.
    const spacing_case_t cases[] = {
        {{0, 10}, 3, {0, 10, 10}},
        {{0, 4, 8, 12}, 2, {0, 4}},
        {{0, 4, 8}, 5, {0, 4, 8, 8, 8}},
        {{7}, 2, {7, 7}},
        {{}, 2, {0, 0}}, // an emptied vector gives no space at all
    };
    for (const spacing_case_t& c : cases) {
        layout_t l;
        const auto row = l.add(nullptr, container(place_row, c.spacing));
        std::vector<layout_t::fixed_t> kids;
        for (int i = 0; i != c.children; ++i) kids.push_back(l.leaf(row, size(10, 10)));
        l.engine.evaluate(0, 0, 0);
        std::vector<std::int32_t> spaces;
        // space_before is filled in by the layout, so it is read only after evaluate, through the
        // handles kept in kids.
        for (const auto& k : kids) spaces.push_back(k.record().space_before);
        EXPECT_EQ(spaces, c.expected) << testing::PrintToString(c.spacing);
    }
}

TEST(Solve, ColumnsSpaceVerticallyOnly) {
    // The column is across horizontally: its spacing never shifts children sideways.
    layout_t l;
    const auto column = l.add(nullptr, container(place_column, {0, 7}));
    l.leaf(column, size(10, 10));
    const auto second = l.leaf(column, size(10, 10));
    l.engine.evaluate(0, 0, 0);
    // Down the column the second child starts at 10 + 7 = 17, while its x stays 0.
    EXPECT_EQ(second.rect(), (rect_t{0, 17, 10, 10}));
}

TEST(Solve, EachViewKeepsTheSpaceItsOwnParentGives) {
    // A row's children are spaced horizontally, the rows of a column vertically;
    // settling the other slice leaves each record's space as its parent gave it.
    layout_t l;
    const auto column = l.add(nullptr, container(place_column, {0, 7}));
    // An empty row of zero height comes first, so that the row under test is not the first child
    // and gets the column's space: 0 + 7 = 7.
    l.add(&column, container(place_row));
    const auto row = l.add(&column, container(place_row, {0, 3}));
    l.leaf(row, size(10, 10));
    const auto second = l.leaf(row, size(10, 10));
    // The first run measures and the second only adjusts. Equal results show that the spaces are
    // set anew each time and neither add up nor get swapped between the slices.
    for (int run = 0; run != 2; ++run) {
        if (run == 0) l.engine.evaluate(0, 0, 0);
        else l.engine.adjust(0, 0, 0);
        EXPECT_EQ(row.record().space_before, 7) << run;
        EXPECT_EQ(second.record().space_before, 3) << run;
        EXPECT_EQ(second.rect(), (rect_t{13, 7, 10, 10})) << run;
    }
}

TEST(Balancing, IterationsAreBoundedByTheNodeCount) {
    layout_t one;
    // A single view with a guide in each slice is the smallest tree that has anything to balance.
    // The limit of 2 is an upper bound, so fewer rounds also pass.
    one.add(nullptr, {}, size(10, 10, {5}, {5}), false);
    one.engine.evaluate(0, 0, 0);
    EXPECT_LE(one.engine.balance_iterations(0), 2);
    EXPECT_LE(one.engine.balance_iterations(1), 2);
}

} // namespace
