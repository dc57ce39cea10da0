/*
 * Computes lengths, positions, outsets and guide sets for a tree of views, taking slice 0
 * (horizontal) from solve to final positions before slice 1 (vertical) starts. Both evaluate and
 * adjust end in settle_and_place, and evaluate measures the views first. The passes talk through
 * the records alone: solve sizes a container's guide slots, collect raises them from the children
 * upward, distribute hands them back down, and lay_out, outsets and finish turn them into
 * placement. Walk direction is therefore part of the algorithm, postorder where a parent reads its
 * children's results and preorder where children read their parent's.
 */
#ifndef ZUNLUMO_TESTS_LAYOUT_LUMO_ORACLE_HPP
#define ZUNLUMO_TESTS_LAYOUT_LUMO_ORACLE_HPP

// The layout engine's passes as the layout rules give them, each in a walk of its own
// and in the order the rules give, on a plain tree of the engine's view records: the
// schedule that the engine's fused walks, its slice records and its replay after a
// failure must not be told apart from. Test-only.
//
// It shares nothing with src/layout/lumo.cpp but the records it fills (view_proxy_t and
// the types of layout_attributes.hpp) and the placeable interfaces: its own tree (a list
// of children per view, walked by recursion), its own passes working on the records in
// place, no visible-order array, no compact records and no pool. So a fusion in the
// engine that lets one pass see another's work, a record copied in or out at the wrong
// time, or a replay that leaves other records than the passes one by one would, shows
// up as a difference. It is written to be read against the rules, not to be fast:
// children are gathered at every call and guide sets are the records' own vectors.

#include "layout/lumo_engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace lumo_oracle {

using std::int32_t;
using vantle::extents_t;
using vantle::guide_set_t;
using vantle::int_pair_t;
using vantle::layout_attributes_t;
using vantle::place_data_t;
using vantle::view_proxy_t;

namespace plain {

// The sum is taken in unsigned arithmetic, where overflow wraps, because signed overflow is
// undefined in C++. So add(2147483647, 1) gives -2147483648 instead of leaving the result to the
// compiler.
inline int32_t add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline int32_t sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// The alignment codes (0 forward, 1 reverse, 2 center,
// 3 proportional, 4 fill, 5 reverse fill, 6 default); any other code is none of these.
inline bool forward_part(int32_t a) { return a == 0 || a == 4 || a == 5; }
// Codes 4 and 5 are in both this set and forward_part, so a filled child can take part in the
// guides of both directions.
inline bool reverse_part(int32_t a) { return a == 1 || a == 4 || a == 5; }
// The codes that get a part of a container's surplus length along its axis: 2, 3, 4 and 5. The
// count made in lay_out and its calls of take must agree with this set.
inline bool shares(int32_t a) { return a >= 2 && a <= 5; }
// Start side and end side exclude each other, unlike the two guide predicates above. They decide
// which edge a child is placed from and which edge its indent counts at.
inline bool start_side(int32_t a) { return a == 0 || a == 4; }
inline bool end_side(int32_t a) { return a == 1 || a == 5; }

inline bool is_leaf(const view_proxy_t& v) { return v.attributes.placement == vantle::place_leaf; }

} // namespace plain

// Views are named by index into nodes_m, and child lists hold such indexes, so the tree stays
// valid when the vector grows. Pointers and references to records hold only until the next
// add_placeable.
class plain_engine_t {
public:
    using size_pair_t = vantle::lumo_t::size_pair_t;
    // The largest std::size_t, which cannot be the index of a stored view, marks a view that goes
    // into the top-level list.
    static constexpr std::size_t no_parent = static_cast<std::size_t>(-1);

    // As lumo_t::add_placeable; views are named by the order they were added in.
    std::size_t add_placeable(std::size_t parent, const layout_attributes_t& attributes, bool is_container,
                              vantle::poly_placeable_interface* placeable, bool first) {
        node_t n;
        n.record.placeable = placeable;
        n.record.attributes = attributes;
        // The passes tell leaves from containers by placement alone, so a view that is not a
        // container has whatever placement it came with overwritten here.
        if (!is_container) n.record.attributes.placement = vantle::place_leaf;
        nodes_m.push_back(std::move(n));
        const std::size_t id = nodes_m.size() - 1;
        // This reference is taken after the push_back above because that call may reallocate
        // nodes_m and move the children vectors' owners. Taken earlier, it could dangle.
        std::vector<std::size_t>& siblings = parent == no_parent ? top_m : nodes_m[parent].children;
        siblings.insert(first ? siblings.begin() : siblings.end(), id);
        return id;
    }

    // A hidden view keeps its record and its place among its siblings. It and the views below it
    // are just passed over by the walks until it is shown again.
    void set_visible(std::size_t view, bool visible) { nodes_m[view].record.visible = visible; }

