/*
 * Lets a layout test build a tree of fake views, run the engine over it and read back what the
 * engine did to each view. layout_t holds the engine and owns the fakes; its add, leaf and own
 * members register a fake and return a view_t that pairs the fake with its position in the engine.
 * The free functions build the extents and attributes handed in. The engine member is public, so
 * the caller runs the layout itself, and a view must have been placed before its rect is read.
 */
#ifndef ZUNLUMO_TESTS_LAYOUT_LUMO_TEST_VIEWS_HPP
#define ZUNLUMO_TESTS_LAYOUT_LUMO_TEST_VIEWS_HPP

// Views with fixed measurements for engine tests: each records how often it was
// measured and every place data it was given.

#include "layout/lumo_engine.hpp"

#include <deque>
#include <memory>
#include <initializer_list>
#include <ostream>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace lumo_test {

using vantle::extents_t;
using vantle::layout_attributes_t;
using vantle::place_data_t;

// Interface is the engine-side base to implement, so the same recording code serves the plain
// placeable and the two-pass one under height_for_width_t.
template <typename Interface>
class recording_view_t : public Interface {
public:
    explicit recording_view_t(extents_t e) : extents(std::move(e)) {}

    // The engine never copies, moves or assigns a placeable.
    vantle::poly_copyable_interface* clone(void*) const override { return nullptr; }
    vantle::poly_copyable_interface* move_clone(void*) override { return nullptr; }
    void* cast() override { return this; }
    const void* cast() const override { return this; }
    const std::type_info& type_info() const override { return typeid(recording_view_t); }
    void assign(const vantle::poly_copyable_interface&) override {}
    void exchange(vantle::poly_copyable_interface&) override {}

    // Replaces the whole of e, guides included. Because extents is public, changing it between
    // layouts alters what the next measurement reports.
    void measure(extents_t& e) override {
        ++measured;
        e = extents;
    }
    void place(const place_data_t& p) override {
        // Throwing before the push keeps a failed call out of placed, so the last entry is still
        // the last place that succeeded.
        if (fail_place) throw std::runtime_error("place failed");
        placed.push_back(p);
    }

    extents_t extents;
    int measured = 0;
    std::vector<place_data_t> placed;
    bool fail_place = false;
};

using fixed_view_t = recording_view_t<vantle::poly_placeable_interface>;

// Wraps text of a fixed area: its height follows the width it was given.
class height_for_width_t : public recording_view_t<vantle::poly_placeable_twopass_interface> {
public:
    height_for_width_t(extents_t e, int area)
        : recording_view_t<vantle::poly_placeable_twopass_interface>(std::move(e)), area_m(area) {}
    // Takes the width from the place data and writes nothing but the vertical length. With an area
    // of 1000 and a width of 300 the height is 3, since integer division drops the remainder; a
    // width of 0 gives height 0 instead of a division by zero.
    void measure_vertical(extents_t& e, const place_data_t& p) override {
        if (fail_remeasure) throw std::runtime_error("re-measure failed");
        seen_width = p.slice[0].length;
        e.slice[1].length = seen_width ? area_m / seen_width : 0;
    }
    // Stays -1 until a re-measure gets past the failure switch, which tells "never re-measured"
    // apart from "re-measured at width 0".
    int seen_width = -1;
    bool fail_remeasure = false;

private:
    int area_m;
};

struct rect_t {
    int x, y, width, height;
    friend bool operator==(const rect_t& a, const rect_t& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend std::ostream& operator<<(std::ostream& os, const rect_t& r) {
        return os << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
    }
};

inline extents_t size(int width, int height, std::vector<int> label_guides = {},
                      std::vector<int> baselines = {}) {
    extents_t e;
    e.slice[0].length = width;
    e.slice[1].length = height;
    e.slice[0].guide_set.assign(label_guides.begin(), label_guides.end());
    e.slice[1].guide_set.assign(baselines.begin(), baselines.end());
    return e;
}

inline layout_attributes_t aligned(int horizontal, int vertical = vantle::align_default) {
    layout_attributes_t a;
    a.horizontal().alignment = horizontal;
    a.vertical().alignment = vertical;
    return a;
}

inline layout_attributes_t container(int placement, std::vector<std::int32_t> spacing = {0, 10}) {
    layout_attributes_t a;
    a.placement = placement;
    a.creates_control = false;
    a.spacing = std::move(spacing);
    return a;
}

// An engine with the views it measures; views live as long as the fixture.
class layout_t {
public:
    template <typename View = fixed_view_t>
    struct view_t {
        vantle::lumo_t::iterator at;
        // Not owned here: views_m holds the fake, so a view_t must not be used once its layout_t
        // is gone.
        View* fake;
        rect_t rect() const {
            // Needs at least one successful place, as back() on an empty vector is undefined;
            // after several layouts it gives the latest.
            const place_data_t& p = fake->placed.back();
            return {p.slice[0].position, p.slice[1].position, p.slice[0].length, p.slice[1].length};
        }
        vantle::view_proxy_t& record() const { return vantle::view_forest_t::value(at.node); }
    };

    using fixed_t = view_t<>;

    fixed_t add(const fixed_t* parent, const layout_attributes_t& a, extents_t e = {},
                bool is_container = true, bool first = false) {
        return own(parent, a, new fixed_view_t(std::move(e)), is_container, first);
    }
    fixed_t leaf(const fixed_t& parent, extents_t e, const layout_attributes_t& a = {}) {
        return add(&parent, a, std::move(e), false);
    }
    template <typename View>
    view_t<View> own(const fixed_t* parent, const layout_attributes_t& a, View* fake,
                     bool is_container, bool first = false) {
        // Ownership is taken before the engine is called, so the fake is still freed if
        // add_placeable throws. Pass an object made with new and do not delete it.
        views_m.emplace_back(fake);
        return {engine.add_placeable(parent ? parent->at : vantle::lumo_t::iterator(), a,
                                     is_container, fake, first),
                fake};
    }

    vantle::engine_detail::lumo_engine_t engine;

private:
    std::deque<std::unique_ptr<vantle::poly_placeable_interface>> views_m;
};

} // namespace lumo_test

#endif
