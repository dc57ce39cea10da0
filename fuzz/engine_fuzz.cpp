// The layout engine on random forests: views of random extents, guides, alignments,
// spacing and margins, some hidden, some measured twice. The engine must finish with every
// visible view placed exactly once per pass, whatever the lengths, which come from hosts
// and scripts and may be anything a 32-bit integer holds.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "fuzz_support.hpp"
#include "layout/lumo.hpp"
#include "placeable_stub.hpp"

namespace {

using namespace vantle;

// Only a view at a depth below this may be a container, so the tree ends at depth 8 and the
// recursion of add_views is bounded.
constexpr int max_depth = 8;
constexpr std::uint32_t max_children = 6;
constexpr std::size_t max_views = 96;

template <typename Interface>
class view_t : public fuzz::placeable_stub_t<Interface> {
public:
    void measure(extents_t& e) override { e = extents; }
    // Ignores the position: the fuzzer checks only how often a view is placed, by comparing placed
    // with the finished passes.
    void place(const place_data_t&) override { ++placed; }

    extents_t extents;
    int placed = 0;
    bool shown = true; // this view and every ancestor visible
};

class twopass_view_t : public view_t<poly_placeable_twopass_interface> {
public:
    void measure_vertical(extents_t& e, const place_data_t& p) override {
        // Height for width, as wrapped text would give; any width, including 0 and negatives.
        const std::int64_t width = p.slice[0].length;
        // The test on width rules out division by zero. With a positive width the quotient is no
        // larger in magnitude than area, so the cast loses nothing: area 1200 at width 50 gives
        // 24.
        e.slice[1].length = width > 0 ? static_cast<std::int32_t>(area / width) : area_for_nothing;
    }
    std::int32_t area = 0;
    std::int32_t area_for_nothing = 0;
};

using plain_view_t = view_t<poly_placeable_interface>;

guide_set_t make_guides(fuzz::byte_reader_t& in) {
    guide_set_t guides(in.below(4));
    for (std::int32_t& g : guides) g = in.length();
    return guides;
}

void fill_extents(fuzz::byte_reader_t& in, extents_t& e) {
    for (extents_t::slice_t& s : e.slice) {
        s.length = in.length();
        // Braces evaluate the two reads from left to right, so one input fills the same fields
        // under any compiler.
        if (in.flag()) s.outset = int_pair_t{in.length(), in.length()};
        if (in.flag()) s.frame = int_pair_t{in.length(), in.length()};
        s.guide_set = make_guides(in);
    }
}

layout_attributes_t make_attributes(fuzz::byte_reader_t& in) {
    layout_attributes_t a;
    if (in.flag()) fill_extents(in, a.extents);
    a.indent = in.flag() ? in.length() : 0;
    a.creates_control = in.flag();
    if (in.flag()) {
        // The number of spacings is drawn without regard to the number of children, so the list
        // may be shorter or longer than the row of children.
        a.spacing.resize(in.below(5));
        for (std::int32_t& s : a.spacing) s = in.length();
    }
    for (layout_attributes_t::slice_t& s : a.slice) {
        s.alignment = static_cast<std::int32_t>(in.below(7));
        s.suppress = in.below(4) == 0;
        s.balance = in.below(4) == 0;
        if (in.flag()) s.margin = int_pair_t{in.length(), in.length()};
        s.child_alignment = static_cast<std::int32_t>(in.below(7));
    }
    a.placement = static_cast<std::int32_t>(in.below(4));
    return a;
}

struct forest_t {
    lumo_t engine;
    // Own the views through pointers, so the addresses given to the engine and to the lists below
    // stay the same as the deque grows.
    std::deque<std::unique_ptr<plain_view_t>> plain;
    std::deque<std::unique_ptr<twopass_view_t>> twopass;
    std::vector<plain_view_t*> views; // every view, for the count of places
    std::vector<view_t<poly_placeable_twopass_interface>*> twopass_views;
};

void add_views(fuzz::byte_reader_t& in, forest_t& f, lumo_t::iterator parent, int depth, bool shown) {
    // One or two roots, then 0 to 6 children below them; the bound given to below is exclusive,
    // hence the + 1. The loop also stops early when the input runs out.
    const std::uint32_t children = depth == 0 ? 1 + in.below(2) : in.below(max_children + 1);
    for (std::uint32_t i = 0; i != children && !in.empty(); ++i) {
        if (f.views.size() + f.twopass_views.size() >= max_views) return;
        const layout_attributes_t attributes = make_attributes(in);
        const bool container = depth < max_depth && in.flag();
        const bool first = in.below(4) == 0;
        poly_placeable_interface* placeable;
        // The two kinds of view share no base that has shown, so this pointer lets the common code
        // below set the flag of either.
        bool* view_shown;
        if (in.below(5) == 0) {
            f.twopass.push_back(std::make_unique<twopass_view_t>());
            twopass_view_t& v = *f.twopass.back();
            fill_extents(in, v.extents);
            v.area = in.int32();
            v.area_for_nothing = in.length();
            f.twopass_views.push_back(&v);
            placeable = &v;
            view_shown = &v.shown;
        } else {
            f.plain.push_back(std::make_unique<plain_view_t>());
            plain_view_t& v = *f.plain.back();
            fill_extents(in, v.extents);
            f.views.push_back(&v);
            placeable = &v;
            view_shown = &v.shown;
        }
        const lumo_t::iterator at = f.engine.add_placeable(parent, attributes, container, placeable, first);
        const bool visible = in.below(8) != 0;
        if (!visible) f.engine.set_visible(at, false);
        *view_shown = shown && visible;
        if (container) add_views(in, f, at, depth + 1, *view_shown);
    }
}

template <typename Views>
void check_placed(const Views& views, int passes) {
    for (const auto* v : views) {
        // After evaluate and adjust have both finished, a shown view must have been placed 2 times
        // and a hidden one 0 times.
        const int expected = v->shown ? passes : 0;
        fuzz::require(v->placed == expected, "a view was placed a wrong number of times",
                      std::to_string(v->placed) + " instead of " + std::to_string(expected));
    }
}

constexpr fuzz::text_rule_t engine_texts[] = {
    {fuzz::match_t::exact, "Right align item before other item."},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::byte_reader_t in(data, size);
    forest_t f;
    add_views(in, f, lumo_t::iterator(), 0, true);
    if (f.views.empty() && f.twopass_views.empty()) return 0;
    const int options = in.below(4) == 0 ? 1 : 0;
    int passes = 0;
    try {
        f.engine.evaluate(options, in.length(), in.length());
        ++passes;
        f.engine.adjust(options, in.length(), in.length());
        ++passes;
    } catch (...) {
        // A throw may leave a pass half done, with some views placed and others not, so the counts
        // are not checked on this path.
        fuzz::judge_exception({{}, {fuzz::rules(engine_texts)}});
        return 0;
    }
    check_placed(f.views, passes);
    check_placed(f.twopass_views, passes);
    return 0;
}