    // As lumo_t::set_work_meter. The meter is charged the visible views at the start of
    // each step of the sequence, one step being a pass or the passes the engine may walk
    // together: measure (or, adjusting, nothing: the engine reads its records in), and per
    // slice solve with the first collect, each balancing round, layout with outsets, the
    // final guides with the re-measure or with place. Each step of a slice pays besides
    // the slots of the visible containers' guide sets in that slice as its solve makes
    // them; the solve step learns them by solving a copy.
    void set_work_meter(vantle::work_meter_t* meter) { meter_m = meter; }

    // The pass order of evaluate: measure in postorder, then adjust.
    size_pair_t evaluate(int options, int width, int height) {
        charge_step();
        postorder([this](std::size_t n) { measure(nodes_m[n].record); });
        return settle_and_place(options, width, height);
    }

    // The pass order of adjust, one walk per pass.
    size_pair_t adjust(int options, int width, int height) {
        charge_step();
        // Nothing is measured for slice 0 here, so the extents, natural lengths and resolved
        // alignments left in the records by earlier runs are the starting point. Slice 1 is still
        // taken afresh, through measure_vertical.
        return settle_and_place(options, width, height);
    }

    const view_proxy_t& record(std::size_t view) const { return nodes_m[view].record; }
    int balance_iterations(int slice) const { return balance_iterations_m[slice]; }

private:
    size_pair_t settle_and_place(int options, int width, int height) {
        const std::vector<std::size_t> tops = visible(top_m);
        if (tops.empty()) return {0, 0};
        // The first visible top-level view alone receives the given size and supplies the result.
        // Other visible top-level views still go through the passes, with the length their
        // measuring gave them.
        view_proxy_t& top = nodes_m[tops.front()].record;
        const int given[2] = {width, height};
        for (int s : {0, 1}) {
            // The solve step is charged before it runs, when the slots it will make do not exist
            // yet, so their number comes from a trial solve on a copy.
            charge_step(slots_after_solve(s));
            postorder([this, s](std::size_t n) { solve(n, s); });
            balance_guides(s);
            // A given size of 0 asks for the natural length. This has to follow balance_guides,
            // whose collect pass may still raise natural_length, and come before lay_out, which
            // reads the length as the room to share out.
            top.place_data.slice[s].length = given[s] != 0 ? given[s] : top.natural_length[s];
            charge_step(slots(s));
            // Preorder, because a container's length is written by its parent's lay_out and must
            // be final before the container lays out its own children.
            preorder([this, s](std::size_t n) { lay_out(n, s); });
            // Outsets climb from the children, hence postorder. They are taken from positions
            // still relative to the parent, so this walk must come before finish shifts those
            // positions.
            postorder([this, s](std::size_t n) { outsets(n, s); });
            charge_step(slots(s));
            preorder([this, s, options](std::size_t n) { finish(n, s, options); });
            // The vertical measure waits until horizontal lengths and positions are final, since a
            // two-pass placeable is handed place_data and may derive its height from its width. It
            // also resets slice 1 of the visible views before the second turn of the loop.
            if (s == 0) postorder([this](std::size_t n) { measure_vertical(nodes_m[n].record); });
        }
        preorder([this](std::size_t n) {
            view_proxy_t& v = nodes_m[n].record;
            if (v.placeable) v.placeable->place(v.place_data);
        });
        return {top.place_data.slice[0].length, top.place_data.slice[1].length};
    }

    void charge_step(std::size_t slots = 0) {
        if (!meter_m) return;
        std::size_t views = 0;
        // Counting through preorder leaves out hidden views and whatever lies below them, even
        // where a view further down is itself marked visible.
        preorder([&views](std::size_t) { ++views; });
        meter_m->charge(views + slots);
    }

    // The slots of the visible containers' guide sets in slice s, both directions.
    std::size_t slots(int s) {
        std::size_t all = 0;
        preorder([this, s, &all](std::size_t n) {
            const view_proxy_t& v = nodes_m[n].record;
            if (!plain::is_leaf(v)) all += v.guides[s][0].size() + v.guides[s][1].size();
        });
        return all;
    }

    std::size_t slots_after_solve(int s) {
        if (!meter_m) return 0;
        // Copying the whole engine copies the records and their guide vectors, so the trial solve
        // leaves this tree as it was. The placeable pointers are shared by both, but solve does
        // not call through them.
        plain_engine_t solved = *this;
        // The copy is cut off from the meter, so that nothing done on it could be charged.
        solved.meter_m = nullptr;
        solved.postorder([&solved, s](std::size_t n) { solved.solve(n, s); });
        return solved.slots(s);
    }

    struct node_t {
        view_proxy_t record;
        std::vector<std::size_t> children;
    };

