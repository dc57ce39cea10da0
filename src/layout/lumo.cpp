// The layout engine.
//
// A dialog is a forest of views. Each view is measured once through its
// placeable, then every slice (horizontal, then vertical) is settled in the same
// sequence of walks, and finally every view is placed. Nothing in the sequence
// knows which slice it works on except through the slice index: a container is
// "along" a slice when its children follow one another in it (a row
// horizontally, a column vertically) and "across" it otherwise, and every pass
// is one pair of functions, along and across, chosen by that test. There are no
// horizontal and vertical twins.
//
// What makes this more than a box packer are guides: label edges horizontally,
// text baselines vertically. A container gathers the guides of its children into
// slots of its own (forward slots measured from its start, reverse slots from
// its end) and shows them to its parent, which in turn gathers them. Because a
// slot only ever takes the larger of the values offered to it, aligning is a
// monotone fixed-point computation: "collect" pushes the needed values up the
// tree, "distribute" pushes the aligned slot values back down into the
// children's guide sets, and the two are repeated until nothing changes. Every
// round can only raise slots, and a bounded number of rounds (node count + 1)
// keeps a pathological tree from looping for ever. The along distribute stops
// at the first child that changed, so a round may fix a single guide: the bound
// matters, and the benchmarks watch the round count.
//
// A leaf's first guide is never rewritten: it is what places the leaf. When its
// slot rises above it, the leaf is moved (pos = slot - guide) and the container's
// content length grows by the shift, which is how guide alignment turns into
// extra room in the parent.
//
// Once the guides are settled, lengths flow top-down: the first top-level view
// gets the requested length, and each container hands out its extra room to its
// centered, proportional and filling children (remainders of the integer
// division go to the children handled later). Outsets then flow bottom-up, final
// guides and relative positions top-down again, and place comes last: a view is
// placed once its own rectangle and guides are final in both slices, so that no
// placeable ever sees a half-computed rectangle.
//
// The passes are cheap next to reaching the views, so the engine is built to
// reach them seldom and in memory order. The forest keeps its nodes in blocks in
// the order they were added, which for a dialog is the order of every walk. The
// walks read a flat array of the visible positions, each with the place of its
// view's other edge (so a child range is a run of jumps through the array, not a
// chase through the nodes' links), built again only after a view is added,
// shown or hidden. And passes that cannot see each other's work share a walk,
// one at leading edges and one at trailing edges: solve with the first collect,
// each distribute with the collect after it, layout with outsets, the final
// guides with the vertical re-measure or with place. What can fail keeps the
// records a failure would leave with the passes walking one by one (see
// lay_out).
//
// All arithmetic is 32-bit and wraps like the two's-complement machine it was
// designed for, instead of overflowing: lengths come from the host and spacing
// from scripts, and a hostile script must not be able to produce undefined
// behaviour. The only floating-point step, the proportional offset, refuses
// quotients that are not finite or do not fit.

#include "layout/lumo_engine.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vantle {
namespace {

using std::int32_t;
using engine_detail::visit_t;

/**************************************************************************************************/

int32_t wrap_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
int32_t wrap_sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
int32_t wrap_add(int32_t a, int32_t b, int32_t c) { return wrap_add(wrap_add(a, b), c); }

/**************************************************************************************************/

// What an alignment code means to the passes.
struct alignment_traits_t {
    bool forward;    // takes part in the forward guides
    bool reverse;    // takes part in the reverse guides
    bool shares;     // receives a share of the extra room along the axis
    bool start_side; // hugs the start side: forward guides and indent apply
    bool end_side;   // hugs the end side: reverse guides and indent apply
    bool hidden;     // its guides can never line up with its siblings'
};

constexpr alignment_traits_t alignment_table[] = {
    // forward reverse shares start  end    hidden
    {true, false, false, true, false, false},  // align_forward
    {false, true, false, false, true, false},  // align_reverse
    {false, false, true, false, false, true},  // align_center
    {false, false, true, false, false, true},  // align_proportional
    {true, true, true, true, false, false},    // align_fill
    {true, true, true, false, true, false},    // align_reverse_fill
    {false, false, false, false, false, false} // align_default, and any unknown code
};

const alignment_traits_t& traits(int32_t code) {
    const bool known = code >= 0 && code < align_default;
    return alignment_table[known ? code : align_default];
}

/**************************************************************************************************/

view_proxy_t& view_of(forest_node_base_t* n) { return view_forest_t::value(n); }

bool is_leaf(const view_proxy_t& v) { return v.attributes.placement == place_leaf; }

int32_t alignment(const view_proxy_t& v, int s) { return v.attributes.slice[s].alignment; }
bool suppressed(const view_proxy_t& v, int s) { return v.attributes.slice[s].suppress; }
int32_t natural(const view_proxy_t& v, int s) { return v.natural_length[s]; }
guide_set_t& guides(view_proxy_t& v, int s, int direction) { return v.guides[s][direction]; }
place_data_t::slice_t& placed(view_proxy_t& v, int s) { return v.place_data.slice[s]; }

bool takes_part(const view_proxy_t& v, int s, int direction) {
    const alignment_traits_t& t = traits(alignment(v, s));
    return !suppressed(v, s) && (direction == forward_guides ? t.forward : t.reverse);
}

/**************************************************************************************************/

// A visible view met by a walk: its node and the places of its two edges in
// the visible order.
struct visited_t {
    const visit_t* order;
    std::size_t leading;
    std::size_t trailing;
    forest_node_base_t* node() const { return unpack(order[leading].position).node; }
};

// The visible children of a view, first to last or last to first, read from the
// visible order: a child is met on its near edge, from which its other edge
// leads to its next sibling; the parent's own edge ends the range. The order
// holds visible views only, so nothing below an invisible child is seen.
enum step_t { to_last, to_first };

template <step_t Step>
class child_iterator_t {
public:
    child_iterator_t(const visit_t* order, std::size_t at) : order_m(order), at_m(at) {}

