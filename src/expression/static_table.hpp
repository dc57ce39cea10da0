#ifndef ZUNLUMO_EXPRESSION_STATIC_TABLE_HPP
#define ZUNLUMO_EXPRESSION_STATIC_TABLE_HPP

// A table that its owner fills once, sorts once and afterwards only searches. It holds
// exactly N entries and no count, so the end of the array is both the end of the table and
// the place a failed bisection lands on. Keys compare with their own operator< and
// operator==: names by text (so a name made at run time finds a key that is a library
// constant), descriptors by their record order.

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace vantle {

template <typename Key, typename Value>
struct static_table_entry {
    Key key;
    Value value;
};

template <typename Key, typename Value, std::size_t N>
struct static_table {
    typedef Key key_type;
    typedef Value value_type;
    typedef static_table_entry<Key, Value> entry_type;

    static constexpr std::size_t size() noexcept { return N; }

    void sort() {
        std::sort(entries, entries + N,
                  [](const entry_type& a, const entry_type& b) { return a.key < b.key; });
    }

    // Lookup: the value under the key; an absent key is a logic error of the caller.
    const Value& operator()(const Key& key) const {
        const entry_type* entry = find_entry(key);
        if (!entry) throw std::logic_error("static_table key not found");
        return entry->value;
    }

    // Find: copies the value out when the key is there; out is left alone otherwise.
    bool operator()(const Key& key, Value& out) const {
        const entry_type* entry = find_entry(key);
        if (!entry) return false;
        out = entry->value;
        return true;
    }

    // The entry under the key, or null: for owners whose values are costly to copy.
    // Bisection for the first entry whose key is not less than the searched one, then one
    // equality test: about log2(N) + 1 comparisons, no allocation.
    const entry_type* find_entry(const Key& key) const {
        const entry_type* first = entries;
        std::size_t count = N;
        while (count > 0) {
            std::size_t half = count / 2;
            const entry_type* middle = first + half;
            if (middle->key < key) {
                first = middle + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        if (first == entries + N || !(first->key == key)) return nullptr;
        return first;
    }

    entry_type entries[N];
};

} // namespace vantle

#endif