    std::vector<std::size_t> visible(const std::vector<std::size_t>& ids) const {
        std::vector<std::size_t> shown;
        for (std::size_t id : ids)
            if (nodes_m[id].record.visible) shown.push_back(id);
        return shown;
    }
    // Gathers the visible children in order as pointers into nodes_m. They stay valid through a
    // pass because the passes add no views.
    std::vector<view_proxy_t*> children(std::size_t n) {
        std::vector<view_proxy_t*> c;
        c.reserve(nodes_m[n].children.size());
        for (std::size_t id : nodes_m[n].children)
            if (nodes_m[id].record.visible) c.push_back(&nodes_m[id].record);
        return c;
    }

    // Every visible view, each before (preorder) or after (postorder) the views below it;
    // an invisible view and everything below it are not reached.
    template <typename F>
    void preorder(F f) {
        for (std::size_t id : top_m) preorder_from(id, f);
    }
    template <typename F>
    void preorder_from(std::size_t n, F& f) {
        // Returning before the recursion is what drops the subtree along with the hidden view.
        if (!nodes_m[n].record.visible) return;
        f(n);
        for (std::size_t id : nodes_m[n].children) preorder_from(id, f);
    }
    template <typename F>
    void postorder(F f) {
        for (std::size_t id : top_m) postorder_from(id, f);
    }
    template <typename F>
    void postorder_from(std::size_t n, F& f) {
        if (!nodes_m[n].record.visible) return;
        for (std::size_t id : nodes_m[n].children) postorder_from(id, f);
        f(n);
    }

    // What the container passes share.
    struct container_t {
        view_proxy_t& v;
        std::vector<view_proxy_t*> children;
        int s;

        // True for a row in slice 0 and a column in slice 1, where children follow one another. In
        // any other pairing the children overlay one another across the axis and are handled
        // independently.
        bool along() const {
            const int32_t p = v.attributes.placement;
            return (p == vantle::place_row && s == 0) || (p == vantle::place_column && s == 1);
        }
        // Frame and margin together, so a frame of 2 and a margin of 10 put the first content at
        // 12.
        int32_t start_offset() const {
            return plain::add(v.attributes.extents.slice[s].frame.first, v.attributes.slice[s].margin.first);
        }
        int32_t end_offset() const {
            return plain::add(v.attributes.extents.slice[s].frame.last, v.attributes.slice[s].margin.last);
        }
        int32_t length() const { return v.place_data.slice[s].length; }
        // A container's slots are the same vectors its parent sees as that child's guides. What
        // the parent's distribute writes into them is therefore what the container's own
        // distribute then hands on.
        guide_set_t& slots(int d) const { return v.guides[s][d]; }
        int32_t alignment(const view_proxy_t& c) const { return c.attributes.slice[s].alignment; }
        bool suppressed(const view_proxy_t& c) const { return c.attributes.slice[s].suppress; }
        int32_t natural(const view_proxy_t& c) const { return c.natural_length[s]; }
        guide_set_t& guides(view_proxy_t& c, int d) const { return c.guides[s][d]; }
        bool takes_forward(const view_proxy_t& c) const { return !suppressed(c) && plain::forward_part(alignment(c)); }
        bool takes_reverse(const view_proxy_t& c) const { return !suppressed(c) && plain::reverse_part(alignment(c)); }
        // A child's start and end offsets across the axis before guides move it.
        int32_t start_for(const view_proxy_t& c) const {
            // The indent counts at the aligned side alone: with a start offset of 12 and an indent
            // of 5, a child of alignment 0 starts from 17 and one of alignment 2 from 12.
            return plain::add(start_offset(), plain::start_side(alignment(c)) ? c.attributes.indent : 0);
        }
        int32_t end_for(const view_proxy_t& c) const {
            return plain::add(end_offset(), plain::end_side(alignment(c)) ? c.attributes.indent : 0);
        }
    };

    container_t container(std::size_t n, int s) { return container_t{nodes_m[n].record, children(n), s}; }

    /**********************************************************************************************/
    // Measure and the vertical re-measure

    static void measure(view_proxy_t& v) {
        // Extents start over from their defaults, so nothing from an earlier measure remains, and
        // a view without a placeable keeps those defaults.
        v.attributes.extents = extents_t();
        if (v.placeable) v.placeable->measure(v.attributes.extents);
        take_measured(v, 0);
    }

    static void measure_vertical(view_proxy_t& v) {
        // The cast gives null both for a view without a placeable and for one without the two-pass
        // interface. Such views keep the vertical extents from measure.
        if (auto* twopass = dynamic_cast<vantle::poly_placeable_twopass_interface*>(v.placeable)) {
            // The placeable works on a copy and only the vertical slice is taken back, so whatever
            // it writes to the horizontal slice cannot disturb a layout that is already settled.
            extents_t copy = v.attributes.extents;
            twopass->measure_vertical(copy, v.place_data);
            v.attributes.extents.slice[1] = copy.slice[1];
        }
        take_measured(v, 1);
    }

