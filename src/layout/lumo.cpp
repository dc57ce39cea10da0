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
// shown or hidden. The passes of a slice do not work on the nodes: each visible
// view's fields of that slice are copied into a small record in preorder, its
// guide sets into one pool of the slice, and copied back once the slice is
// final. So the nodes are streamed twice per evaluate, by measure and by place,
// with the copies in and out riding along; between the slices only the views
// that measure their height for their width are reached. And passes that
// cannot see each other's work share a walk. Most pairs are a pass at leading
// edges and one at trailing edges: each distribute with the collect after it,
// layout with outsets, the horizontal final guides with the vertical
// re-measure. A pass at a view's trailing edge works on that view and its
// children, which the leading-edge pass has finished with, and nothing that the
// leading-edge pass at a later view reads. Two pairs share an edge. Solve and
// the first collect both run at trailing edges: at a view's trailing edge its
// own solve runs first, as in the plain order; a child's collect, which ran at
// the child's trailing edge before the parent's solve, reads the grandchildren
// and the child's own slots, and the parent's solve writes none of that (only the
// child's alignment and suppress flag, the guides of a leaf child, whose collect
// does nothing, and the space before it); and solve reads of a container child
// only the sizes of its slots, which collect never changes. The vertical final
// guides and place both run at leading edges: a view's position was made final
// by its parent's final guides at an earlier leading edge, its own guides are
// made just before its place, and place writes no record that a later view's
// final guides could read. What can fail keeps the records a failure would
// leave with the passes walking one by one (see lay_out). The passes walking one
// by one are tests/layout/lumo_oracle.hpp, which the oracle test compares with
// the engine, call for call and record for record, on random forests.
//
// Work is metered. A script decides how many views there are and, through their
// guides, how many balancing rounds they take (two rows of labelled fields whose
// label widths alternate between the rows take a round per field) and how many
// slots the containers hold: a container's slots hold the guides of all its
// descendants, so in D nested rows every walk goes over about D times as many
// slots as there are views. A layout costs its views and slots times its walks.
// An engine given a work meter (set_work_meter) pays it, before each walk, one
// unit per view the walk visits, the visible views, and one per slot of the
// visible containers' guide sets that the walk's passes go over: those of the
// slice it settles, both directions, as that slice's solve makes them (the sizes
// never change after it). Solve makes them during its own walk, so before it a
// walk over the records that writes none of them (count_slots) finds the sizes
// that solve will make, by the same rule (shape_of); unmetered, that walk is
// skipped. The read-in goes over no slot: it reads the leaves' guides, which the
// host measured. So a unit is a bounded amount of work, whatever the shape. The
// walks are priced by the steps of the plain order, so that the plain schedule
// can pay at the same points: the read-in (with measure when evaluating;
// adjusting, the plain schedule pays the same step before its first pass), and
// per slice solve with the first collect, each balancing round, layout with
// outsets, and the final guides with the re-measure (horizontally) or with place
// (vertically). A step is paid once, whether its passes share a walk or not:
// where layout and outsets walk apart, the layout walk fails and the outsets walk
// never runs. An evaluate or adjust of N visible views with S0 and S1 slots and
// R0 and R1 rounds pays N * (7 + R0 + R1) + S0 * (3 + R0) + S1 * (3 + R1); the
// height-for-width re-measures ride on the horizontal final guides and add
// nothing. Paying before the walk is what makes a refusal cheap and clean: the
// refused walk never starts, so a layout refused at its first step has measured
// nothing, called no placeable and written no record, and one refused later
// leaves what any failure at that step leaves (store_after_failure), as the plain
// schedule refused at the same step does. Without a meter nothing is paid.
//
// All arithmetic is 32-bit and wraps like the two's-complement machine it was
// designed for, instead of overflowing: lengths come from the host and spacing
// from scripts, and a hostile script must not be able to produce undefined
// behaviour. The only floating-point step, the proportional offset, refuses
// quotients that are not finite or do not fit.

