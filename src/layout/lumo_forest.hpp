#ifndef VANTLE_LAYOUT_LUMO_FOREST_HPP
#define VANTLE_LAYOUT_LUMO_FOREST_HPP

// A tree threaded in full order: every node is visited twice, on its leading edge
// before its children and on its trailing edge after them. Each edge links to the
// next and the prior position, so preorder, postorder, child ranges and insertion
// are all walks or splices over one doubly linked sequence, without parent links
// and without recursion. A sentinel node without a value is the root; its trailing
// edge ends every traversal.
//
// Nodes come from blocks that the forest owns and hands out in insertion order.
// A dialog is built parent before child, so its nodes lie in memory in the order
// that every traversal reads them, and a walk streams through the blocks instead
// of hopping between heap blocks scattered among the views' other allocations.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vantle {

enum forest_edge_t : int { trailing_edge = 0, leading_edge = 1 };

struct forest_node_base_t;

// A position in full order. The default value (no node, leading edge) names no node.
struct forest_position_t {
    forest_node_base_t* node = nullptr;
    int edge = leading_edge;

    friend bool operator==(const forest_position_t& x, const forest_position_t& y) {
        return x.node == y.node && x.edge == y.edge;
    }
    friend bool operator!=(const forest_position_t& x, const forest_position_t& y) {
        return !(x == y);
    }
};

// Links pack a position into one word (the edge in the low bit of the node's
// address), so that a node's links and the start of its value share a cache
// line: a walk that follows the links and reads the value at each step (the
// engine's reading of the visible order, which tests each view's visibility)
// reaches one line per step.
using forest_link_t = std::uintptr_t;

struct forest_node_base_t {
    forest_link_t next[2];  // indexed by edge
    forest_link_t prior[2]; // indexed by edge
};

inline forest_link_t pack(forest_position_t p) {
    return reinterpret_cast<std::uintptr_t>(p.node) | static_cast<std::uintptr_t>(p.edge);
}
inline forest_position_t unpack(forest_link_t l) {
    return forest_position_t{reinterpret_cast<forest_node_base_t*>(l & ~std::uintptr_t(1)),
                             static_cast<int>(l & 1)};
}

template <typename T>
struct forest_node_t : forest_node_base_t {
    explicit forest_node_t(T v) : value(std::move(v)) {}
    T value;
};

template <typename T>
class forest {
public:
    using node_t = forest_node_t<T>;
    using position_t = forest_position_t;
    // Slots start on cache lines of this size, so that a node's links and the
    // start of its value share the first line.
    static constexpr std::size_t cache_line = 64;

    forest() {
        // An empty forest's sentinel links to itself: leading and trailing edges
        // follow one another in both directions.
        link(position_t{&root_m, leading_edge}, position_t{&root_m, trailing_edge});
        link(position_t{&root_m, trailing_edge}, position_t{&root_m, leading_edge});
    }
    forest(const forest&) = delete;
    forest& operator=(const forest&) = delete;
    ~forest() { clear(); }

    forest_node_base_t* root() { return &root_m; }
    bool empty() const { return unpack(root_m.next[leading_edge]).node == &root_m; }

    position_t begin() { return next(position_t{&root_m, leading_edge}); }
    position_t end() { return position_t{&root_m, trailing_edge}; }

    static position_t next(position_t p) { return unpack(p.node->next[p.edge]); }
    static position_t prior(position_t p) { return unpack(p.node->prior[p.edge]); }
    static position_t leading(forest_node_base_t* n) { return position_t{n, leading_edge}; }
    static position_t trailing(forest_node_base_t* n) { return position_t{n, trailing_edge}; }
    static T& value(forest_node_base_t* n) { return static_cast<node_t*>(n)->value; }

    // Links a new leaf before p; returns its leading edge. Nothing changes when
    // the allocation or the copy of the value fails.
    position_t insert(position_t p, T v) {
        void* storage = allocate();
        node_t* n;
        try {
            n = new (storage) node_t(std::move(v));
        } catch (...) {
            release(storage);
            throw;
        }
        const bool was_empty = empty();
        const position_t before = prior(p);
        link(before, leading(n));
        link(leading(n), trailing(n));
        link(trailing(n), p);
        if (count_m != 0 || was_empty) ++count_m;
        return leading(n);
    }

    // Unlinks one node; its children take its place among its siblings. Returns the
    // position that followed the node's leading edge.
    position_t erase(forest_node_base_t* n) {
        const position_t before = prior(leading(n));
        const position_t first_inside = next(leading(n));
        const position_t after = next(trailing(n));
        if (first_inside == trailing(n)) {
            link(before, after);
        } else {
            link(before, first_inside);
            link(prior(trailing(n)), after);
        }
        node_t* const node = static_cast<node_t*>(n);
        node->~node_t();
        release(node);
        if (count_m != 0) --count_m;
        return next(before);
    }

    void clear() {
        while (!empty()) erase(begin().node);
        count_m = 0;
    }

    // Counted lazily: 0 on a non-empty forest means "not counted yet".
    std::size_t size() {
        if (count_m == 0 && !empty()) {
            for (position_t p = begin(); p != end(); p = next(p))
                if (p.edge == leading_edge) ++count_m;
        }
        return count_m;
    }

private:
    static void link(position_t from, position_t to) {
        from.node->next[from.edge] = pack(to);
        to.node->prior[to.edge] = pack(from);
    }

    struct slot_t {
        alignas(alignof(node_t) > cache_line ? alignof(node_t) : cache_line) unsigned char bytes[sizeof(node_t)];
    };
    // A freed slot holds the link to the next free one.
    struct free_slot_t {
        free_slot_t* next;
    };
    // Blocks grow geometrically up to a bound: a small dialog takes little
    // memory, a large one few allocations.
    static constexpr std::size_t first_block = 16;
    static constexpr std::size_t largest_block = 1024;

    void* allocate() {
        if (free_m) {
            free_slot_t* const f = free_m;
            free_m = f->next;
            f->~free_slot_t();
            return f;
        }
        if (used_m == block_size_m) {
            const std::size_t size = blocks_m.empty() ? first_block : std::min(2 * block_size_m, largest_block);
            std::unique_ptr<slot_t[]> block(new slot_t[size]);
            blocks_m.push_back(std::move(block)); // on failure the block is released, nothing changes
            block_size_m = size;
            used_m = 0;
        }
        return &blocks_m.back()[used_m++];
    }
    void release(void* storage) { free_m = new (storage) free_slot_t{free_m}; }

    forest_node_base_t root_m{};
    std::size_t count_m = 0;
    std::vector<std::unique_ptr<slot_t[]>> blocks_m;
    std::size_t block_size_m = 0;
    std::size_t used_m = 0;
    free_slot_t* free_m = nullptr;
};

} // namespace vantle

#endif
