/*
 * Exercises the vector that holds the elements of arrays and the characters of strings, together
 * with the strings built on it. The string tests look through storage() to see the terminator and
 * the block, which the text alone doesn't reveal. The vector tests pin exact capacities, insertion
 * at each kind of position, and ranges taken from the vector itself. The last tests allocate
 * through a counting heap whose state they share: reset(n) makes the nth following request fail,
 * reset() lets requests succeed again, and live holds the blocks not yet returned.
 */
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "counting_heap.hpp"
#include "value/value.hpp"

using vantle::any_regular_t;
using vantle::array_t;
using vantle::string16_t;
using vantle::string_t;

namespace {

using bytes_t = vantle::vector<char>;

std::string text_of(const bytes_t& v) { return std::string(v.begin(), v.end()); }

// Reserving first on an empty vector gives exactly the requested capacity, and the insert then
// fits without growing. This holds only while capacity is at least the text's length.
bytes_t bytes(const std::string& text, std::size_t capacity) {
    bytes_t v;
    v.reserve(capacity);
    v.insert(v.end(), text.begin(), text.end());
    return v;
}

TEST(string, empty_strings_have_no_storage_and_are_all_equal) {
    const string_t from_text("");
    // The pointer isn't null, so the range below is empty by its length alone.
    const char* none = "x";
    const string_t from_range(none, none);
    const string_t made;
    // Without a block there is no stored terminator, yet c_str() must still return a readable
    // empty text.
    EXPECT_EQ(from_text.storage().begin(), nullptr);
    EXPECT_EQ(from_range.storage().begin(), nullptr);
    EXPECT_STREQ(from_text.c_str(), "");
    EXPECT_EQ(from_text.size(), 0u);
    EXPECT_TRUE(from_text.empty());
    EXPECT_EQ(from_text, from_range);
    EXPECT_EQ(from_text, made);
    EXPECT_EQ(std::string(made), "");
    // A null pointer is taken as the empty text.
    EXPECT_EQ(string_t(static_cast<const char*>(nullptr)), made);

    // A third state: a block exists but holds nothing, not even a terminator. size() can't simply
    // subtract one from the storage size here, and c_str() can't hand out the block's unwritten
    // bytes.
    string_t reserved;
    reserved.reserve(10);
    EXPECT_NE(reserved.storage().begin(), nullptr);
    EXPECT_EQ(reserved.storage().size(), 0u);
    EXPECT_GE(reserved.capacity(), 10u);
    EXPECT_EQ(reserved.size(), 0u);
    EXPECT_STREQ(reserved.c_str(), "");
    EXPECT_EQ(reserved, made);
    EXPECT_FALSE(reserved < made);
    EXPECT_FALSE(made < reserved);
}

TEST(string, push_back_keeps_one_terminator) {
    string_t s;
    s.push_back('a');
    // The storage counts the terminator, so one letter takes two elements.
    EXPECT_EQ(s.storage().size(), 2u);
    EXPECT_EQ(s.storage().capacity(), 2u);
    EXPECT_EQ(s.size(), 1u);
    EXPECT_STREQ(s.c_str(), "a");
    // The new letter takes the old terminator's place and a fresh one follows: a, b, zero.
    s.push_back('b');
    EXPECT_EQ(s.storage().size(), 3u);
    EXPECT_EQ(std::string(s), "ab");
    EXPECT_EQ(s.storage()[2], '\0');
}

TEST(string, constructors_and_append) {
    // The explicit count keeps the zero in the middle; without it the std::string would end after
    // "a".
    const std::string with_zero("a\0b", 3);
    struct case_t {
        const char* what;
        string_t s;
        std::string expected;
    };
    const case_t cases[] = {
        {"text", string_t("abc"), "abc"},
        {"text and count", string_t("abcdef", 2), "ab"},
        {"range", string_t(with_zero.begin(), with_zero.end()), with_zero},
        {"std::string", string_t(with_zero), with_zero},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(std::string(c.s), c.expected);
        EXPECT_EQ(c.s.size(), c.expected.size());
        EXPECT_EQ(c.s.storage().size(), c.expected.size() + 1);
        // A fresh string has room for its text and terminator and nothing to spare.
        EXPECT_EQ(c.s.storage().capacity(), c.expected.size() + 1);
        EXPECT_EQ(c.s.c_str()[c.expected.size()], '\0');
    }

    string_t s("ab");
    const std::string more = "cd";
    s.append(more.begin(), more.end());
    EXPECT_EQ(std::string(s), "abcd");
    // An empty append must not add a second terminator: four letters and one zero stay five
    // elements.
    s.append(more.end(), more.end());
    EXPECT_EQ(s.storage().size(), 5u);
    // The source is the string's own text, which must be read correctly even though appending
    // overwrites the terminator and may move the block.
    s.append(s.begin(), s.end());
    EXPECT_EQ(std::string(s), "abcdabcd");
    string_t empty;
    empty.append(more.begin(), more.end());
    EXPECT_STREQ(empty.c_str(), "cd");

    string_t assigned("old");
    // Assigning an empty range returns the string to the state without a block, rather than
    // leaving a lone terminator.
    assigned.assign(more.begin(), more.begin());
    EXPECT_EQ(assigned.storage().begin(), nullptr);
    const string_t copy(s);
    EXPECT_EQ(copy, s);
    // The copy is sized by the source's contents, not by its spare capacity.
    EXPECT_EQ(copy.storage().capacity(), copy.storage().size());
}

TEST(string, order_and_equality_over_signed_bytes) {
    struct case_t {
        const char* a;
        const char* b;
        bool less;
        bool equal;
    };
    // Bytes compare as signed values, so \xE9 is -23 and comes before "a" (97). It even comes
    // before the end of a text: "ab\xE9" is less than "ab", as -23 is below the terminator's 0,
    // while "abc" is greater than "ab".
    const case_t cases[] = {
        {"abc", "abd", true, false},  {"abd", "abc", false, false}, {"ab", "abc", true, false},
        {"abc", "ab", false, false},  {"\xE9", "a", true, false},   {"ab\xE9", "ab", true, false},
        {"ab", "ab\xE9", false, false}, {"ab", "ab", false, true},  {"", "a", true, false},
        {"a", "", false, false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(string_t(c.a) < string_t(c.b), c.less);
        EXPECT_EQ(string_t(c.a) == string_t(c.b), c.equal);
        EXPECT_EQ(string_t(c.a) != string_t(c.b), !c.equal);
    }
}

// A random-access range of one repeated letter, as long as asked, that takes no memory.
struct endless_t {
    using iterator_category = std::random_access_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;
    std::ptrdiff_t i;
    const char& operator*() const {
        // Static, because operator* returns a reference that has to stay valid after the call.
        static const char letter = 'x';
        return letter;
    }
    endless_t& operator++() {
        ++i;
        return *this;
    }
    endless_t& operator--() {
        --i;
        return *this;
    }
    endless_t& operator+=(std::ptrdiff_t n) {
        i += n;
        return *this;
    }
    bool operator==(const endless_t& o) const { return i == o.i; }
    bool operator!=(const endless_t& o) const { return i != o.i; }
    // With the random-access tag, std::distance gets the length from this subtraction instead of
    // taking 2^61 steps.
    std::ptrdiff_t operator-(const endless_t& o) const { return i - o.i; }
};

TEST(string, a_failed_growth_leaves_the_text_as_it_was) {
    // A range too long for any heap: the growth request fails (allocator_may_return_null under
    // AddressSanitizer).
    string_t s("abc");
    try {
        s.append(endless_t{0}, endless_t{std::ptrdiff_t(1) << 61});
        ADD_FAILURE() << "appended";
    } catch (const std::bad_alloc& e) {
        // The standard leaves the wording of std::bad_alloc to the implementation, so this pins
        // the text itself.
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    // Three letters and the terminator: the terminator must not be dropped before the larger block
    // has been obtained.
    EXPECT_EQ(s.storage().size(), 4u);
    EXPECT_STREQ(s.c_str(), "abc");
    EXPECT_EQ(std::string(s), "abc");
}

TEST(string16, mirrors_the_8_bit_string) {
    // 0x3B1 doesn't fit in eight bits, so a unit narrowed to a byte on the way would show.
    const std::uint16_t text[] = {0x41, 0x3B1, 0};
    string16_t s(text);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s.c_str()[1], 0x3B1);
    EXPECT_EQ(s.c_str()[2], 0);
    s.push_back(0x42);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.storage().size(), 4u);
    // Only the first unit is appended; it lands at index 3, after 0x41, 0x3B1 and 0x42.
    s.append(text, text + 1);
    EXPECT_EQ(s.c_str()[3], 0x41);
    const string16_t copy(s);
    EXPECT_EQ(copy.storage(), s.storage());
    const string16_t counted(text, 1);
    EXPECT_EQ(counted.size(), 1u);
    EXPECT_EQ(string16_t().c_str()[0], 0);
    // The cast makes the argument a count; a literal 0 can also convert to a null pointer.
    EXPECT_EQ(string16_t(text, std::size_t(0)).storage().begin(), nullptr);
}

TEST(make_string, joins_three_texts) {
    EXPECT_EQ(vantle::make_string("dictionary_t: key '", "width", "' not found"), "dictionary_t: key 'width' not found");
    EXPECT_EQ(vantle::make_string("", "", ""), "");
}

TEST(vector, byte_insert) {
    struct case_t {
        const char* what;
        std::size_t capacity; // of the vector holding abcdef
        std::size_t position;
        std::string inserted;
        std::string expected;
        std::size_t expected_capacity;
    };
    // The tail is what follows the position, 6 minus position elements: 5 at position 1, 2 at
    // position 4, none at 6. When room runs out, the new capacity is the larger of twice the size
    // and size plus count: 12 for 6 and 2, 16 for 6 and 10.
    const case_t cases[] = {
        {"fewer than the tail", 10, 1, "XY", "aXYbcdef", 10},
        {"as many as the tail", 10, 4, "XY", "abcdXYef", 10},
        {"more than the tail", 10, 4, "XYZ", "abcdXYZef", 10},
        {"at the end", 10, 6, "XYZW", "abcdefXYZW", 10},
        {"at the front", 10, 0, "X", "Xabcdef", 10},
        {"no room: twice the size", 6, 2, "XY", "abXYcdef", 12},
        {"no room: size plus count", 8, 0, "0123456789", "0123456789abcdef", 16},
        {"nothing", 6, 3, "", "abcdef", 6},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        bytes_t v = bytes("abcdef", c.capacity);
        const auto at = v.insert(v.begin() + c.position, c.inserted.begin(), c.inserted.end());
        EXPECT_EQ(text_of(v), c.expected);
        EXPECT_EQ(v.capacity(), c.expected_capacity);
        // begin() is read again after the insert, since growth replaces the block; the result must
        // point into the new one.
        EXPECT_EQ(at, v.begin() + c.position);
    }
}

TEST(vector, counted_insert_resize_and_own_ranges) {
    bytes_t v = bytes("abcdef", 12);
    v.insert(v.begin() + 2, 3, '-');
    EXPECT_EQ(text_of(v), "ab---cdef");
    // Nine elements grow to eleven within the capacity of 12, and the two new ones, at 9 and 10,
    // must be zero rather than leftover bytes.
    v.resize(11);
    EXPECT_EQ(v.size(), 11u);
    EXPECT_EQ(v[9], '\0');
    EXPECT_EQ(v[10], '\0');
    // Shrinking drops elements but keeps the block.
    v.resize(2);
    EXPECT_EQ(text_of(v), "ab");
    EXPECT_EQ(v.capacity(), 12u);

    // A range out of the vector itself must be read before it is overwritten.
    bytes_t w = bytes("abcdef", 20);
    // The insert shifts the source, "de", by two places. Reading positions 3 and 4 after the shift
    // would give "bc" instead.
    w.insert(w.begin(), w.begin() + 3, w.begin() + 5);
    EXPECT_EQ(text_of(w), "deabcdef");
    bytes_t x = bytes("abcdef", 20);
    // The source spans the insertion point: "a" stays put while "bcdef" moves, so both parts must
    // be picked up. The 12 resulting elements fit in 20, so no new block hides a mistake.
    x.insert(x.begin() + 1, x.begin(), x.end());
    EXPECT_EQ(text_of(x), "aabcdefbcdef");
}

TEST(vector, growth) {
    array_t a;
    std::size_t capacities[5];
    for (std::size_t i = 0; i < 5; ++i) {
        a.push_back(any_regular_t(double(i)));
        capacities[i] = a.capacity();
    }
    // Each push_back into a full array doubles it, starting from one; the fourth element finds
    // room, the fifth makes 4 into 8.
    EXPECT_EQ(std::vector<std::size_t>(capacities, capacities + 5), (std::vector<std::size_t>{1, 2, 4, 4, 8}));

    struct case_t {
        std::size_t appended;
        std::size_t expected_capacity;
    };
    // The array is full at 4, so 5 more need 9, which beats twice the size; 1 or 4 more give 8,
    // and an empty append must not grow it.
    const case_t cases[] = {{5, 9}, {1, 8}, {0, 4}, {4, 8}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.appended);
        array_t full;
        full.reserve(4);
        for (int i = 0; i < 4; ++i) full.push_back(any_regular_t(double(i)));
        array_t more;
        for (std::size_t i = 0; i < c.appended; ++i) more.push_back(any_regular_t(string_t("m")));
        full.append(more.begin(), more.end());
        EXPECT_EQ(full.capacity(), c.expected_capacity);
        EXPECT_EQ(full.size(), 4 + c.appended);
        // With nothing appended, more has no first element to look at.
        if (c.appended) {
            EXPECT_EQ(full.back(), any_regular_t(string_t("m")));
            // The sources are moved out of, keeping their type.
            EXPECT_EQ(more[0], any_regular_t(string_t()));
        }
    }

