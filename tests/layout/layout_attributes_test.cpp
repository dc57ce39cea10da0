/*
 * Pins down the plain records that the layout works on: the default of each field, the numeric
 * values of the alignment and placement codes, and the independence of copies. Slice 0 is the
 * horizontal one and slice 1 the vertical one, and the accessors return references into that same
 * array. The copy tests change the copy and then look at the source, so a shared vector would show
 * up as a changed source.
 */
#include "layout/layout_attributes.hpp"

#include <gtest/gtest.h>

namespace {

using vantle::extents_t;
using vantle::int_pair_t;
using vantle::layout_attributes_t;
using vantle::place_data_t;

TEST(LayoutAttributes, DefaultsOfEveryField) {
    const layout_attributes_t a;
    // Both slices must start out the same; the loop would catch a default set for one direction
    // only.
    for (const layout_attributes_t::slice_t& s : a.slice) {
        EXPECT_EQ(s.alignment, vantle::align_default);
        EXPECT_EQ(s.child_alignment, vantle::align_forward);
        EXPECT_FALSE(s.suppress);
        EXPECT_FALSE(s.balance);
        EXPECT_EQ(s.margin, (int_pair_t{0, 0}));
    }
    EXPECT_EQ(a.indent, 0);
    EXPECT_EQ(a.placement, vantle::place_leaf);
    EXPECT_TRUE(a.creates_control);
    // The first entry is the space before the first child and the second the space between
    // children, so by default children stand 10 apart with nothing ahead of them.
    EXPECT_EQ(a.spacing, (std::vector<std::int32_t>{0, 10}));
    for (const extents_t::slice_t& s : a.extents.slice) {
        EXPECT_EQ(s.length, 0);
        EXPECT_EQ(s.outset, (int_pair_t{0, 0}));
        EXPECT_EQ(s.frame, (int_pair_t{0, 0}));
        EXPECT_EQ(s.inset, (int_pair_t{0, 0}));
        EXPECT_TRUE(s.guide_set.empty());
    }
}

TEST(LayoutAttributes, CodesMatchTheirNumbers) {
    // The array lists the codes in numeric order, so index and value must agree: align_forward is
    // 0 and align_default is 6. Inserting a code in the middle would shift the later ones and fail
    // here.
    const int alignments[] = {vantle::align_forward, vantle::align_reverse, vantle::align_center,
                              vantle::align_proportional, vantle::align_fill,
                              vantle::align_reverse_fill, vantle::align_default};
    for (int i = 0; i != 7; ++i) EXPECT_EQ(alignments[i], i);
    const int placements[] = {vantle::place_leaf, vantle::place_column, vantle::place_row,
                              vantle::place_overlay};
    for (int i = 0; i != 4; ++i) EXPECT_EQ(placements[i], i);
}

TEST(LayoutAttributes, AccessorsReachTheSlices) {
    layout_attributes_t a;
    a.horizontal().alignment = vantle::align_fill;
    a.vertical().alignment = vantle::align_reverse;
    EXPECT_EQ(a.slice[0].alignment, vantle::align_fill);
    EXPECT_EQ(a.slice[1].alignment, vantle::align_reverse);
    const layout_attributes_t& c = a;
    // Comparing addresses proves that the const accessors return the stored slices and not copies
    // of them.
    EXPECT_EQ(&c.horizontal(), &a.slice[0]);
    EXPECT_EQ(&c.vertical(), &a.slice[1]);
}

TEST(LayoutAttributes, SetMarginSetsAllFourMarginsOnly) {
    layout_attributes_t a;
    // Alignment and indent get values other than their defaults first, so that a set_margin which
    // reset the whole record would be noticed.
    a.horizontal().alignment = vantle::align_center;
    a.indent = 3;
    a.set_margin(7);
    EXPECT_EQ(a.horizontal().margin, (int_pair_t{7, 7}));
    EXPECT_EQ(a.vertical().margin, (int_pair_t{7, 7}));
    EXPECT_EQ(a.horizontal().alignment, vantle::align_center);
    EXPECT_EQ(a.vertical().alignment, vantle::align_default);
    EXPECT_EQ(a.indent, 3);
    EXPECT_EQ(a.spacing, (std::vector<std::int32_t>{0, 10}));
    for (const extents_t::slice_t& s : a.extents.slice) EXPECT_EQ(s.frame, (int_pair_t{0, 0}));
}

TEST(LayoutAttributes, CopiesOwnTheirVectors) {
    layout_attributes_t source;
    source.spacing = {0, 1, 2, 3, 4};
    source.extents.slice[0].guide_set = {5};
    layout_attributes_t copy(source);
    // Both an overwrite in place and a push_back are tried: the overwrite would reach the source
    // if storage were shared, even when growth would have moved the copy to new memory.
    copy.spacing[2] = 99;
    copy.spacing.push_back(7);
    copy.extents.slice[0].guide_set.push_back(6);
    EXPECT_EQ(source.spacing, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(source.extents.slice[0].guide_set, (vantle::guide_set_t{5}));

    // Assignment is checked apart from copy construction, since the two are separate operations;
    // clearing the target must leave the source with its five entries.
    layout_attributes_t assigned;
    assigned = source;
    assigned.spacing.clear();
    EXPECT_EQ(source.spacing.size(), 5u);
}

TEST(Extents, CopyHasItsOwnGuideSets) {
    extents_t source;
    source.slice[0].length = 4;
    source.slice[1].guide_set = {12};
    extents_t copy = source;
    // One guide set is filled and the other empty in the source, so the copy is shown to be
    // separate in both states.
    copy.slice[1].guide_set.push_back(16);
    copy.slice[0].guide_set.push_back(1);
    EXPECT_EQ(source.slice[1].guide_set, (vantle::guide_set_t{12}));
    EXPECT_TRUE(source.slice[0].guide_set.empty());
    EXPECT_EQ(copy.slice[0].length, 4);
}

TEST(PlaceData, DefaultIsZeroAndCopiesAreDeep) {
    place_data_t source;
    for (const place_data_t::slice_t& s : source.slice) {
        EXPECT_EQ(s.length, 0);
        EXPECT_EQ(s.position, 0);
        EXPECT_EQ(s.outset, (int_pair_t{0, 0}));
        EXPECT_TRUE(s.guide_set.empty());
    }
    source.slice[0].guide_set = {40};
    place_data_t copy = source;
    // Overwriting an element causes no reallocation, so 40 can survive in the source only if the
    // copy has its own storage.
    copy.slice[0].guide_set[0] = 60;
    EXPECT_EQ(source.slice[0].guide_set, (vantle::guide_set_t{40}));
}

} // namespace