    // Makes the measured values the starting point for one slice. collect later raises
    // natural_length and outsets raises a container's outset from here, so skipping this step
    // would carry over the larger values of a previous run.
    static void take_measured(view_proxy_t& v, int s) {
        const extents_t::slice_t& e = v.attributes.extents.slice[s];
        place_data_t::slice_t& p = v.place_data.slice[s];
        p.length = e.length;
        p.outset = e.outset;
        p.guide_set = e.guide_set;
        v.natural_length[s] = e.length;
    }

    /**********************************************************************************************/
    // Solve

    void solve(std::size_t n, int s) {
        // A leaf has no slots to size. Its own guides are filled by its parent's solve below, so a
        // top-level leaf gets none from this pass.
        if (plain::is_leaf(nodes_m[n].record)) return;
        const container_t v = container(n, s);
        const std::vector<int32_t>& spacing = v.v.attributes.spacing;
        const bool along = v.along();
        std::size_t totals[2] = {0, 0};
        for (std::size_t i = 0; i != v.children.size(); ++i) {
            view_proxy_t& c = *v.children[i];
            layout_attributes_t::slice_t& cs = c.attributes.slice[s];
            // The default is replaced in the child's record, so later passes and later runs see
            // the container's choice. A top-level view has no parent to do this and keeps its
            // code.
            if (cs.alignment == vantle::align_default) cs.alignment = v.v.attributes.slice[s].child_alignment;
            if (plain::is_leaf(c)) {
                const extents_t::slice_t& e = c.attributes.extents.slice[s];
                if (plain::start_side(cs.alignment)) {
                    c.guides[s][vantle::forward_guides] = e.guide_set;
                } else if (plain::end_side(cs.alignment)) {
                    guide_set_t& r = c.guides[s][vantle::reverse_guides];
                    r.clear();
                    // Reverse guides are measured from the end and listed from the end, so both
                    // value and order flip: length 100 with guides 20 and 70 gives 30 and 80.
                    for (std::size_t g = e.guide_set.size(); g-- != 0;)
                        r.push_back(plain::sub(e.length, e.guide_set[g]));
                }
            }
            if (along) {
                // An emptied spacing vector has no last entry: 0, as the engine takes it.
                const int32_t last = spacing.empty() ? 0 : spacing.back();
                // The last entry repeats for the children beyond the vector: spacing {0, 8} gives
                // three children 0, 8 and 8.
                c.space_before = i < spacing.size() ? spacing[i] : last;
            }
            // Leaf guides and spacing are set above this line because a suppressed child still
            // needs its spacing. It merely adds no slots.
            if (cs.suppress) continue;
            // Centered and proportional children are kept out of guide alignment by marking the
            // record itself, and the mark stays there for later runs.
            if (cs.alignment == vantle::align_center || cs.alignment == vantle::align_proportional)
                cs.suppress = true;
            for (int d : {vantle::forward_guides, vantle::reverse_guides}) {
                const bool part = d == vantle::forward_guides ? plain::forward_part(cs.alignment)
                                                              : plain::reverse_part(cs.alignment);
                const std::size_t size = part ? c.guides[s][d].size() : 0;
                // Along the axis children have slots of their own, across it they share them from
                // the first on. Two children with 2 and 3 guides make 5 slots along and 3 across.
                totals[d] = along ? totals[d] + size : std::max(totals[d], size);
            }
        }
        // Slots start at 0 and collect raises them with max, so a guide seen at a negative
        // position leaves its slot at 0.
        for (int d : {vantle::forward_guides, vantle::reverse_guides}) v.slots(d).assign(totals[d], 0);
    }

    /**********************************************************************************************/
    // Collect, distribute and guide balancing

    // Raises slots k, k+1, ... by the guides g seen from pos; the position the first guide
    // forces on a leaf, or pos.
    static int32_t merge(guide_set_t& slots, std::size_t& k, const view_proxy_t& c, const guide_set_t& g,
                         int32_t pos) {
        const std::size_t first = k;
        for (int32_t offset : g) {
            slots[k] = std::max(slots[k], plain::add(pos, offset));
            ++k;
        }
        return plain::is_leaf(c) && !g.empty() ? plain::sub(slots[first], g[0]) : pos;
    }

