// Rectangles the engine gives to rows, columns and their children, worked out by
// hand from the layout rules; the arithmetic is in the comments.

#include "lumo_test_views.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace lumo_test;
using vantle::align_center;
using vantle::align_fill;
using vantle::align_forward;
using vantle::align_proportional;
using vantle::align_reverse;
using vantle::place_column;
using vantle::place_overlay;
using vantle::place_row;

struct row_case_t {
    std::string name;
    int width;                     // given to the row
    std::vector<std::int32_t> spacing;
    std::vector<int> alignments;   // horizontal, per child
    std::vector<int> widths;       // natural, per child
    std::vector<int> xs;           // expected
    std::vector<int> lengths;      // expected
};

// Test names and failure messages show the case by its name rather than its bytes.
void PrintTo(const row_case_t& c, std::ostream* out) { *out << c.name; }

class RowAlong : public testing::TestWithParam<row_case_t> {};

TEST_P(RowAlong, SharesExtraRoomAndPlacesChildren) {
    const row_case_t& c = GetParam();
    layout_t l;
    const auto row = l.add(nullptr, container(place_row, c.spacing));
    std::vector<layout_t::fixed_t> kids;
    for (std::size_t i = 0; i != c.widths.size(); ++i)
        kids.push_back(l.leaf(row, size(c.widths[i], 10), aligned(c.alignments[i])));
    l.engine.evaluate(0, c.width, 0);
    for (std::size_t i = 0; i != kids.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kids[i].rect(), (rect_t{c.xs[i], 0, c.lengths[i], 10}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowAlong,
    testing::Values(
        // content 20+30+20 = 70, extra 30, one filling child: it takes all 30.
        row_case_t{"fill", 100, {0}, {0, 4, 0}, {20, 30, 20}, {0, 20, 80}, {20, 60, 20}},
        // Given 50 < content 70: extra -20 shrinks the filling child to 10.
        row_case_t{"negative_extra", 50, {0}, {0, 4, 0}, {20, 30, 20}, {0, 20, 30}, {20, 10, 20}},
        // content 90, extra 10, count 3: shares 10/3=3, 7/2=3, 4/1=4; each child sits
        // at its slot start plus half its share: 0+1, 33+1, 66+2.
        row_case_t{"center", 100, {0}, {2, 2, 2}, {30, 30, 30}, {1, 34, 68}, {30, 30, 30}},
        // content 20+10+20 = 50, extra 50; proportional child: pos 30,
        // 30 + floor(30 / (100-20-50) * 50 + 0.5) = 80, flush with the end.
        row_case_t{"proportional", 100, {0, 10}, {0, 3}, {20, 20}, {0, 80}, {20, 20}},
        // Divisor 100-20-80 = 0 (spacing -10 makes pos - start 0): offset 0.
        row_case_t{"proportional_zero_divisor", 100, {0, -10}, {0, 3}, {10, 20}, {0, 0}, {10, 20}},
        // content 1000+0-1000+1 = 1, share 2e9-1, divisor 2e9-0-share = 1: the
        // quotient 1000 * share is far beyond 32 bits, so the offset is 0 and the
        // child stays at pos 1000; the last child starts at 1000+share-1000.
        row_case_t{"proportional_out_of_range", 2000000000, {0, 0, -1000}, {0, 3, 0},
                   {1000, 0, 1}, {0, 1000, 1999999999}, {1000, 0, 1}},
        // The same below: divisor -1, quotient about -2e12.
        row_case_t{"proportional_negative_out_of_range", 2000000000, {0, 0, -1002}, {0, 3, 0},
                   {1000, 0, 1}, {0, 1000, 1999999999}, {1000, 0, 1}},
        // Spaces 0,10,10,10; the last two from the end: 100-10 = 90, 90-10-10 = 70.
        row_case_t{"trailing_run", 100, {0, 10}, {0, 0, 1, 1}, {10, 10, 10, 10}, {0, 20, 70, 90},
                   {10, 10, 10, 10}}),
    [](const testing::TestParamInfo<row_case_t>& i) { return i.param.name; });

TEST(RowAlong, TrailingRunStopsAtTheEndOffset) {
    // Right margin 5: the last child ends at 100-5 = 95 and starts at 85; the one
    // before ends at 95-10-10 = 75 (its width, then the space) and starts at 65.
    layout_t l;
    layout_attributes_t a = container(place_row);
    a.horizontal().margin = {0, 5};
    const auto row = l.add(nullptr, a);
    const auto first = l.leaf(row, size(10, 10), aligned(align_reverse));
    const auto last = l.leaf(row, size(10, 10), aligned(align_reverse));
    l.engine.evaluate(0, 100, 0);
    EXPECT_EQ(first.rect(), (rect_t{65, 0, 10, 10}));
    EXPECT_EQ(last.rect(), (rect_t{85, 0, 10, 10}));
}

TEST(RowAlong, EndAlignedBeforeOtherFailsAndPlacesNothing) {
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto right = l.leaf(row, size(10, 10), aligned(align_reverse));
    const auto left = l.leaf(row, size(10, 10), aligned(align_forward));
    try {
        l.engine.evaluate(0, 0, 0);
        FAIL() << "no failure";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Right align item before other item.");
    }
    EXPECT_TRUE(row.fake->placed.empty());
    EXPECT_TRUE(right.fake->placed.empty());
    EXPECT_TRUE(left.fake->placed.empty());
}

TEST(ColumnAcross, MarginsAndIndents) {
    // Width 200, margins 10/10, indent 5:
    //   end aligned, 50 wide: 200-10-5-50 = 135;
    //   fill: starts at 10+5 = 15, stretches to 200-10: 175;
    //   centered, 50 wide: (10 + 190 - 50) / 2 = 75, no indent.
    // Vertically the column is along: heights 20, spaces 0, 10, 10.
    layout_t l;
    layout_attributes_t a = container(place_column);
    a.horizontal().margin = {10, 10};
    const auto column = l.add(nullptr, a);
    layout_attributes_t indented = aligned(align_reverse);
    indented.indent = 5;
    const auto right = l.leaf(column, size(50, 20), indented);
    indented.horizontal().alignment = align_fill;
    const auto fill = l.leaf(column, size(40, 20), indented);
    indented.horizontal().alignment = align_center;
    const auto center = l.leaf(column, size(50, 20), indented);
    EXPECT_EQ(l.engine.evaluate(0, 200, 0), (vantle::lumo_t::size_pair_t{200, 80}));
    EXPECT_EQ(right.rect(), (rect_t{135, 0, 50, 20}));
    EXPECT_EQ(fill.rect(), (rect_t{15, 30, 175, 20}));
    EXPECT_EQ(center.rect(), (rect_t{75, 60, 50, 20}));
    // Natural width: the widest of 10+50+(10+5), (10+5)+40+10, 10+50+10.
    EXPECT_EQ(column.record().natural_length[0], 75);
}

TEST(ColumnAcross, DefaultAlignmentTakesTheChildAlignmentForGood) {
    layout_t l;
    layout_attributes_t a = container(place_column);
    a.horizontal().child_alignment = align_fill;
    const auto column = l.add(nullptr, a);
    const auto child = l.leaf(column, size(40, 20));
    l.engine.evaluate(0, 120, 0);
    EXPECT_EQ(child.rect(), (rect_t{0, 0, 120, 20}));
    EXPECT_EQ(child.record().attributes.horizontal().alignment, align_fill);
    EXPECT_EQ(child.record().attributes.vertical().alignment, align_forward);
}

TEST(Guides, LabelGuidesInAColumn) {
    // Across: slot 0 = max(0+40, 0+60) = 60; the first leaf moves to 60-40 = 20
    // and needs 20+100 = 120, which becomes the column's content length.
    layout_t l;
    const auto column = l.add(nullptr, container(place_column));
    const auto first = l.leaf(column, size(100, 20, {40}));
    const auto second = l.leaf(column, size(80, 20, {60}));
    l.engine.evaluate(0, 0, 0);
    EXPECT_EQ(column.record().guides[0][vantle::forward_guides], (vantle::guide_set_t{60}));
    EXPECT_EQ(column.record().content_length[0], 120);
    EXPECT_EQ(first.rect(), (rect_t{20, 0, 100, 20}));
    EXPECT_EQ(second.rect(), (rect_t{0, 30, 80, 20}));
    EXPECT_EQ(first.fake->placed.back().slice[0].guide_set, (vantle::guide_set_t{40}));
    // A top-level view has no alignment of its own: it keeps its measured guides.
    EXPECT_TRUE(column.fake->placed.back().slice[0].guide_set.empty());
}

TEST(Guides, BaselinesInARow) {
    // Across vertically: slot 0 = max(12, 16) = 16; the first leaf moves down
    // 16-12 = 4 and needs 4+20 = 24. Horizontally 30, space 10, 30.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto first = l.leaf(row, size(30, 20, {}, {12}));
    const auto second = l.leaf(row, size(30, 20, {}, {16}));
    EXPECT_EQ(l.engine.evaluate(0, 0, 0), (vantle::lumo_t::size_pair_t{70, 24}));
    EXPECT_EQ(row.record().guides[1][vantle::forward_guides], (vantle::guide_set_t{16}));
    EXPECT_EQ(first.rect(), (rect_t{0, 4, 30, 20}));
    EXPECT_EQ(second.rect(), (rect_t{40, 0, 30, 20}));
}

TEST(Guides, BalancedRowRespacesItsGuides) {
    // Along, spacing 0: slots 0+10, 20+10, 40+30, 80+0 = 10, 30, 70, 80; the
    // largest gap 40 gives 10, 50, 90, 130, and the leaves follow their slots:
    // 10-10 = 0, 50-10 = 40, 90-30 = 60, 130-0 = 130; content 130+20 = 150.
    layout_t l;
    layout_attributes_t a = container(place_row, {0});
    a.horizontal().balance = true;
    const auto row = l.add(nullptr, a);
    const auto l1 = l.leaf(row, size(20, 10, {10}));
    const auto l2 = l.leaf(row, size(20, 10, {10}));
    const auto l3 = l.leaf(row, size(40, 10, {30}));
    const auto l4 = l.leaf(row, size(20, 10, {0}));
    EXPECT_EQ(l.engine.evaluate(0, 0, 0), (vantle::lumo_t::size_pair_t{150, 10}));
    EXPECT_EQ(row.record().guides[0][vantle::forward_guides],
              (vantle::guide_set_t{10, 50, 90, 130}));
    EXPECT_EQ(l1.rect().x, 0);
    EXPECT_EQ(l2.rect().x, 40);
    EXPECT_EQ(l3.rect().x, 60);
    EXPECT_EQ(l4.rect().x, 130);
}

TEST(Guides, BalanceNeedsMoreThanTwoGuides) {
    layout_t l;
    layout_attributes_t a = container(place_row, {0});
    a.horizontal().balance = true;
    const auto row = l.add(nullptr, a);
    l.leaf(row, size(20, 10, {10}));
    l.leaf(row, size(20, 10, {40}));
    l.engine.evaluate(0, 0, 0);
    EXPECT_EQ(row.record().guides[0][vantle::forward_guides], (vantle::guide_set_t{10, 60}));
}

TEST(Guides, SlotShapesAddUpAlongAndShareAcross) {
    // Leaves with 1 and 2 label guides, the second pair end-aligned with 3.
    // Along a row every guide has a slot: forward 1+2, reverse 3. Across a
    // column slots are shared by index: forward max(1, 2), reverse 3.
    struct case_t {
        int placement;
        std::size_t forward, reverse;
    };
    for (const case_t& c : {case_t{place_row, 3, 3}, case_t{place_column, 2, 3}}) {
        layout_t l;
        const auto parent = l.add(nullptr, container(c.placement));
        l.leaf(parent, size(50, 20, {5}));
        l.leaf(parent, size(50, 20, {5, 15}));
        l.leaf(parent, size(50, 20, {5, 15, 25}), aligned(align_reverse, align_reverse));
        l.engine.evaluate(0, 0, 0);
        EXPECT_EQ(parent.record().guides[0][vantle::forward_guides].size(), c.forward) << c.placement;
        EXPECT_EQ(parent.record().guides[0][vantle::reverse_guides].size(), c.reverse) << c.placement;
    }
}

TEST(Guides, CenteredChildHidesItsGuidesFromTheRow) {
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto centered = l.leaf(row, size(30, 10, {5}), aligned(align_center));
    l.engine.evaluate(0, 0, 0);
    EXPECT_TRUE(centered.record().attributes.horizontal().suppress);
    EXPECT_TRUE(row.record().guides[0][vantle::forward_guides].empty());
}

TEST(Guides, FieldsLineUpAcrossTheRowsOfAColumn) {
    // Each row is label, space 10, field with a label guide at its left edge.
    // Row 1 slot: 40+10+0 = 50, row 2: 70+10+0 = 80. The column takes 80 and
    // hands it back; row 1's field moves to 80 and the row needs 80+100 = 180.
    // Column vertically: 20, space 10, 20.
    layout_t l;
    const auto column = l.add(nullptr, container(place_column));
    const auto row1 = l.add(&column, container(place_row));
    const auto label1 = l.leaf(row1, size(40, 20));
    const auto field1 = l.leaf(row1, size(100, 20, {0}));
    const auto row2 = l.add(&column, container(place_row));
    const auto label2 = l.leaf(row2, size(70, 20));
    const auto field2 = l.leaf(row2, size(60, 20, {0}));
    EXPECT_EQ(l.engine.evaluate(0, 0, 0), (vantle::lumo_t::size_pair_t{180, 50}));
    EXPECT_EQ(label1.rect(), (rect_t{0, 0, 40, 20}));
    EXPECT_EQ(field1.rect(), (rect_t{80, 0, 100, 20}));
    EXPECT_EQ(label2.rect(), (rect_t{0, 30, 70, 20}));
    EXPECT_EQ(field2.rect(), (rect_t{80, 30, 60, 20}));
    EXPECT_EQ(row1.rect(), (rect_t{0, 0, 180, 20}));
    EXPECT_EQ(row2.rect(), (rect_t{0, 30, 140, 20}));
    // A left-aligned row is given its aligned slots as its guides.
    EXPECT_EQ(row1.fake->placed.back().slice[0].guide_set, (vantle::guide_set_t{80}));
}

TEST(Guides, BaselinesLineUpAcrossTheColumnsOfARow) {
    // Column 1: 10 high, space 10, then a text with baseline 12: slot 20+12 = 32.
    // Column 2: a text with baseline 16: slot 16. The row takes 32; column 2's
    // text moves down to 32-16 = 16 and the column needs 16+20 = 36; column 1
    // needs 10+10+20 = 40. Horizontally 60, space 10, 40.
    layout_t l;
    const auto row = l.add(nullptr, container(place_row));
    const auto column1 = l.add(&row, container(place_column));
    const auto top = l.leaf(column1, size(50, 10));
    const auto text1 = l.leaf(column1, size(60, 20, {}, {12}));
    const auto column2 = l.add(&row, container(place_column));
    const auto text2 = l.leaf(column2, size(40, 20, {}, {16}));
    EXPECT_EQ(l.engine.evaluate(0, 0, 0), (vantle::lumo_t::size_pair_t{110, 40}));
    EXPECT_EQ(top.rect(), (rect_t{0, 0, 50, 10}));
    EXPECT_EQ(text1.rect(), (rect_t{0, 20, 60, 20}));
    EXPECT_EQ(text2.rect(), (rect_t{70, 16, 40, 20}));
    EXPECT_EQ(column2.rect(), (rect_t{70, 0, 40, 36}));
    EXPECT_EQ(text1.fake->placed.back().slice[1].guide_set, (vantle::guide_set_t{12}));
}

TEST(Guides, ReverseGuidesLineUpAcrossFilledRows) {
    // Two filled rows in a column, each ending with a right-aligned leaf 30 wide.
    // Row A (right margin 5) has its guide at 20: reverse guide 30-20 = 10, slot
    // 5+10 = 15. Row B: guide at 8, reverse 22, slot 22. The column raises row
    // A's slot to 22 = 5 + 10 + 7, so row A's leaf ends at P-22+10 = P-12.
    // Given 100: leaf A at 88-30 = 58, leaf B at 100-30 = 70; both guides at 78.
    layout_t l;
    layout_attributes_t a = container(place_column, {0, 0});
    a.horizontal().child_alignment = align_fill;
    const auto column = l.add(nullptr, a);
    layout_attributes_t ra = container(place_row, {0});
    ra.horizontal().margin = {0, 5};
    const auto row_a = l.add(&column, ra);
    const auto leaf_a = l.leaf(row_a, size(30, 10, {20}), aligned(align_reverse));
    const auto row_b = l.add(&column, container(place_row, {0}));
    const auto leaf_b = l.leaf(row_b, size(30, 10, {8}), aligned(align_reverse));
    l.engine.evaluate(0, 100, 0);
    EXPECT_EQ(row_a.record().guides[0][vantle::reverse_guides], (vantle::guide_set_t{22}));
    EXPECT_EQ(leaf_a.rect(), (rect_t{58, 0, 30, 10}));
    EXPECT_EQ(leaf_b.rect(), (rect_t{70, 10, 30, 10}));
    EXPECT_EQ(row_a.rect(), (rect_t{0, 0, 100, 10}));
    // Reverse guides come back as offsets from the leaf's start.
    EXPECT_EQ(leaf_a.fake->placed.back().slice[0].guide_set, (vantle::guide_set_t{20}));
    EXPECT_EQ(l.engine.balance_iterations(0), 2);
}

TEST(Outsets, ContainersTakeInTheirChildrensOutsets) {
    // Row (spacing 0), 20 + 20: first = 3 - 0 = 3, last = 20+20+6 - 40 = 6.
    // Column with margins 5/5, children at 5: m1 = min(0, 5-8, 5-0) = -3;
    // m2 = min(0, 40-0-10-5, 40-2-30-5) = 0: outsets 3 and 0.
    layout_t l;
    const auto overlay = l.add(nullptr, container(place_overlay));
    const auto row = l.add(&overlay, container(place_row, {0}));
    extents_t e1 = size(20, 10);
    e1.slice[0].outset = {3, 0};
    extents_t e2 = size(20, 10);
    e2.slice[0].outset = {0, 6};
    const auto leaf1 = l.leaf(row, e1);
    l.leaf(row, e2);
    layout_attributes_t ca = container(place_column);
    ca.horizontal().margin = {5, 5};
    const auto column = l.add(&overlay, ca);
    extents_t c1 = size(10, 10);
    c1.slice[0].outset = {8, 0};
    extents_t c2 = size(30, 10);
    c2.slice[0].outset = {0, 2};
    l.leaf(column, c1);
    l.leaf(column, c2);
    l.engine.evaluate(0, 0, 0);
    EXPECT_EQ(leaf1.fake->placed.back().slice[0].outset, (vantle::int_pair_t{3, 0}));
    EXPECT_EQ(row.fake->placed.back().slice[0].outset, (vantle::int_pair_t{3, 6}));
    EXPECT_EQ(column.fake->placed.back().slice[0].outset, (vantle::int_pair_t{3, 0}));
}

struct position_case_t {
    const char* name; // what the options make positions relative to
    int options;
    int row_x, a_x, group_x, b_x;
};

void PrintTo(const position_case_t& c, std::ostream* out) { *out << c.name; }

class Positions : public testing::TestWithParam<position_case_t> {};

TEST_P(Positions, RelativeToTheNearestControlOrTheTop) {
    // Dialog (a row with a control, left margin 30) > row R > leaf A (10 wide),
    // then with space 10 a group G (overlay with a control, margins 5) > leaf B.
    // R at 30; A at 0 and G at 20 within R; B at 5 within G. G needs 5+20+5 = 30,
    // R 10+10+30 = 50, the dialog 30+50 = 80.
    // Options 0: R adds its 30 to A and G (it has no control), G keeps B at 5.
    // Options 1: everything moves by its ancestors: B at 5 + 50.
    const position_case_t& c = GetParam();
    layout_t l;
    layout_attributes_t da = container(place_row, {0});
    da.creates_control = true;
    da.horizontal().margin = {30, 0};
    const auto dialog = l.add(nullptr, da);
    const auto row = l.add(&dialog, container(place_row));
    const auto a = l.leaf(row, size(10, 10));
    layout_attributes_t ga = container(place_overlay);
    ga.creates_control = true;
    ga.horizontal().margin = {5, 5};
    const auto group = l.add(&row, ga);
    const auto b = l.leaf(group, size(20, 10));
    EXPECT_EQ(l.engine.evaluate(c.options, 0, 0), (vantle::lumo_t::size_pair_t{80, 10}));
    EXPECT_EQ(dialog.rect(), (rect_t{0, 0, 80, 10}));
    EXPECT_EQ(row.rect().x, c.row_x);
    EXPECT_EQ(a.rect().x, c.a_x);
    EXPECT_EQ(group.rect(), (rect_t{c.group_x, 0, 30, 10}));
    EXPECT_EQ(b.rect().x, c.b_x);
}

INSTANTIATE_TEST_SUITE_P(Options, Positions,
                         testing::Values(position_case_t{"nearest_control", 0, 30, 30, 50, 5},
                                         position_case_t{"top", 1, 30, 30, 50, 55}),
                         [](const testing::TestParamInfo<position_case_t>& i) { return std::string(i.param.name); });

TEST(TopLevel, GivenLengthWinsOverNatural) {
    struct case_t {
        int width, height;
        rect_t expected;
    };
    const case_t cases[] = {{0, 0, {0, 0, 600, 30}}, {500, 0, {0, 0, 500, 30}},
                            {0, 12, {0, 0, 600, 12}}};
    for (const case_t& c : cases) {
        layout_t l;
        const auto top = l.add(nullptr, {}, size(600, 30), false);
        l.engine.evaluate(0, c.width, c.height);
        EXPECT_EQ(top.rect(), c.expected) << c.width << "x" << c.height;
    }
}

TEST(VerticalRemeasure, HeightFollowsTheGivenWidth) {
    // The filled child gets the column's 100; its height is 2000 / 100 = 20.
    layout_t l;
    layout_attributes_t a = container(place_column);
    a.horizontal().child_alignment = align_fill;
    const auto column = l.add(nullptr, a);
    const auto text = l.own(&column, {}, new height_for_width_t(size(40, 5), 2000), false);
    EXPECT_EQ(l.engine.evaluate(0, 100, 0), (vantle::lumo_t::size_pair_t{100, 20}));
    EXPECT_EQ(text.fake->seen_width, 100);
    EXPECT_EQ(text.rect(), (rect_t{0, 0, 100, 20}));
    EXPECT_EQ(text.fake->measured, 1);
}

} // namespace
