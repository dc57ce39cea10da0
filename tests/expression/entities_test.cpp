/*
 * Checks the entity table, the two sorted indexes over it and the functions that turn bytes into
 * entity references and back. Lookups come first, since escaping and unescaping build on the same
 * names and code points; then come the parsing of a single reference, escaping, unescaping and the
 * round trip between the two. Most tests loop over a table of inputs and expected texts, and
 * failures that belong to the contract are compared as text too. The two predicates that tell
 * whether a string needs work are checked against inputs that do and do not.
 */
#include "expression/entities.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using vantle::string_t;

string_t text(const std::string& bytes) { return string_t(bytes); }

std::string bytes(const string_t& s) { return std::string(s); }

// The result's bytes, or the failure's text.
template <typename F>
std::string attempt(F f) {
    // Only std::range_error becomes text that a case can expect; an exception of another type
    // leaves the helper and fails the test.
    try {
        return f();
    } catch (const std::range_error& e) {
        return std::string("range_error: ") + e.what();
    }
}

TEST(entities, table_and_indexes) {
    const vantle::entity_table_t& table = vantle::entity_table();
    // Later steps rely on these sizes: the order checks start at begin() + 1, which would be out
    // of bounds for an empty index. ASSERT therefore ends the test at once when a size is wrong.
    ASSERT_EQ(table.size(), 256u);

    const vantle::entity_index_t& by_code_point = vantle::entity_index_by_code_point();
    const vantle::entity_index_t& by_name = vantle::entity_index_by_name();
    EXPECT_EQ(by_code_point.key, vantle::entity_index_t::by_code_point);
    EXPECT_EQ(by_name.key, vantle::entity_index_t::by_name);
    ASSERT_EQ(by_code_point.entries.size(), 256u);
    ASSERT_EQ(by_name.entries.size(), 256u);
    // Strictly ascending: no code point and no name occurs twice.
    for (auto p = by_code_point.begin() + 1; p != by_code_point.end(); ++p)
        EXPECT_LT(p[-1]->code_point, p[0]->code_point);
    for (auto p = by_name.begin() + 1; p != by_name.end(); ++p)
        EXPECT_TRUE(p[-1]->name < p[0]->name) << bytes(p[-1]->name) << " " << bytes(p[0]->name);

    // Exactly these bytes have names.
    std::set<unsigned> named = {9, 10, 13, 34, 38, 39, 60, 62};
    // 160 to 255 adds 96 bytes to the 8 above, so 104 of the 256 entries lie in the byte range. As
    // code points are distinct, the other 152 entries lie at 256 or higher and have no single-byte
    // form.
    for (unsigned c = 160; c != 256; ++c) named.insert(c);
    for (unsigned c = 0; c != 256; ++c)
        EXPECT_EQ(vantle::find_entity_by_code_point(c) != by_code_point.end(), named.count(c) == 1) << c;
}

TEST(entities, names_and_code_points) {
    struct case_t {
        const char* name;
        std::uint32_t code_point;
    } cases[] = {{"quot", 34},    {"amp", 38},       {"lt", 60},      {"gt", 62},      {"apos", 39},
                 {"tab", 9},      {"lf", 10},        {"cr", 13},      {"nbsp", 160},   {"Aacute", 193},
                 {"aacute", 225}, {"yuml", 255},     {"Yuml", 376},   {"fnof", 402},   {"Omega", 937},
                 {"sigmaf", 962}, {"thetasym", 977}, {"bull", 8226},  {"euro", 8364},  {"alefsym", 8501},
                 {"hArr", 8660},  {"sdot", 8901},    {"loz", 9674},   {"diams", 9830}, {"zwnj", 8204}};
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        auto found = vantle::find_entity_by_name(text(c.name));
        // The next line dereferences the iterator, so a missing name must stop the test here. The
        // three checks after it cover name to entry, name to number and number back to name.
        ASSERT_NE(found, vantle::entity_index_by_name().end());
        EXPECT_EQ((*found)->code_point, c.code_point);
        EXPECT_EQ(vantle::entity_code_point(text(c.name)), c.code_point);
        EXPECT_EQ(bytes(vantle::entity_name_from_code_point(c.code_point)), c.name);
    }
    // Lookup is case-sensitive and matches whole names: "amp" exists, yet neither its prefix "am"
    // nor the longer "ampx" finds it.
    for (const char* absent : {"AMP", "Amp", "am", "ampx", "", "#"}) {
        SCOPED_TRACE(absent);
        EXPECT_EQ(vantle::find_entity_by_name(text(absent)), vantle::entity_index_by_name().end());
    }
    // Several of these sit right beside an existing entry: 159 is just below nbsp at 160, 256 just
    // above yuml at 255, and 8365 just above euro at 8364.
    for (std::uint32_t absent : {0u, 1u, 32u, 159u, 256u, 8365u, 0xFFFFFFFFu})
        EXPECT_EQ(vantle::find_entity_by_code_point(absent), vantle::entity_index_by_code_point().end()) << absent;
    EXPECT_EQ(attempt([] { return bytes(vantle::entity_name_from_code_point(1)); }),
              "range_error: code point not found");
}