    view_proxy_t& operator*() const { return view_of(node()); }
    view_proxy_t* operator->() const { return &view_of(node()); }
    child_iterator_t& operator++() {
        at_m = Step == to_last ? order_m[at_m].other + 1 : order_m[at_m].other - 1;
        return *this;
    }
    forest_node_base_t* node() const { return unpack(order_m[at_m].position).node; }
    bool operator!=(const child_iterator_t& x) const { return at_m != x.at_m; }
    bool operator==(const child_iterator_t& x) const { return at_m == x.at_m; }

private:
    const visit_t* order_m;
    std::size_t at_m;
};

template <step_t Step>
struct child_range_t {
    visited_t parent;
    child_iterator_t<Step> begin() const {
        return {parent.order, Step == to_last ? parent.leading + 1 : parent.trailing - 1};
    }
    child_iterator_t<Step> end() const {
        return {parent.order, Step == to_last ? parent.trailing : parent.leading};
    }
    bool empty() const { return parent.leading + 1 == parent.trailing; }
};

// The array says which nodes come next, which the hardware cannot guess from a
// walk that reads each node at a few scattered offsets. Asking for every other
// line of the node a few steps ahead lets the memory stream the whole node,
// which measured faster than asking for the lines the passes read.
void look_ahead(const visit_t* o, std::size_t i, std::size_t size) {
    constexpr std::size_t distance = 8;
    if (i + distance >= size) return;
    const char* const node = reinterpret_cast<const char*>(unpack(o[i + distance].position).node);
    for (std::size_t line = 0; line < sizeof(view_forest_t::node_t); line += 128) __builtin_prefetch(node + line);
}

// One walk over the visible positions in full order: on_leading sees every view
// in preorder, on_trailing in postorder. Two passes share a walk when neither
// reads what the other writes in a view it reaches out of its own order (see
// lay_out).
template <typename Leading, typename Trailing>
void walk(const std::vector<visit_t>& order, Leading on_leading, Trailing on_trailing) {
    const visit_t* const o = order.data();
    for (std::size_t i = 0; i != order.size(); ++i) {
        look_ahead(o, i, order.size());
        if (o[i].other > i) on_leading(visited_t{o, i, o[i].other});
        else on_trailing(visited_t{o, o[i].other, i});
    }
}

void nothing(const visited_t&) {}

template <typename F>
void postorder(const std::vector<visit_t>& order, F f) { walk(order, nothing, f); }
template <typename F>
void preorder(const std::vector<visit_t>& order, F f) { walk(order, f, nothing); }

// A pass that cannot fail (settle, preorder) and one that calls the placeables
// (call, on call_edge, after settle when both are at a leading edge) in one walk.
// When call throws, settle still reaches every remaining view before the
// exception goes on, so the records end as if settle had walked alone first.
template <typename Settle, typename Call>
void walk_settled(const std::vector<visit_t>& order, Settle settle, int call_edge, Call call) {
    const visit_t* const o = order.data();
    std::size_t i = 0;
    try {
        for (; i != order.size(); ++i) {
            const bool leading = o[i].other > i;
            const visited_t v = leading ? visited_t{o, i, o[i].other} : visited_t{o, o[i].other, i};
            if (leading) settle(v);
            if ((leading ? leading_edge : trailing_edge) == call_edge) call(v);
        }
    } catch (...) {
        while (++i != order.size())
            if (o[i].other > i) settle(visited_t{o, i, o[i].other});
        throw;
    }
}

/**************************************************************************************************/

// One container seen in one slice, as every container pass receives it.
struct container_t {
    view_proxy_t& view;
    visited_t at;
    int s;

