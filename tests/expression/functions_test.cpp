/*
 * Checks the built-in functions of the expression language through tables of short texts: the
 * arguments are written in postfix notation, and the result or exception is rendered for
 * comparison. Functions that take an argument list go through one shared helper, while the one
 * that takes named arguments gets a dictionary built by running a small program on the virtual
 * machine. The localization tests share a process-wide routine slot, so their fixture empties it
 * before and after each test.
 */
#include "expression/functions.hpp"
#include "expression/localization.hpp"
#include "expression/virtual_machine.hpp"

#include "back_support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

using vantle::any_regular_t;
using vantle::array_t;
using vantle::dictionary_t;
using vantle::name_t;
using zunlumo_test::outcome;
using zunlumo_test::postfix;

typedef any_regular_t (*list_function_t)(const array_t&);

struct case_t {
    const char* arguments; // a postfix program whose values are the argument list
    std::string expected;
};

// The program is only parsed, not run, so each parsed element is an argument as it stands: "word"
// passes a name value and "" passes an empty list. Parsing happens outside outcome(), so a
// malformed case fails the test instead of matching an expected exception text.
void check(list_function_t f, const std::initializer_list<case_t>& cases) {
    for (const case_t& c : cases) {
        const array_t arguments = postfix(c.arguments);
        EXPECT_EQ(outcome([&] { return f(arguments); }), c.expected) << "(" << c.arguments << ")";
    }
}

// The string type's name as it appears in bad_cast messages, kept in one place because many
// expected texts are built from it.
const std::string string_type = "string_t:version_1:vantle";

TEST(builtins, round_halves_away_from_zero) {
    // Results are rendered in shortest form with the sign of zero kept, so "-0" giving "0" shows
    // that the negative sign is lost. Arguments after the first are ignored, but an empty list is
    // an error.
    check(&vantle::round_function, {
        {"2.5", "3"},
        {"-2.5", "-3"},
        {"2.4", "2"},
        {"-2.4", "-2"},
        {"-0.5", "-1"},
        {"0.5", "1"},
        // adding 0.5 to the largest double below 0.5 gives exactly 1
        {"0.49999999999999994", "1"},
        {"-0.49999999999999994", "-1"},
        {"-0", "0"},
        {"1e300", "1e+300"},
        {"-inf", "-inf"},
        {"2.5 'ignored'", "3"},
        {"'x'", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"<true>", "vantle::bad_cast: bad_cast: bool -> double"},
        {"", "runtime_error: round: parameter error"},
    });
    const array_t nan = postfix("nan");
    // Tested with isnan because a NaN can carry either sign, and a rendered text could differ by
    // it.
    EXPECT_TRUE(std::isnan(vantle::round_function(nan).cast<double>()));
}

TEST(builtins, min_and_max_keep_the_first_extreme) {
    // A single argument is returned without a type check, which is why <true> and 'x' pass alone
    // but fail as soon as there is something to compare. "1 nan" stays 1 because any ordering
    // comparison with NaN is false.
    check(&vantle::min_function, {
        {"3 1 2", "1"},
        {"3", "3"},
        {"<true>", "<true>"},
        {"'x'", "'x'"},
        {"1 nan", "1"},
        // ties keep the earlier argument, visible in the sign of zero
        {"0 -0", "0"},
        {"-0 0", "-0"},
        {"1 <true>", "vantle::bad_cast: bad_cast: bool -> double"},
        // the current choice is read before the new argument
        {"'a' <true>", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"", "runtime_error: min: parameter error"},
    });
    // The cases 'a' <true> differ between the two functions only in which cast fails first.
    // Swapping the order of the operands in either comparison would change the reported type.
    check(&vantle::max_function, {
        {"3 1 2", "3"},
        {"2 3 3", "3"},
        {"<empty>", "<empty>"},
        {"1 nan", "1"},
        {"0 -0", "0"},
        {"-0 0", "-0"},
        // the new argument is read before the current choice
        {"'a' <true>", "vantle::bad_cast: bad_cast: bool -> double"},
        {"1 'b'", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"", "runtime_error: max: parameter error"},
    });
    // A NaN first is never replaced.
    const array_t nan_first = postfix("nan 1 5");
    // Both 1 and 5 are compared with NaN, each comparison is false, and so the first argument
    // survives in both functions.
    EXPECT_TRUE(std::isnan(vantle::max_function(nan_first).cast<double>()));
    EXPECT_TRUE(std::isnan(vantle::min_function(nan_first).cast<double>()));
}

