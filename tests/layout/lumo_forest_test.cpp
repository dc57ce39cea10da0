/*
 * Checks the order of a forest's edges after insertions and erasures. A walk meets a node twice,
 * at its leading and its trailing edge, so the walk reads like nested brackets. The tests build
 * small trees by inserting before a given position and compare the whole walk as one string, in
 * which a misplaced or badly linked node shows up.
 */
#include "layout/lumo_forest.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using forest_t = vantle::forest<std::string>;
using vantle::forest_position_t;

// Full order written as "+a" for a leading edge and "-a" for a trailing edge.
std::string full_order(forest_t& f) {
    std::string out;
    for (forest_position_t p = f.begin(); p != f.end(); p = forest_t::next(p))
        out += (p.edge == vantle::leading_edge ? "+" : "-") + forest_t::value(p.node);
    return out;
}

std::string backward_order(forest_t& f) {
    std::string out;
    // The first node's leading edge must still be written, so the loop stops at the position
    // before begin(), not at begin() itself. In an empty forest both bounds are the same position
    // and nothing is written.
    for (forest_position_t p = forest_t::prior(f.end()); p != forest_t::prior(f.begin());
         p = forest_t::prior(p))
        out += (p.edge == vantle::leading_edge ? "+" : "-") + forest_t::value(p.node);
    return out;
}

TEST(Forest, EmptySentinelLinksToItself) {
    forest_t f;
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(f.begin(), f.end());
    EXPECT_EQ(forest_t::prior(f.end()), forest_t::leading(f.root()));
    EXPECT_EQ(f.size(), 0u);
}

TEST(Forest, LastAndFirstChildInsertion) {
    forest_t f;
    const forest_position_t a = f.insert(f.end(), "a");
    f.insert(forest_t::trailing(a.node), "b");
    f.insert(forest_t::trailing(a.node), "c");
    // Before the parent's first child: the new node becomes the first child.
    f.insert(forest_t::next(forest_t::leading(a.node)), "x");
    f.insert(f.end(), "d");
    EXPECT_EQ(full_order(f), "+a+x-x+b-b+c-c-a+d-d");
    EXPECT_EQ(backward_order(f), "-d+d-a-c+c-b+b-x+x+a");
    EXPECT_EQ(f.size(), 5u);
}

TEST(Forest, EraseHandsChildrenToTheParent) {
    forest_t f;
    const forest_position_t a = f.insert(f.end(), "a");
    const forest_position_t b = f.insert(forest_t::trailing(a.node), "b");
    f.insert(forest_t::trailing(b.node), "c");
    f.insert(forest_t::trailing(b.node), "d");
    f.insert(forest_t::trailing(a.node), "e");
    // b's children c and d take its place before e, so the count drops from 5 to 4 and the
    // returned position is at c.
    const forest_position_t after = f.erase(b.node);
    EXPECT_EQ(forest_t::value(after.node), "c");
    EXPECT_EQ(full_order(f), "+a+c-c+d-d+e-e-a");
    EXPECT_EQ(f.size(), 4u);
    f.clear();
    EXPECT_TRUE(f.empty());
    EXPECT_EQ(f.size(), 0u);
}

TEST(Forest, EraseOfALeafReturnsWhatFollows) {
    forest_t f;
    const forest_position_t a = f.insert(f.end(), "a");
    f.insert(f.end(), "b");
    const forest_position_t after = f.erase(a.node);
    EXPECT_EQ(after, forest_t::leading(f.begin().node));
    EXPECT_EQ(full_order(f), "+b-b");
}

} // namespace
