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
// guides and relative positions top-down again, and the place walk runs last so
// that no placeable ever sees a half-computed rectangle.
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

// The visible children of a node, first to last or last to first. Reaching the
// leading edge of an invisible child skips past its trailing edge, so nothing
// below it is seen either.
enum step_t { to_last, to_first };

template <step_t Step>
class child_iterator_t {
public:
    explicit child_iterator_t(forest_node_base_t* n = nullptr) : node_m(n) {}

    static child_iterator_t first_of(forest_node_base_t* parent) {
        return child_iterator_t(visible_from(Step == to_last
                                                 ? view_forest_t::next(view_forest_t::leading(parent))
                                                 : view_forest_t::prior(view_forest_t::trailing(parent))));
    }

    view_proxy_t& operator*() const { return view_of(node_m); }
    view_proxy_t* operator->() const { return &view_of(node_m); }
    child_iterator_t& operator++() {
        node_m = visible_from(Step == to_last ? view_forest_t::next(view_forest_t::trailing(node_m))
                                              : view_forest_t::prior(view_forest_t::leading(node_m)));
        return *this;
    }
    forest_node_base_t* node() const { return node_m; }
    bool operator!=(const child_iterator_t& x) const { return node_m != x.node_m; }
    bool operator==(const child_iterator_t& x) const { return node_m == x.node_m; }

private:
    // A sibling is met on its near edge; the parent's own edge ends the range.
    static forest_node_base_t* visible_from(forest_position_t p) {
        const int near_edge = Step == to_last ? leading_edge : trailing_edge;
        while (p.edge == near_edge) {
            if (view_of(p.node).visible) return p.node;
            p = Step == to_last ? view_forest_t::next(view_forest_t::trailing(p.node))
                                : view_forest_t::prior(view_forest_t::leading(p.node));
        }
        return nullptr;
    }

    forest_node_base_t* node_m;
};

template <step_t Step>
struct child_range_t {
    forest_node_base_t* parent;
    child_iterator_t<Step> begin() const { return child_iterator_t<Step>::first_of(parent); }
    child_iterator_t<Step> end() const { return child_iterator_t<Step>(); }
    bool empty() const { return begin() == end(); }
};

// Calls f on every visible view on the given edge: leading for preorder,
// trailing for postorder.
template <typename F>
void walk(view_forest_t& views, int edge, F f) {
    for (forest_position_t p = views.begin(); p != views.end();) {
        if (p.edge == leading_edge && !view_of(p.node).visible) {
            p = view_forest_t::next(view_forest_t::trailing(p.node));
            continue;
        }
        if (p.edge == edge) f(p.node);
        p = view_forest_t::next(p);
    }
}

/**************************************************************************************************/

// One container seen in one slice, as every container pass receives it.
struct container_t {
    view_proxy_t& view;
    forest_node_base_t* node;
    int s;