    child_range_t<to_last> children() const { return {at}; }
    child_range_t<to_first> backward() const { return {at}; }

    bool along() const {
        const int32_t p = view.attributes.placement;
        return (p == place_row && s == 0) || (p == place_column && s == 1);
    }
    int32_t start_offset() const {
        return wrap_add(view.attributes.extents.slice[s].frame.first,
                        view.attributes.slice[s].margin.first);
    }
    int32_t end_offset() const {
        return wrap_add(view.attributes.extents.slice[s].frame.last,
                        view.attributes.slice[s].margin.last);
    }
    int32_t length() const { return view.place_data.slice[s].length; }
    guide_set_t& slots(int direction) const { return view.guides[s][direction]; }
    int32_t indent_for(const view_proxy_t& c, bool applies) const {
        return applies ? c.attributes.indent : 0;
    }
};

// Each container pass is a pair; the container's shape in the slice picks one.
template <typename Result>
struct container_pass_t {
    Result (*along)(const container_t&);
    Result (*across)(const container_t&);
};

template <typename Result>
Result run(const container_pass_t<Result>& pass, const visited_t& n, int s) {
    view_proxy_t& v = view_of(n.node());
    if (is_leaf(v)) return Result();
    const container_t c{v, n, s};
    return (c.along() ? pass.along : pass.across)(c);
}

/**************************************************************************************************/
// Measuring

// Resets the record as extents_t() would, keeping the guide vectors' capacity.
void reset(extents_t& e) {
    for (extents_t::slice_t& s : e.slice) {
        s.length = 0;
        s.outset = int_pair_t();
        s.frame = int_pair_t();
        s.inset = int_pair_t();
        s.guide_set.clear();
    }
}

void measure(view_proxy_t& v) {
    reset(v.attributes.extents);
    if (v.placeable) v.placeable->measure(v.attributes.extents);
    const extents_t::slice_t& e = v.attributes.extents.slice[0];
    placed(v, 0).length = e.length;
    placed(v, 0).outset = e.outset;
    placed(v, 0).guide_set = e.guide_set;
    v.natural_length[0] = e.length;
}

// Height-for-width: a placeable that can, measures its vertical slice again once
// it knows its horizontal placement. It measures into a copy of its extents
// (scratch, whose vectors are reused), of which only the vertical slice is kept.
void measure_vertical(view_proxy_t& v, extents_t& scratch) {
    if (v.twopass) {
        scratch = v.attributes.extents;
        v.twopass->measure_vertical(scratch, v.place_data);
        v.attributes.extents.slice[1] = scratch.slice[1];
    }
    const extents_t::slice_t& e = v.attributes.extents.slice[1];
    placed(v, 1).length = e.length;
    placed(v, 1).outset = e.outset;
    placed(v, 1).guide_set = e.guide_set;
    v.natural_length[1] = e.length;
}

/**************************************************************************************************/
// Solving: alignments, spacing and the shape of every guide set

void rebuild_leaf_guides(view_proxy_t& c, int s) {
    const alignment_traits_t& t = traits(alignment(c, s));
    const extents_t::slice_t& e = c.attributes.extents.slice[s];
    if (t.start_side) {
        guides(c, s, forward_guides) = e.guide_set;
    } else if (t.end_side) {
        guide_set_t& r = guides(c, s, reverse_guides);
        r.clear();
        for (auto g = e.guide_set.rbegin(); g != e.guide_set.rend(); ++g) r.push_back(wrap_sub(e.length, *g));
    }
}

// Along the axis every guide gets a slot of its own (totals add up); across it,
// guides share slots by index (totals are the largest set). Returns whether the
// layout pass will fail on this container: along the axis, a child aligned to
// the end followed by one that is not. Alignments are final once solved, so the
// test can be made here, before any rectangle is computed.
bool solve(const container_t& v, bool along) {
    const std::vector<int32_t>& spacing = v.view.attributes.spacing;
    // Missing spacing entries are 0 when a caller emptied the vector.
    const int32_t last_space = spacing.empty() ? 0 : spacing.back();
    std::size_t totals[2] = {0, 0};
    std::size_t index = 0;
    bool end_seen = false;
    bool fails = false;
    for (view_proxy_t& c : v.children()) {
        layout_attributes_t::slice_t& cs = c.attributes.slice[v.s];
        if (cs.alignment == align_default) cs.alignment = v.view.attributes.slice[v.s].child_alignment;
        const bool end_side = traits(cs.alignment).end_side;
        fails |= along && end_seen && !end_side;
        end_seen |= end_side;
        if (is_leaf(c)) rebuild_leaf_guides(c, v.s);
        if (along) c.space_before = index < spacing.size() ? spacing[index] : last_space;
        ++index;
        if (cs.suppress) continue;
        const alignment_traits_t& t = traits(cs.alignment);
        if (t.hidden) cs.suppress = true;
        for (int d : {forward_guides, reverse_guides}) {
            const bool part = d == forward_guides ? t.forward : t.reverse;
            const std::size_t size = part ? guides(c, v.s, d).size() : 0;
            totals[d] = along ? totals[d] + size : std::max(totals[d], size);
        }
    }
    for (int d : {forward_guides, reverse_guides}) v.slots(d).assign(totals[d], 0);
    return fails;
}

bool solve_along(const container_t& v) { return solve(v, true); }
bool solve_across(const container_t& v) { return solve(v, false); }

const container_pass_t<bool> solve_pass = {solve_along, solve_across};

/**************************************************************************************************/
// Collecting: children's guides raise the container's slots

// Re-spaces the forward slots evenly by their largest gap.
void balance(guide_set_t& slots) {
    if (slots.size() <= 2) return;
    int32_t gap = wrap_sub(slots[1], slots[0]);
    for (std::size_t i = 2; i < slots.size(); ++i) gap = std::max(gap, wrap_sub(slots[i], slots[i - 1]));
    for (std::size_t i = 1; i < slots.size(); ++i) slots[i] = wrap_add(slots[i - 1], gap);
}

// Raises slots k, k+1, ... by the child's guides seen from pos; returns the
// position that the child's first guide forces on a leaf, or pos.
int32_t merge_run(guide_set_t& slots, std::size_t& k, const view_proxy_t& c, const guide_set_t& g,
                  int32_t pos) {
    const std::size_t first_slot = k;
    for (int32_t offset : g) {
        slots[k] = std::max(slots[k], wrap_add(pos, offset));
        ++k;
    }
    return is_leaf(c) && !g.empty() ? wrap_sub(slots[first_slot], g[0]) : pos;
}

void collect_along(const container_t& v) {
    const int s = v.s;
    guide_set_t& reverse = v.slots(reverse_guides);
    int32_t pos = v.end_offset();
    int32_t extra_end = v.end_offset();
    std::size_t k = 0;
    for (view_proxy_t& c : v.backward()) {
        if (takes_part(c, s, reverse_guides)) {
            const int32_t p = merge_run(reverse, k, c, guides(c, s, reverse_guides), pos);
            extra_end = wrap_add(extra_end, wrap_sub(p, pos));
            pos = p;
        }
        pos = wrap_add(pos, natural(c, s), c.space_before);
    }

    guide_set_t& forward = v.slots(forward_guides);
    pos = v.start_offset();
    k = 0;
    for (view_proxy_t& c : v.children()) {
        pos = wrap_add(pos, c.space_before);
        if (takes_part(c, s, forward_guides)) pos = merge_run(forward, k, c, guides(c, s, forward_guides), pos);
        pos = wrap_add(pos, natural(c, s));
    }

    if (v.view.attributes.slice[s].balance) balance(forward);
    v.view.content_length[s] = wrap_add(pos, extra_end);
    v.view.natural_length[s] = std::max(v.view.natural_length[s], v.view.content_length[s]);
}

// The start and end offsets of a child across the axis, before guides move it.
struct across_offsets_t {
    int32_t start;
    int32_t end;
};

across_offsets_t across_offsets(const container_t& v, const view_proxy_t& c) {
    const alignment_traits_t& t = traits(alignment(c, v.s));
    return {wrap_add(v.start_offset(), v.indent_for(c, t.start_side)),
            wrap_add(v.end_offset(), v.indent_for(c, t.end_side))};
}

void collect_across(const container_t& v) {
    const int s = v.s;
    guide_set_t& forward = v.slots(forward_guides);
    guide_set_t& reverse = v.slots(reverse_guides);
    for (view_proxy_t& c : v.children()) {
        if (suppressed(c, s)) continue;
        const across_offsets_t o = across_offsets(v, c);
        std::size_t k = 0;
        if (takes_part(c, s, forward_guides)) merge_run(forward, k, c, guides(c, s, forward_guides), o.start);
        k = 0;
        if (takes_part(c, s, reverse_guides)) merge_run(reverse, k, c, guides(c, s, reverse_guides), o.end);
    }

    int32_t length = wrap_add(v.start_offset(), v.end_offset());
    for (view_proxy_t& c : v.children()) {
        across_offsets_t o = across_offsets(v, c);
        if (is_leaf(c) && !suppressed(c, s)) {
            const alignment_traits_t& t = traits(alignment(c, s));
            const guide_set_t& f = guides(c, s, forward_guides);
            const guide_set_t& r = guides(c, s, reverse_guides);
            if (t.forward && !f.empty()) o.start = wrap_sub(forward[0], f[0]);
            if (t.reverse && !r.empty()) o.end = wrap_sub(reverse[0], r[0]);
        }
        length = std::max(length, wrap_add(o.start, natural(c, s), o.end));
    }
    v.view.content_length[s] = length;
    v.view.natural_length[s] = std::max(v.view.natural_length[s], length);
}

const container_pass_t<void> collect_pass = {collect_along, collect_across};

/**************************************************************************************************/
// Distributing: aligned slot values flow back into the children's guide sets

// Rewrites the child's guides from slots k, k+1, ... seen from pos; a leaf's
// first guide is not rewritten but moves pos instead. Returns whether a guide changed.
bool rewrite_run(const guide_set_t& slots, std::size_t& k, const view_proxy_t& c, guide_set_t& g,
                 int32_t& pos) {
    std::size_t i = 0;
    if (is_leaf(c) && !g.empty()) {
        pos = wrap_sub(slots[k], g[0]);
        ++k;
        i = 1;
    }
    bool changed = false;
    for (; i < g.size(); ++i, ++k) {
        const int32_t value = wrap_sub(slots[k], pos);
        if (g[i] != value) {
            g[i] = value;
            changed = true;
        }
    }
    return changed;
}

// Stops at the first child that changed: the next collect settles the rest.
bool distribute_along(const container_t& v) {
    const int s = v.s;
    int32_t pos = v.end_offset();
    std::size_t k = 0;
    for (view_proxy_t& c : v.backward()) {
        bool changed = false;
        if (takes_part(c, s, reverse_guides))
            changed = rewrite_run(v.slots(reverse_guides), k, c, guides(c, s, reverse_guides), pos);
        if (changed) return true;
        pos = wrap_add(pos, natural(c, s), c.space_before);
    }
    pos = v.start_offset();
    k = 0;
    for (view_proxy_t& c : v.children()) {
        pos = wrap_add(pos, c.space_before);
        bool changed = false;
        if (takes_part(c, s, forward_guides))
            changed = rewrite_run(v.slots(forward_guides), k, c, guides(c, s, forward_guides), pos);
        if (changed) return true;
        pos = wrap_add(pos, natural(c, s));
    }
    return false;
}

bool distribute_across(const container_t& v) {
    const int s = v.s;
    bool changed = false;
    for (view_proxy_t& c : v.children()) {
        if (suppressed(c, s)) continue;
        const alignment_traits_t& t = traits(alignment(c, s));
        const across_offsets_t o = across_offsets(v, c);
        if (t.forward) {
            std::size_t k = 0;
            int32_t pos = o.start;
            changed |= rewrite_run(v.slots(forward_guides), k, c, guides(c, s, forward_guides), pos);
        }
        if (t.reverse && !(is_leaf(c) && guides(c, s, reverse_guides).empty())) {
            std::size_t k = 0;
            int32_t pos = o.end;
            changed |= rewrite_run(v.slots(reverse_guides), k, c, guides(c, s, reverse_guides), pos);
        }
    }
    return changed;
}

const container_pass_t<bool> distribute_pass = {distribute_along, distribute_across};

/**************************************************************************************************/
// Laying out: lengths and positions of the children

// The offset of a proportional child within its share, in proportion to how far
// the run has come. A zero, infinite, undefined or unrepresentable quotient
// (possible with negative spacing from a script) leaves the child at the start of
// its share.
int32_t proportional_offset(double done, double room, double share) {
    if (room == 0) return 0;
    const double q = std::floor(done / room * share + 0.5);
    if (!std::isfinite(q) || q < std::numeric_limits<int32_t>::min() ||
        q > std::numeric_limits<int32_t>::max())
        return 0;
    return static_cast<int32_t>(q);
}

// Hands out the extra room: each sharing child takes extra / count of what is
// left, so the remainder goes to the children handled later.
struct extra_room_t {
    int32_t extra;
    int32_t count;
    int32_t take() {
        const int32_t share = extra / count;
        extra = wrap_sub(extra, share);
        --count;
        return share;
    }
};

void layout_along(const container_t& v) {
    const int s = v.s;
    const child_range_t<to_last> children = v.children();
    if (children.empty()) return;
    const int32_t p_length = v.length();
    extra_room_t room{wrap_sub(p_length, v.view.content_length[s]), 0};
    for (view_proxy_t& c : children)
        if (traits(alignment(c, s)).shares) ++room.count;
    const int32_t available = wrap_sub(wrap_sub(p_length, v.start_offset()), v.end_offset());

    // The trailing run: children at the end, aligned to the end, placed inward.
    const guide_set_t& reverse = v.slots(reverse_guides);
    int32_t pos_end = wrap_sub(p_length, v.end_offset());
    std::size_t k = 0;
    forest_node_base_t* trailing_run = nullptr;
    for (auto it = v.backward().begin(); it != v.backward().end(); ++it) {
        view_proxy_t& c = *it;
        const alignment_traits_t& t = traits(alignment(c, s));
        if (!t.end_side) break;
        trailing_run = it.node();
        int32_t length = natural(c, s);
        const guide_set_t& r = guides(c, s, reverse_guides);
        if (!suppressed(c, s) && !r.empty()) {
            if (is_leaf(c)) pos_end = wrap_add(wrap_sub(p_length, reverse[k]), r[0]);
            k += r.size();
        }
        if (t.shares) length = wrap_add(room.take(), natural(c, s));
        placed(c, s).length = length;
        placed(c, s).position = wrap_sub(pos_end, length);
        pos_end = wrap_sub(pos_end, wrap_add(c.space_before, length));
    }

    // The leading run: everything before it, from the start.
    const guide_set_t& forward = v.slots(forward_guides);
    int32_t pos = v.start_offset();
    k = 0;
    for (auto it = children.begin(); it != children.end() && it.node() != trailing_run; ++it) {
        view_proxy_t& c = *it;
        const int32_t a = alignment(c, s);
        const alignment_traits_t& t = traits(a);
        if (t.end_side) throw std::logic_error("Right align item before other item.");
        pos = wrap_add(pos, c.space_before);
        int32_t length = natural(c, s);
        const int32_t share = t.shares ? room.take() : 0;
        int32_t position = pos;
        if (t.start_side) {
            const guide_set_t& f = guides(c, s, forward_guides);
            if (!suppressed(c, s) && !f.empty()) {
                if (is_leaf(c)) pos = wrap_sub(forward[k], f[0]);
                k += f.size();
            }
            if (a == align_fill) length = wrap_add(share, natural(c, s));
            position = pos;
        } else if (a == align_center) {
            position = wrap_add(pos, share / 2);
            pos = wrap_add(pos, share);
        } else if (a == align_proportional) {
            const double done = double(pos) - double(v.start_offset());
            const double rest = double(available) - double(natural(c, s)) - double(share);
            position = wrap_add(pos, proportional_offset(done, rest, share));
            pos = wrap_add(pos, share);
        }
        placed(c, s).length = length;
        placed(c, s).position = position;
        pos = wrap_add(pos, length);
    }
}

void layout_across(const container_t& v) {
    const int s = v.s;
    const int32_t p_length = v.length();
    const int32_t far_side = wrap_sub(p_length, v.end_offset());
    for (view_proxy_t& c : v.children()) {
        const int32_t a = alignment(c, s);
        const alignment_traits_t& t = traits(a);
        const bool guided = is_leaf(c) && !suppressed(c, s);
        const guide_set_t& f = guides(c, s, forward_guides);
        const guide_set_t& r = guides(c, s, reverse_guides);
        int32_t length = natural(c, s);
        int32_t fs = wrap_add(v.start_offset(), v.indent_for(c, t.start_side));
        int32_t fe = wrap_sub(far_side, v.indent_for(c, a == align_reverse));
        int32_t position = fs;
        if (t.start_side) {
            if (guided && !f.empty()) fs = wrap_sub(v.slots(forward_guides)[0], f[0]);
            if (a == align_fill) length = wrap_sub(fe, fs);
            position = fs;
        } else if (a == align_reverse) {
            if (guided && !r.empty()) fe = wrap_add(wrap_sub(p_length, v.slots(reverse_guides)[0]), r[0]);
            position = wrap_sub(fe, natural(c, s));
        } else if (t.hidden) {
            position = wrap_sub(wrap_add(v.start_offset(), far_side), natural(c, s)) / 2;
        } else if (a == align_reverse_fill) {
            // No keyword produces it; stretched between both sides, without guides.
            length = wrap_sub(fe, fs);
        }
        placed(c, s).length = length;
        placed(c, s).position = position;
    }
}

const container_pass_t<void> layout_pass = {layout_along, layout_across};

/**************************************************************************************************/
// Outsets: how far a container's content draws beyond it

void outsets_along(const container_t& v) {
    const int s = v.s;
    int_pair_t& o = placed(v.view, s).outset;
    const place_data_t::slice_t& first = placed(*v.children().begin(), s);
    const place_data_t::slice_t& last = placed(*v.backward().begin(), s);
    o.first = std::max(o.first, wrap_sub(first.outset.first, first.position));
    o.last = std::max(o.last, wrap_sub(wrap_add(last.position, last.length, last.outset.last), v.length()));
}

void outsets_across(const container_t& v) {
    const int s = v.s;
    int32_t m1 = v.view.attributes.extents.slice[s].frame.first;
    int32_t m2 = v.view.attributes.extents.slice[s].frame.last;
    for (view_proxy_t& c : v.children()) {
        const place_data_t::slice_t& p = placed(c, s);
        m1 = std::min(m1, wrap_sub(p.position, p.outset.first));
        m2 = std::min(m2, wrap_sub(wrap_sub(wrap_sub(v.length(), p.outset.last), p.length), p.position));
    }
    int_pair_t& o = placed(v.view, s).outset;
    o.first = std::max(o.first, wrap_sub(0, m1));
    o.last = std::max(o.last, wrap_sub(0, m2));
}

const container_pass_t<void> outsets_pass = {outsets_along, outsets_across};

// A leaf, or a container without visible children, draws what it measured.
void outsets(const visited_t& n, int s) {
    view_proxy_t& v = view_of(n.node());
    if (is_leaf(v) || child_range_t<to_last>{n}.empty()) {
        placed(v, s).outset = v.attributes.extents.slice[s].outset;
        return;
    }
    run(outsets_pass, n, s);
}

/**************************************************************************************************/
// Final guides and relative positions

void finish(const visited_t& n, int s, int options) {
    view_proxy_t& v = view_of(n.node());
    place_data_t::slice_t& p = placed(v, s);
    const alignment_traits_t& t = traits(alignment(v, s));
    if (t.start_side) {
        p.guide_set = guides(v, s, forward_guides);
    } else if (t.end_side) {
        const guide_set_t& r = guides(v, s, reverse_guides);
        p.guide_set.clear();
        for (auto g = r.rbegin(); g != r.rend(); ++g) p.guide_set.push_back(wrap_sub(p.length, *g));
    }
    if (options == 0 && v.attributes.creates_control) return;
    for (view_proxy_t& c : child_range_t<to_last>{n})
        placed(c, s).position = wrap_add(placed(c, s).position, p.position);
}

} // namespace

