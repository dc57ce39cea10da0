#ifndef VANTLE_LAYOUT_LUMO_ENGINE_HPP
#define VANTLE_LAYOUT_LUMO_ENGINE_HPP

// The engine behind lumo_t: the forest of view records and the passes over it.
// Kept out of lumo.hpp so that clients see only the handle; the benchmarks and
// tests use it to look at the walks and the balancing iterations.

#include "layout/lumo.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantle {

enum guide_direction_t : int { forward_guides = 0, reverse_guides = 1 };

// The engine's record of one view.
struct view_proxy_t {
    poly_placeable_interface* placeable = nullptr; // not owned
    bool visible = true;
    layout_attributes_t attributes;
    place_data_t place_data;
    // Written by the passes before they are read; zero until the first evaluate.
    std::int32_t space_before = 0;
    std::int32_t natural_length[2] = {0, 0};
    std::int32_t content_length[2] = {0, 0};
    guide_set_t guides[2][2]; // [slice][forward_guides or reverse_guides]
    // The placeable's height-for-width interface, or null: its type is fixed, so
    // the cast is made once, when the view is added.
    poly_placeable_twopass_interface* twopass = nullptr;
};

using view_forest_t = forest<view_proxy_t>;

namespace engine_detail {

// One step of the walks: a visible position, the place in the visible order of
// the other edge of its view (after it for a leading edge, before it for a
// trailing one), and the view's rank in preorder, which is the place of its
// records and of its placeable in the walks' lists. Places are 32-bit so that a
// step is two words.
struct visit_t {
    forest_link_t position;
    std::uint32_t other;
    std::uint32_t rank;
};

// A guide set in a slice's pool: its first entry and its size.
struct pool_run_t {
    std::uint32_t first = 0;
    std::uint32_t size = 0;
};

// What the passes of one slice read and write of a view: copied from its record
// before the slice is settled and back once the slice is final, so that the
// walks stream small records in walk order, with every guide set in one pool,
// instead of whole nodes and a heap block per guide set.
struct slice_record_t {
    std::int32_t placement;
    std::int32_t indent;
    std::int32_t alignment;
    std::int32_t child_alignment;
    bool suppress;
    bool balance;
    bool creates_control;
    bool twopass;       // measures its height again for its width
    bool spaced;        // solve gave it the space before it, in this slice
    bool took_measured; // took the measured slice, as a re-measure without a placeable's call does
    int_pair_t margin;
    int_pair_t frame;
    int_pair_t measured_outset;
    std::int32_t measured_length;
    std::int32_t natural;
    std::int32_t content;
    std::int32_t space_before;
    std::int32_t length;   // as placed
    std::int32_t position; // as placed
    int_pair_t outset;     // as placed
    // Set by the final guides: the placed guide set is then made from guides.
    bool finished;
    pool_run_t guides[2];       // [forward_guides or reverse_guides]; containers' made by solve
    pool_run_t measured_guides; // leaves only
    // Containers only: the spacing list, read where it is (nothing writes it).
    const std::int32_t* spacing;
    std::uint32_t spacing_size;
};

// Every walk over a slice streams one record per view, and the record's size is the
// figure the engine's essay (lumo.cpp) and bench/layout/README.md reason with: 128 bytes,
// two cache lines, with 64-bit pointers (less with 32-bit ones). A field added here makes
// every walk of both slices read more; one that makes room for it keeps the figure, and
// any other change of size is measured (bench_layout_engine) and corrected in both texts.
static_assert(sizeof(slice_record_t) <= 128, "a slice record outgrew the two cache lines the walks stream");
static_assert(sizeof(void*) != 8 || sizeof(slice_record_t) == 128,
              "the slice record is no longer the 128 bytes that lumo.cpp and bench/layout/README.md state");

// The guide sets of a slice's records, one after another. Filled again for
// every evaluate; the storage keeps its size, so filling it allocates nothing
// after the first evaluate.
struct guide_pool_t {
    std::vector<std::int32_t> values;
    std::size_t used = 0;
};

class lumo_engine_t {
public:
    using iterator = lumo_t::iterator;
    using size_pair_t = lumo_t::size_pair_t;

    iterator add_placeable(iterator parent, const layout_attributes_t& attributes,
                           bool is_container, poly_placeable_interface* placeable, bool first);
    size_pair_t evaluate(int options, int width, int height);
    size_pair_t adjust(int options, int width, int height);
    void set_visible(iterator position, bool visible);
    void set_work_meter(work_meter_t* meter) { meter_m = meter; }

    // The forest may be changed through this reference: the walks' order is then
    // read again.
    view_forest_t& views() {
        order_stale_m = true;
        return forest_m;
    }
    // How many distribute-and-collect rounds ran in a slice, in the last evaluate
    // or adjust that reached it.
    int balance_iterations(int slice) const { return balance_iterations_m[slice]; }
    // Every visible position in full order, the sequence that every walk reads.
    const std::vector<visit_t>& visible_order();
    // The records of one slice that the passes walk, of the last evaluate or
    // adjust, indexed by visit_t::rank.
    const std::vector<slice_record_t>& records(int slice) const { return records_m[slice]; }

private:
    // The steps of lay_out (lumo.cpp).
    size_pair_t lay_out(int options, int width, int height, bool measuring);
    void read_in_all(bool measuring);
    void settle_slice(int s, int given);
    void remeasure_between_slices(int options);
    void place_all(int options);
    void store_after_failure();
    void charge_walk(std::size_t slots);
    std::size_t count_slots(int s);

    view_forest_t forest_m;
    int balance_iterations_m[2] = {0, 0};
    // Every visible position in full order, read again after a view is added or
    // shown or hidden: the walks read an array instead of chasing links and
    // testing visibility at every step.
    std::vector<visit_t> order_m;
    std::vector<std::size_t> open_m; // leading edges still open while the order is read
    // Of the visible views, in preorder: the placeables and the height-for-width ones.
    std::vector<poly_placeable_interface*> placeables_m;
    std::vector<poly_placeable_interface*> twopass_m;
    bool order_stale_m = true;
    // Per slice, the visible views' records in preorder and the pool of their
    // guide sets; both keep their capacity from one evaluate to the next.
    std::vector<slice_record_t> records_m[2];
    guide_pool_t pool_m[2];
    // The record a height-for-width placeable measures into; kept so that its
    // guide vectors keep their capacity from one evaluate to the next.
    extents_t remeasure_m;
    // How far the vertical re-measure of the current evaluate or adjust got: the
    // re-measures before this place in the visible order are made, and at the
    // size of the order every vertical record has been read in. The records
    // written back after a failure depend on it.
    std::size_t remeasured_until_m = 0;
    // How many slices the solve pass of the current evaluate or adjust has reached: a
    // slice's guide sets are written back after a failure only once solve made them.
    int solved_slices_m = 0;
    work_meter_t* meter_m = nullptr; // not owned; null: unmetered
    // Per slice, the slots its solve gives the visible containers: what each walk of
    // the slice pays beside the views. And the sizes count_slots finds on its way.
    std::size_t slots_m[2] = {0, 0};
    std::vector<std::size_t> slot_sizes_m;
};

} // namespace engine_detail
} // namespace vantle

#endif