#include "layout/lumo_engine.hpp"
#include "value/portable.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace vantle {
namespace {

using std::int32_t;
using engine_detail::pool_run_t;
using engine_detail::slice_record_t;
using engine_detail::visit_t;
using pool_t = engine_detail::guide_pool_t;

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
// The pool of a slice's guide sets

// A guide set read in place. Valid until the pool grows, which reading the
// records in and solve do: neither holds one across a growth (solve reaches
// runs through their places).
struct guides_t {
    int32_t* data;
    std::size_t count;
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    int32_t& operator[](std::size_t i) const { return data[i]; }
    int32_t* begin() const { return data; }
    int32_t* end() const { return data + count; }
};

guides_t entries(pool_t& pool, pool_run_t r) { return {pool.values.data() + r.first, r.size}; }

// Runs are 32-bit places in the pool; its storage grows geometrically.
void enlarge(pool_t& pool, std::size_t used) {
    if (used > std::numeric_limits<std::uint32_t>::max()) throw std::length_error("Too many guides in one layout.");
    pool.values.resize(std::max(used, std::min<std::size_t>(2 * pool.values.size(),
                                                            std::numeric_limits<std::uint32_t>::max())));
}

// The run moves to the end of the pool.
inline void append(pool_t& pool, pool_run_t& r, std::size_t size) {
    const std::size_t used = pool.used + size;
    if (used > pool.values.size()) enlarge(pool, used);
    r.first = static_cast<std::uint32_t>(pool.used);
    r.size = static_cast<std::uint32_t>(size);
    pool.used = used;
}

// Gives the run room for size entries, in place when it has room, else at the
// end of the pool; the entries are the caller's to write. Runs outgrown are left
// behind until the pool is filled again for the next evaluate, so a pool holds
// at most what was read into it and what solve wrote.
inline void make_room(pool_t& pool, pool_run_t& r, std::size_t size) {
    if (size > r.size) append(pool, r, size);
    else r.size = static_cast<std::uint32_t>(size);
}

// A view's guide set copied into the pool, and a run copied back into one.
// Guide sets hold a few entries: a loop beats a call to copy them.
pool_run_t read_in_guides(pool_t& pool, const std::vector<int32_t>& values) {
    pool_run_t r;
    append(pool, r, values.size());
    int32_t* const to = pool.values.data() + r.first;
    for (std::size_t i = 0; i != values.size(); ++i) to[i] = values[i];
    return r;
}

void copy_run(pool_t& pool, pool_run_t& to, pool_run_t from) {
    make_room(pool, to, from.size);
    int32_t* const v = pool.values.data();
    for (std::uint32_t i = 0; i != from.size; ++i) v[to.first + i] = v[from.first + i];
}

// The guides of a view of the given length seen from its other end, last first.
void reverse_into(const int32_t* from, std::size_t size, int32_t length, int32_t* to) {
    for (std::size_t i = 0; i != size; ++i) to[i] = wrap_sub(length, from[size - 1 - i]);
}

void reverse_run(pool_t& pool, pool_run_t& to, pool_run_t from, int32_t length) {
    make_room(pool, to, from.size);
    int32_t* const v = pool.values.data();
    reverse_into(v + from.first, from.size, length, v + to.first);
}

void write_out_guides(const pool_t& pool, pool_run_t r, std::vector<int32_t>& values) {
    const int32_t* const from = pool.values.data() + r.first;
    if (values.size() != r.size) values.resize(r.size);
    for (std::uint32_t i = 0; i != r.size; ++i) values[i] = from[i];
}

/**************************************************************************************************/

view_proxy_t& view_of(forest_node_base_t* n) { return view_forest_t::value(n); }

bool is_leaf(const slice_record_t& v) { return v.placement == place_leaf; }

bool takes_part(const slice_record_t& v, int direction) {
    const alignment_traits_t& t = traits(v.alignment);
    return !v.suppress && (direction == forward_guides ? t.forward : t.reverse);
}

/**************************************************************************************************/

// A visible view met by a walk: the places of its two edges in the visible order.
struct visited_t {
    const visit_t* order;
    std::size_t leading;
    std::size_t trailing;
    forest_node_base_t* node() const { return unpack(order[leading].position).node; }
    // Its rank in preorder: the place of its records.
    std::uint32_t rank() const { return order[leading].rank; }
};

// One slice being settled: its records and their pool.
struct slice_work_t {
    slice_record_t* records;
    pool_t* pool;
    int s;
    slice_record_t& at(const visited_t& n) const { return records[n.rank()]; }
    guides_t guides(const slice_record_t& v, int direction) const { return entries(*pool, v.guides[direction]); }
};

// Slice s of the records and pools an engine keeps per slice.
slice_work_t work_on(std::vector<slice_record_t>* records, pool_t* pools, int s) {
    return slice_work_t{records[s].data(), &pools[s], s};
}

// The visible children of a view, first to last or last to first, read from the
// visible order: a child is met on its near edge, from which its other edge
// leads to its next sibling; the parent's own edge ends the range. The order
// holds visible views only, so nothing below an invisible child is seen.
enum step_t { to_last, to_first };

template <step_t Step>
class child_iterator_t {
public:
    child_iterator_t(const visit_t* order, slice_record_t* records, std::size_t at)
        : order_m(order), records_m(records), at_m(at) {}

