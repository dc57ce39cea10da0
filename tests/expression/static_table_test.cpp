#include "expression/static_table.hpp"

#include "value/any_regular.hpp"
#include "value/name.hpp"
#include "value/type_info.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vantle::name_t;
using vantle::static_table;
using vantle::type_info_t;

// Keys chosen to exercise the signed-byte order: prefixes, upper before lower case, and
// bytes of 0x80 and above before the end of a text and before ASCII.
struct name_table_fixture : ::testing::Test {
    void SetUp() override {
        const char* keys[] = {"b", "ab", "a\xE9", "B", "a", "\xE9", "abc", "Zebra", "a0"};
        int value = 0;
        for (std::size_t i = 0; i != table.size(); ++i)
            table.entries[i] = {name_t::constant(keys[i]), value++};
        table.sort();
    }

    static_table<name_t, int, 9> table;
};

TEST_F(name_table_fixture, sorts_by_signed_byte_order) {
    std::vector<std::string> sorted;
    for (const auto& entry : table.entries) sorted.emplace_back(entry.key.c_str());
    const std::vector<std::string> expected = {"\xE9", "B", "Zebra", "a\xE9", "a", "a0", "ab", "abc", "b"};
    EXPECT_EQ(sorted, expected);
}

TEST_F(name_table_fixture, lookup_and_find_give_each_value) {
    struct case_t {
        const char* key;
        int value;
    } cases[] = {{"b", 0}, {"ab", 1}, {"a\xE9", 2}, {"B", 3}, {"a", 4},
                 {"\xE9", 5}, {"abc", 6}, {"Zebra", 7}, {"a0", 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Made at run time: a pooled pointer, not the constant's literal.
        std::string text(c.key);
        name_t key(text.c_str());
        EXPECT_EQ(table(key), c.value);
        int out = -1;
        EXPECT_TRUE(table(key, out));
        EXPECT_EQ(out, c.value);
    }
}

TEST_F(name_table_fixture, absent_keys) {
    // Before the first key, between keys, past the last key, and the empty name.
    const char* absent[] = {"\x80", "A", "aa", "abcd", "c", ""};
    for (const char* text : absent) {
        SCOPED_TRACE(text);
        name_t key(text);
        try {
            table(key);
            ADD_FAILURE() << "lookup of an absent key returned";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "static_table key not found");
        }
        int out = 42;
        EXPECT_FALSE(table(key, out));
        EXPECT_EQ(out, 42);
    }
}

TEST(static_table, one_entry) {
    static_table<name_t, int, 1> table;
    table.entries[0] = {name_t::constant("scale"), 7};
    table.sort();
    int out = 0;
    EXPECT_TRUE(table(name_t("scale"), out));
    EXPECT_EQ(out, 7);
    EXPECT_EQ(table(name_t("scale")), 7);
    for (const char* text : {"scal", "scalea", "round", "Scale", ""}) {
        SCOPED_TRACE(text);
        out = -1;
        EXPECT_FALSE(table(name_t(text), out));
        EXPECT_EQ(out, -1);
        EXPECT_THROW(table(name_t(text)), std::logic_error);
    }
}

TEST(static_table, keyed_by_descriptor) {
    using namespace vantle;
    // Written out of order on purpose; sort must put them in descriptor order.
    static_table<type_info_t, int, 7> table = {{{type_info<array_t>(), 0},
                                                {type_info<double>(), 1},
                                                {type_info<name_t>(), 2},
                                                {type_info<bool>(), 3},
                                                {type_info<dictionary_t>(), 4},
                                                {type_info<string_t>(), 5},
                                                {type_info<empty_t>(), 6}}};
    table.sort();
    for (std::size_t i = 1; i != table.size(); ++i)
        EXPECT_TRUE(table.entries[i - 1].key < table.entries[i].key) << i;

    EXPECT_EQ(table(type_info<array_t>()), 0);
    EXPECT_EQ(table(type_info<dictionary_t>()), 4);
    int out = -1;
    EXPECT_TRUE(table(type_info<bool>(), out));
    EXPECT_EQ(out, 3);

    // A distinct record with an equal name and no parameters is an equal descriptor.
    static const type_record_t* const no_parameters[] = {nullptr};
    static const type_record_t double_twin = {nullptr, "double", no_parameters};
    EXPECT_EQ(table(type_info_t(&double_twin)), 1);

    out = -1;
    EXPECT_FALSE(table(type_info<any_regular_t>(), out));
    EXPECT_EQ(out, -1);
}

} // namespace