/**************************************************************************************************/

namespace engine_detail {

lumo_engine_t::iterator lumo_engine_t::add_placeable(iterator parent,
                                                     const layout_attributes_t& attributes,
                                                     bool is_container,
                                                     poly_placeable_interface* placeable,
                                                     bool first) {
    forest_node_base_t* p = parent.node ? parent.node : forest_m.root();
    const iterator at = first ? view_forest_t::next(view_forest_t::leading(p)) : view_forest_t::trailing(p);
    // The record is complete before it is linked, so a failed copy changes nothing.
    view_proxy_t record;
    record.placeable = placeable;
    record.twopass = dynamic_cast<poly_placeable_twopass_interface*>(placeable);
    record.attributes = attributes;
    if (!is_container) record.attributes.placement = place_leaf;
    const iterator added = forest_m.insert(at, std::move(record));
    order_stale_m = true;
    return added;
}

void lumo_engine_t::set_visible(iterator position, bool visible) {
    if (position.node && position.node != forest_m.root()) {
        view_of(position.node).visible = visible;
        order_stale_m = true;
    }
}

const std::vector<visit_t>& lumo_engine_t::visible_order() {
    if (!order_stale_m) return order_m;
    order_m.clear();
    std::vector<std::size_t>& open = open_m;
    open.clear();
    for (forest_position_t p = forest_m.begin(); p != forest_m.end();) {
        if (p.edge == leading_edge && !view_of(p.node).visible) {
            p = view_forest_t::next(view_forest_t::trailing(p.node));
            continue;
        }
        const std::size_t at = order_m.size();
        if (p.edge == leading_edge) {
            open.push_back(at);
            order_m.push_back(visit_t{pack(p), 0});
        } else {
            const std::size_t leading = open.back();
            open.pop_back();
            order_m[leading].other = at;
            order_m.push_back(visit_t{pack(p), leading});
        }
        p = view_forest_t::next(p);
    }
    order_stale_m = false;
    return order_m;
}

lumo_engine_t::size_pair_t lumo_engine_t::evaluate(int options, int width, int height) {
    return lay_out(options, width, height, true);
}

lumo_engine_t::size_pair_t lumo_engine_t::adjust(int options, int width, int height) {
    return lay_out(options, width, height, false);
}

// The first collect has already run (with the solve pass); each round is then
// a distribute and a collect in one walk.
void lumo_engine_t::balance_guides(int s) {
    const std::vector<visit_t>& order = visible_order();
    const auto collect = [s](const visited_t& n) { run(collect_pass, n, s); };
    std::size_t limit = forest_m.size() + 1;
    int iterations = 0;
    for (;;) {
        ++iterations;
        bool changed = false;
        walk(order, [&](const visited_t& n) { changed |= run(distribute_pass, n, s); }, collect);
        if (!changed || --limit == 0) break;
    }
    balance_iterations_m[s] = iterations;
}

// The passes run in the order measure; per slice solve, collect, balancing rounds,
// layout, outsets, final guides (then, after the horizontal slice, the vertical
// re-measure); place. Passes share a walk where the result cannot tell: a pass
// at a view's trailing edge reads and writes only that view and its children,
// which every pass at an earlier leading edge of the walk has finished with, and
// nothing that a pass at a later view's leading edge touches. So solve and the
// first collect share a postorder, a distribute (preorder) and the collect after
// it share a walk, layout and outsets share one, and the final guides share one
// with the vertical re-measure (horizontally) or with place (vertically: a view's
// own guides and position are final before it is placed). What can throw keeps
// the records of the plain order: measure walks alone (the solve pass must not
// have run when a measure fails); when the solve pass saw that the layout pass
// will fail, layout and outsets walk apart; and the final guides still reach
// every view when a re-measure or a place fails.
lumo_engine_t::size_pair_t lumo_engine_t::lay_out(int options, int width, int height, bool measuring) {
    const std::vector<visit_t>& order = visible_order();
    if (measuring) postorder(order, [](const visited_t& n) { measure(view_of(n.node())); });
    // Nothing to lay out: an empty engine (or one whose views are all hidden)
    // reports (0, 0) and places nothing. Otherwise the first visible position is
    // the first top-level view's leading edge.
    if (order.empty()) return {0, 0};
    view_proxy_t* const top = &view_of(unpack(order.front().position).node);

    const int given[2] = {width, height};
    for (int s : {0, 1}) {
        bool layout_fails = false;
        postorder(order, [&layout_fails, s](const visited_t& n) {
            layout_fails |= run(solve_pass, n, s);
            run(collect_pass, n, s);
        });
        balance_guides(s);
        placed(*top, s).length = given[s] != 0 ? given[s] : natural(*top, s);
        const auto layout = [s](const visited_t& n) { run(layout_pass, n, s); };
        const auto outset = [s](const visited_t& n) { outsets(n, s); };
        if (layout_fails) {
            preorder(order, layout);
            postorder(order, outset);
        } else {
            walk(order, layout, outset);
        }
        const auto final_guides = [s, options](const visited_t& n) { finish(n, s, options); };
        if (s == 0) {
            walk_settled(order, final_guides, trailing_edge,
                         [this](const visited_t& n) { measure_vertical(view_of(n.node()), remeasure_m); });
        } else {
            walk_settled(order, final_guides, leading_edge, [](const visited_t& n) {
                view_proxy_t& v = view_of(n.node());
                if (v.placeable) v.placeable->place(v.place_data);
            });
        }
    }
    return {placed(*top, 0).length, placed(*top, 1).length};
}

} // namespace engine_detail

/**************************************************************************************************/

lumo_t::lumo_t() : object_m(new engine_detail::lumo_engine_t) {}
lumo_t::~lumo_t() = default;

lumo_t::iterator lumo_t::add_placeable(iterator parent, const layout_attributes_t& attributes,
                                       bool is_container, poly_placeable_interface* placeable,
                                       bool first) {
    return object_m->add_placeable(parent, attributes, is_container, placeable, first);
}

lumo_t::size_pair_t lumo_t::evaluate(int options, int width, int height) {
    return object_m->evaluate(options, width, height);
}

lumo_t::size_pair_t lumo_t::adjust(int options, int width, int height) {
    return object_m->adjust(options, width, height);
}

void lumo_t::set_visible(iterator position, bool visible) { object_m->set_visible(position, visible); }

} // namespace vantle