    void collect(std::size_t n, int s) {
        if (plain::is_leaf(nodes_m[n].record)) return;
        const container_t v = container(n, s);
        view_proxy_t& view = v.v;
        int32_t content;
        if (v.along()) {
            guide_set_t& reverse = v.slots(vantle::reverse_guides);
            int32_t pos = v.end_offset();
            int32_t extra_end = v.end_offset();
            std::size_t k = 0;
            // Walks backward from the end because reverse guides are seen from there, which also
            // fixes the slot order: the last child's reverse guides take the first slots.
            for (std::size_t i = v.children.size(); i-- != 0;) {
                view_proxy_t& c = *v.children[i];
                if (v.takes_reverse(c)) {
                    const int32_t p = merge(reverse, k, c, v.guides(c, vantle::reverse_guides), pos);
                    // Just the push caused by reverse guides is kept from this walk. The
                    // children's lengths and spacing are counted once, in the forward walk below.
                    extra_end = plain::add(extra_end, plain::sub(p, pos));
                    pos = p;
                }
                pos = plain::add(plain::add(pos, v.natural(c)), c.space_before);
            }
            guide_set_t& forward = v.slots(vantle::forward_guides);
            pos = v.start_offset();
            k = 0;
            for (view_proxy_t* cp : v.children) {
                view_proxy_t& c = *cp;
                pos = plain::add(pos, c.space_before);
                if (v.takes_forward(c)) pos = merge(forward, k, c, v.guides(c, vantle::forward_guides), pos);
                pos = plain::add(pos, v.natural(c));
            }
            // Spreads the forward slots evenly at the widest gap: {10, 30, 70} has gaps 20 and 40
            // and becomes {10, 50, 90}. With two slots there is one gap and nothing to even out.
            // The widened slots do not enter the content length of this call; they reach the
            // children through the next distribute.
            if (view.attributes.slice[s].balance && forward.size() > 2) {
                int32_t gap = plain::sub(forward[1], forward[0]);
                for (std::size_t i = 2; i < forward.size(); ++i)
                    gap = std::max(gap, plain::sub(forward[i], forward[i - 1]));
                for (std::size_t i = 1; i < forward.size(); ++i) forward[i] = plain::add(forward[i - 1], gap);
            }
            // The forward end plus the end offset and the reverse pushes. With start 2, end 3,
            // children of 10 and 20 and a spacing of 5 between them, pos is 37 and the content 40;
            // a reverse push of 4 makes it 44.
            content = plain::add(pos, extra_end);
        } else {
            guide_set_t& forward = v.slots(vantle::forward_guides);
            guide_set_t& reverse = v.slots(vantle::reverse_guides);
            for (view_proxy_t* cp : v.children) {
                view_proxy_t& c = *cp;
                if (v.suppressed(c)) continue;
                // k starts at 0 for each child here because children across the axis line up on
                // the same slots. The position merge returns is not used: a later child may still
                // raise slot 0.
                std::size_t k = 0;
                if (v.takes_forward(c)) merge(forward, k, c, v.guides(c, vantle::forward_guides), v.start_for(c));
                k = 0;
                if (v.takes_reverse(c)) merge(reverse, k, c, v.guides(c, vantle::reverse_guides), v.end_for(c));
            }
            content = plain::add(v.start_offset(), v.end_offset());
            // A second loop is needed because the slots must hold the maximum over the children
            // before a leaf's offset can be read from them.
            for (view_proxy_t* cp : v.children) {
                view_proxy_t& c = *cp;
                int32_t fs = v.start_for(c);
                int32_t re = v.end_for(c);
                if (plain::is_leaf(c) && !v.suppressed(c)) {
                    const guide_set_t& f = v.guides(c, vantle::forward_guides);
                    const guide_set_t& r = v.guides(c, vantle::reverse_guides);
                    // The leaf is shifted so that its first guide meets the shared slot: slot 18
                    // and guide 5 start it at 13. With a natural length of 40 and an end offset of
                    // 3, it asks for 56.
                    if (plain::forward_part(v.alignment(c)) && !f.empty()) fs = plain::sub(forward[0], f[0]);
                    if (plain::reverse_part(v.alignment(c)) && !r.empty()) re = plain::sub(reverse[0], r[0]);
                }
                content = std::max(content, plain::add(plain::add(fs, v.natural(c)), re));
            }
        }
        view.content_length[s] = content;
        // The natural length is raised to fit the content and not lowered. In the postorder walk
        // the parent's collect then already sees the larger value.
        view.natural_length[s] = std::max(view.natural_length[s], content);
    }

    // Rewrites the guides g from slots k, k+1, ... seen from pos; a leaf's first guide
    // moves pos instead. Whether a guide changed.
    static bool rewrite(const guide_set_t& slots, std::size_t& k, const view_proxy_t& c, guide_set_t& g,
                        int32_t& pos) {
        std::size_t i = 0;
        if (plain::is_leaf(c) && !g.empty()) {
            pos = plain::sub(slots[k], g[0]);
            ++k;
            i = 1;
        }
        bool changed = false;
        for (; i < g.size(); ++i, ++k) {
            const int32_t value = plain::sub(slots[k], pos);
            if (g[i] != value) {
                g[i] = value;
                changed = true;
            }
        }
        return changed;
    }

