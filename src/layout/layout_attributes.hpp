#ifndef VANTLE_LAYOUT_LAYOUT_ATTRIBUTES_HPP
#define VANTLE_LAYOUT_LAYOUT_ATTRIBUTES_HPP

// The three records that carry everything the layout engine knows about a view.
// extents_t and place_data_t cross to the host toolkit unchanged (its own nodes
// measure into one and are placed from the other), so their field order and
// widths are a contract: do not reorder or widen them.

#include <cstdint>
#include <vector>

namespace vantle {

// Offsets of guides from the start of a view: label guides horizontally,
// text baselines vertically.
using guide_set_t = std::vector<std::int32_t>;

// Start side (left or top) and end side (right or bottom).
struct int_pair_t {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

inline bool operator==(const int_pair_t& x, const int_pair_t& y) {
    return x.first == y.first && x.last == y.last;
}
inline bool operator!=(const int_pair_t& x, const int_pair_t& y) { return !(x == y); }

// Alignment of a view within its parent, per slice.
enum alignment_t : std::int32_t {
    align_forward = 0,
    align_reverse = 1,
    align_center = 2,
    align_proportional = 3,
    align_fill = 4,
    align_reverse_fill = 5,
    align_default = 6
};

// How a view arranges its children.
enum placement_t : std::int32_t {
    place_leaf = 0,
    place_column = 1,
    place_row = 2,
    place_overlay = 3
};

struct extents_t {
    struct slice_t {
        std::int32_t length = 0;
        int_pair_t outset;
        int_pair_t frame;
        int_pair_t inset; // carried for the host; the engine never reads it
        guide_set_t guide_set;
    };

    slice_t slice[2]; // 0 horizontal, 1 vertical
};

struct place_data_t {
    struct slice_t {
        std::int32_t length = 0;
        std::int32_t position = 0;
        int_pair_t outset;
        guide_set_t guide_set;
    };

    slice_t slice[2]; // 0 horizontal, 1 vertical
};

struct layout_attributes_t {
    struct slice_t {
        std::int32_t alignment = align_default;
        bool suppress = false;
        bool balance = false;
        int_pair_t margin;
        std::int32_t child_alignment = align_forward;
    };

    extents_t extents;
    std::int32_t indent = 0;
    bool creates_control = true;
    // Entry i is the space before the i-th visible child; the last entry repeats.
    std::vector<std::int32_t> spacing{0, 10};
    slice_t slice[2]; // 0 horizontal, 1 vertical
    std::int32_t placement = place_leaf;

    slice_t& horizontal() { return slice[0]; }
    const slice_t& horizontal() const { return slice[0]; }
    slice_t& vertical() { return slice[1]; }
    const slice_t& vertical() const { return slice[1]; }

    void set_margin(std::int32_t m) {
        for (slice_t& s : slice) s.margin = int_pair_t{m, m};
    }
};

} // namespace vantle

#endif