    array_t reserved;
    reserved.reserve(3);
    // reserve takes the number exactly, without doubling, and a smaller request changes nothing.
    EXPECT_EQ(reserved.capacity(), 3u);
    reserved.reserve(2);
    EXPECT_EQ(reserved.capacity(), 3u);
}

TEST(vector, array_copy_equality_and_erase) {
    array_t three;
    // The spare room shows that the copy below is sized by its three elements.
    three.reserve(8);
    three.push_back(any_regular_t(1.0));
    three.push_back(any_regular_t(string_t("x")));
    three.push_back(any_regular_t(true));
    const array_t copy(three);
    EXPECT_EQ(copy.capacity(), 3u);
    EXPECT_EQ(copy, three);
    EXPECT_EQ(array_t(array_t()).begin(), nullptr);

    struct case_t {
        const char* what;
        array_t a;
        array_t b;
        bool equal;
    };
    array_t one_x, one_x_again, one_true, one, with_block;
    one_x.push_back(any_regular_t(1.0));
    one_x.push_back(any_regular_t(string_t("x")));
    one_x_again = one_x;
    one_true.push_back(any_regular_t(1.0));
    one_true.push_back(any_regular_t(true));
    one.push_back(any_regular_t(1.0));
    with_block.reserve(4);
    // The pairs differ in turn in nothing, in the type of the second element, in length, and only
    // in having a block.
    const case_t cases[] = {
        {"1 x, 1 x", one_x, one_x_again, true},
        {"1 x, 1 true", one_x, one_true, false},
        {"1 x, 1", one_x, one, false},
        {"empty with a block, empty without", with_block, array_t(), true},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }

    array_t erased(three);
    // The later elements move down, so the returned position, the front, now holds "x".
    const auto at = erased.erase(erased.begin(), erased.begin() + 1);
    EXPECT_EQ(at, erased.begin());
    EXPECT_EQ(erased.size(), 2u);
    EXPECT_EQ(erased[0], any_regular_t(string_t("x")));
    erased.erase(erased.begin(), erased.end());
    EXPECT_EQ(erased.size(), 0u);
    EXPECT_TRUE(erased.empty());
    // Erasing everything keeps the block the copy was made with.
    EXPECT_EQ(erased.capacity(), 3u);

    array_t with_dictionary;
    // The free function takes a bare value and stores it as an element that still reports its own
    // type.
    vantle::push_back(with_dictionary, vantle::dictionary_t());
    ASSERT_EQ(with_dictionary.size(), 1u);
    EXPECT_EQ(with_dictionary[0].type_info(), vantle::type_info<vantle::dictionary_t>());
}