    bool distribute(std::size_t n, int s) {
        if (plain::is_leaf(nodes_m[n].record)) return false;
        const container_t v = container(n, s);
        if (v.along()) {
            int32_t pos = v.end_offset();
            std::size_t k = 0;
            for (std::size_t i = v.children.size(); i-- != 0;) {
                view_proxy_t& c = *v.children[i];
                // Along the axis the call stops at the first child whose guides changed, leaving
                // the rest of this container for a later round, after collect has run again on the
                // new values.
                if (v.takes_reverse(c) &&
                    rewrite(v.slots(vantle::reverse_guides), k, c, v.guides(c, vantle::reverse_guides), pos))
                    return true;
                pos = plain::add(plain::add(pos, v.natural(c)), c.space_before);
            }
            pos = v.start_offset();
            k = 0;
            for (view_proxy_t* cp : v.children) {
                view_proxy_t& c = *cp;
                pos = plain::add(pos, c.space_before);
                if (v.takes_forward(c) &&
                    rewrite(v.slots(vantle::forward_guides), k, c, v.guides(c, vantle::forward_guides), pos))
                    return true;
                pos = plain::add(pos, v.natural(c));
            }
            return false;
        }
        bool changed = false;
        for (view_proxy_t* cp : v.children) {
            view_proxy_t& c = *cp;
            if (v.suppressed(c)) continue;
            const int32_t a = v.alignment(c);
            if (plain::forward_part(a)) {
                std::size_t k = 0;
                int32_t pos = v.start_for(c);
                // Across the axis no child's position depends on another, so the loop goes on
                // after a change. The |= operator evaluates its right side regardless, so rewrite
                // runs even when changed is already true.
                changed |= rewrite(v.slots(vantle::forward_guides), k, c, v.guides(c, vantle::forward_guides), pos);
            }
            if (plain::reverse_part(a) && !(plain::is_leaf(c) && v.guides(c, vantle::reverse_guides).empty())) {
                std::size_t k = 0;
                int32_t pos = v.end_for(c);
                changed |= rewrite(v.slots(vantle::reverse_guides), k, c, v.guides(c, vantle::reverse_guides), pos);
            }
        }
        return changed;
    }

    void balance_guides(int s) {
        // Fills the slots that solve left at 0. Without it the first distribute would hand zeros
        // down to the children.
        postorder([this, s](std::size_t n) { collect(n, s); });
        // Bounds the rounds in case the guides do not settle: three stored views, hidden ones
        // included, allow at most four rounds.
        std::size_t limit = nodes_m.size() + 1;
        int iterations = 0;
        for (;;) {
            charge_step(slots(s));
            ++iterations;
            bool changed = false;
            // Preorder lets a changed slot travel down through nested containers in one round, as
            // a container's slots are rewritten by its parent before it distributes them.
            preorder([this, s, &changed](std::size_t n) { changed |= distribute(n, s); });
            postorder([this, s](std::size_t n) { collect(n, s); });
            // The round that finds no change is counted too, so the recorded number is at least 1.
            // Its collect has already run by this point, which leaves the lengths matching the
            // final guides.
            if (!changed || --limit == 0) break;
        }
        balance_iterations_m[s] = iterations;
    }

    /**********************************************************************************************/
    // Layout, outsets, final guides and positions

    // A proportional child's offset; 0 where the quotient is undefined or does not fit.
    static int32_t proportional_offset(double done, double room, double share) {
        // Rounds to the nearest whole number, halves upward: 30 done of a room of 60 with a share
        // of 20 gives 10. The finite and range tests must stand before the cast, because
        // converting a double that does not fit an int32_t is undefined.
        if (room == 0) return 0;
        const double q = std::floor(done / room * share + 0.5);
        if (!std::isfinite(q) || q < std::numeric_limits<int32_t>::min() || q > std::numeric_limits<int32_t>::max())
            return 0;
        return static_cast<int32_t>(q);
    }

