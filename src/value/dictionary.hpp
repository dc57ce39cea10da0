#ifndef ZUNLUMO_VALUE_DICTIONARY_HPP
#define ZUNLUMO_VALUE_DICTIONARY_HPP

// A closed hash map whose buckets are its nodes, all in one block behind one pointer.
//
// Every node is on one of two circular lists threaded through the block: the free list and
// the used list, which is also the iteration order. A used node is either the home of a chain
// (its key hashes to that very node) or an overflow node holding a key whose home is another
// node. A chain is its home followed directly by its overflow nodes, so a search starts at the
// home and stops at the next home or at the end of the list. When a new key's home holds
// another chain's overflow entry, that entry is moved to a free node that takes its place in
// the used list: chains stay contiguous runs and iteration order is kept. The table grows only
// when every node is in use, to the next capacity of a fixed table of sizes.
//
// The state of a node lives in the two low bits of its next pointer, which keeps a node at two
// pointers plus the entry.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <utility>

#include <boost/container_hash/hash.hpp>

#include "value/any_regular.hpp"
#include "value/forward.hpp"
#include "value/memory.hpp"
#include "value/name.hpp"

namespace vantle {
inline namespace version_1 {

template <typename K, typename V>
struct pair {
    pair(K key, V value) : first(std::move(key)), second(std::move(value)) {}
    pair(const pair&) = default;
    pair(pair&&) noexcept = default;
    pair& operator=(pair x) noexcept {
        first = std::move(x.first);
        second = std::move(x.second);
        return *this;
    }
    ~pair() = default;

    friend bool operator==(const pair& a, const pair& b) { return a.first == b.first && a.second == b.second; }
    friend bool operator!=(const pair& a, const pair& b) { return !(a == b); }

    K first;
    V second;
};

namespace implementation {

// The capacities a table is made with: thirty primes, each about twice the one before, then
// 2^32 - 1.
constexpr std::size_t closed_hash_capacity_count = 31;
extern const std::uint64_t closed_hash_capacities[closed_hash_capacity_count];

// The first capacity not less than n; beyond the last one, "bad allocation".
std::uint64_t closed_hash_capacity(std::uint64_t n);

} // namespace implementation

template <typename K, typename V, typename H, typename E, typename A>
class closed_hash_map {
    struct link_t {
        std::uintptr_t next; // pointer to the next link, node state in the two low bits
        link_t* prev;
    };
    struct node_t : link_t {
        alignas(pair<K, V>) unsigned char entry[sizeof(pair<K, V>)];
    };
    struct header_t {
        const new_delete_t* new_delete;
        link_t free;
        link_t used;
        std::uint64_t capacity;
        std::uint64_t size;
        std::uint64_t reserved;
    };
    enum state_t : std::uintptr_t { state_free = 0, state_home = 1, state_overflow = 2 };
    static constexpr std::uintptr_t state_mask = 3;

    template <bool Constant>
    class basic_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = pair<K, V>;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Constant, const value_type*, value_type*>;
        using reference = std::conditional_t<Constant, const value_type&, value_type&>;

        basic_iterator() noexcept = default;
        template <bool C = Constant, typename = std::enable_if_t<C>>
        basic_iterator(const basic_iterator<false>& x) noexcept : link_(x.link_) {}

        reference operator*() const noexcept { return entry(link_); }
        pointer operator->() const noexcept { return &entry(link_); }
        basic_iterator& operator++() noexcept {
            link_ = next_of(link_);
            return *this;
        }
        basic_iterator operator++(int) noexcept {
            basic_iterator old = *this;
            ++*this;
            return old;
        }
        basic_iterator& operator--() noexcept {
            link_ = link_->prev;
            return *this;
        }
        basic_iterator operator--(int) noexcept {
            basic_iterator old = *this;
            --*this;
            return old;
        }
        friend bool operator==(const basic_iterator& a, const basic_iterator& b) noexcept {
            return a.link_ == b.link_;
        }
        friend bool operator!=(const basic_iterator& a, const basic_iterator& b) noexcept {
            return a.link_ != b.link_;
        }

    private:
        friend class closed_hash_map;
        friend class basic_iterator<!Constant>;
        explicit basic_iterator(link_t* link) noexcept : link_(link) {}
        link_t* link_ = nullptr;
    };

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = pair<K, V>;
    using hasher = H;
    using key_equal = E;
    using allocator_type = A;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = value_type&;
    using const_reference = const value_type&;
    using iterator = basic_iterator<false>;
    using const_iterator = basic_iterator<true>;

    closed_hash_map() noexcept = default;
    explicit closed_hash_map(size_type n, const allocator_type& a = allocator_type()) : header_(allocate(a.new_delete(), n)) {}
    // Delegates so that a failing entry copy runs the destructor over what is built.
    closed_hash_map(const closed_hash_map& x) : closed_hash_map() {
        header_ = allocate(x.record(), x.size());
        for (const value_type& entry : x) add_absent(node(bucket(entry.first)), value_type(entry));
    }
    closed_hash_map(closed_hash_map&& x) noexcept : header_(x.header_) { x.header_ = nullptr; }
    closed_hash_map& operator=(closed_hash_map x) noexcept {
        swap(x);
        return *this;
    }
    ~closed_hash_map() { release(header_); }

    size_type size() const noexcept { return header_ ? static_cast<size_type>(header_->size) : 0; }
    bool empty() const noexcept { return size() == 0; }
    size_type capacity() const noexcept { return header_ ? static_cast<size_type>(header_->capacity) : 0; }
    allocator_type get_allocator() const noexcept { return allocator_type(record()); }

    iterator begin() noexcept { return iterator(header_ ? next_of(&header_->used) : nullptr); }
    iterator end() noexcept { return iterator(header_ ? &header_->used : nullptr); }
    const_iterator begin() const noexcept { return const_cast<closed_hash_map&>(*this).begin(); }
    const_iterator end() const noexcept { return const_cast<closed_hash_map&>(*this).end(); }

    // The index of the key's home node.
    size_type bucket(const key_type& key) const noexcept {
        return header_ ? static_cast<size_type>(static_cast<std::uint64_t>(hasher()(key)) % header_->capacity) : 0;
    }

    iterator find(const key_type& key) noexcept {
        if (!header_ || header_->size == 0) return end();
        link_t* home = node(bucket(key));
        if (state(home) != state_home) return end();
        return iterator(find_in_chain(home, key));
    }
    const_iterator find(const key_type& key) const noexcept { return const_cast<closed_hash_map&>(*this).find(key); }
    size_type count(const key_type& key) const noexcept { return find(key) == end() ? 0 : 1; }

    std::pair<iterator, bool> insert(value_type&& x) {
        // Growth comes before the look-up: a full table grows even for a key it holds.
        if (size() == capacity()) reserve(size() == 0 ? 3 : 2 * size());
        link_t* home = node(bucket(x.first));
        if (state(home) == state_home) {
            link_t* found = find_in_chain(home, x.first);
            if (found != &header_->used) {
                entry(found) = std::move(x);
                return {iterator(found), false};
            }
        }
        return {iterator(add_absent(home, std::move(x))), true};
    }
    std::pair<iterator, bool> insert(const value_type& x) { return insert(value_type(x)); }
    template <typename I>
    void insert(I first, I last) {
        for (; first != last; ++first) insert(value_type(*first));
    }

    void reserve(size_type n) {
        if (n <= capacity()) return;
        closed_hash_map grown;
        grown.header_ = allocate(record(), n);
        if (header_)
            for (link_t* p = next_of(&header_->used); p != &header_->used; p = next_of(p))
                grown.add_absent(grown.node(grown.bucket(entry(p).first)), std::move(entry(p)));
        swap(grown);
    }

    void swap(closed_hash_map& x) noexcept { std::swap(header_, x.header_); }
    friend void swap(closed_hash_map& a, closed_hash_map& b) noexcept { a.swap(b); }

    // Every entry of a has an entry of b under an equal key, with an equal value. The keys are
    // matched in stored order for as long as the two orders agree, which they do for two
    // copies of one dictionary; the rest is looked up in b. A look-up walks the chain of its
    // key's home, and keys that share one hash share one chain: looked up one by one they
    // would cost the square of their number. So the walks have a budget linear in the entries
    // left, and once it is spent the rest are matched through b's entries sorted by key
    // pointer. Each value is compared once, so nested containers cost their size.
    friend bool operator==(const closed_hash_map& a, const closed_hash_map& b) {
        if (a.size() != b.size()) return false;
        const_iterator x = a.begin();
        const_iterator y = b.begin();
        for (; x != a.end(); ++x, ++y) {
            if (!key_equal()(x->first, y->first)) break;
            if (!(x->second == y->second)) return false;
        }
        if (x == a.end()) return true;
        std::size_t budget = 4 * static_cast<std::size_t>(std::distance(x, a.end())) + 16;
        for (; x != a.end(); ++x) {
            link_t* const found = b.find_within(x->first, budget);
            if (!found) return equal_by_pointer(x, a.end(), y, b);
            if (found == &b.header_->used || !(entry(found).second == x->second)) return false;
        }
        return true;
    }
    friend bool operator!=(const closed_hash_map& a, const closed_hash_map& b) { return !(a == b); }

private:
    static std::uintptr_t state(const link_t* l) noexcept { return l->next & state_mask; }
    static link_t* next_of(const link_t* l) noexcept { return reinterpret_cast<link_t*>(l->next & ~state_mask); }
    static void set_next(link_t* l, link_t* next) noexcept {
        l->next = reinterpret_cast<std::uintptr_t>(next) | state(l);
    }
    static value_type& entry(link_t* l) noexcept {
        return *std::launder(reinterpret_cast<value_type*>(static_cast<node_t*>(l)->entry));
    }

    link_t* node(size_type i) const noexcept {
        return reinterpret_cast<node_t*>(reinterpret_cast<char*>(header_) + sizeof(header_t)) + i;
    }
    const new_delete_t* record() const noexcept { return header_ ? header_->new_delete : &local_new_delete; }

    // Adds an entry whose key the table does not hold at its home node, into a table with a
    // free node. Copies and growth know their keys to be distinct and skip the search: keys of
    // one hash would otherwise cost a walk of their whole chain for every entry.
    link_t* add_absent(link_t* home, value_type&& x) {
        if (state(home) == state_home) {
            link_t* overflow = take_free();
            ::new (static_cast<void*>(&entry(overflow))) value_type(std::move(x));
            link_after(home, overflow, state_overflow);
            ++header_->size;
            return overflow;
        }
        if (state(home) == state_overflow) displace(home);
        unlink(home);
        ::new (static_cast<void*>(&entry(home))) value_type(std::move(x));
        link_after(&header_->used, home, state_home);
        ++header_->size;
        return home;
    }

    // As find, taking at most budget steps along the chain out of it: the node found, end
    // for an absent key, or null once the budget is spent.
    link_t* find_within(const key_type& key, std::size_t& budget) const noexcept {
        link_t* p = node(bucket(key));
        if (state(p) != state_home) return &header_->used;
        do {
            if (budget == 0) return nullptr;
            --budget;
            if (key_equal()(entry(p).first, key)) return p;
            p = next_of(p);
        } while (p != &header_->used && state(p) != state_home);
        return &header_->used;
    }

    // The entries of a from x on, matched against b's from y on, where the entries in front
    // of both are known to match each other. b's are sorted by the address of their key's
    // text: a name made at run time shares its text with every equal name, so a bisection by
    // address finds its match. Only a key of the library's own constants can have an equal
    // text at another address; it is looked up by text, and there are only as many of those
    // as constant names. Should the heap have no room for the sorted pointers, the look-ups
    // go on one by one: slower, and the same answer.
    static bool equal_by_pointer(const_iterator x, const_iterator x_end, const_iterator y,
                                 const closed_hash_map& b) {
        const std::size_t left = static_cast<std::size_t>(std::distance(y, b.end()));
        const value_type** const sorted = static_cast<const value_type**>(local_new(left * sizeof(value_type*)));
        if (!sorted) {
            for (; x != x_end; ++x) {
                const const_iterator found = b.find(x->first);
                if (found == b.end() || !(found->second == x->second)) return false;
            }
            return true;
        }
        const value_type** out = sorted;
        for (; y != b.end(); ++y) *out++ = &*y;
        const auto address = [](const K& key) { return reinterpret_cast<std::uintptr_t>(key.c_str()); };
        const auto before = [&](const value_type* e, std::uintptr_t k) { return address(e->first) < k; };
        std::sort(sorted, sorted + left,
                  [&](const value_type* p, const value_type* q) { return address(p->first) < address(q->first); });
        bool equal = true;
        for (; equal && x != x_end; ++x) {
            const std::uintptr_t key = address(x->first);
            const value_type* const* at = std::lower_bound(sorted, sorted + left, key, before);
            const value_type* match = at != sorted + left && address((*at)->first) == key ? *at : nullptr;
            if (!match) {
                const const_iterator found = b.find(x->first);
                match = found == b.end() ? nullptr : &*found;
            }
            equal = match && match->second == x->second;
        }
        local_delete(sorted);
        return equal;
    }

    link_t* find_in_chain(link_t* home, const key_type& key) const noexcept {
        link_t* p = home;
        do {
            if (key_equal()(entry(p).first, key)) return p;
            p = next_of(p);
        } while (p != &header_->used && state(p) != state_home);
        return &header_->used;
    }

    static void unlink(link_t* l) noexcept {
        link_t* next = next_of(l);
        set_next(l->prev, next);
        next->prev = l->prev;
    }
    static void link_after(link_t* position, link_t* l, std::uintptr_t new_state) noexcept {
        link_t* next = next_of(position);
        l->next = reinterpret_cast<std::uintptr_t>(next) | new_state;
        l->prev = position;
        set_next(position, l);
        next->prev = l;
    }
    link_t* take_free() noexcept {
        link_t* l = next_of(&header_->free);
        unlink(l);
        return l;
    }

    // Moves the overflow entry out of a home node to a free node that takes its place on the
    // used list, and frees the home.
    void displace(link_t* home) noexcept {
        link_t* moved = take_free();
        ::new (static_cast<void*>(&entry(moved))) value_type(std::move(entry(home)));
        link_after(home->prev, moved, state_overflow);
        unlink(home);
        entry(home).~value_type();
        link_after(&header_->free, home, state_free);
    }

    static header_t* allocate(const new_delete_t* record, size_type n) {
        if (n == 0 && record == &local_new_delete) return nullptr;
        const std::uint64_t capacity = implementation::closed_hash_capacity(n);
        if (capacity > (std::numeric_limits<std::size_t>::max() - sizeof(header_t)) / sizeof(node_t))
            throw_bad_alloc();
        void* raw = allocate_bytes(*record, sizeof(header_t) + static_cast<std::size_t>(capacity) * sizeof(node_t));
        header_t* h = ::new (raw) header_t();
        h->new_delete = record;
        h->free.next = reinterpret_cast<std::uintptr_t>(&h->free);
        h->free.prev = &h->free;
        h->used.next = reinterpret_cast<std::uintptr_t>(&h->used);
        h->used.prev = &h->used;
        h->capacity = capacity;
        h->size = 0;
        // Every node on the free list in address order, linked to its neighbours in one pass.
        // The links are bare addresses, which are links to free nodes because that state is 0.
        static_assert(state_free == 0, "the one-pass free list writes bare addresses as links in state free");
        node_t* nodes = reinterpret_cast<node_t*>(reinterpret_cast<char*>(h) + sizeof(header_t));
        link_t* previous = &h->free;
        for (std::uint64_t i = 0; i != capacity; ++i) {
            link_t* l = ::new (static_cast<void*>(nodes + i)) node_t;
            l->prev = previous;
            previous->next = reinterpret_cast<std::uintptr_t>(l);
            previous = l;
        }
        previous->next = reinterpret_cast<std::uintptr_t>(&h->free);
        h->free.prev = previous;
        return h;
    }

    static void release(header_t* h) noexcept {
        if (!h) return;
        for (link_t* p = next_of(&h->used); p != &h->used; p = next_of(p)) entry(p).~value_type();
        const new_delete_t* record = h->new_delete;
        record->delete_(h);
    }

    header_t* header_ = nullptr;
};

// Wraps the dictionary in a value and appends it.
void push_back(array_t& array, dictionary_t dictionary);

// Typed readers of an entry. The first throws std::out_of_range on a missing key; the others
// report false and leave the output untouched when the key is missing or, for the typed
// outputs, when the value has another type.
const any_regular_t& get_value(const dictionary_t& dictionary, name_t key);
bool get_value(const dictionary_t& dictionary, name_t key, any_regular_t& out);
bool get_value(const dictionary_t& dictionary, name_t key, bool& out);
bool get_value(const dictionary_t& dictionary, name_t key, double& out);
bool get_value(const dictionary_t& dictionary, name_t key, int& out);
bool get_value(const dictionary_t& dictionary, name_t key, long& out);
bool get_value(const dictionary_t& dictionary, name_t key, unsigned long& out);
bool get_value(const dictionary_t& dictionary, name_t key, float& out);
bool get_value(const dictionary_t& dictionary, name_t key, std::string& out);

} // namespace version_1
} // namespace vantle

#endif