    child_range_t<to_last> children() const { return {node}; }
    child_range_t<to_first> backward() const { return {node}; }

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
Result run(const container_pass_t<Result>& pass, forest_node_base_t* n, int s) {
    view_proxy_t& v = view_of(n);
    if (is_leaf(v)) return Result();
    const container_t c{v, n, s};
    return (c.along() ? pass.along : pass.across)(c);
}

/**************************************************************************************************/
// Measuring

void measure(view_proxy_t& v) {
    v.attributes.extents = extents_t();
    if (v.placeable) v.placeable->measure(v.attributes.extents);
    const extents_t::slice_t& e = v.attributes.extents.slice[0];
    placed(v, 0).length = e.length;
    placed(v, 0).outset = e.outset;
    placed(v, 0).guide_set = e.guide_set;
    v.natural_length[0] = e.length;
}

// Height-for-width: a placeable that can, measures its vertical slice again once
// it knows its horizontal placement.
void measure_vertical(view_proxy_t& v) {
    if (auto* twopass = dynamic_cast<poly_placeable_twopass_interface*>(v.placeable)) {
        extents_t copy = v.attributes.extents;
        twopass->measure_vertical(copy, v.place_data);
        v.attributes.extents.slice[1] = copy.slice[1];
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
// guides share slots by index (totals are the largest set).
void solve(const container_t& v, bool along) {
    const std::vector<int32_t>& spacing = v.view.attributes.spacing;
    // Missing spacing entries are 0 when a caller emptied the vector.
    const int32_t last_space = spacing.empty() ? 0 : spacing.back();
    std::size_t totals[2] = {0, 0};
    std::size_t index = 0;
    for (view_proxy_t& c : v.children()) {
        layout_attributes_t::slice_t& cs = c.attributes.slice[v.s];
        if (cs.alignment == align_default) cs.alignment = v.view.attributes.slice[v.s].child_alignment;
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
}

void solve_along(const container_t& v) { solve(v, true); }
void solve_across(const container_t& v) { solve(v, false); }

const container_pass_t<void> solve_pass = {solve_along, solve_across};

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
    for (auto it = children.begin(); it.node() != trailing_run; ++it) {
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
void outsets(forest_node_base_t* n, int s) {
    view_proxy_t& v = view_of(n);
    if (is_leaf(v) || child_range_t<to_last>{n}.empty()) {
        placed(v, s).outset = v.attributes.extents.slice[s].outset;
        return;
    }
    run(outsets_pass, n, s);
}

/**************************************************************************************************/
// Final guides and relative positions

void finish(forest_node_base_t* n, int s, int options) {
    view_proxy_t& v = view_of(n);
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
    record.attributes = attributes;
    if (!is_container) record.attributes.placement = place_leaf;
    return forest_m.insert(at, std::move(record));
}

void lumo_engine_t::set_visible(iterator position, bool visible) {
    if (position.node && position.node != forest_m.root()) view_of(position.node).visible = visible;
}

lumo_engine_t::size_pair_t lumo_engine_t::evaluate(int options, int width, int height) {
    walk(forest_m, trailing_edge, [](forest_node_base_t* n) { measure(view_of(n)); });
    return adjust(options, width, height);
}

void lumo_engine_t::balance_guides(int s) {
    const auto collect = [s](forest_node_base_t* n) { run(collect_pass, n, s); };
    walk(forest_m, trailing_edge, collect);
    std::size_t limit = forest_m.size() + 1;
    int iterations = 0;
    for (;;) {
        ++iterations;
        bool changed = false;
        walk(forest_m, leading_edge, [&](forest_node_base_t* n) { changed |= run(distribute_pass, n, s); });
        walk(forest_m, trailing_edge, collect);
        if (!changed || --limit == 0) break;
    }
    balance_iterations_m[s] = iterations;
}

lumo_engine_t::size_pair_t lumo_engine_t::adjust(int options, int width, int height) {
    // Nothing to lay out: an empty engine (or one whose views are all hidden)
    // reports (0, 0) and places nothing.
    const child_iterator_t<to_last> top = child_range_t<to_last>{forest_m.root()}.begin();
    if (top == child_iterator_t<to_last>()) return {0, 0};

    const int given[2] = {width, height};
    for (int s : {0, 1}) {
        walk(forest_m, trailing_edge, [s](forest_node_base_t* n) { run(solve_pass, n, s); });
        balance_guides(s);
        placed(*top, s).length = given[s] != 0 ? given[s] : natural(*top, s);
        walk(forest_m, leading_edge, [s](forest_node_base_t* n) { run(layout_pass, n, s); });
        walk(forest_m, trailing_edge, [s](forest_node_base_t* n) { outsets(n, s); });
        walk(forest_m, leading_edge, [s, options](forest_node_base_t* n) { finish(n, s, options); });
        if (s == 0) walk(forest_m, trailing_edge, [](forest_node_base_t* n) { measure_vertical(view_of(n)); });
    }
    walk(forest_m, leading_edge, [](forest_node_base_t* n) {
        view_proxy_t& v = view_of(n);
        if (v.placeable) v.placeable->place(v.place_data);
    });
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