    void lay_out(std::size_t n, int s) {
        if (plain::is_leaf(nodes_m[n].record)) return;
        const container_t v = container(n, s);
        const int32_t p_length = v.length();
        if (!v.along()) {
            const int32_t far_side = plain::sub(p_length, v.end_offset());
            for (view_proxy_t* cp : v.children) {
                view_proxy_t& c = *cp;
                const int32_t a = v.alignment(c);
                const bool guided = plain::is_leaf(c) && !v.suppressed(c);
                // The guided test matters for leaves alone. A nested container stands at its plain
                // offset and has had its guides rewritten by distribute.
                const guide_set_t& f = v.guides(c, vantle::forward_guides);
                const guide_set_t& r = v.guides(c, vantle::reverse_guides);
                int32_t length = v.natural(c);
                int32_t fs = v.start_for(c);
                const int32_t fe = plain::sub(far_side, a == vantle::align_reverse ? c.attributes.indent : 0);
                int32_t position = fs;
                if (plain::start_side(a)) {
                    if (guided && !f.empty()) fs = plain::sub(v.slots(vantle::forward_guides)[0], f[0]);
                    // Fill stretches from the start, possibly moved by a guide, to the far side:
                    // start 13 and far side 97 give a length of 84.
                    if (a == vantle::align_fill) length = plain::sub(fe, fs);
                    position = fs;
                } else if (a == vantle::align_reverse) {
                    int32_t end = fe;
                    if (guided && !r.empty())
                        end = plain::add(plain::sub(p_length, v.slots(vantle::reverse_guides)[0]), r[0]);
                    position = plain::sub(end, v.natural(c));
                } else if (a == vantle::align_center || a == vantle::align_proportional) {
                    // Centers the natural length between the two offsets: start 2, far side 97 and
                    // length 41 give 58 / 2 = 29. Proportional means the same as center across the
                    // axis, and the indent has no part in either.
                    position = plain::sub(plain::add(v.start_offset(), far_side), v.natural(c)) / 2;
                } else if (a == vantle::align_reverse_fill) {
                    // Left to the implementer: stretched between both sides, without guides.
                    length = plain::sub(fe, fs);
                }
                c.place_data.slice[s].length = length;
                c.place_data.slice[s].position = position;
            }
            return;
        }
        if (v.children.empty()) return;
        // The surplus over the content, which is negative when the given length is too small. The
        // shares are then negative and filled children shrink.
        int32_t extra = plain::sub(p_length, v.v.content_length[s]);
        int32_t count = 0;
        for (view_proxy_t* c : v.children)
            if (plain::shares(v.alignment(*c))) ++count;
        // Dividing what is left by the children still waiting hands out the surplus without a
        // remainder: 10 among three gives 3, 3 and 4. It may be called only for children counted
        // above, once for each, or count would reach 0 and be divided by.
        const auto take = [&extra, &count] {
            const int32_t share = extra / count;
            extra = plain::sub(extra, share);
            --count;
            return share;
        };
        const int32_t available = plain::sub(plain::sub(p_length, v.start_offset()), v.end_offset());

        // The trailing run.
        const guide_set_t& reverse = v.slots(vantle::reverse_guides);
        int32_t pos_end = plain::sub(p_length, v.end_offset());
        std::size_t k = 0;
        std::size_t leading_run = v.children.size(); // the children before the trailing run
        // End-aligned children at the tail are placed first, from the end backward, and take their
        // shares first. The loop stops at the first child of another alignment, and the children
        // up to there form the leading run.
        while (leading_run != 0 && plain::end_side(v.alignment(*v.children[leading_run - 1]))) {
            view_proxy_t& c = *v.children[--leading_run];
            int32_t length = v.natural(c);
            const guide_set_t& r = v.guides(c, vantle::reverse_guides);
            if (!v.suppressed(c) && !r.empty()) {
                if (plain::is_leaf(c)) pos_end = plain::add(plain::sub(p_length, reverse[k]), r[0]);
                // The slot index moves past a container's guides as well, though they do not move
                // it. Otherwise a leaf further on would read a slot that belongs to another child.
                k += r.size();
            }
            if (v.alignment(c) == vantle::align_reverse_fill) length = plain::add(take(), v.natural(c));
            c.place_data.slice[s].length = length;
            c.place_data.slice[s].position = plain::sub(pos_end, length);
            // The spacing belongs in front of the child just placed, so it separates that child
            // from the one handled next.
            pos_end = plain::sub(pos_end, plain::add(c.space_before, length));
        }

        // The leading run.
        const guide_set_t& forward = v.slots(vantle::forward_guides);
        int32_t pos = v.start_offset();
        k = 0;
        for (std::size_t i = 0; i != leading_run; ++i) {
            view_proxy_t& c = *v.children[i];
            const int32_t a = v.alignment(c);
            pos = plain::add(pos, c.space_before);
            int32_t length = v.natural(c);
            // Code 5 is left out because such a child either took its share in the trailing run or
            // leads to the exception below.
            const int32_t share = a == 2 || a == 3 || a == 4 ? take() : 0;
            int32_t position = pos;
            if (plain::start_side(a)) {
                const guide_set_t& f = v.guides(c, vantle::forward_guides);
                if (!v.suppressed(c) && !f.empty()) {
                    if (plain::is_leaf(c)) pos = plain::sub(forward[k], f[0]);
                    k += f.size();
                }
                if (a == vantle::align_fill) length = plain::add(share, v.natural(c));
                position = pos;
            } else if (plain::end_side(a)) {
                // An end-aligned child may be followed only by end-aligned visible siblings. By
                // the time this throws, the trailing run and the earlier children of the leading
                // run already have their new place data in the records.
                throw std::logic_error("Right align item before other item.");
            } else if (a == vantle::align_center) {
                // Half the share goes before the child. Adding the whole share to pos leaves the
                // rest after it: a share of 9 puts 4 before and 5 behind.
                position = plain::add(pos, share / 2);
                pos = plain::add(pos, share);
            } else if (a == vantle::align_proportional) {
                // The share is split by how far along the container the child already lies, so one
                // at the very start gets nothing before it. The differences are formed in double,
                // where int32_t values are exact and cannot overflow.
                const double done = double(pos) - double(v.start_offset());
                const double rest = double(available) - double(v.natural(c)) - double(share);
                position = plain::add(pos, proportional_offset(done, rest, share));
                pos = plain::add(pos, share);
            }
            c.place_data.slice[s].length = length;
            c.place_data.slice[s].position = position;
            pos = plain::add(pos, length);
        }
    }

