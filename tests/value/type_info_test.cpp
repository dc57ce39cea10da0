/*
 * Checks how type descriptors print, compare and sort, and what text a bad_cast builds from them.
 * The library's own descriptors sit in one table that the printing, identity and ordering tests
 * walk. Records built by hand then reach what that table can't: equal structure at different
 * addresses, parameter lists that begin alike, and records carrying a std::type_info. A descriptor
 * is made from a pointer to its record, so these records are namespace constants that outlive the
 * tests using them.
 */
#include <iterator>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

#include "value/value.hpp"

using vantle::type_info;
using vantle::type_info_t;
using vantle::type_record_t;

namespace {

// The unqualified append_name is found through its argument's namespace, as no using declaration
// brings it in.
std::string printable(type_info_t t) {
    std::string text;
    append_name(t, text);
    return text;
}

// The order matters: printable_names pairs these with its texts by index, and the array type, last
// here, is the one whose text is names[7].
const type_info_t all_types[] = {
    type_info<double>(),  type_info<bool>(),         type_info<vantle::name_t>(),       type_info<vantle::string_t>(),
    type_info<vantle::empty_t>(), type_info<vantle::any_regular_t>(), type_info<vantle::dictionary_t>(),
    type_info<vantle::array_t>(),
};

TEST(type_info, printable_names) {
    // A type with parameters prints them in angle brackets, separated by a comma without a space,
    // each in its own full printed form.
    const char* const names[] = {
        "double",
        "bool",
        "name_t:version_1:vantle",
        "string_t:version_1:vantle",
        "empty_t:version_1:vantle",
        "any_regular_t:version_1:vantle",
        "closed_hash_map:version_1:vantle<name_t:version_1:vantle,any_regular_t:version_1:vantle>",
        "vector:version_1:vantle<any_regular_t:version_1:vantle>",
    };
    // The bound comes from all_types, so a type added there needs a text at the same index here,
    // or the loop reads past names.
    for (std::size_t i = 0; i < std::size(all_types); ++i) EXPECT_EQ(printable(all_types[i]), names[i]);

    // Text already in the string must survive: "x=" becomes "x=bool".
    std::string appended = "x=";
    append_name(type_info<bool>(), appended);
    EXPECT_EQ(appended, "x=bool");
    std::string through_iterator;
    append_name(type_info<vantle::array_t>(), std::back_inserter(through_iterator));
    EXPECT_EQ(through_iterator, names[7]);
}

TEST(type_info, each_type_has_one_record) {
    EXPECT_EQ(type_info<double>().record(), type_info<double>().record());
    for (type_info_t a : all_types)
        for (type_info_t b : all_types) {
            SCOPED_TRACE(printable(a) + " vs " + printable(b));
            // Among the library's types, equality has to agree with record identity for each
            // ordered pair, including a type paired with itself.
            const bool same = a.record() == b.record();
            EXPECT_EQ(a == b, same);
            EXPECT_EQ(a != b, !same);
            EXPECT_FALSE(a < b && b < a);
            // Different types must be ordered one way or the other; together with the check above,
            // exactly one of a < b and b < a holds.
            if (!same) {
                EXPECT_TRUE(a < b || b < a);
            }
        }
}

TEST(type_info, order_follows_the_names) {
    EXPECT_FALSE(type_info<double>() < type_info<double>());
    EXPECT_TRUE(type_info<bool>() < type_info<double>());
    EXPECT_TRUE(type_info<vantle::dictionary_t>() < type_info<vantle::name_t>());
    for (type_info_t other : all_types) {
        // The array type isn't less than itself, so it is left out; its name starts with "v",
        // after the first letter of every other name in the table.
        if (other == type_info<vantle::array_t>()) continue;
        SCOPED_TRACE(printable(other));
        EXPECT_TRUE(other < type_info<vantle::array_t>());
        EXPECT_FALSE(type_info<vantle::array_t>() < other);
    }
}

// Records made here, apart from the library's, to reach the structural comparison.
const type_record_t* const none[] = {nullptr};
// The fields are a std::type_info pointer or null, a name, and a parameter list ended by a null
// pointer.
const type_record_t p_record = {nullptr, "p", none};
const type_record_t q_record = {nullptr, "q", none};
const type_record_t* const p_only[] = {&p_record, nullptr};
const type_record_t* const p_q[] = {&p_record, &q_record, nullptr};
const type_record_t* const q_only[] = {&q_record, nullptr};
const type_record_t t_plain = {nullptr, "t", none};
// Same content as t_plain at another address, so comparing record pointers alone would call the
// two different.
const type_record_t t_plain_again = {nullptr, "t", none};
const type_record_t t_p = {nullptr, "t", p_only};
const type_record_t t_p_again = {nullptr, "t", p_only};
const type_record_t t_pq = {nullptr, "t", p_q};
const type_record_t t_q = {nullptr, "t", q_only};
const type_record_t double_copy = {nullptr, "double", none};

TEST(type_info, distinct_records_compare_by_structure) {
    struct case_t {
        const type_record_t* a;
        const type_record_t* b;
        bool equal;
        bool less;
    };
    // Names are equal throughout, so parameters decide. A list that is a prefix of the other is
    // less (t<p> before t<p,q>), but the first difference outranks length: t<p,q> comes before
    // t<q> because p is before q.
    const case_t cases[] = {
        {&t_plain, &t_plain_again, true, false},
        {&t_p, &t_p_again, true, false},
        {&t_plain, &t_p, false, true},
        {&t_p, &t_plain, false, false},
        {&t_p, &t_pq, false, true},
        {&t_pq, &t_p, false, false},
        {&t_pq, &t_q, false, true},
        {&t_q, &t_p, false, false},
        {&double_copy, type_info<double>().record(), true, false},
    };
    for (const case_t& c : cases) {
        const type_info_t a(c.a), b(c.b);
        SCOPED_TRACE(printable(a) + " vs " + printable(b));
        EXPECT_EQ(a == b, c.equal);
        EXPECT_EQ(a < b, c.less);
    }
    EXPECT_EQ(printable(type_info_t(&t_pq)), "t<p,q>");
}

const type_record_t int_rtti = {&typeid(int), "int", none};
// The name differs from int_rtti's on purpose: equality must come from the std::type_info.
// long_rtti is the reverse, with the same name and another type.
const type_record_t int_rtti_again = {&typeid(int), "other", none};
const type_record_t long_rtti = {&typeid(long), "int", none};
const type_record_t int_plain = {nullptr, "int", none};
const type_record_t* const int_rtti_parameter[] = {&int_rtti, nullptr};
const type_record_t holder = {nullptr, "holder", int_rtti_parameter};

TEST(type_info, records_with_std_type_info) {
    EXPECT_TRUE(type_info_t(&int_rtti) == type_info_t(&int_rtti_again));
    EXPECT_FALSE(type_info_t(&int_rtti) == type_info_t(&long_rtti));
    // A record with a std::type_info never equals one without, even under the same name, and the
    // one without sorts first.
    EXPECT_FALSE(type_info_t(&int_rtti) == type_info_t(&int_plain));
    EXPECT_FALSE(type_info_t(&int_plain) == type_info_t(&int_rtti));
    EXPECT_TRUE(type_info_t(&int_plain) < type_info_t(&int_rtti));
    EXPECT_FALSE(type_info_t(&int_rtti) < type_info_t(&int_plain));
    // The standard leaves the order of before() to the implementation, so the expected value is
    // computed rather than written down.
    EXPECT_EQ(type_info_t(&int_rtti) < type_info_t(&long_rtti), typeid(int).before(typeid(long)));
    // The std::type_info's name is printed, not the name stored in the record.
    EXPECT_EQ(printable(type_info_t(&int_rtti)), typeid(int).name());
    EXPECT_EQ(printable(type_info_t(&holder)), std::string("holder<") + typeid(int).name() + ">");

    // holder has no std::type_info itself; the answer is true because its parameter has one.
    EXPECT_TRUE(requires_std_rtti(type_info_t(&holder)));
    EXPECT_TRUE(requires_std_rtti(type_info_t(&int_rtti)));
    for (type_info_t t : all_types) EXPECT_FALSE(requires_std_rtti(t));
}

TEST(bad_cast, texts) {
    EXPECT_STREQ(vantle::bad_cast().what(), "bad_cast");
    const vantle::bad_cast failure(type_info<bool>(), type_info<vantle::dictionary_t>());
    EXPECT_STREQ(failure.what(),
                 "bad_cast: bool -> "
                 "closed_hash_map:version_1:vantle<name_t:version_1:vantle,any_regular_t:version_1:vantle>");
    const vantle::bad_cast copy(failure);
    EXPECT_STREQ(copy.what(), failure.what());
    // Starts with the plain text, so the assignment has to replace it as well as copy the new one.
    vantle::bad_cast assigned;
    assigned = failure;
    EXPECT_STREQ(assigned.what(), failure.what());
    EXPECT_EQ(std::string(vantle::bad_cast(typeid(int), typeid(double)).what()),
              std::string("bad_cast: ") + typeid(int).name() + " -> " + typeid(double).name());
}

TEST(bad_cast, is_a_standard_bad_cast) {
    try {
        throw vantle::bad_cast(type_info<vantle::string_t>(), type_info<double>());
    } catch (const std::bad_cast& e) {
        EXPECT_STREQ(e.what(), "bad_cast: string_t:version_1:vantle -> double");
        return;
    }
    ADD_FAILURE() << "not caught as std::bad_cast";
}

} // namespace