TEST(builtins, typeof_names_the_first_argument_type) {
    check(&vantle::typeof_function, {
        {"1", "number"},
        {"<true>", "boolean"},
        {"<empty>", "empty"},
        {"'x'", "string"},
        {"[ ]", "array"},
        {"{}", "dictionary"},
        {"word", "name"},
        {"1 'x'", "number"},
        {"", "runtime_error: typeof: parameter error"},
    });
    // A name value, not a string.
    EXPECT_EQ(vantle::typeof_function(postfix("1")), any_regular_t(name_t("number")));
}

TEST(builtins, typeof_name_of_other_descriptors) {
    using namespace vantle;
    EXPECT_EQ(typeof_name(type_info<any_regular_t>()), name_t("unknown"));
    // Descriptors compare by name and parameters, not by record address.
    static const type_record_t* const no_parameters[] = {nullptr};
    // A separate record with the same name and an empty, null-terminated parameter list must count
    // as bool, although its address differs from the built-in one.
    static const type_record_t bool_twin = {nullptr, "bool", no_parameters};
    static const type_record_t* const one_parameter[] = {&bool_twin, nullptr};
    // Same name, but one parameter: this must not be taken for bool, so comparing names alone
    // would be too weak.
    static const type_record_t bool_of_bool = {nullptr, "bool", one_parameter};
    EXPECT_EQ(typeof_name(type_info_t(&bool_twin)), name_t("boolean"));
    EXPECT_EQ(typeof_name(type_info_t(&bool_of_bool)), name_t("unknown"));
}

TEST(builtins, xml_escape_and_unescape_take_one_string) {
    // Exactly one argument of string type is accepted. A number, a name or a second string gives
    // the function's own parameter error, not a bad_cast.
    check(&vantle::xml_escape_function, {
        {"'a<b'", "'a&lt;b'"},
        {"'plain'", "'plain'"},
        {"1", "runtime_error: xml_escape: parameter error"},
        {"'a' 'b'", "runtime_error: xml_escape: parameter error"},
        {"", "runtime_error: xml_escape: parameter error"},
    });
    // The range_error for an unknown entity passes through unchanged, whereas a wrong argument
    // list is reported as a runtime_error.
    check(&vantle::xml_unescape_function, {
        {"'a&lt;b'", "'a<b'"},
        {"'&#65;&amp;'", "'A&'"},
        {"'&bogus;'", "range_error: entity name not found"},
        {"word", "runtime_error: xml_unescape: parameter error"},
        {"'a' 'b'", "runtime_error: xml_unescape: parameter error"},
        {"", "runtime_error: xml_unescape: parameter error"},
    });
}

// The named arguments of a postfix program such as "m 3 x 2 2 .dictionary".
dictionary_t named(const char* program) {
    // Each key is followed by its value, then the number of pairs and the operator: "x 2 1
    // .dictionary" makes one entry. The dictionary is left on top of the machine's stack and
    // returned by value, so it outlives the local machine.
    vantle::virtual_machine_t machine;
    machine.evaluate(postfix(program));
    return machine.back().cast<dictionary_t>();
}

TEST(builtins, scale_reads_numbers_and_ignores_the_rest) {
    // The result is m * x + b: 3 * 2 + 1 = 7. A missing or non-numeric entry falls back to m = 1,
    // x = 0 or b = 0, so x '2' gives 0 and m <true> with x 3 gives 3. Unknown keys such as z have
    // no effect.
    const case_t cases[] = {
        {"m 3 x 2 b 1 3 .dictionary", "7"},
        {"x 2 1 .dictionary", "2"},
        {"x '2' 1 .dictionary", "0"},
        {"m <true> x 3 2 .dictionary", "3"},
        {"b 1.5 z 9 2 .dictionary", "1.5"},
        {"m -2 x 4 2 .dictionary", "-8"},
        {"0 .dictionary", "0"},
    };
    for (const case_t& c : cases) {
        const dictionary_t arguments = named(c.arguments);
        EXPECT_EQ(outcome([&] { return vantle::scale_function(arguments); }), c.expected) << c.arguments;
    }
}