using vector_heap = counting_heap::fixture;

// The allocator carries a pointer to the counting heap's record, which routes a vector's requests
// there.
vantle::capture_allocator<char> counted_chars() { return vantle::capture_allocator<char>(&counting_heap::record); }

TEST_F(vector_heap, a_block_goes_back_to_its_record) {
    bytes_t v{counted_chars()};
    // Given this record, even an empty vector has capacity one, unlike a default one, which starts
    // without a block.
    EXPECT_EQ(v.capacity(), 1u);
    EXPECT_EQ(v.get_allocator().new_delete(), &counting_heap::record);
    v.push_back('a');
    v.push_back('b');
    const bytes_t copy(v);
    EXPECT_EQ(copy.get_allocator().new_delete(), &counting_heap::record);
    EXPECT_EQ(copy.capacity(), 2u);
    const bytes_t empty_copy{bytes_t(counted_chars())};
    EXPECT_EQ(empty_copy.capacity(), 1u);
    EXPECT_EQ(bytes_t().get_allocator().new_delete(), &vantle::local_new_delete);
    // One block each for v, copy and empty_copy. The block v started with went back when it grew
    // to two.
    EXPECT_EQ(counting_heap::live.size(), 3u);
}

TEST_F(vector_heap, a_failed_growth_changes_nothing) {
    const std::string extra = "XYZ";
    struct case_t {
        const char* what;
        std::function<void(bytes_t&)> grow;
    };
    // Each case needs a new block, as the vector they get is full with two elements; the last
    // requests one for the copy instead.
    const case_t cases[] = {
        {"push_back", [](bytes_t& v) { v.push_back('!'); }},
        {"append", [&](bytes_t& v) { v.append(extra.begin(), extra.end()); }},
        {"insert", [&](bytes_t& v) { v.insert(v.begin() + 1, extra.begin(), extra.end()); }},
        {"counted insert", [](bytes_t& v) { v.insert(v.begin(), 2, '-'); }},
        {"resize", [](bytes_t& v) { v.resize(9); }},
        {"reserve", [](bytes_t& v) { v.reserve(5); }},
        {"copy", [](bytes_t& v) { bytes_t copy(v); }},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        bytes_t v{counted_chars()};
        v.push_back('a');
        v.push_back('b');
        // Kept to prove that the elements stayed in the same block, not merely that equal ones
        // exist.
        const char* const block = v.begin();
        // Set only now, as building v makes requests of its own.
        counting_heap::reset(1);
        try {
            c.grow(v);
            ADD_FAILURE() << "grew";
        } catch (const std::bad_alloc& e) {
            EXPECT_STREQ(e.what(), "bad allocation");
        }
        EXPECT_EQ(text_of(v), "ab");
        EXPECT_EQ(v.capacity(), 2u);
        EXPECT_EQ(v.begin(), block);
        // Only v's block remains.
        EXPECT_EQ(counting_heap::live.size(), 1u);
        // Lets the next round's vector allocate again.
        counting_heap::reset();
    }
}