    void outsets(std::size_t n, int s) {
        view_proxy_t& view = nodes_m[n].record;
        const std::vector<view_proxy_t*> c = children(n);
        int_pair_t& o = view.place_data.slice[s].outset;
        // With no visible children there is nothing to stick out, so the measured outset is set as
        // it is instead of being raised.
        if (plain::is_leaf(view) || c.empty()) {
            o = view.attributes.extents.slice[s].outset;
            return;
        }
        const container_t v{view, c, s};
        if (v.along()) {
            const place_data_t::slice_t& first = c.front()->place_data.slice[s];
            const place_data_t::slice_t& last = c.back()->place_data.slice[s];
            // Along the axis the first and last visible children stand for the two ends. A first
            // child at position 2 with an outset of 5 reaches 3 beyond the start.
            o.first = std::max(o.first, plain::sub(first.outset.first, first.position));
            o.last = std::max(o.last, plain::sub(plain::add(plain::add(last.position, last.length), last.outset.last),
                                                 v.length()));
            return;
        }
        int32_t m1 = view.attributes.extents.slice[s].frame.first;
        int32_t m2 = view.attributes.extents.slice[s].frame.last;
        for (view_proxy_t* cp : c) {
            const place_data_t::slice_t& p = cp->place_data.slice[s];
            m1 = std::min(m1, plain::sub(p.position, p.outset.first));
            // The distance left between the child's outer edge and the container's end, negative
            // when it sticks out. Across the axis any child may be the one that reaches furthest,
            // so the minimum over them is taken.
            m2 = std::min(m2, plain::sub(plain::sub(plain::sub(v.length(), p.outset.last), p.length), p.position));
        }
        // The sign is flipped to make an outset: a minimum of -3 means 3 beyond the edge. Positive
        // minimums give negative values and leave the outset alone unless it is lower still.
        o.first = std::max(o.first, plain::sub(0, m1));
        o.last = std::max(o.last, plain::sub(0, m2));
    }

    // Publishes the guides for the chosen side and shifts the children from parent coordinates to
    // those of the parent's surroundings. Views that are neither start- nor end-aligned keep the
    // guide set from measuring.
    void finish(std::size_t n, int s, int options) {
        view_proxy_t& v = nodes_m[n].record;
        place_data_t::slice_t& p = v.place_data.slice[s];
        const int32_t a = v.attributes.slice[s].alignment;
        if (plain::start_side(a)) {
            p.guide_set = v.guides[s][vantle::forward_guides];
        } else if (plain::end_side(a)) {
            const guide_set_t& r = v.guides[s][vantle::reverse_guides];
            p.guide_set.clear();
            // Undoes the flip made in solve, now with the final length: reverse guides 30 and 80
            // at length 100 become 20 and 70, again in rising order.
            for (std::size_t g = r.size(); g-- != 0;) p.guide_set.push_back(plain::sub(p.length, r[g]));
        }
        // With options 0, the children of a view that creates a control keep positions relative to
        // that view, which starts a coordinate system of its own for them.
        if (options == 0 && v.attributes.creates_control) return;
        for (view_proxy_t* c : children(n))
            c->place_data.slice[s].position = plain::add(c->place_data.slice[s].position, p.position);
    }

    std::vector<node_t> nodes_m;
    std::vector<std::size_t> top_m;
    // Rounds used by the latest balance_guides in each slice. An evaluation with no visible
    // top-level view returns early and leaves the earlier numbers.
    int balance_iterations_m[2] = {0, 0};
    vantle::work_meter_t* meter_m = nullptr;
};

} // namespace lumo_oracle

#endif