TEST(entities, code_point_of_references) {
    struct case_t {
        // The text between "&" and ";", without either. A leading "#" followed by something
        // selects the numeric form, where parsing stops at the first character that is no digit:
        // "#12ab" gives 12, and "#x" gives 0. A lone "#" is treated as a name and fails.
        // 4294967356 is 2^32 + 60, so wrapping would yield 60, the code of "<".
        const char* reference;
        std::string expected;
    } cases[] = {
        {"#65", "65"},
        {"#x41", "65"},
        {"#x6a", "106"},
        {"#x6A", "106"},
        {"#xfF", "255"},
        // upper-case X is no hexadecimal mark: decimal digits from X on, none found
        {"#X41", "0"},
        {"#12ab", "12"},
        {"#x", "0"},
        {"#000000000000000000065", "65"},
        {"#4294967295", "4294967295"},
        // beyond 32 bits the value saturates instead of wrapping to a character
        {"#4294967296", "4294967295"},
        {"#4294967356", "4294967295"},
        {"#x10000003C", "4294967295"},
        {"#99999999999999999999999", "4294967295"},
        {"amp", "38"},
        {"#", "range_error: entity name not found"},
        {"", "range_error: entity name not found"},
        {"AMP", "range_error: entity name not found"},
        {"x41", "range_error: entity name not found"},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(attempt([&] { return std::to_string(vantle::entity_code_point(text(c.reference))); }),
                  c.expected)
            << c.reference;
}

TEST(entities, escape) {
    struct case_t {
        // A std::string, not a C string, because the NUL case must carry its one byte. Bytes with
        // a name use it, printable ASCII without a name stays as it is, and the rest become two
        // upper-case hexadecimal digits, as in 0x1F to "&#x1F;".
        std::string input;
        std::string expected;
    } cases[] = {
        {"<>&'\"", "&lt;&gt;&amp;&apos;&quot;"},
        {"abc XYZ 0189 ~!", "abc XYZ 0189 ~!"},
        {"\t\n\r", "&tab;&lf;&cr;"},
        {"\x01", "&#x01;"},
        {"\x1F", "&#x1F;"},
        {"\x7F", "&#x7F;"},
        {std::string(1, '\0'), "&#x00;"},
        {"\xE9", "&eacute;"},
        {"\xA0", "&nbsp;"},
        {"\xFF", "&yuml;"},
        {"\x80", "&#x80;"},
        {"\x9F", "&#x9F;"},
        {"a<b", "a&lt;b"},
        {"", ""},
    };
    for (const case_t& c : cases) {
        EXPECT_EQ(bytes(vantle::entity_escape(text(c.input))), c.expected) << c.input;
        // The predicate must agree with the escaper: it is true exactly when escaping would change
        // the text, so it is false for the empty string.
        EXPECT_EQ(vantle::needs_entity_escape(text(c.input)), c.input != c.expected) << c.input;
    }
}

TEST(entities, unescape) {
    struct case_t {
        // An "&" starts a reference only if a ";" follows somewhere later; otherwise it is kept,
        // as in "fish & chips". Output is not scanned again, so "&amp;amp;" ends as "&amp;". In
        // "a&b&lt;" the reference text is "b&lt", which names nothing and fails.
        std::string input;
        std::string expected;
    } cases[] = {
        {"&lt;&#65;&#x42;&#x6a;", "<ABj"},
        {"&quot;&apos;&amp;&gt;", "\"'&>"},
        {"&tab;&lf;&cr;&nbsp;", "\t\n\r\xA0"},
        // code points of 256 and above append nothing
        {"a&euro;b", "ab"},
        {"a&#300;b", "ab"},
        {"&#256;", ""},
        // numeric references beyond 32 bits append nothing either (they do not wrap to "<")
        {"a&#4294967356;b", "ab"},
        {"a&#x10000003C;b", "ab"},
        {"&#X41;", std::string(1, '\0')},
        {"&#x;", std::string(1, '\0')},
        {"&#12ab;", "\x0C"},
        {"&amp;amp;", "&amp;"},
        {"fish & chips", "fish & chips"},
        {"x;&amp", "x;&amp"},
        {"tail&", "tail&"},
        {"", ""},
        {"plain", "plain"},
        {"a &bogus; b", "range_error: entity name not found"},
        {"&;", "range_error: entity name not found"},
        {"&#;", "range_error: entity name not found"},
        {"&AMP;", "range_error: entity name not found"},
        // the reference runs to the first ";" after the "&"
        {"a&b&lt;", "range_error: entity name not found"},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(attempt([&] { return bytes(vantle::entity_unescape(text(c.input))); }), c.expected) << c.input;
}

TEST(entities, every_byte_round_trips) {
    std::string all;
    for (int c = 0; c != 256; ++c) {
        const std::string one(1, static_cast<char>(c));
        all += one;
        const string_t escaped = vantle::entity_escape(text(one));
        // One byte at a time shows which value breaks, and the predicate is checked for all 256
        // values on the way.
        EXPECT_EQ(bytes(vantle::entity_unescape(escaped)), one) << c;
        EXPECT_EQ(vantle::needs_entity_escape(text(one)), bytes(escaped) != one) << c;
    }
    // The joined string adds what single bytes cannot show: "&" (38) comes before ";" (59). Were
    // the "&" left unescaped, the text between them would be read as a reference.
    EXPECT_EQ(bytes(vantle::entity_unescape(vantle::entity_escape(text(all)))), all);
}

TEST(entities, needs_unescape) {
    struct case_t {
        // True needs a ";" somewhere after an "&", so ";&" is false while "; & ;" is true because
        // of its second semicolon. The name is not looked at: "&;" gives true, though unescaping
        // it fails.
        const char* input;
        bool expected;
    } cases[] = {{"a&b;", true}, {"&;", true},  {"a&b", false}, {";&", false},
                 {"; & ;", true}, {"plain", false}, {"", false}};
    for (const case_t& c : cases) EXPECT_EQ(vantle::needs_entity_unescape(text(c.input)), c.expected) << c.input;
}

} // namespace