TEST_F(vector_heap, a_failed_element_copy_destroys_the_elements_built) {
    const vantle::capture_allocator<any_regular_t> counted(&counting_heap::record);
    array_t outer{counted};
    for (int i = 0; i < 3; ++i) {
        array_t inner{counted};
        // One element fits the capacity the inner array starts with, so each inner array owns
        // exactly one block.
        inner.push_back(any_regular_t(double(i)));
        outer.push_back(any_regular_t(std::move(inner)));
    }
    // The level to which each failed copy must return.
    const std::size_t blocks = counting_heap::live.size();
    // The outer block, then one block per element.
    for (std::size_t fail = 1; fail <= 4; ++fail) {
        SCOPED_TRACE(fail);
        // With fail at 1 nothing has been built yet. At 4 the outer block and the first two
        // elements exist when the third one's request fails, and all of them must be released.
        counting_heap::reset(fail);
        try {
            const array_t copy(outer);
            ADD_FAILURE() << "copied";
        } catch (const std::bad_alloc& e) {
            EXPECT_STREQ(e.what(), "bad allocation");
        }
        EXPECT_EQ(counting_heap::live.size(), blocks);
        EXPECT_EQ(outer.size(), 3u);
        // The source's last element is still readable, so the cleanup destroyed the copies and not
        // the originals.
        EXPECT_EQ(outer[2].cast<array_t>()[0], any_regular_t(2.0));
    }
    // With failures off, the same source copies in full.
    counting_heap::reset();
    const array_t copy(outer);
    EXPECT_EQ(copy, outer);
}

} // namespace
