/*
 * Checks dictionary_t, the closed-hash map from name_t to any_regular_t, from its table sizes and
 * node layout up to the get_value readers and refused allocations. Small helpers build
 * dictionaries by inserting keys in a stated order, because iteration order and node positions
 * depend on that order, while equality must not. Most tests walk a table of cases under
 * SCOPED_TRACE, so that a failure names its case. The heap tests at the end route blocks through
 * counting_heap, whose counters are shared globals: they choose the request to refuse with reset
 * and then compare the number of live blocks.
 */
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "counting_heap.hpp"
#include "value/value.hpp"

using vantle::any_regular_t;
using vantle::array_t;
using vantle::dictionary_t;
using vantle::get_value;
using vantle::name_t;
using vantle::string_t;

namespace {

using entry_t = dictionary_t::value_type;

// Inserts by way of insert, so a key that is already present gets the new value. The value is
// taken by copy and moved into the entry, which lets callers pass temporaries that own blocks.
void put(dictionary_t& d, const char* key, any_regular_t value) { d.insert(entry_t(name_t(key), std::move(value))); }

// Joins the keys with single spaces in iteration order, which turns the linked list of entries
// into a text that the layout tests can compare, such as "c a d".
std::string keys_in_order(const dictionary_t& d) {
    std::string keys;
    for (const entry_t& e : d) keys += std::string(keys.empty() ? "" : " ") + e.first.c_str();
    return keys;
}

// Starts from a dictionary without a block and inserts in the given order, growing on the way.
// Each value is the text of its own key, so a lookup that lands on the wrong entry shows as a
// wrong value.
dictionary_t with_keys(const std::vector<std::string>& keys) {
    dictionary_t d;
    for (const std::string& k : keys) put(d, k.c_str(), any_regular_t(string_t(k)));
    return d;
}

// The capacity chosen is the first one of a fixed ascending list that is not below the wanted
// count: 4 gives 7, 1361 is itself in the list, and 1362 moves on to 2729.
TEST(dictionary, capacities) {
    struct case_t {
        std::uint64_t wanted;
        std::uint64_t capacity;
    };
    const case_t cases[] = {
        {0, 3}, {3, 3}, {4, 7}, {8, 17}, {18, 37}, {1361, 1361}, {1362, 2729}, {2874713498ull, 4294967295ull},
        {4294967295ull, 4294967295ull},
    };
    for (const case_t& c : cases) EXPECT_EQ(vantle::implementation::closed_hash_capacity(c.wanted), c.capacity);
    try {
        // One past the largest capacity, 4294967295, must be reported as the library's allocation
        // failure and not wrap round to a small table.
        vantle::implementation::closed_hash_capacity(4294967296ull);
        ADD_FAILURE() << "a capacity beyond the table";
    } catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

// A table is filled to its last node before it grows: the 3rd entry still fits in 3 nodes, the 4th
// brings 7, the 8th brings 17 and the 18th brings 37.
TEST(dictionary, grows_only_when_full) {
    dictionary_t d;
    // A default dictionary has no table at all, yet begin and end must still be comparable and
    // equal.
    EXPECT_EQ(d.capacity(), 0u);
    EXPECT_EQ(d.begin(), d.end());
    std::map<std::size_t, std::size_t> capacity_after;
    for (int i = 1; i <= 18; ++i) {
        put(d, ("key" + std::to_string(i)).c_str(), any_regular_t(double(i)));
        capacity_after[static_cast<std::size_t>(i)] = d.capacity();
    }
    const std::map<std::size_t, std::size_t> expected = {{1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}};
    // Only the sizes on either side of a growth are listed; the loop above recorded the capacity
    // after each insertion.
    for (const auto& [size, capacity] : expected) EXPECT_EQ(capacity_after[size], capacity) << "after " << size;
    EXPECT_EQ(d.size(), 18u);
    // Every entry has been moved to a new table at least once or was inserted into the last one;
    // all must still be found with their values.
    for (int i = 1; i <= 18; ++i) EXPECT_EQ(get_value(d, name_t(("key" + std::to_string(i)).c_str())), any_regular_t(double(i)));
}

TEST(dictionary, iteration_order_follows_the_chains) {
    // The expected buckets agree with the character code modulo the capacity: 'a' is 97 and 97 % 3
    // = 1, so b falls on 2, c on 0 and d on 1 again, which makes a and d collide.
    EXPECT_EQ(with_keys({"a"}).bucket(name_t("a")), 1u);
    const dictionary_t three = with_keys({"a"});
    EXPECT_EQ(three.bucket(name_t("b")), 2u);
    EXPECT_EQ(three.bucket(name_t("c")), 0u);
    EXPECT_EQ(three.bucket(name_t("d")), 1u);

    struct case_t {
        std::vector<std::string> inserted;
        std::string order;
    };
    // A key that opens a new chain goes to the front of the list, so a, b, c reads back as "c b
    // a". A key whose chain exists goes right behind the chain's first entry, so c, a, d reads "a
    // d c". In the last case growth re-inserts in iteration order c, b, a, which reverses them to
    // a, b, c before d goes in front.
    const case_t cases[] = {
        {{"a", "b", "c"}, "c b a"},
        {{"a", "d", "c"}, "c a d"},  // c takes its home back from d, which keeps its place
        {{"a", "d", "g"}, "a g d"},  // the newest overflow sits right behind its home
        {{"a", "d", "b"}, "b a d"},
        {{"c", "a", "d"}, "a d c"},
        {{"a", "b", "c", "d"}, "d a b c"},  // growth re-inserts c, b, a into 7 nodes
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.order);
        const dictionary_t d = with_keys(c.inserted);
        EXPECT_EQ(keys_in_order(d), c.order);
        // Relinking must not lose an entry: d, for instance, has to be found after c has pushed it
        // out of node 0.
        for (const std::string& k : c.inserted) EXPECT_EQ(get_value(d, name_t(k.c_str())), any_regular_t(string_t(k)));
    }
}

// Overflow entries take free nodes from the front of the free list, which a new table fills in
// address order: with a at its home node 1, the overflows d and g take nodes 0 and 2. After
// growth to 7 nodes a, b, c and d sit at their homes 6, 0, 1 and 2, and k, whose home is 2 as
// well, takes node 3, the first one still free.
TEST(dictionary, overflow_takes_the_free_nodes_in_address_order) {
    struct case_t {
        std::vector<std::string> inserted;
        std::vector<std::ptrdiff_t> nodes; // of each inserted key, in nodes from the first one's
    };
    const case_t cases[] = {
        {{"a", "d", "g"}, {0, -1, 1}},
        {{"a", "b", "c", "d", "k"}, {0, -6, -5, -4, -3}},
    };
    // A node is taken to be two links followed by the entry, so entries of neighbouring nodes lie
    // this many bytes apart.
    constexpr std::ptrdiff_t stride = 2 * sizeof(void*) + sizeof(entry_t);
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.inserted.size());
        const dictionary_t d = with_keys(c.inserted);
        // Addresses are measured from the entry of the first inserted key, since the start of the
        // table is not visible from here; a offers a fixed point because it sits at its home node
        // in both cases.
        const char* first = reinterpret_cast<const char*>(&*d.find(name_t(c.inserted[0].c_str())));
        for (std::size_t i = 0; i < c.inserted.size(); ++i) {
            const char* at = reinterpret_cast<const char*>(&*d.find(name_t(c.inserted[i].c_str())));
            EXPECT_EQ((at - first) / stride, c.nodes[i]) << c.inserted[i];
            // The division above truncates, so a wrong stride could still give the right quotient;
            // the remainder has to be zero as well.
            EXPECT_EQ((at - first) % stride, 0) << c.inserted[i];
        }
    }
}