// The slot is process-wide: every test leaves it empty.
struct localization_fixture : ::testing::Test {
    // Clearing beforehand as well keeps these tests independent of whatever was registered earlier
    // in the process.
    void SetUp() override { vantle::localization_register(vantle::localization_routine_t()); }
    void TearDown() override { vantle::localization_register(vantle::localization_routine_t()); }
};

std::string upper(const std::string& text) {
    std::string result(text);
    // The lambda takes unsigned char because std::toupper has undefined behaviour for negative
    // values other than EOF, which a plain char above 127 can become.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

TEST_F(localization_fixture, localize_without_a_routine_returns_its_argument) {
    EXPECT_FALSE(vantle::localization_ready());
    // Without a routine a string comes back unchanged, yet the argument count and type are still
    // enforced.
    check(&vantle::localize_function, {
        {"'$$$/zunlumo/OkRow/OKButton=OK'", "'$$$/zunlumo/OkRow/OKButton=OK'"},
        {"'text'", "'text'"},
        {"1", "vantle::bad_cast: bad_cast: double -> " + string_type},
        {"word", "vantle::bad_cast: bad_cast: name_t:version_1:vantle -> " + string_type},
        {"'a' 'b'", "runtime_error: localize: parameter error"},
        {"", "runtime_error: localize: parameter error"},
    });
    // Calling the slot directly is stricter than localize: when it is empty, it throws instead of
    // handing the text back.
    EXPECT_EQ(outcome([] { return any_regular_t(vantle::localization_invoke("text")); }),
              "runtime_error: Attempting to call an unregistered localization routine.");
}

TEST_F(localization_fixture, localize_uses_the_registered_routine) {
    vantle::localization_register(&upper);
    EXPECT_TRUE(vantle::localization_ready());
    check(&vantle::localize_function, {{"'abc'", "'ABC'"}, {"1", "vantle::bad_cast: bad_cast: double -> " + string_type}});
    EXPECT_EQ(vantle::localization_invoke("x"), "X");
    // Registering an empty routine is how the slot is cleared, and readiness must follow at once.
    vantle::localization_register(vantle::localization_routine_t());
    EXPECT_FALSE(vantle::localization_ready());
}

// A routine whose copy can be made to fail.
struct fragile_routine_t {
    // Static, so that the test can switch on failure for copies already held inside a
    // localization_routine_t.
    static bool fail_copies;
    fragile_routine_t() = default;
    // Declaring this constructor also suppresses the implicit move constructor, so a move of the
    // functor runs through here and can throw too.
    fragile_routine_t(const fragile_routine_t&) {
        if (fail_copies) throw std::runtime_error("copy failed");
    }
    std::string operator()(const std::string& text) const { return text + "!"; }
};
bool fragile_routine_t::fail_copies = false;

TEST_F(localization_fixture, a_failing_registration_keeps_the_routine_in_place) {
    vantle::localization_register(&upper);
    // Copies must work while the wrapper is built, since storing the temporary functor copies it.
    // Only afterwards is failure switched on, so that the exception comes from the registration.
    fragile_routine_t::fail_copies = false;
    const vantle::localization_routine_t fragile = fragile_routine_t();
    fragile_routine_t::fail_copies = true;
    EXPECT_THROW(vantle::localization_register(fragile), std::runtime_error);
    // Reset because the flag is static and would otherwise stay set beyond this test.
    fragile_routine_t::fail_copies = false;
    // "ABC" shows that upper is still registered; the fragile routine would have given "abc!", and
    // an emptied slot would have thrown.
    EXPECT_EQ(vantle::localization_invoke("abc"), "ABC");
}

} // namespace
