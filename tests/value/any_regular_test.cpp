/*
 * Checks the value type any_regular_t from construction through comparison, typed reads,
 * assignment, swapping, moving and copying to building in raw storage. Most tests run a table of
 * cases through one loop, with SCOPED_TRACE naming the failing row where the check alone would
 * not. The tests on any_regular_heap build their containers on an allocator that reports to
 * counting_heap, so they can tell which blocks are live, how many requests were made and what a
 * refused request leaves behind. That state is shared, so a test that asks for a refusal has to
 * reset it before it allocates normally again.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "counting_heap.hpp"
#include "value/value.hpp"

using vantle::any_regular_t;
using vantle::array_t;
using vantle::dictionary_t;
using vantle::empty_t;
using vantle::name_t;
using vantle::string_t;
using vantle::type_info;

namespace {

// append_name adds to the string it is given, so the text has to start out empty.
std::string type_name(const any_regular_t& x) {
    std::string text;
    append_name(x.type_info(), text);
    return text;
}

array_t array_of(std::initializer_list<double> numbers) {
    array_t result;
    for (double x : numbers) result.push_back(any_regular_t(x));
    return result;
}

dictionary_t dictionary_of(const char* key, any_regular_t value) {
    dictionary_t result;
    result.insert(dictionary_t::value_type(name_t(key), value));
    return result;
}

static_assert(!std::is_constructible<any_regular_t, const char*>::value, "a text pointer must not become a bool");
static_assert(!std::is_assignable<any_regular_t&, const char*>::value, "a text pointer must not become a bool");
static_assert(sizeof(any_regular_t) == 16, "two words");

TEST(any_regular, each_constructor_holds_its_type) {
    struct case_t {
        any_regular_t value;
        const char* type;
    };
    // The int 3 is expected as a double, since numbers have a single stored type, and std::string
    // ends up as the same string_t as the library's own string. The names are compared in full, so
    // a change in their spelling fails here as well.
    const case_t cases[] = {
        {any_regular_t(), "empty_t:version_1:vantle"},
        {any_regular_t(empty_t()), "empty_t:version_1:vantle"},
        {any_regular_t(1.5), "double"},
        {any_regular_t(3), "double"},
        {any_regular_t(false), "bool"},
        {any_regular_t(name_t("n")), "name_t:version_1:vantle"},
        {any_regular_t(string_t("s")), "string_t:version_1:vantle"},
        {any_regular_t(std::string("s")), "string_t:version_1:vantle"},
        {any_regular_t(array_t()), "vector:version_1:vantle<any_regular_t:version_1:vantle>"},
        {any_regular_t(dictionary_t()),
         "closed_hash_map:version_1:vantle<name_t:version_1:vantle,any_regular_t:version_1:vantle>"},
    };
    for (const case_t& c : cases) EXPECT_EQ(type_name(c.value), c.type);
}

TEST(any_regular, equality) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct case_t {
        const char* what;
        any_regular_t a;
        any_regular_t b;
        bool equal;
    };
    // Values of different types are unequal even where their contents look alike: 1 and true, the
    // name a and the string a, an empty array and an empty dictionary. Within a type the contents
    // decide, and doubles follow the IEEE rules: NaN differs from NaN, while 0.0 equals -0.0. The
    // rule reaches into containers, so {a:1} differs from {a:true}.
    const case_t cases[] = {
        {"empty, empty", any_regular_t(), any_regular_t(), true},
        {"empty, 0", any_regular_t(), any_regular_t(0.0), false},
        {"empty, false", any_regular_t(), any_regular_t(false), false},
        {"3, 3.0", any_regular_t(3), any_regular_t(3.0), true},
        {"NaN, NaN", any_regular_t(nan), any_regular_t(nan), false},
        {"0.0, -0.0", any_regular_t(0.0), any_regular_t(-0.0), true},
        {"1, true", any_regular_t(1.0), any_regular_t(true), false},
        {"true, true", any_regular_t(true), any_regular_t(true), true},
        {"name a, string a", any_regular_t(name_t("a")), any_regular_t(string_t("a")), false},
        {"name a, constant a", any_regular_t(name_t("a")), any_regular_t(name_t::constant("a")), true},
        {"string x, std::string x", any_regular_t(string_t("x")), any_regular_t(std::string("x")), true},
        {"string x, string y", any_regular_t(string_t("x")), any_regular_t(string_t("y")), false},
        {"[1 2], [1 2]", any_regular_t(array_of({1, 2})), any_regular_t(array_of({1, 2})), true},
        {"[1 2], [1]", any_regular_t(array_of({1, 2})), any_regular_t(array_of({1})), false},
        {"{a:1}, {a:1}", any_regular_t(dictionary_of("a", 1.0)), any_regular_t(dictionary_of("a", 1.0)), true},
        {"{a:1}, {a:true}", any_regular_t(dictionary_of("a", 1.0)), any_regular_t(dictionary_of("a", true)), false},
        {"[], {}", any_regular_t(array_t()), any_regular_t(dictionary_t()), false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.what);
        // The two operators and the function object are checked on the same pair because they must
        // agree; the NaN row in particular needs == to be false and != to be true.
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(vantle::any_regular_not_equal_t()(c.a, c.b), !c.equal);
    }
}

TEST(any_regular, stored_reads_give_references) {
    any_regular_t number(2.5);
    // A read by the stored type gives a reference into the value, so assigning to it changes the
    // value in place, without a new construction.
    number.cast<double>() = 4.0;
    EXPECT_EQ(number.cast<double>(), 4.0);
    any_regular_t flag(false);
    flag.cast<bool>() = true;
    EXPECT_TRUE(flag.cast<bool>());
    const any_regular_t text(string_t("abc"));
    EXPECT_STREQ(text.cast<string_t>().c_str(), "abc");
    EXPECT_EQ(text.cast<std::string>(), "abc");
    any_regular_t list(array_of({1, 2, 3}));
    // The element is appended to the held array itself; had the cast returned a copy, the size
    // would still be 3 on the next line.
    list.cast<array_t>().push_back(any_regular_t(4.0));
    EXPECT_EQ(list.cast<array_t>().size(), 4u);
    const any_regular_t name(name_t("n"));
    EXPECT_STREQ(name.cast<name_t>().c_str(), "n");
}

TEST(any_regular, wrong_reads_throw_bad_cast) {
    const char* const dictionary = "closed_hash_map:version_1:vantle<name_t:version_1:vantle,any_regular_t:version_1:vantle>";
    struct case_t {
        any_regular_t value;
        std::function<void(const any_regular_t&)> read;
        std::string message;
    };
    // The message gives the held type and then the stored type that the read needed, not the type
    // that was asked for: int, unsigned long and float are all read from a double, and std::string
    // from a string_t. No conversion between stored types takes place, so the string "7" is not
    // parsed as a number, true is not read as 1 and a name is not read as a string.
    const case_t cases[] = {
        {any_regular_t(string_t("s")), [](const any_regular_t& x) { x.cast<double>(); },
         "bad_cast: string_t:version_1:vantle -> double"},
        {any_regular_t(true), [](const any_regular_t& x) { x.cast<double>(); }, "bad_cast: bool -> double"},
        {any_regular_t(true), [](const any_regular_t& x) { x.cast<dictionary_t>(); },
         std::string("bad_cast: bool -> ") + dictionary},
        {any_regular_t(), [](const any_regular_t& x) { x.cast<name_t>(); },
         "bad_cast: empty_t:version_1:vantle -> name_t:version_1:vantle"},
        {any_regular_t(1.0), [](const any_regular_t& x) { x.cast<std::string>(); },
         "bad_cast: double -> string_t:version_1:vantle"},
        {any_regular_t(string_t("7")), [](const any_regular_t& x) { x.cast<int>(); },
         "bad_cast: string_t:version_1:vantle -> double"},
        {any_regular_t(false), [](const any_regular_t& x) { x.cast<unsigned long>(); }, "bad_cast: bool -> double"},
        {any_regular_t(name_t("n")), [](const any_regular_t& x) { x.cast<float>(); },
         "bad_cast: name_t:version_1:vantle -> double"},
        {any_regular_t(array_t()), [](const any_regular_t& x) { x.cast<bool>(); },
         "bad_cast: vector:version_1:vantle<any_regular_t:version_1:vantle> -> bool"},
        {any_regular_t(dictionary_t()), [](const any_regular_t& x) { x.cast<array_t>(); },
         std::string("bad_cast: ") + dictionary + " -> vector:version_1:vantle<any_regular_t:version_1:vantle>"},
        {any_regular_t(name_t("n")), [](const any_regular_t& x) { x.cast<string_t>(); },
         "bad_cast: name_t:version_1:vantle -> string_t:version_1:vantle"},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.read(c.value);
            // Reached only when the read did not throw; without it such a row would pass
            // unnoticed.
            ADD_FAILURE() << "no exception";
        } catch (const vantle::bad_cast& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

TEST(any_regular, signed_32_bit_reads_truncate) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct case_t {
        double x;
        std::int32_t expected;
    };
    // The fraction is dropped toward zero before the range is judged, so 2147483647.9 still fits
    // as 2147483647 while 2147483648.0 does not. Values out of range, infinities and NaN give
    // INT32_MIN. -2147483648.9 truncates to exactly that lowest value, so it is in range with the
    // same result.
    const case_t cases[] = {
        {2.9, 2},           {-2.9, -2},          {0.0, 0},          {-0.5, 0},
        {3e10, INT32_MIN},  {-3e10, INT32_MIN},  {nan, INT32_MIN},  {inf, INT32_MIN},
        {-inf, INT32_MIN},  {2147483647.9, 2147483647},             {2147483648.0, INT32_MIN},
        {-2147483648.9, INT32_MIN}, {-2147483649.0, INT32_MIN},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.x);
        const any_regular_t value(c.x);
        EXPECT_EQ(value.cast<int>(), c.expected);
        // A long is held to the 32-bit range too, even where long has 64 bits: 3e10 gives
        // INT32_MIN and not 30000000000.
        EXPECT_EQ(value.cast<long>(), static_cast<long>(c.expected));
        // No row expects 1, so an output that was reported as read but never written shows up.
        int as_int = 1;
        long as_long = 1;
        EXPECT_TRUE(value.cast(as_int));
        EXPECT_TRUE(value.cast(as_long));
        EXPECT_EQ(as_int, c.expected);
        EXPECT_EQ(as_long, static_cast<long>(c.expected));
    }
}

TEST(any_regular, unsigned_long_read_keeps_the_low_32_bits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct case_t {
        double x;
        unsigned long expected;
    };
    // The number is truncated to a signed 64-bit integer, whose low 32 bits are kept: 4294967297.5
    // becomes 2^32 + 1 and gives 1, and -4294967297.0 becomes -(2^32 + 1) and gives 4294967295.
    // Numbers outside the signed 64-bit range give 0 instead of their own low bits, as 1e19 and
    // 2^63 do, and so does NaN.
    const case_t cases[] = {
        {-1.0, 4294967295ul},
        {3.7, 3ul},
        {4294967296.0, 0ul},
        {4294967297.5, 1ul},
        {9.2e18, static_cast<unsigned long>(9200000000000000000ull & 0xFFFFFFFFull)},
        {-4294967297.0, 4294967295ul},
        {1e19, 0ul},
        {-1e19, 0ul},
        {9223372036854775808.0, 0ul},
        {nan, 0ul},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(any_regular_t(c.x).cast<unsigned long>(), c.expected);
    }
}

TEST(any_regular, float_read_rounds_to_nearest) {
    const float big = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    struct case_t {
        double x;
        float expected;
    };
    // The largest float is 2^128 - 2^104, with a spacing of 2^104. Adding about 2^98, as the
    // factor 1 + 2^-30 does, rounds back down to it. Adding 2^103 lands exactly halfway, and the
    // tie goes to the even neighbour, which is beyond the range and so infinity. 1e-50 lies below
    // half the smallest subnormal and becomes 0.
    const case_t cases[] = {
        {0.1, 0.1f},
        {-2.5, -2.5f},
        {1e300, inf},
        {-1e300, -inf},
        {static_cast<double>(big) * (1 + 0x1p-30), big},
        {static_cast<double>(big) + 0x1p103, inf},
        {1e-50, 0.0f},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(any_regular_t(c.x).cast<float>(), c.expected);
    }
    // NaN compares unequal to itself, so it cannot be a row of the table above and needs isnan.
    EXPECT_TRUE(std::isnan(any_regular_t(std::numeric_limits<double>::quiet_NaN()).cast<float>()));
}

TEST(any_regular, output_reads_report_a_wrong_type) {
    const any_regular_t text(string_t("s"));
    double number = 7.0;
    // The form with an output argument returns false on a wrong type instead of throwing, and
    // leaves the output as it was; the starting values 7.0 and "kept" make a stray write visible.
    EXPECT_FALSE(text.cast(number));
    EXPECT_EQ(number, 7.0);
    bool flag = true;
    EXPECT_FALSE(any_regular_t(1.0).cast(flag));
    EXPECT_TRUE(flag);
    std::string out = "kept";
    EXPECT_FALSE(any_regular_t(name_t("n")).cast(out));
    EXPECT_EQ(out, "kept");
    EXPECT_TRUE(text.cast(out));
    EXPECT_EQ(out, "s");
    float f = 0;
    EXPECT_TRUE(any_regular_t(0.5).cast(f));
    EXPECT_EQ(f, 0.5f);
    unsigned long u = 0;
    // The numeric conversions are those of the returning form: -1.0 gives 4294967295 here too.
    EXPECT_TRUE(any_regular_t(-1.0).cast(u));
    EXPECT_EQ(u, 4294967295ul);
}

TEST(any_regular, swap) {
    any_regular_t text(string_t("text"));
    any_regular_t number(2.0);
    // Called unqualified so that argument-dependent lookup can find the swap that belongs to
    // any_regular_t. The two sides hold different types, so the type has to change places along
    // with the content.
    swap(text, number);
    EXPECT_EQ(text, any_regular_t(2.0));
    EXPECT_EQ(number, any_regular_t(string_t("text")));

    any_regular_t one(1.0), two(2.0);
    swap(one, two);
    EXPECT_EQ(one.cast<double>(), 2.0);
    EXPECT_EQ(two.cast<double>(), 1.0);

    any_regular_t list(array_of({1, 2}));
    any_regular_t map(dictionary_of("k", 1.0));
    swap(list, map);
    EXPECT_EQ(list, any_regular_t(dictionary_of("k", 1.0)));
    EXPECT_EQ(map, any_regular_t(array_of({1, 2})));
}

TEST(any_regular, scalar_assignment) {
    // The steps walk one object through the changes of held type: number to number, number to bool
    // and back, then to a name and a string. An int has to arrive as a double, since 7 taken as a
    // bool would compare unequal to 7.0.
    any_regular_t x(1.0);
    x = 2.0;
    EXPECT_EQ(x, any_regular_t(2.0));
    x = 7;
    EXPECT_EQ(x, any_regular_t(7.0));
    x = true;
    EXPECT_EQ(x, any_regular_t(true));
    x = false;
    EXPECT_EQ(x, any_regular_t(false));
    x = 3;
    EXPECT_EQ(x, any_regular_t(3.0));
    x = any_regular_t(name_t("n"));
    EXPECT_EQ(x, any_regular_t(name_t("n")));
    const any_regular_t source(string_t("copied"));
    x = source;
    EXPECT_EQ(x, source);
    // The copy must leave its source intact, unlike the move that the assignment from a temporary
    // may use.
    EXPECT_EQ(source.cast<std::string>(), "copied");
}

using any_regular_heap = counting_heap::fixture;

// The array holds the numbers 0 to elements - 1, and its blocks are reported to
// counting_heap::record, which makes them visible in counting_heap::live.
array_t counted_array(int elements) {
    array_t result{vantle::capture_allocator<any_regular_t>(&counting_heap::record)};
    for (int i = 0; i < elements; ++i) result.push_back(any_regular_t(double(i)));
    return result;
}

TEST_F(any_regular_heap, assigning_a_number_destroys_a_held_container) {
    dictionary_t counted(3, vantle::capture_allocator<dictionary_t::value_type>(&counting_heap::record));
    counted.insert(dictionary_t::value_type(name_t("a"), any_regular_t(counted_array(2))));
    any_regular_t x(std::move(counted));
    // One block belongs to the dictionary and one to the array inside it. The move into x has
    // taken them over without adding any.
    EXPECT_EQ(counting_heap::live.size(), 2u);
    x = 5.0;
    EXPECT_EQ(x, any_regular_t(5.0));
    // Both blocks must be gone although counted is still in scope, so assigning the number has
    // destroyed the whole nested content and the moved-from dictionary holds on to nothing.
    EXPECT_TRUE(counting_heap::live.empty());
}

TEST_F(any_regular_heap, moving_leaves_an_empty_container_of_the_same_type) {
    any_regular_t source(counted_array(3));
    any_regular_t target(std::move(source));
    // Reading source after the move is intended: a moved-from value keeps its type and can still
    // be read as an array, which is now empty, instead of turning into empty_t.
    EXPECT_EQ(source.type_info(), type_info<array_t>());
    EXPECT_TRUE(source.cast<array_t>().empty());
    EXPECT_EQ(target.cast<array_t>().size(), 3u);

    any_regular_t text(string_t("moved"));
    any_regular_t taken(std::move(text));
    EXPECT_EQ(text.type_info(), type_info<string_t>());
    EXPECT_TRUE(text.cast<string_t>().empty());
    EXPECT_STREQ(taken.cast<string_t>().c_str(), "moved");
}

TEST_F(any_regular_heap, swapping_and_moving_allocate_nothing) {
    any_regular_t list(counted_array(2));
    any_regular_t number(1.0);
    // Taken after both values are built, so the comparison covers only the two swaps and the move.
    const std::size_t before = counting_heap::requests;
    swap(list, number);
    // The second swap puts the array back into list, so the move below carries a container and not
    // the number.
    swap(list, number);
    any_regular_t moved(std::move(list));
    EXPECT_EQ(counting_heap::requests, before);
    EXPECT_EQ(moved.cast<array_t>().size(), 2u);
}

TEST_F(any_regular_heap, a_failed_copy_leaves_the_source_unchanged) {
    array_t outer = counted_array(0);
    outer.push_back(any_regular_t(counted_array(1)));
    outer.push_back(any_regular_t(counted_array(2)));
    const any_regular_t source(std::move(outer));
    const std::size_t blocks = counting_heap::live.size();
    // A copy needs a block for the outer array and one for each of the two inner arrays. Refusing
    // request 1, 2 and 3 in turn makes it fail at different stages, up to the point where two
    // blocks have been obtained and must be given back.
    for (std::size_t fail = 1; fail <= 3; ++fail) {
        SCOPED_TRACE(fail);
        counting_heap::reset(fail);
        try {
            any_regular_t copy(source);
            ADD_FAILURE() << "copied";
        } catch (const std::bad_alloc& e) {
            EXPECT_STREQ(e.what(), "bad allocation");
        }
        // Compared with the count taken before the first attempt: a partly built copy must free
        // what it had taken, and no block of the source may go with it.
        EXPECT_EQ(counting_heap::live.size(), blocks);
        EXPECT_EQ(source.cast<array_t>().size(), 2u);
        EXPECT_EQ(source.cast<array_t>()[1].cast<array_t>().size(), 2u);
    }
    // Without a request number nothing is refused any more, so the same copy now completes, which
    // ties the failures above to the refusals.
    counting_heap::reset();
    any_regular_t copy(source);
    EXPECT_EQ(copy, source);
}

TEST(any_regular, builds_into_raw_storage) {
    // Null storage is a legal argument that builds nothing and gives null back; clone and
    // move_clone below follow the same rule.
    EXPECT_EQ(any_regular_t::construct(nullptr, 1.0), nullptr);
    std::aligned_storage_t<sizeof(any_regular_t), alignof(any_regular_t)> raw;
    any_regular_t* x = any_regular_t::construct(&raw, string_t("raw"));
    EXPECT_EQ(x->cast<std::string>(), "raw");
    EXPECT_EQ(x->table()->clone(*x, nullptr), nullptr);
    EXPECT_EQ(x->table()->move_clone(*x, nullptr), nullptr);
    EXPECT_EQ(x->table()->version, 1u);
    // Raw storage runs no destructor of its own, so the value has to be destroyed by hand or the
    // string inside it would never be released.
    x->~any_regular_t();
}

} // namespace