TEST(dictionary, find_stops_at_the_end_of_the_chain) {
    const dictionary_t d = with_keys({"a", "d", "c"});  // node 2 holds d, overflow of home 1
    struct case_t {
        const char* key;
        bool present;
    };
    // The absent keys end their search in different ways. The home of e is node 2, which is
    // occupied by d from another chain and must not be taken for the start of e's own. The home of
    // g is node 1, where a and d are passed before the chain ends. The home of f is node 0, where
    // c stands alone.
    const case_t cases[] = {{"a", true}, {"d", true}, {"c", true}, {"e", false}, {"g", false}, {"f", false}, {"", false}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(d.count(name_t(c.key)), c.present ? 1u : 0u);
        EXPECT_EQ(d.find(name_t(c.key)) != d.end(), c.present);
    }
    // Without a table there is no home node to look at, so find must answer end before it computes
    // one.
    const dictionary_t null;
    EXPECT_EQ(null.find(name_t("a")), null.end());
    EXPECT_EQ(null.count(name_t("a")), 0u);
}

TEST(dictionary, chains_stay_contiguous) {
    dictionary_t d;
    // The factor only spreads the digits of the keys; 1000 distinct names make the table grow step
    // by step to 1361 nodes, with many chains rebuilt along the way.
    for (int i = 0; i < 1000; ++i) put(d, ("k" + std::to_string(i * 7919)).c_str(), any_regular_t(double(i)));
    EXPECT_EQ(d.size(), 1000u);
    EXPECT_EQ(d.capacity(), 1361u);
    std::set<std::size_t> finished;
    // The capacity is no valid bucket number, so the first entry always counts as the start of a
    // new chain.
    std::size_t current = d.capacity();
    std::size_t visited = 0;
    for (const entry_t& e : d) {
        const std::size_t home = d.bucket(e.first);
        if (home != current) {
            // A home that comes up again after the walk has left it means its entries are apart in
            // the list: homes 5, 5, 9, 5 would fail at the last one. Lookup relies on a chain
            // being one unbroken run.
            EXPECT_EQ(finished.count(home), 0u) << "chain " << home << " is split";
            finished.insert(current);
            current = home;
        }
        ++visited;
    }
    EXPECT_EQ(visited, 1000u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(d.count(name_t(("k" + std::to_string(i * 7919)).c_str())), 1u);
    // Backwards along the same list.
    auto it = d.end();
    std::size_t back = 0;
    // The list must be linked both ways: stepping back from end has to meet every entry once and
    // arrive at begin.
    while (it != d.begin()) {
        --it;
        ++back;
    }
    EXPECT_EQ(back, 1000u);
}

TEST(dictionary, inserting_a_present_key_replaces_its_value) {
    dictionary_t d = with_keys({"a", "b"});
    static const char literal[] = "a";
    // insert returns the entry and whether it was new. For a present key the whole entry is
    // replaced, the name included, which the pointer comparison with literal shows below.
    const auto result = d.insert(entry_t(name_t::constant(literal), any_regular_t(5.0)));
    EXPECT_FALSE(result.second);
    EXPECT_EQ(d.size(), 2u);
    EXPECT_EQ(result.first->second, any_regular_t(5.0));
    EXPECT_EQ(result.first->first.c_str(), literal);
    EXPECT_EQ(get_value(d, name_t("a")), any_regular_t(5.0));

    dictionary_t full = with_keys({"a", "b", "c"});
    EXPECT_EQ(full.capacity(), 3u);
    const entry_t again(name_t("b"), any_regular_t(true));
    EXPECT_FALSE(full.insert(again).second);
    // The table was full, and room is made before the key is looked for, so the capacity goes from
    // 3 to 7 although the size stays at 3.
    EXPECT_EQ(full.capacity(), 7u);
    EXPECT_EQ(full.size(), 3u);
    EXPECT_EQ(get_value(full, name_t("b")), any_regular_t(true));
    // The entry was passed as a constant object, so the dictionary must have copied its value and
    // left the source as it was.
    EXPECT_EQ(again.second, any_regular_t(true));
}

// Texts of names that all share one hash, and so one chain: the blocks "aF" and "bA" hash
// alike (5 * 'a' + 'F' = 5 * 'b' + 'A'), and so does every text of twelve such blocks.
std::vector<std::string> one_hash_keys(std::size_t count) {
    // Bit number block of i selects the text of that block, the lowest bit first: i = 1 gives "bA"
    // followed by eleven "aF". Twelve bits tell 4096 keys apart; a larger count would repeat them.
    std::vector<std::string> keys;
    for (std::size_t i = 0; i != count; ++i) {
        std::string key;
        for (int block = 0; block != 12; ++block) key += (i >> block) & 1 ? "bA" : "aF";
        keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> reversed(std::vector<std::string> keys) {
    std::reverse(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> shuffled(std::vector<std::string> keys) {
    // A fixed interleaving, the same on every library: odd places backwards, then the even ones.
    std::vector<std::string> out;
    // The index is tested before it is decremented, which keeps the unsigned count from running
    // below zero. Four keys numbered 0 to 3 come out as 3, 1, 0, 2.
    for (std::size_t i = keys.size(); i-- != 0;)
        if (i % 2) out.push_back(keys[i]);
    for (std::size_t i = 0; i < keys.size(); i += 2) out.push_back(keys[i]);
    return out;
}

// The key that the dictionary holds last, which a comparison with it on the left reaches last.
name_t last_key(const dictionary_t& d) { return (--d.end())->first; }

// Takes the dictionary by value, so the caller's own stays unchanged and one base can serve
// several cases.
dictionary_t with_value(dictionary_t d, name_t key, any_regular_t value) {
    d.insert(entry_t(key, std::move(value)));
    return d;
}

// The same key under a name that points at a text of its own, as the library's constants do.
name_t constant_twin(name_t key) {
    // A constant name only points at its text, so the texts are kept until the program ends. Each
    // string has an allocation of its own because the vector moves its elements when it grows, and
    // a string that moved could take its characters to another address.
    static std::vector<std::unique_ptr<std::string>> texts;
    texts.push_back(std::make_unique<std::string>(key.c_str()));
    return name_t::constant(texts.back()->c_str());
}

any_regular_t value_of(dictionary_t d) { return any_regular_t(std::move(d)); }

// The elements of an initializer list are constant, so they are copied into the array; only the
// finished array is moved.
any_regular_t array_of(std::initializer_list<any_regular_t> values) {
    array_t a;
    for (const any_regular_t& v : values) a.push_back(v);
    return any_regular_t(std::move(a));
}

// Equality means the same keys with equal values, whatever the insertion order, the capacity or
// the text pointers of the names. The keys of one hash put all entries in a single chain, where a
// shortcut through position or pointer would be most likely to go wrong.
TEST(dictionary, equality) {
    dictionary_t a1, a_true;
    put(a1, "a", any_regular_t(1.0));
    put(a_true, "a", any_regular_t(true));
    dictionary_t not_a_number;
    // A NaN compares unequal to itself, which gives a value that no copy can match.
    put(not_a_number, "x", any_regular_t(std::numeric_limits<double>::quiet_NaN()));

    const std::vector<std::string> keys = one_hash_keys(64);
    // The cases below mean nothing unless the keys really collide, hence an ASSERT that stops the
    // test.
    ASSERT_EQ(hash_value(name_t(keys[0].c_str())), hash_value(name_t(keys[63].c_str())));
    const dictionary_t forward = with_keys(keys);
    const dictionary_t backward = with_keys(reversed(keys));
    // The entries at both ends of the walk through forward are remembered, so that a difference
    // can be planted where the comparison meets it first and where it meets it last.
    const name_t last = last_key(forward);
    const name_t first = forward.begin()->first;
    std::vector<std::string> other_keys = one_hash_keys(65);
    // Dropping the first of 65 keys leaves 64, of which 63 are shared with keys. The sizes are
    // equal, so only the comparison of keys can tell the two apart.
    other_keys.erase(other_keys.begin());
    dictionary_t twin_keyed, all_twins;
    for (const std::string& k : reversed(keys)) {
        const name_t key(k.c_str());
        // Only the key that forward holds last gets another text pointer here, while all_twins
        // changes the pointer of every key.
        twin_keyed.insert(entry_t(key == last ? constant_twin(key) : key, any_regular_t(string_t(k))));
        all_twins.insert(entry_t(constant_twin(key), any_regular_t(string_t(k))));
    }
    // Confirms that the twin really has its own text; with the same pointer the two cases built on
    // it would prove nothing.
    ASSERT_NE(twin_keyed.find(last)->first.c_str(), last.c_str());

    dictionary_t outer, outer_backward, outer_changed;
    outer.insert(entry_t(name_t("inner"), value_of(forward)));
    outer_backward.insert(entry_t(name_t("inner"), value_of(backward)));
    // The change lies one level down, so it is found only if the comparison goes into nested
    // dictionaries.
    outer_changed.insert(entry_t(name_t("inner"), value_of(with_value(backward, last, any_regular_t(0.0)))));

    struct case_t {
        const char* what;
        any_regular_t a;
        any_regular_t b;
        bool equal;
    };
    const case_t cases[] = {
        {"orders differ", value_of(with_keys({"x", "y", "z", "w"})), value_of(with_keys({"w", "z", "y", "x"})),
         true},
        {"a:1, a:true", value_of(a1), value_of(a_true), false},
        {"sizes differ", value_of(with_keys({"x"})), value_of(with_keys({"x", "y"})), false},
        {"keys differ", value_of(with_keys({"x"})), value_of(with_keys({"y"})), false},
        {"empty with a block, null", value_of(dictionary_t(5)), value_of(dictionary_t()), true},
        {"empty and one entry", value_of(dictionary_t()), value_of(with_keys({"x"})), false},
        // A value that equals nothing keeps the dictionary from equalling even its own copy.
        {"a NaN and its copy", value_of(not_a_number), value_of(not_a_number), false},
        {"one hash, one order", value_of(forward), value_of(with_keys(keys)), true},
        {"one hash, reversed", value_of(forward), value_of(backward), true},
        {"one hash, interleaved", value_of(forward), value_of(with_keys(shuffled(keys))), true},
        {"one hash, a copy", value_of(dictionary_t(forward)), value_of(forward), true},
        {"one hash, reversed, the first value differs", value_of(forward),
         value_of(with_value(backward, first, any_regular_t(0.0))), false},
        {"one hash, reversed, the last value differs", value_of(forward),
         value_of(with_value(backward, last, any_regular_t(0.0))), false},
        {"one hash, one key each that the other lacks", value_of(forward), value_of(with_keys(reversed(other_keys))),
         false},
        {"one hash, reversed, a key under another text pointer", value_of(forward), value_of(twin_keyed), true},
        {"one hash, reversed, every key under another text pointer", value_of(forward), value_of(all_twins), true},
        {"one hash, other text pointers, the last value differs", value_of(forward),
         value_of(with_value(all_twins, last, any_regular_t(0.0))), false},
        {"nested, reversed inside", value_of(outer), value_of(outer_backward), true},
        {"nested, a value deep inside differs", value_of(outer), value_of(outer_changed), false},
        {"arrays of dictionaries", array_of({value_of(forward), value_of(backward)}),
         array_of({value_of(backward), value_of(dictionary_t(forward))}), true},
        {"arrays of dictionaries, the second differs", array_of({value_of(forward), value_of(backward)}),
         array_of({value_of(backward), value_of(with_value(forward, last, any_regular_t(true)))}), false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        // The walk follows the entries of the left operand, so swapping the operands takes another
        // path that must reach the same answer.
        EXPECT_EQ(c.b == c.a, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

// Keys of one hash share one chain, where looking each key up in turn costs the square of
// their number. Whatever order the two dictionaries hold their entries in, the comparison
// compares keys a fixed number of times per entry.
struct counted_equal_t {
    // The count is static because the map keeps its own copy of the comparison object, out of
    // reach of the test.
    static inline std::size_t calls = 0;
    bool operator()(const name_t& a, const name_t& b) const noexcept {
        ++calls;
        return a == b;
    }
};
using counted_dictionary_t =
    vantle::closed_hash_map<name_t, any_regular_t, boost::hash<name_t>, counted_equal_t>;

// All values are the same number, so any difference in cost between two comparisons comes from the
// keys and their order.
counted_dictionary_t counted_with_keys(const std::vector<std::string>& keys) {
    counted_dictionary_t d;
    for (const std::string& k : keys)
        d.insert(counted_dictionary_t::value_type(name_t(k.c_str()), any_regular_t(1.0)));
    return d;
}

TEST(dictionary, equality_compares_keys_a_fixed_number_of_times_per_entry) {
    const std::size_t n = 1024;
    const std::vector<std::string> keys = one_hash_keys(n);
    const counted_dictionary_t forward = counted_with_keys(keys);
    const struct {
        const char* what;
        counted_dictionary_t other;
    } cases[] = {
        {"one order", counted_with_keys(keys)},
        {"reversed", counted_with_keys(reversed(keys))},
        {"interleaved", counted_with_keys(shuffled(keys))},
        {"a copy", counted_dictionary_t(forward)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Building the dictionaries has compared keys too, so the count starts afresh right before
        // the comparison under test.
        counted_equal_t::calls = 0;
        EXPECT_TRUE(forward == c.other);
        // Looking up each of 1024 keys in one chain would take 1 + 2 + ... + 1024 = 524800
        // comparisons; the limit is 6144. It is an upper bound, which leaves the exact number per
        // entry open.
        EXPECT_LE(counted_equal_t::calls, 6 * n);
    }
}

TEST(dictionary, copies_are_sized_to_the_source) {
    struct case_t {
        std::vector<std::string> keys;
        std::size_t capacity;
    };
    // Five entries need 7 nodes, one needs the smallest table of 3, and a copy of an empty
    // dictionary without a block takes no block either.
    const case_t cases[] = {{{"a", "b", "c", "d", "e"}, 7}, {{"a", "b", "c"}, 3}, {{"q"}, 3}, {{}, 0}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.capacity);
        const dictionary_t source = with_keys(c.keys);
        const dictionary_t copy(source);
        EXPECT_EQ(copy.capacity(), c.capacity);
        EXPECT_EQ(copy, source);
        EXPECT_EQ(copy.size(), c.keys.size());
    }
    dictionary_t target = with_keys({"old"});
    target = with_keys({"new"});
    EXPECT_EQ(keys_in_order(target), "new");
    dictionary_t moved(std::move(target));
    // The move takes the table away, leaving the source with no capacity.
    EXPECT_EQ(target.capacity(), 0u);
    EXPECT_EQ(keys_in_order(moved), "new");

    dictionary_t ranged;
    const dictionary_t source = with_keys({"a", "d", "c"});
    ranged.insert(source.begin(), source.end());
    // Equality is tested here and not order: the source iterates as c, a, d, and inserting in that
    // order makes ranged iterate as a, d, c.
    EXPECT_EQ(ranged, source);
}

TEST(dictionary, reserve) {
    dictionary_t d;
    // Reserving nothing must not create a table; 10 is then rounded up to the next capacity, 17.
    d.reserve(0);
    EXPECT_EQ(d.capacity(), 0u);
    d.reserve(10);
    EXPECT_EQ(d.capacity(), 17u);
    EXPECT_EQ(d.get_allocator().new_delete(), &vantle::local_new_delete);
    put(d, "a", any_regular_t(1.0));
    put(d, "b", any_regular_t(2.0));
    // A smaller request never shrinks the table, and one past 17 moves the entries into 37 nodes
    // with their values kept.
    d.reserve(5);
    EXPECT_EQ(d.capacity(), 17u);
    d.reserve(18);
    EXPECT_EQ(d.capacity(), 37u);
    EXPECT_EQ(get_value(d, name_t("b")), any_regular_t(2.0));
}

TEST(dictionary, run_time_names_find_constant_keys) {
    static const char width[] = "width";
    dictionary_t d;
    d.insert(entry_t(name_t::constant(width), any_regular_t(12.0)));
    // The temporary string is gone at the end of this statement, so the name must hold a text that
    // outlives it.
    const name_t made(std::string("width").c_str());
    // With different pointers, the lookup below can succeed only by comparing texts.
    ASSERT_NE(made.c_str(), width);
    EXPECT_EQ(d.count(made), 1u);
    d.insert(entry_t(made, any_regular_t(13.0)));
    EXPECT_EQ(d.size(), 1u);
    EXPECT_EQ(get_value(d, name_t::constant(width)), any_regular_t(13.0));
}

// The two-argument get_value has no way to report absence except by throwing; the message quotes
// the key, as in "dictionary_t: key 'width' not found", and an empty key leaves the quotes empty.
TEST(get_value, missing_key_throws_out_of_range) {
    struct case_t {
        dictionary_t d;
        const char* key;
    };
    const case_t cases[] = {{dictionary_t(), "width"}, {with_keys({"height"}), "width"}, {with_keys({"a"}), ""}};
    for (const case_t& c : cases) {
        try {
            get_value(c.d, name_t(c.key));
            ADD_FAILURE() << "found";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(e.what(), std::string("dictionary_t: key '") + c.key + "' not found");
        }
    }
}

// One dictionary with a value of each kind, read through every typed reader.
class typed_readers : public ::testing::Test {
protected:
    typed_readers() {
        put(d, "number", any_regular_t(2.9));
        put(d, "negative", any_regular_t(-2.9));
        put(d, "minus_one", any_regular_t(-1.0));
        put(d, "huge", any_regular_t(3e10));
        put(d, "one", any_regular_t(1.0));
        put(d, "flag", any_regular_t(true));
        put(d, "text", any_regular_t(string_t("hi")));
        put(d, "name", any_regular_t(name_t("n")));
    }

    // Reads key as a T, chosen by the type of out, and then repeats the read on an empty
    // dictionary. When found is false, expected is ignored and out must keep initial, so initial
    // should be a value that an unwanted conversion would change.
    template <typename T>
    void check(const char* key, bool found, T expected, T initial) {
        SCOPED_TRACE(key);
        T out = initial;
        EXPECT_EQ(get_value(d, name_t(key), out), found);
        EXPECT_EQ(out, found ? expected : initial);
        T untouched = initial;
        EXPECT_FALSE(get_value(dictionary_t(), name_t(key), untouched));
        EXPECT_EQ(untouched, initial);
    }

    dictionary_t d;
};

// The readers do not convert between kinds: the number 1 is no bool, and true is no double. Only
// the width may change, as when 2.9 is read as a float.
TEST_F(typed_readers, bool_double_and_float) {
    check<bool>("flag", true, true, false);
    check<bool>("one", false, false, false);
    check<bool>("missing", false, false, true);
    check<double>("number", true, 2.9, 0.0);
    check<double>("flag", false, 0.0, 7.0);
    check<double>("text", false, 0.0, 7.0);
    check<float>("number", true, 2.9f, 0.0f);
    check<float>("name", false, 0.0f, 1.0f);
}

// Fractions are cut off towards zero, so -2.9 gives -2, and a bool is not accepted as an integer.
TEST_F(typed_readers, integers_truncate) {
    check<int>("number", true, 2, 0);
    check<int>("negative", true, -2, 0);
    check<int>("huge", true, std::numeric_limits<int>::min(), 0);
    check<int>("flag", false, 0, 9);
    check<long>("negative", true, -2L, 0L);
    // The long reader has the range of an int: 3e10 would fit a 64-bit long, yet it gives the
    // smallest int as the int reader does.
    check<long>("huge", true, static_cast<long>(std::numeric_limits<int>::min()), 0L);
    check<long>("text", false, 0L, 9L);
    // The result wraps at 32 bits, even where unsigned long has 64: -1 gives 4294967295.
    check<unsigned long>("minus_one", true, 4294967295ul, 0ul);
    check<unsigned long>("number", true, 2ul, 0ul);
    check<unsigned long>("flag", false, 0ul, 5ul);
}

TEST_F(typed_readers, strings_and_values) {
    check<std::string>("text", true, "hi", "before");
    check<std::string>("name", false, "", "before");
    check<std::string>("number", false, "", "before");

    // Reading into an any_regular_t accepts a value of any kind and replaces the kind that out
    // held before; a missing key still leaves it alone.
    any_regular_t out(string_t("before"));
    EXPECT_TRUE(get_value(d, name_t("name"), out));
    EXPECT_EQ(out, any_regular_t(name_t("n")));
    EXPECT_TRUE(get_value(d, name_t("text"), out));
    EXPECT_EQ(out, any_regular_t(string_t("hi")));
    EXPECT_FALSE(get_value(d, name_t("missing"), out));
    EXPECT_EQ(out, any_regular_t(string_t("hi")));
    // The two-argument form hands out the stored value itself and not a copy, so both addresses
    // are the same.
    EXPECT_EQ(&get_value(d, name_t("flag")), &d.find(name_t("flag"))->second);
}

using dictionary_heap = counting_heap::fixture;

vantle::capture_allocator<entry_t> counted() { return vantle::capture_allocator<entry_t>(&counting_heap::record); }

// Holds a single element and so owns one block of the counting heap, which makes every stored or
// copied value visible in the live count.
array_t counted_array(double x) {
    array_t a{vantle::capture_allocator<any_regular_t>(&counting_heap::record)};
    a.push_back(any_regular_t(x));
    return a;
}

TEST_F(dictionary_heap, blocks_keep_their_record) {
    // Naming an allocator takes a table even for a wanted size of 0, so the record has a block to
    // stay with; the copy takes the same record along with its 3 nodes.
    const dictionary_t empty_block(0, counted());
    EXPECT_EQ(empty_block.capacity(), 3u);
    EXPECT_EQ(empty_block.get_allocator().new_delete(), &counting_heap::record);
    const dictionary_t copy(empty_block);
    EXPECT_EQ(copy.capacity(), 3u);
    EXPECT_EQ(copy.get_allocator().new_delete(), &counting_heap::record);
    EXPECT_EQ(dictionary_t().get_allocator().new_delete(), &vantle::local_new_delete);

    dictionary_t d(0, counted());
    for (int i = 0; i < 10; ++i) put(d, ("k" + std::to_string(i)).c_str(), any_regular_t(counted_array(i)));
    EXPECT_EQ(d.get_allocator().new_delete(), &counting_heap::record);
    // Three tables and ten arrays have been taken; only the last table is left with the arrays.
    EXPECT_EQ(counting_heap::live.size(), 2u + 1u + 10u);
}

// Growth must take the new table before it touches the old one. The table of 3 is full here, so
// each case needs a new table as its first request, even the one whose key is present.
TEST_F(dictionary_heap, a_failed_growth_changes_nothing) {
    dictionary_t d(3, counted());
    put(d, "a", any_regular_t(counted_array(1)));
    put(d, "d", any_regular_t(2.0));
    put(d, "c", any_regular_t(3.0));
    const std::string order = keys_in_order(d);
    const std::size_t blocks = counting_heap::live.size();
    struct case_t {
        const char* what;
        std::function<void(dictionary_t&)> grow;
    };
    const case_t cases[] = {
        {"new key", [](dictionary_t& x) { put(x, "z", any_regular_t(0.0)); }},
        {"present key into a full table", [](dictionary_t& x) { put(x, "a", any_regular_t(0.0)); }},
        {"reserve", [](dictionary_t& x) { x.reserve(4); }},
        {"copy", [](dictionary_t& x) { dictionary_t copy(x); }},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        // Refuses the next request and leaves the set of live blocks alone. The array built for
        // the comparison further down is a later request, so it is granted, and it is given back
        // before the blocks are counted.
        counting_heap::reset(1);
        try {
            c.grow(d);
            ADD_FAILURE() << "grew";
        } catch (const std::bad_alloc& e) {
            EXPECT_STREQ(e.what(), "bad allocation");
        }
        EXPECT_EQ(keys_in_order(d), order);
        EXPECT_EQ(d.capacity(), 3u);
        EXPECT_EQ(get_value(d, name_t("a")), any_regular_t(counted_array(1)));
        EXPECT_EQ(counting_heap::live.size(), blocks);
    }
}

// The dictionary's own table uses the default routines, so the three counted requests of a copy
// are its three arrays. With fail at 2, one array has been copied when the second is refused, and
// that one must be given back while the source keeps its 3 blocks.
TEST_F(dictionary_heap, a_failed_value_copy_destroys_what_the_copy_built) {
    dictionary_t d;
    for (int i = 0; i < 3; ++i) put(d, ("k" + std::to_string(i)).c_str(), any_regular_t(counted_array(i)));
    const std::size_t blocks = counting_heap::live.size();
    for (std::size_t fail = 1; fail <= 3; ++fail) {
        SCOPED_TRACE(fail);
        counting_heap::reset(fail);
        try {
            const dictionary_t copy(d);
            ADD_FAILURE() << "copied";
        } catch (const std::bad_alloc& e) {
            EXPECT_STREQ(e.what(), "bad allocation");
        }
        EXPECT_EQ(counting_heap::live.size(), blocks);
    }
    // With no request refused, the same copy succeeds, which shows that the failed attempts left
    // the source intact.
    counting_heap::reset();
    const dictionary_t copy(d);
    EXPECT_EQ(copy, d);
}

} // namespace