    slice_record_t& operator*() const { return records_m[order_m[at_m].rank]; }
    child_iterator_t& operator++() {
        at_m = Step == to_last ? order_m[at_m].other + 1 : order_m[at_m].other - 1;
        return *this;
    }
    bool operator!=(const child_iterator_t& x) const { return at_m != x.at_m; }
    // The places of the child's near and far edges in the visible order.
    std::size_t near_edge() const { return at_m; }
    std::size_t far_edge() const { return order_m[at_m].other; }

private:
    const visit_t* order_m;
    slice_record_t* records_m;
    std::size_t at_m;
};

template <step_t Step>
struct child_range_t {
    visited_t parent;
    slice_record_t* records;
    child_iterator_t<Step> begin() const {
        return {parent.order, records, Step == to_last ? parent.leading + 1 : parent.trailing - 1};
    }
    child_iterator_t<Step> end() const {
        return {parent.order, records, Step == to_last ? parent.trailing : parent.leading};
    }
    bool empty() const { return parent.leading + 1 == parent.trailing; }
};

// What a walk reaches beside the slice records, which lie in walk order
// already: nothing else, the nodes of the views with an object in a list (the
// height-for-width placeables), or every node (and the objects in the list).
enum reach_t { records_only, listed_nodes, every_node };

// The array says which nodes come next, which the hardware cannot guess from a
// walk that reads each node at a few scattered offsets. Asking for every other
// line of the node a few steps ahead lets the memory stream the whole node,
// which measured faster than asking for the lines the passes read. The
// placeable's object, reached for its virtual table, lies among the host's
// allocations; it is asked for from a list of placeables in preorder, as
// reading its address from the node would wait for the node. Only the walks
// that reach the nodes ask.
constexpr std::size_t look_ahead_steps = 8;                              // a few steps ahead
constexpr std::size_t look_ahead_stride = 2 * view_forest_t::cache_line; // every other line

template <reach_t Reach>
void look_ahead(const visit_t* o, poly_placeable_interface* const* objects, std::size_t i, std::size_t size) {
    static_assert(Reach != records_only, "the records are not asked for ahead");
    if (i + look_ahead_steps >= size) return;
    const visit_t& ahead = o[i + look_ahead_steps];
    poly_placeable_interface* const object = objects[ahead.rank];
    if (Reach == listed_nodes && !object) return;
    const char* const node = reinterpret_cast<const char*>(unpack(ahead.position).node);
    for (std::size_t line = 0; line < sizeof(view_forest_t::node_t); line += look_ahead_stride)
        portable::prefetch(node + line);
    if (object) portable::prefetch(object);
}

// One walk over the visible positions in full order: on_leading sees every view
// in preorder, on_trailing in postorder. Two passes share a walk when neither
// reads what the other writes in a view it reaches out of its own order (see
// lay_out).
template <reach_t Reach = records_only, typename Leading, typename Trailing>
void walk(const std::vector<visit_t>& order, Leading on_leading, Trailing on_trailing,
          poly_placeable_interface* const* objects = nullptr) {
    const visit_t* const o = order.data();
    for (std::size_t i = 0; i != order.size(); ++i) {
        if constexpr (Reach != records_only) look_ahead<Reach>(o, objects, i, order.size());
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
// (call, on call_edge, after settle when both are at a leading edge) in one walk
// that reaches the nodes Reach names. When call throws, settle still reaches
// every remaining view before the exception goes on, so the records end as if
// settle had walked alone first.
template <reach_t Reach, typename Settle, typename Call>
void walk_settled(const std::vector<visit_t>& order, poly_placeable_interface* const* objects, Settle settle,
                  int call_edge, Call call) {
    const visit_t* const o = order.data();
    std::size_t i = 0;
    try {
        for (; i != order.size(); ++i) {
            look_ahead<Reach>(o, objects, i, order.size());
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
// A view's record of one slice, in and out

void read_in_record(view_proxy_t& v, int s, slice_record_t& r, pool_t& pool) {
    const layout_attributes_t& a = v.attributes;
    const extents_t::slice_t& e = a.extents.slice[s];
    const place_data_t::slice_t& p = v.place_data.slice[s];
    r.placement = a.placement;
    r.indent = a.indent;
    r.alignment = a.slice[s].alignment;
    r.child_alignment = a.slice[s].child_alignment;
    r.suppress = a.slice[s].suppress;
    r.balance = a.slice[s].balance;
    r.creates_control = a.creates_control;
    r.margin = a.slice[s].margin;
    r.frame = e.frame;
    r.measured_outset = e.outset;
    r.measured_length = e.length;
    r.natural = v.natural_length[s];
    r.content = v.content_length[s];
    r.space_before = v.space_before;
    r.length = p.length;
    r.position = p.position;
    r.outset = p.outset;
    r.finished = false;
    r.twopass = v.twopass != nullptr;
    r.spaced = false;
    r.took_measured = false;
    // Solve makes a container's slots and reads a leaf's measured guides.
    const bool leaf = r.placement == place_leaf;
    for (int d : {forward_guides, reverse_guides})
        r.guides[d] = leaf ? read_in_guides(pool, v.guides[s][d]) : pool_run_t();
    r.measured_guides = leaf ? read_in_guides(pool, e.guide_set) : pool_run_t();
    r.spacing = a.spacing.data();
    r.spacing_size = static_cast<std::uint32_t>(leaf ? 0 : a.spacing.size());
}

// What the passes write; the rest of the record they only read. The guide sets
// only once the slice's solve pass has made them: before it a container's record
// holds none (read_in_record), and the view keeps those of its last layout.
void write_out_record(const slice_record_t& r, const pool_t& pool, int s, view_proxy_t& v, bool solved = true) {
    place_data_t::slice_t& p = v.place_data.slice[s];
    v.attributes.slice[s].alignment = r.alignment;
    v.attributes.slice[s].suppress = r.suppress;
    v.natural_length[s] = r.natural;
    v.content_length[s] = r.content;
    if (r.spaced) v.space_before = r.space_before;
    p.length = r.length;
    p.position = r.position;
    p.outset = r.outset;
    if (solved)
        for (int d : {forward_guides, reverse_guides}) write_out_guides(pool, r.guides[d], v.guides[s][d]);
    // The final guides: the forward guides, or the reverse ones seen from the
    // start; else the measured ones, when the record took them (take_measured).
    const alignment_traits_t& t = traits(r.alignment);
    if (r.finished && t.start_side) {
        write_out_guides(pool, r.guides[forward_guides], p.guide_set);
    } else if (r.finished && t.end_side) {
        const pool_run_t g = r.guides[reverse_guides];
        p.guide_set.resize(g.size);
        reverse_into(pool.values.data() + g.first, g.size, r.length, p.guide_set.data());
    } else if (r.took_measured) {
        p.guide_set = v.attributes.extents.slice[s].guide_set;
    }
}

/**************************************************************************************************/
// What a measure and a re-measure leave beside the extents: the slice's measured
// length, outset and guides become the view's placed ones and its natural
// length. Written once for the nodes and once for the records.

void take_measured(view_proxy_t& v, int s) {
    const extents_t::slice_t& e = v.attributes.extents.slice[s];
    place_data_t::slice_t& p = v.place_data.slice[s];
    p.length = e.length;
    p.outset = e.outset;
    p.guide_set = e.guide_set;
    v.natural_length[s] = e.length;
}

// A container's record holds no measured guides, so the placed guide set is
// copied from the extents when the record is written out, unless the final
// guides made it.
void take_measured(slice_record_t& r) {
    r.natural = r.measured_length;
    r.length = r.measured_length;
    r.outset = r.measured_outset;
    r.took_measured = true;
}

// The vertical record of a view without a height-for-width placeable: its
// re-measure would only take the measured height, so the record can be read
// before the horizontal slice is settled, and no walk of the nodes is needed
// between the slices.
void read_in_remeasured(view_proxy_t& v, slice_record_t& r, pool_t& pool) {
    read_in_record(v, 1, r, pool);
    take_measured(r);
}

/**************************************************************************************************/

// One container seen in one slice, as every container pass receives it.
struct container_t {
    slice_record_t& view;
    visited_t at;
    const slice_work_t& work;
    int s;

    child_range_t<to_last> children() const { return {at, work.records}; }
    child_range_t<to_first> backward() const { return {at, work.records}; }

    bool along() const {
        const int32_t p = view.placement;
        return (p == place_row && s == 0) || (p == place_column && s == 1);
    }
    int32_t start_offset() const { return wrap_add(view.frame.first, view.margin.first); }
    int32_t end_offset() const { return wrap_add(view.frame.last, view.margin.last); }
    int32_t length() const { return view.length; }
    guides_t slots(int direction) const { return work.guides(view, direction); }
    guides_t guides(const slice_record_t& c, int direction) const { return work.guides(c, direction); }
    int32_t indent_for(const slice_record_t& c, bool applies) const { return applies ? c.indent : 0; }
};

// Each container pass is a pair; the container's shape in the slice picks one.
template <typename Result>
struct container_pass_t {
    Result (*along)(const container_t&);
    Result (*across)(const container_t&);
};

template <typename Result>
Result run(const container_pass_t<Result>& pass, const visited_t& n, const slice_work_t& w) {
    slice_record_t& v = w.at(n);
    if (is_leaf(v)) return Result();
    const container_t c{v, n, w, w.s};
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
    take_measured(v, 0);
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
    take_measured(v, 1);
}

/**************************************************************************************************/
// Solving: alignments, spacing and the shape of every guide set

void rebuild_leaf_guides(slice_record_t& c, pool_t& pool) {
    const alignment_traits_t& t = traits(c.alignment);
    if (t.start_side) copy_run(pool, c.guides[forward_guides], c.measured_guides);
    else if (t.end_side) reverse_run(pool, c.guides[reverse_guides], c.measured_guides, c.measured_length);
}

// What solve makes of a child: its alignment, whether it is suppressed, and the
// sizes of the guide sets it offers the container's slots (none when suppressed
// or not taking part). A leaf's sizes are those rebuild_leaf_guides leaves; a
// container's are its slots, given. Written once for solve and for the walk that
// prices the slice's walks (count_slots), which must find the sizes solve will
// make without writing a record.
struct child_shape_t {
    int32_t alignment;
    bool suppress;
    std::size_t offered[2];
};

child_shape_t shape_of(const slice_record_t& c, int32_t child_alignment, const std::size_t slots[2]) {
    child_shape_t shape{c.alignment == align_default ? child_alignment : c.alignment, c.suppress, {0, 0}};
    const alignment_traits_t& t = traits(shape.alignment);
    std::size_t sizes[2] = {c.guides[forward_guides].size, c.guides[reverse_guides].size};
    if (!is_leaf(c)) {
        sizes[forward_guides] = slots[forward_guides];
        sizes[reverse_guides] = slots[reverse_guides];
    } else if (t.start_side) {
        sizes[forward_guides] = c.measured_guides.size;
    } else if (t.end_side) {
        sizes[reverse_guides] = c.measured_guides.size;
    }
    if (c.suppress) return shape;
    shape.suppress = t.hidden;
    shape.offered[forward_guides] = t.forward ? sizes[forward_guides] : 0;
    shape.offered[reverse_guides] = t.reverse ? sizes[reverse_guides] : 0;
    return shape;
}

// Along the axis every guide gets a slot of its own (totals add up); across it,
// guides share slots by index (totals are the largest set).
void add_offered(std::size_t totals[2], const child_shape_t& shape, bool along) {
    for (int d : {forward_guides, reverse_guides})
        totals[d] = along ? totals[d] + shape.offered[d] : std::max(totals[d], shape.offered[d]);
}

// Returns whether the layout pass will fail on this container: along the axis, a
// child aligned to the end followed by one that is not. Alignments are final once
// solved, so the test can be made here, before any rectangle is computed. Leaf
// guides and slots may move in the pool, so runs are reached through their places.
bool solve(const container_t& v, bool along) {
    pool_t& pool = *v.work.pool;
    const int32_t* const spacing = v.view.spacing;
    const std::size_t spaces = v.view.spacing_size;
    // Missing spacing entries are 0 when a caller emptied the vector.
    const int32_t last_space = spaces == 0 ? 0 : spacing[spaces - 1];
    std::size_t totals[2] = {0, 0};
    std::size_t index = 0;
    bool end_seen = false;
    bool fails = false;
    for (slice_record_t& c : v.children()) {
        const std::size_t slots[2] = {c.guides[forward_guides].size, c.guides[reverse_guides].size};
        const child_shape_t shape = shape_of(c, v.view.child_alignment, slots);
        c.alignment = shape.alignment;
        const bool end_side = traits(c.alignment).end_side;
        fails |= along && end_seen && !end_side;
        end_seen |= end_side;
        if (is_leaf(c)) rebuild_leaf_guides(c, pool);
        if (along) {
            c.space_before = index < spaces ? spacing[index] : last_space;
            c.spaced = true;
        }
        ++index;
        c.suppress = shape.suppress;
        add_offered(totals, shape, along);
    }
    for (int d : {forward_guides, reverse_guides}) {
        make_room(pool, v.view.guides[d], totals[d]);
        std::fill_n(pool.values.begin() + v.view.guides[d].first, totals[d], 0);
    }
    return fails;
}

bool solve_along(const container_t& v) { return solve(v, true); }
bool solve_across(const container_t& v) { return solve(v, false); }

const container_pass_t<bool> solve_pass = {solve_along, solve_across};

/**************************************************************************************************/
// Collecting: children's guides raise the container's slots

// A balanced container's forward slots, re-spaced evenly by their largest gap.
void space_evenly(guides_t slots) {
    if (slots.size() <= 2) return;
    int32_t gap = wrap_sub(slots[1], slots[0]);
    for (std::size_t i = 2; i < slots.size(); ++i) gap = std::max(gap, wrap_sub(slots[i], slots[i - 1]));
    for (std::size_t i = 1; i < slots.size(); ++i) slots[i] = wrap_add(slots[i - 1], gap);
}

// Raises slots k, k+1, ... by the child's guides seen from pos; returns the
// position that the child's first guide forces on a leaf, or pos.
int32_t merge_run(guides_t slots, std::size_t& k, const slice_record_t& c, guides_t g, int32_t pos) {
    const std::size_t first_slot = k;
    for (int32_t offset : g) {
        slots[k] = std::max(slots[k], wrap_add(pos, offset));
        ++k;
    }
    return is_leaf(c) && !g.empty() ? wrap_sub(slots[first_slot], g[0]) : pos;
}

void collect_along(const container_t& v) {
    const guides_t reverse = v.slots(reverse_guides);
    int32_t pos = v.end_offset();
    int32_t extra_end = v.end_offset();
    std::size_t k = 0;
    for (slice_record_t& c : v.backward()) {
        if (takes_part(c, reverse_guides)) {
            const int32_t p = merge_run(reverse, k, c, v.guides(c, reverse_guides), pos);
            extra_end = wrap_add(extra_end, wrap_sub(p, pos));
            pos = p;
        }
        pos = wrap_add(pos, c.natural, c.space_before);
    }

    const guides_t forward = v.slots(forward_guides);
    pos = v.start_offset();
    k = 0;
    for (slice_record_t& c : v.children()) {
        pos = wrap_add(pos, c.space_before);
        if (takes_part(c, forward_guides)) pos = merge_run(forward, k, c, v.guides(c, forward_guides), pos);
        pos = wrap_add(pos, c.natural);
    }

    if (v.view.balance) space_evenly(forward);
    v.view.content = wrap_add(pos, extra_end);
    v.view.natural = std::max(v.view.natural, v.view.content);
}

// The start and end offsets of a child across the axis, before guides move it.
struct across_offsets_t {
    int32_t start;
    int32_t end;
};

across_offsets_t across_offsets(const container_t& v, const slice_record_t& c) {
    const alignment_traits_t& t = traits(c.alignment);
    return {wrap_add(v.start_offset(), v.indent_for(c, t.start_side)),
            wrap_add(v.end_offset(), v.indent_for(c, t.end_side))};
}

void collect_across(const container_t& v) {
    const guides_t forward = v.slots(forward_guides);
    const guides_t reverse = v.slots(reverse_guides);
    for (slice_record_t& c : v.children()) {
        if (c.suppress) continue;
        const across_offsets_t o = across_offsets(v, c);
        std::size_t k = 0;
        if (takes_part(c, forward_guides)) merge_run(forward, k, c, v.guides(c, forward_guides), o.start);
        k = 0;
        if (takes_part(c, reverse_guides)) merge_run(reverse, k, c, v.guides(c, reverse_guides), o.end);
    }

    int32_t length = wrap_add(v.start_offset(), v.end_offset());
    for (slice_record_t& c : v.children()) {
        across_offsets_t o = across_offsets(v, c);
        if (is_leaf(c) && !c.suppress) {
            const alignment_traits_t& t = traits(c.alignment);
            const guides_t f = v.guides(c, forward_guides);
            const guides_t r = v.guides(c, reverse_guides);
            if (t.forward && !f.empty()) o.start = wrap_sub(forward[0], f[0]);
            if (t.reverse && !r.empty()) o.end = wrap_sub(reverse[0], r[0]);
        }
        length = std::max(length, wrap_add(o.start, c.natural, o.end));
    }
    v.view.content = length;
    v.view.natural = std::max(v.view.natural, length);
}

const container_pass_t<void> collect_pass = {collect_along, collect_across};

/**************************************************************************************************/
// Distributing: aligned slot values flow back into the children's guide sets

// Rewrites the child's guides from slots k, k+1, ... seen from pos; a leaf's
// first guide is not rewritten but moves pos instead. Returns whether a guide changed.
bool rewrite_run(guides_t slots, std::size_t& k, const slice_record_t& c, guides_t g, int32_t& pos) {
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
    int32_t pos = v.end_offset();
    std::size_t k = 0;
    for (slice_record_t& c : v.backward()) {
        bool changed = false;
        if (takes_part(c, reverse_guides))
            changed = rewrite_run(v.slots(reverse_guides), k, c, v.guides(c, reverse_guides), pos);
        if (changed) return true;
        pos = wrap_add(pos, c.natural, c.space_before);
    }
    pos = v.start_offset();
    k = 0;
    for (slice_record_t& c : v.children()) {
        pos = wrap_add(pos, c.space_before);
        bool changed = false;
        if (takes_part(c, forward_guides))
            changed = rewrite_run(v.slots(forward_guides), k, c, v.guides(c, forward_guides), pos);
        if (changed) return true;
        pos = wrap_add(pos, c.natural);
    }
    return false;
}

bool distribute_across(const container_t& v) {
    bool changed = false;
    for (slice_record_t& c : v.children()) {
        if (c.suppress) continue;
        const alignment_traits_t& t = traits(c.alignment);
        const across_offsets_t o = across_offsets(v, c);
        if (t.forward) {
            std::size_t k = 0;
            int32_t pos = o.start;
            changed |= rewrite_run(v.slots(forward_guides), k, c, v.guides(c, forward_guides), pos);
        }
        if (t.reverse && !(is_leaf(c) && c.guides[reverse_guides].size == 0)) {
            std::size_t k = 0;
            int32_t pos = o.end;
            changed |= rewrite_run(v.slots(reverse_guides), k, c, v.guides(c, reverse_guides), pos);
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
    const child_range_t<to_last> children = v.children();
    if (children.empty()) return;
    const int32_t p_length = v.length();
    extra_room_t room{wrap_sub(p_length, v.view.content), 0};
    for (slice_record_t& c : children)
        if (traits(c.alignment).shares) ++room.count;
    const int32_t available = wrap_sub(wrap_sub(p_length, v.start_offset()), v.end_offset());

    // The trailing run: children at the end, aligned to the end, placed inward.
    const guides_t reverse = v.slots(reverse_guides);
    int32_t pos_end = wrap_sub(p_length, v.end_offset());
    std::size_t k = 0;
    std::size_t trailing_run = children.end().near_edge(); // the leading edge of its first child
    for (auto it = v.backward().begin(); it != v.backward().end(); ++it) {
        slice_record_t& c = *it;
        const alignment_traits_t& t = traits(c.alignment);
        if (!t.end_side) break;
        trailing_run = it.far_edge();
        int32_t length = c.natural;
        const guides_t r = v.guides(c, reverse_guides);
        if (!c.suppress && !r.empty()) {
            if (is_leaf(c)) pos_end = wrap_add(wrap_sub(p_length, reverse[k]), r[0]);
            k += r.size();
        }
        if (t.shares) length = wrap_add(room.take(), c.natural);
        c.length = length;
        c.position = wrap_sub(pos_end, length);
        pos_end = wrap_sub(pos_end, wrap_add(c.space_before, length));
    }

    // The leading run: everything before it, from the start.
    const guides_t forward = v.slots(forward_guides);
    int32_t pos = v.start_offset();
    k = 0;
    for (auto it = children.begin(); it.near_edge() != trailing_run; ++it) {
        slice_record_t& c = *it;
        const int32_t a = c.alignment;
        const alignment_traits_t& t = traits(a);
        if (t.end_side) throw std::logic_error("Right align item before other item.");
        pos = wrap_add(pos, c.space_before);
        int32_t length = c.natural;
        const int32_t share = t.shares ? room.take() : 0;
        int32_t position = pos;
        if (t.start_side) {
            const guides_t f = v.guides(c, forward_guides);
            if (!c.suppress && !f.empty()) {
                if (is_leaf(c)) pos = wrap_sub(forward[k], f[0]);
                k += f.size();
            }
            if (a == align_fill) length = wrap_add(share, c.natural);
            position = pos;
        } else if (a == align_center) {
            position = wrap_add(pos, share / 2);
            pos = wrap_add(pos, share);
        } else if (a == align_proportional) {
            const double done = double(pos) - double(v.start_offset());
            const double rest = double(available) - double(c.natural) - double(share);
            position = wrap_add(pos, proportional_offset(done, rest, share));
            pos = wrap_add(pos, share);
        }
        c.length = length;
        c.position = position;
        pos = wrap_add(pos, length);
    }
}

void layout_across(const container_t& v) {
    const int32_t p_length = v.length();
    const int32_t far_side = wrap_sub(p_length, v.end_offset());
    for (slice_record_t& c : v.children()) {
        const int32_t a = c.alignment;
        const alignment_traits_t& t = traits(a);
        const bool guided = is_leaf(c) && !c.suppress;
        const guides_t f = v.guides(c, forward_guides);
        const guides_t r = v.guides(c, reverse_guides);
        int32_t length = c.natural;
        int32_t fs = wrap_add(v.start_offset(), v.indent_for(c, t.start_side));
        int32_t fe = wrap_sub(far_side, v.indent_for(c, a == align_reverse));
        int32_t position = fs;
        if (t.start_side) {
            if (guided && !f.empty()) fs = wrap_sub(v.slots(forward_guides)[0], f[0]);
            if (a == align_fill) length = wrap_sub(fe, fs);
            position = fs;
        } else if (a == align_reverse) {
            if (guided && !r.empty()) fe = wrap_add(wrap_sub(p_length, v.slots(reverse_guides)[0]), r[0]);
            position = wrap_sub(fe, c.natural);
        } else if (t.hidden) {
            position = wrap_sub(wrap_add(v.start_offset(), far_side), c.natural) / 2;
        } else if (a == align_reverse_fill) {
            // No keyword produces it; stretched between both sides, without guides.
            length = wrap_sub(fe, fs);
        }
        c.length = length;
        c.position = position;
    }
}

const container_pass_t<void> layout_pass = {layout_along, layout_across};

/**************************************************************************************************/
// Outsets: how far a container's content draws beyond it

void outsets_along(const container_t& v) {
    int_pair_t& o = v.view.outset;
    const slice_record_t& first = *v.children().begin();
    const slice_record_t& last = *v.backward().begin();
    o.first = std::max(o.first, wrap_sub(first.outset.first, first.position));
    o.last = std::max(o.last, wrap_sub(wrap_add(last.position, last.length, last.outset.last), v.length()));
}

void outsets_across(const container_t& v) {
    int32_t m1 = v.view.frame.first;
    int32_t m2 = v.view.frame.last;
    for (slice_record_t& c : v.children()) {
        m1 = std::min(m1, wrap_sub(c.position, c.outset.first));
        m2 = std::min(m2, wrap_sub(wrap_sub(wrap_sub(v.length(), c.outset.last), c.length), c.position));
    }
    int_pair_t& o = v.view.outset;
    o.first = std::max(o.first, wrap_sub(0, m1));
    o.last = std::max(o.last, wrap_sub(0, m2));
}

const container_pass_t<void> outsets_pass = {outsets_along, outsets_across};

// A leaf, or a container without visible children, draws what it measured.
void outsets(const visited_t& n, const slice_work_t& w) {
    slice_record_t& v = w.at(n);
    if (is_leaf(v) || n.leading + 1 == n.trailing) {
        v.outset = v.measured_outset;
        return;
    }
    run(outsets_pass, n, w);
}

/**************************************************************************************************/
// Final guides and relative positions

// The view's own final guides are made when its record is written out.
void finish(const visited_t& n, const slice_work_t& w, int options) {
    slice_record_t& v = w.at(n);
    v.finished = true;
    if (options == 0 && v.creates_control) return;
    for (slice_record_t& c : child_range_t<to_last>{n, w.records}) c.position = wrap_add(c.position, v.position);
}

// Settles the guides of one slice: the first collect has already run (with the
// solve pass); each round is then a distribute and a collect in one walk, paid
// for (before_round) before it runs. Returns the number of rounds.
template <typename Charge>
int balance_guides(const std::vector<visit_t>& order, const slice_work_t& w, std::size_t limit,
                   Charge before_round) {
    const auto collect = [&w](const visited_t& n) { run(collect_pass, n, w); };
    int iterations = 0;
    for (;;) {
        before_round();
        ++iterations;
        bool changed = false;
        walk(order, [&](const visited_t& n) { changed |= run(distribute_pass, n, w); }, collect);
        if (!changed || --limit == 0) break;
    }
    return iterations;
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
    placeables_m.clear();
    twopass_m.clear();
    std::vector<std::size_t>& open = open_m;
    open.clear();
    std::uint32_t rank = 0;
    for (forest_position_t p = forest_m.begin(); p != forest_m.end();) {
        if (p.edge == leading_edge && !view_of(p.node).visible) {
            p = view_forest_t::next(view_forest_t::trailing(p.node));
            continue;
        }
        const std::size_t at = order_m.size();
        if (at == std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("Too many views in one layout.");
        if (p.edge == leading_edge) {
            open.push_back(at);
            order_m.push_back(visit_t{pack(p), 0, rank++});
            placeables_m.push_back(view_of(p.node).placeable);
            twopass_m.push_back(view_of(p.node).twopass);
        } else {
            const std::size_t leading = open.back();
            open.pop_back();
            order_m[leading].other = static_cast<std::uint32_t>(at);
            order_m.push_back(visit_t{pack(p), static_cast<std::uint32_t>(leading), order_m[leading].rank});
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

// The passes run in the order measure; per slice solve, collect, balancing rounds,
// layout, outsets, final guides (then, after the horizontal slice, the vertical
// re-measure); place. Passes share a walk where the result cannot tell (the
// opening essay says why for each pair): a distribute (preorder) and the collect
// after it share a walk, layout and outsets share one, and the horizontal final
// guides share one with the vertical re-measure, each a pass at leading edges
// with one at trailing edges; solve and the first collect share a postorder, and
// the vertical final guides share a preorder with place. What can throw keeps
// the records of the plain order: measure walks alone (the solve pass must not
// have run when a measure fails); when the solve pass saw that the layout pass
// will fail, layout and outsets walk apart; and the final guides still reach
// every view when a re-measure or a place fails. A meter's refusal comes before
// a walk, between the steps of the plain order, where the records are those of
// the passes one by one already.
//
// The slice passes work on the records. Both are read in with measure (or in a
// walk of their own when adjusting), except the vertical record of a
// height-for-width view, read after its re-measure; both are written back to a
// view just before its place, the horizontal one of a height-for-width view
// just before its re-measure, and to every view when something fails.
lumo_engine_t::size_pair_t lumo_engine_t::lay_out(int options, int width, int height, bool measuring) {
    visible_order(); // read again if a view was added, shown or hidden
    // Refused here, the layout has touched no record and called no placeable.
    charge_walk(0);
    remeasured_until_m = 0;
    solved_slices_m = 0;
    read_in_all(measuring);
    // Nothing to lay out: an empty engine (or one whose views are all hidden)
    // reports (0, 0) and places nothing. Otherwise the first visible position is
    // the first top-level view's leading edge.
    if (order_m.empty()) return {0, 0};
    try {
        settle_slice(0, width);            // solve to outsets, horizontally
        remeasure_between_slices(options); // the horizontal final guides, the vertical re-measure
        settle_slice(1, height);           // solve to outsets, vertically
        place_all(options);                // the vertical final guides, place
    } catch (...) {
        store_after_failure();
        throw;
    }
    const std::uint32_t top = order_m.front().rank;
    return {records_m[0][top].length, records_m[1][top].length};
}

// Measures every visible view when evaluating, and reads its records in, in one
// walk of the nodes: the horizontal record, and the vertical one unless the view
// measures its height for its width.
void lumo_engine_t::read_in_all(bool measuring) {
    for (int s : {0, 1}) {
        records_m[s].resize(order_m.size() / 2);
        pool_m[s].used = 0;
    }
    const slice_work_t horizontal = work_on(records_m, pool_m, 0);
    const slice_work_t vertical = work_on(records_m, pool_m, 1);
    const auto read = [&horizontal, &vertical](const visited_t& n) {
        view_proxy_t& v = view_of(n.node());
        read_in_record(v, 0, horizontal.at(n), *horizontal.pool);
        if (!v.twopass) read_in_remeasured(v, vertical.at(n), *vertical.pool);
    };
    if (measuring) {
        const auto measure_and_read = [&read](const visited_t& n) {
            measure(view_of(n.node()));
            read(n);
        };
        walk<every_node>(order_m, nothing, measure_and_read, placeables_m.data());
    } else {
        walk<every_node>(order_m, nothing, read, placeables_m.data());
    }
}

// Solve with the first collect, the balancing rounds, the first top-level view's
// length (the given one, or its natural length for 0), layout with outsets: the
// slice up to its final guides.
void lumo_engine_t::settle_slice(int s, int given) {
    const slice_work_t w = work_on(records_m, pool_m, s);
    bool layout_fails = false;
    slots_m[s] = count_slots(s);
    charge_walk(slots_m[s]);
    solved_slices_m = s + 1;
    postorder(order_m, [&layout_fails, &w](const visited_t& n) {
        layout_fails |= run(solve_pass, n, w);
        run(collect_pass, n, w);
    });
    balance_iterations_m[s] = balance_guides(order_m, w, forest_m.size() + 1, [this, s] { charge_walk(slots_m[s]); });
    slice_record_t& top = w.records[order_m.front().rank];
    top.length = given != 0 ? given : top.natural;
    const auto layout = [&w](const visited_t& n) { run(layout_pass, n, w); };
    const auto outset = [&w](const visited_t& n) { outsets(n, w); };
    // One charge for layout with outsets, walked together or apart: apart, the layout
    // walk fails, and the outsets walk never runs.
    charge_walk(slots_m[s]);
    if (layout_fails) {
        preorder(order_m, layout);
        postorder(order_m, outset);
    } else {
        walk(order_m, layout, outset);
    }
}

// The horizontal final guides, with the vertical re-measure of the views that
// measure their height for their width: such a view's horizontal record is
// written out, it measures, and its vertical record is read in.
void lumo_engine_t::remeasure_between_slices(int options) {
    const slice_work_t horizontal = work_on(records_m, pool_m, 0);
    const slice_work_t vertical = work_on(records_m, pool_m, 1);
    const auto final_guides = [&horizontal, options](const visited_t& n) { finish(n, horizontal, options); };
    charge_walk(slots_m[0]);
    walk_settled<listed_nodes>(order_m, twopass_m.data(), final_guides, trailing_edge, [&](const visited_t& n) {
        slice_record_t& r = horizontal.at(n);
        if (!r.twopass) return;
        view_proxy_t& v = view_of(n.node());
        remeasured_until_m = n.trailing;
        write_out_record(r, *horizontal.pool, 0, v);
        measure_vertical(v, remeasure_m);
        read_in_record(v, 1, vertical.at(n), *vertical.pool);
    });
    remeasured_until_m = order_m.size();
}

// The vertical final guides, with place: both records of a view are written out
// (the horizontal one of a height-for-width view was before its re-measure) and
// the view is placed.
void lumo_engine_t::place_all(int options) {
    const slice_work_t horizontal = work_on(records_m, pool_m, 0);
    const slice_work_t vertical = work_on(records_m, pool_m, 1);
    const auto final_guides = [&vertical, options](const visited_t& n) { finish(n, vertical, options); };
    charge_walk(slots_m[1]);
    walk_settled<every_node>(order_m, placeables_m.data(), final_guides, leading_edge, [&](const visited_t& n) {
        view_proxy_t& v = view_of(n.node());
        const slice_record_t& h = horizontal.at(n);
        if (!h.twopass) write_out_record(h, *horizontal.pool, 0, v);
        write_out_record(vertical.at(n), *vertical.pool, 1, v);
        if (v.placeable) v.placeable->place(v.place_data);
    });
}

// A walk costs a unit for each view it visits, the visible ones, and one for each
// slot of the containers' guide sets that it goes over.
void lumo_engine_t::charge_walk(std::size_t slots) {
    if (meter_m) meter_m->charge(order_m.size() / 2 + slots);
}

// The slots that the slice's solve will give the visible containers, both
// directions, found from the records as they are before it (shape_of) in a walk
// that writes none of them, so that a refusal of the solve step leaves what it
// would leave without this walk. Unmetered, the slots are never asked for.
std::size_t lumo_engine_t::count_slots(int s) {
    if (!meter_m) return 0;
    const slice_work_t w = work_on(records_m, pool_m, s);
    std::vector<std::size_t>& made = slot_sizes_m; // [rank * 2 + direction], of containers
    made.resize(2 * records_m[s].size());
    std::size_t all = 0;
    postorder(order_m, [&](const visited_t& n) {
        slice_record_t& v = w.at(n);
        if (is_leaf(v)) return;
        const container_t c{v, n, w, w.s};
        const bool along = c.along();
        std::size_t totals[2] = {0, 0};
        const child_range_t<to_last> children = c.children();
        for (child_iterator_t<to_last> i = children.begin(); i != children.end(); ++i) {
            const std::size_t* const slots = made.data() + 2 * std::size_t(n.order[i.near_edge()].rank);
            add_offered(totals, shape_of(*i, v.child_alignment, slots), along);
        }
        made[2 * std::size_t(n.rank())] = totals[forward_guides];
        made[2 * std::size_t(n.rank()) + 1] = totals[reverse_guides];
        all += totals[forward_guides] + totals[reverse_guides];
    });
    return all;
}

// What the passes wrote goes back to every visible view when one fails: the
// horizontal records, with the re-measures that the walks one by one would have
// made before the failed one (for the views without a height-for-width
// placeable, whose re-measure only takes the measured height), and the vertical
// records once they were all read.
void lumo_engine_t::store_after_failure() {
    const bool vertical_read = remeasured_until_m == order_m.size();
    const visit_t* const o = order_m.data();
    for (std::size_t i = 0; i != order_m.size(); ++i) {
        view_proxy_t& v = view_of(unpack(o[i].position).node);
        if (o[i].other > i) {
            write_out_record(records_m[0][o[i].rank], pool_m[0], 0, v, solved_slices_m > 0);
            if (vertical_read) write_out_record(records_m[1][o[i].rank], pool_m[1], 1, v, solved_slices_m > 1);
        } else if (!vertical_read && i < remeasured_until_m && !v.twopass) {
            take_measured(v, 1);
        }
    }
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

void lumo_t::set_work_meter(work_meter_t* meter) { object_m->set_work_meter(meter); }

} // namespace vantle
