/*
 * Runs small programs on virtual_machine_t and compares the text of the result, or of the
 * exception, with what is expected. Programs come either from postfix text, where values are
 * pushed and names starting with a point are operators, or from ordinary expression text compiled
 * by expression_parser. Both end up as an array_t that evaluate works through on the machine's
 * value stack, and outcome turns the value or failure into text. The table tests use a fresh
 * machine for each case, while the later tests keep one machine to show what stays on its stack
 * between evaluations.
 */
#include "expression/virtual_machine.hpp"

#include "expression/expression_parser.hpp"
#include "expression/token_names.hpp"

#include "back_support.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vantle::any_regular_t;
using vantle::array_t;
using vantle::dictionary_t;
using vantle::name_t;
using vantle::virtual_machine_t;
using zunlumo_test::outcome;
using zunlumo_test::postfix;
using zunlumo_test::render;

// Type names as cast failures spell them. The expected texts below are put together from these, so
// a change in a type's name is made here once.
const std::string array_type = "vector:version_1:vantle<any_regular_t:version_1:vantle>";
const std::string dictionary_type =
    "closed_hash_map:version_1:vantle<name_t:version_1:vantle,any_regular_t:version_1:vantle>";
const std::string string_type = "string_t:version_1:vantle";
const std::string name_type = "name_t:version_1:vantle";

// The program is postfix text or expression text, depending on the test that reads the table.
// expected is a std::string because many entries are concatenated at run time.
struct case_t {
    const char* program;
    std::string expected;
};

// The glue's sequence: evaluate, copy the top, pop it; or what that threw.
std::string result_of(virtual_machine_t& machine, const std::function<array_t()>& program) {
    // The program is built inside the guarded call, so a parse failure is reported as text like an
    // evaluation failure. If evaluate throws, pop_back is not reached and anything left on the
    // stack stays there.
    return outcome([&] {
        machine.evaluate(program());
        any_regular_t result = machine.back();
        machine.pop_back();
        return result;
    });
}

// Only the evaluation: "<empty>" when it ends, else what it threw.
std::string failure_of(virtual_machine_t& machine, const array_t& program) {
    // Nothing is popped, so the caller can look at what the program left behind.
    return outcome([&] {
        machine.evaluate(program);
        return any_regular_t();
    });
}

// Variables a = 1, b = true, s = 'text', list = [10 20 30], d = {k: 5}; any other name
// fails as a missing dictionary key.
struct machine_fixture : ::testing::Test {
    machine_fixture() {
        variables.insert(dictionary_t::value_type(name_t("a"), any_regular_t(1.0)));
        variables.insert(dictionary_t::value_type(name_t("b"), any_regular_t(true)));
        variables.insert(dictionary_t::value_type(name_t("s"), any_regular_t(std::string("text"))));
        // A program of plain numbers is itself an array of those numbers, so it serves directly as
        // the list value.
        array_t list = postfix("10 20 30");
        variables.insert(dictionary_t::value_type(name_t("list"), any_regular_t(list)));
        dictionary_t d;
        d.insert(dictionary_t::value_type(name_t("k"), any_regular_t(5.0)));
        variables.insert(dictionary_t::value_type(name_t("d"), any_regular_t(d)));
    }

    // On a fresh machine with the variables.
    std::string run(const char* program) {
        // A new machine for each program, since a failed one can leave operands that the next
        // would take as its own.
        virtual_machine_t machine;
        // The lookup reads the fixture's dictionary when a variable is evaluated. Capturing this
        // is sound because the machine ends with this call, before the fixture does.
        machine.set_variable_lookup([this](name_t n) { return vantle::get_value(variables, n); });
        return result_of(machine, [&] { return postfix(program); });
    }

    void check(const std::vector<case_t>& cases) {
        for (const case_t& c : cases) EXPECT_EQ(run(c.program), c.expected) << c.program;
    }

    // The expression compiled by the parser and evaluated as the glue does it.
    std::string run_text(const char* text) {
        // Same variables and same result path as run, so the two differ only in how the program is
        // made.
        virtual_machine_t machine;
        machine.set_variable_lookup([this](name_t n) { return vantle::get_value(variables, n); });
        return result_of(machine, [&] {
            // The stream is declared before the parser that reads from it, so it is destroyed
            // after it.
            std::istringstream in(text);
            vantle::expression_parser parser(in, vantle::line_position_t("expression", 0));
            array_t program;
            parser.require_expression(program);
            return program;
        });
    }

    // Filled by the constructor, which the test framework runs anew for each test, so no test sees
    // another's changes.
    dictionary_t variables;
};

// The left operand lies below the right one: 8 2 .subtract gives 6, and 1 .subtract then gives 5.
// Division by zero follows floating-point rules and yields an infinity, not a failure. Operands
// must be numbers; booleans, strings and the empty value are not converted.
TEST_F(machine_fixture, arithmetic) {
    check({
        {"1 2 3 .multiply .add", "7"},
        {"8 2 .subtract 1 .subtract", "5"},
        {"1 4 .divide", "0.25"},
        {"1 0 .divide", "inf"},
        {"-1 0 .divide", "-inf"},
        {"5 .unary_negate", "-5"},
        {"0 .unary_negate", "-0"},
        {"5 .unary_negate .unary_negate", "5"},
        // b is read first, so with both operands wrong the failure names b
        {"'x' 1 .add", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"1 <true> .subtract", "vantle::bad_cast: bad_cast: bool -> double"},
        {"'x' <true> .multiply", "vantle::bad_cast: bad_cast: bool -> double"},
        {"<empty> 2 .divide", "vantle::bad_cast: bad_cast: empty_t:version_1:vantle -> double"},
        {"<true> .unary_negate", "vantle::bad_cast: bad_cast: bool -> double"},
    });
}

// Both operands lose their fraction first, so 7.9 and 2.5 become 7 and 2 with remainder 1. The
// sign follows the left operand: -7 and 3 give -1. For 3e10 the left side reads as -2147483648,
// and its remainder by 7 is -2. A divisor of -1 needs care because the plain C++ expression is
// undefined for the smallest integer.
TEST_F(machine_fixture, modulus_truncates_operands_to_32_bits) {
    check({
        {"7 3 .modulus", "1"},
        {"-7 3 .modulus", "-1"},
        {"7 -3 .modulus", "1"},
        {"7.9 2.5 .modulus", "1"},
        {"-0.5 3 .modulus", "0"},
        // out of range and NaN read as -2147483648
        {"3e10 7 .modulus", "-2"},
        {"nan 1000 .modulus", "-648"},
        // -2147483648 % -1 has no 32-bit quotient; its remainder is 0
        {"-2147483648 -1 .modulus", "0"},
        {"0 0 .divide -1 .modulus", "0"},
        {"5 -1 .modulus", "0"},
        // a zero integer divisor is refused, also when it comes from truncation
        {"7 0 .modulus", "runtime_error: modulus: division by zero"},
        {"7 0.9 .modulus", "runtime_error: modulus: division by zero"},
        {"7 -0.9 .modulus", "runtime_error: modulus: division by zero"},
        // operand types are checked before the divisor's value
        {"'x' 0 .modulus", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"1 <true> .modulus", "vantle::bad_cast: bad_cast: bool -> double"},
    });
}

// Ordering casts both sides to a number and fails on other types. Equality accepts any pair and
// answers false when the types differ, so 1 and true are unequal without an error, and arrays
// compare element by element. NaN makes every ordering false and is not equal to itself, while 0
// and -0 are equal.
TEST_F(machine_fixture, comparison_and_equality) {
    check({
        {"1 2 .less", "<true>"},
        {"2 2 .less", "<false>"},
        {"2 2 .less_equal", "<true>"},
        {"3 2 .greater", "<true>"},
        {"2 3 .greater_equal", "<false>"},
        {"nan 1 .less", "<false>"},
        {"nan 1 .greater", "<false>"},
        {"nan 1 .greater_equal", "<false>"},
        {"0 0 .divide 0 0 .divide .equal", "<false>"},
        {"0 0 .divide 0 0 .divide .not_equal", "<true>"},
        {"0 -0 .equal", "<true>"},
        {"'abc' 'abc' .equal", "<true>"},
        {"'abc' 'abd' .equal", "<false>"},
        {"1 <true> .equal", "<false>"},
        {"1 '1' .not_equal", "<true>"},
        {"<empty> <empty> .equal", "<true>"},
        {"<empty> 0 .equal", "<false>"},
        {"name name .equal", "<true>"},
        {"[ 1 'x' ] [ 1 'x' ] .equal", "<true>"},
        {"[ 1 ] [ <true> ] .equal", "<false>"},
        {"'a' 'b' .less", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"<true> 1 .less", "vantle::bad_cast: bad_cast: bool -> double"},
        {"<true> .not", "<false>"},
        {"<false> .not", "<true>"},
        {"1 .not", "vantle::bad_cast: bad_cast: double -> bool"},
    });
}

// Branches lie on the stack as arrays and are run only when chosen, so the undeclared variable or
// bad index in the other one does no harm. Their type is checked in either case: a 2 in place of
// the second array fails even when the condition is true.
TEST_F(machine_fixture, conditional_evaluates_only_the_chosen_branch) {
    check({
        {"<true> [ 1 ] [ 2 ] .ifelse", "1"},
        {"<false> [ 1 ] [ 2 ] .ifelse", "2"},
        {"<true> [ 1 2 .add ] [ undeclared .variable ] .ifelse", "3"},
        {"<false> [ list .variable 9 .index ] [ a .variable ] .ifelse", "1"},
        {"<false> [ 1 ] [ <true> [ 2 ] [ 3 ] .ifelse ] .ifelse", "2"},
        {"1 [ 1 ] [ 2 ] .ifelse", "vantle::bad_cast: bad_cast: double -> bool"},
        {"<true> 1 [ 2 ] .ifelse", "vantle::bad_cast: bad_cast: double -> " + array_type},
        {"<true> [ 1 ] 2 .ifelse", "vantle::bad_cast: bad_cast: double -> " + array_type},
        {"<true> [ undeclared .variable ] [ 2 ] .ifelse", "out_of_range: dictionary_t: key 'undeclared' not found"},
    });
}

// The left operand is a plain boolean and the right one an array that is run only if the left has
// not settled the answer. The right operand must be an array even when it would not be run, so a
// true left side with 5 before .or still fails.
TEST_F(machine_fixture, and_or_short_circuit) {
    check({
        {"<false> [ undeclared .variable ] .and", "<false>"},
        {"<true> [ list .variable 9 .index ] .or", "<true>"},
        {"<true> [ <false> ] .and", "<false>"},
        {"<true> [ <true> ] .and", "<true>"},
        {"<false> [ <true> ] .or", "<true>"},
        {"<false> [ <false> ] .or", "<false>"},
        {"<true> [ 1 2 .less ] .and", "<true>"},
        // the right-hand result is checked with the standard cast failure
        {"<true> [ 5 ] .and", "std::bad_cast: bad cast"},
        {"<false> [ 'x' ] .or", "std::bad_cast: bad cast"},
        {"5 [ <true> ] .and", "vantle::bad_cast: bad_cast: double -> bool"},
        {"<true> 5 .or", "vantle::bad_cast: bad_cast: double -> " + array_type},
        {"<true> [ undeclared .variable ] .and", "out_of_range: dictionary_t: key 'undeclared' not found"},
    });
}

// A name as key selects a dictionary, and any other key is taken as an array index. The container
// is cast before the index, so 'text' with 0 fails on the container and list with '1' fails on the
// index. Fractions are cut toward zero: 1.9 reads element 1, and -0.5 reads element 0. NaN,
// infinities and 1e300 have no integer value to convert to, so they must be refused before any
// conversion.
TEST_F(machine_fixture, index) {
    check({
        {"list .variable 1 .index", "20"},
        {"list .variable 1.9 .index", "20"},
        {"list .variable -0.5 .index", "10"},
        {"list .variable 2 .index", "30"},
        {"list .variable 3 .index", "runtime_error: index: array index out of range"},
        {"list .variable -1 .index", "runtime_error: index: array index out of range"},
        {"list .variable nan .index", "runtime_error: index: array index out of range"},
        {"list .variable inf .index", "runtime_error: index: array index out of range"},
        {"list .variable -inf .index", "runtime_error: index: array index out of range"},
        {"list .variable 1e300 .index", "runtime_error: index: array index out of range"},
        {"[ ] 0 .index", "runtime_error: index: array index out of range"},
        {"[ [ 1 2 ] [ 3 4 ] ] 1 .index 0 .index", "3"},
        {"d .variable k .index", "5"},
        {"d .variable width .index", "out_of_range: dictionary_t: key 'width' not found"},
        {"{} k .index", "out_of_range: dictionary_t: key 'k' not found"},
        {"d .variable 0 .index", "vantle::bad_cast: bad_cast: " + dictionary_type + " -> " + array_type},
        {"list .variable k .index", "vantle::bad_cast: bad_cast: " + array_type + " -> " + dictionary_type},
        {"list .variable '1' .index", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"'text' 0 .index", "vantle::bad_cast: bad_cast: " + string_type + " -> " + array_type},
    });
}

// The count is on top and loses its fraction: 7 1 2 2.9 .array takes two values and leaves the 7
// below. For .dictionary it counts pairs, each a name followed by its value, so a 1 b 2 2 uses
// four values. When a name is repeated the later value wins.
TEST_F(machine_fixture, array_and_dictionary_construction) {
    check({
        {"1 'x' <true> 3 .array", "[1 'x' <true>]"},
        {"0 .array", "[]"},
        {"7 1 2 2.9 .array", "[1 2]"},
        {"a 1 1 .dictionary", "{a: 1}"},
        {"a 1 a 2 2 .dictionary", "{a: 2}"},
        {"a 1 b 2 2 .dictionary b .index", "2"},
        {"0 .dictionary", "{}"},
        {"1 2 1 .dictionary", "vantle::bad_cast: bad_cast: double -> " + name_type},
        {"'a' 2 1 .dictionary", "vantle::bad_cast: bad_cast: " + string_type + " -> " + name_type},
        {"1 2 'two' .array", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
    });
}

// The function name is on top with its arguments below. An array selects the positional built-ins
// and anything else is cast to a dictionary for the named ones, which is why 1 f .function reports
// a failed cast to a dictionary. The same name is not tried in the other table: min with {} is
// undefined. scale gives 3 * 2 + 1 = 7, and with x alone it returns x.
TEST_F(machine_fixture, function_calls_choose_the_table_by_argument_form) {
    check({
        {"a .variable 2 2 .array max .function", "2"},
        {"3 1 2 3 .array min .function", "1"},
        {"m 3 x 2 b 1 3 .dictionary scale .function", "7"},
        {"x 2 1 .dictionary scale .function", "2"},
        {"[ ] f .function", "logic_error: Function 'f' not defined."},
        {"[ ] scale .function", "logic_error: Function 'scale' not defined."},
        {"{} min .function", "logic_error: Function 'min' not defined."},
        {"a 1 1 .dictionary round .function", "logic_error: Function 'round' not defined."},
        {"[ ] round .function", "runtime_error: round: parameter error"},
        {"1 f .function", "vantle::bad_cast: bad_cast: double -> " + dictionary_type},
        {"[ ] 1 .function", "vantle::bad_cast: bad_cast: double -> " + name_type},
    });
}

// A bare name is pushed as a value and becomes a variable only when .variable takes it. The
// lookup's own exception comes out unchanged.
TEST_F(machine_fixture, variables_come_from_the_lookup) {
    check({
        {"a .variable", "1"},
        {"s .variable", "'text'"},
        {"a .variable a .variable .add", "2"},
        {"undeclared .variable", "out_of_range: dictionary_t: key 'undeclared' not found"},
        {"1 .variable", "vantle::bad_cast: bad_cast: double -> " + name_type},
    });
}

TEST_F(machine_fixture, expression_texts) {
    const case_t cases[] = {
        {"1 + 2 * 3", "7"},
        {"(1 + 2) * 3", "9"},
        {"8 - 2 - 1", "5"},
        {"7 % 3", "1"},
        {"-7 % 3", "-1"},
        {"7.9 % 2.5", "1"},
        {"(0 / 0) % -1", "0"},
        {"7 % 0", "runtime_error: modulus: division by zero"},
        {"1 / 0", "inf"},
        {"0 / 0 < 1 || 0 / 0 > 1 || 0 / 0 == 0 / 0", "<false>"},
        {"- -5", "5"},
        {"-list[0]", "-10"},
        {"!b", "<false>"},
        {"'abc' == 'abc'", "<true>"},
        {"1 == true", "<false>"},
        {"empty == empty", "<true>"},
        {"@view == @view", "<true>"},
        {"false && undeclared", "<false>"},
        {"true || list[9]", "<true>"},
        {"a == 1 && !b || s == 'text'", "<true>"},
        {"true && 5", "std::bad_cast: bad cast"},
        {"5 && true", "vantle::bad_cast: bad_cast: double -> bool"},
        {"b ? 1 : undeclared", "1"},
        {"!b ? 1 : a + 1", "2"},
        {"false ? 1 : true ? 2 : 3", "2"},
        {"a ? 1 : 2", "vantle::bad_cast: bad_cast: double -> bool"},
        {"list[1.9]", "20"},
        {"list[-0.5]", "10"},
        {"list[-1]", "runtime_error: index: array index out of range"},
        {"list[3]", "runtime_error: index: array index out of range"},
        {"[1, 2, 3][2]", "3"},
        {"[]", "[]"},
        {"[a, s]", "[1 'text']"},
        {"d.k", "5"},
        {"d['k']", "vantle::bad_cast: bad_cast: " + dictionary_type + " -> " + array_type},
        {"d[@k]", "5"},
        {"d.width", "out_of_range: dictionary_t: key 'width' not found"},
        {"d[0]", "vantle::bad_cast: bad_cast: " + dictionary_type + " -> " + array_type},
        {"{a: 1, a: 2}.a", "2"},
        {"{a: [1, 2]}.a[1]", "2"},
        {"{}", "{}"},
        {"undeclared", "out_of_range: dictionary_t: key 'undeclared' not found"},
        {"f()", "logic_error: Function 'f' not defined."},
        {"f(1, 2)", "logic_error: Function 'f' not defined."},
        {"min(a: 1)", "logic_error: Function 'min' not defined."},
        {"scale()", "logic_error: Function 'scale' not defined."},
        {"scale(1)", "logic_error: Function 'scale' not defined."},
        {"scale(m: 3, x: 2, b: 1)", "7"},
        {"scale(x: 2)", "2"},
        {"scale(x: '2')", "0"},
        {"round(2.5)", "3"},
        {"round(-2.5)", "-3"},
        {"round(-2.4)", "-2"},
        {"round(0.49999999999999994)", "1"},
        {"round(2.5, 'x')", "3"},
        {"round('x')", "vantle::bad_cast: bad_cast: " + string_type + " -> double"},
        {"round()", "runtime_error: round: parameter error"},
        {"min(3, 1, 2)", "1"},
        {"max(3, 1, 2)", "3"},
        {"max(a * 2, 3) - min(list[0], 4)", "-1"},
        {"min(true)", "<true>"},
        {"max(1, 0 / 0)", "1"},
        {"min(1, true)", "vantle::bad_cast: bad_cast: bool -> double"},
        {"min()", "runtime_error: min: parameter error"},
        {"typeof(1)", "number"},
        {"typeof(true)", "boolean"},
        {"typeof(empty)", "empty"},
        {"typeof('s')", "string"},
        {"typeof([])", "array"},
        {"typeof({})", "dictionary"},
        {"typeof(@x)", "name"},
        {"typeof(d)", "dictionary"},
        {"typeof(typeof(1))", "name"},
        {"localize('text')", "'text'"},
        {"localize(1)", "vantle::bad_cast: bad_cast: double -> " + string_type},
        {"localize('a', 'b')", "runtime_error: localize: parameter error"},
        {"xml_escape('a<b')", "'a&lt;b'"},
        {"xml_escape(1)", "runtime_error: xml_escape: parameter error"},
        {"xml_unescape(xml_escape('<&>'))", "'<&>'"},
        {"xml_unescape('a &bogus; b')", "range_error: entity name not found"},
    };
    // The expression text goes along with each check, since a failure in the loop would otherwise
    // not show which case it was.
    for (const case_t& c : cases) EXPECT_EQ(run_text(c.program), c.expected) << c.program;
}

// evaluate is public: a hand-made program must fail, not read outside the stack.
TEST_F(machine_fixture, malformed_programs_fail_without_reading_past_the_stack) {
    // A std::string, so that the literals below can be joined to it with +.
    const std::string too_few = "finds too few operands on the stack.";
    // Operand counts are checked before anything is read, and counts taken from the stack are
    // checked as well: a 1 b 2 .dictionary asks for two pairs but has only three values. The count
    // 4611686018427387904 is 2 to the power 62; doubling it for pairs exceeds a signed 64-bit
    // integer, so the comparison must not depend on that product. An empty right side for .and or
    // .or leaves no result to take, which counts as a missing operand.
    check({
        {".add", "logic_error: Operator '.add' " + too_few},
        {"1 .add", "logic_error: Operator '.add' " + too_few},
        {"1 .modulus", "logic_error: Operator '.modulus' " + too_few},
        {"[ 1 ] [ 2 ] .ifelse", "logic_error: Operator '.ifelse' " + too_few},
        {"x .index", "logic_error: Operator '.index' " + too_few},
        {"f .function", "logic_error: Operator '.function' " + too_few},
        {"1 2 5 .array", "logic_error: Operator '.array' " + too_few},
        {"-1 .array", "logic_error: Operator '.array' finds an invalid count."},
        {"nan .array", "logic_error: Operator '.array' finds an invalid count."},
        {"1e300 .array", "logic_error: Operator '.array' finds an invalid count."},
        {"a 1 b 2 .dictionary", "logic_error: Operator '.dictionary' " + too_few},
        {"a 1 b 4611686018427387904 .dictionary", "logic_error: Operator '.dictionary' " + too_few},
        {"[ <true> ] .and", "logic_error: Operator '.and' " + too_few},
        {"<true> [ ] .and", "logic_error: Operator '.and' " + too_few},
        {"<false> [ ] .or", "logic_error: Operator '.or' " + too_few},
        // names with a point that are no operators (the lexer's .at and .is among them)
        {"1 .at", "logic_error: static_table key not found"},
        {"1 .is", "logic_error: static_table key not found"},
        {"1 .", "logic_error: static_table key not found"},
    });
}

// Every operator name is in the table: on an empty stack each one reports its missing
// operands rather than an unknown operator.
TEST(virtual_machine, every_operator_is_found) {
    // Kept by hand: an operator added to the machine is covered only once it is listed here.
    const name_t operators[] = {
        vantle::not_k, vantle::unary_negate_k, vantle::add_k, vantle::subtract_k, vantle::multiply_k,
        vantle::modulus_k, vantle::divide_k, vantle::less_k, vantle::greater_k, vantle::less_equal_k,
        vantle::greater_equal_k, vantle::equal_k, vantle::not_equal_k, vantle::ifelse_k, vantle::index_k,
        vantle::function_k, vantle::array_k, vantle::dictionary_k, vantle::variable_k, vantle::and_k,
        vantle::or_k};
    // Guards the list itself, so that an entry dropped by accident is noticed.
    ASSERT_EQ(sizeof(operators) / sizeof(operators[0]), 21u);
    for (const name_t& op : operators) {
        // A fresh machine guarantees the empty stack on which each operator, having at least one
        // operand, must fail.
        virtual_machine_t machine;
        array_t program;
        program.push_back(any_regular_t(op));
        const std::string expected = std::string("logic_error: Operator '") + op.c_str() +
                                     "' finds too few operands on the stack.";
        EXPECT_EQ(failure_of(machine, program), expected);
    }
}

TEST(virtual_machine, without_variable_lookup) {
    virtual_machine_t machine;
    // A machine without a lookup can still run other programs; the failure comes only when
    // .variable is reached.
    EXPECT_EQ(failure_of(machine, postfix("5 x .variable")), "logic_error: No variable lookup installed.");
    // The name was popped before the failure; what lay below stays.
    EXPECT_EQ(render(machine.back()), "5");
    machine.pop_back();
    // The 5 was the last value, so from here both back and pop_back must throw instead of touching
    // an empty stack.
    EXPECT_EQ(outcome([&] { return machine.back(); }), "logic_error: virtual_machine_t: the value stack is empty.");
    EXPECT_EQ(outcome([&] {
                  // outcome needs a value to turn into text, so an empty one is returned in case
                  // pop_back does not throw.
                  machine.pop_back();
                  return any_regular_t();
              }),
              "logic_error: virtual_machine_t: the value stack is empty.");
}

TEST(virtual_machine, stack_is_kept_between_evaluations) {
    virtual_machine_t machine;
    machine.evaluate(postfix("1 2"));
    // An empty program is valid and leaves the stack as it was.
    machine.evaluate(array_t());
    EXPECT_EQ(render(machine.back()), "2");
    // A program may consume what earlier ones left.
    machine.evaluate(postfix(".add"));
    EXPECT_EQ(render(machine.back()), "3");
    machine.pop_back();
    // .add took both 1 and 2 and left the single 3, so after one pop nothing remains.
    EXPECT_THROW(machine.back(), std::logic_error);
}

// Dispatch has to go by what a name says, not by where its text is stored, since a name made from
// text and a constant may point to different places.
TEST(virtual_machine, operator_names_made_at_run_time_and_constants_both_dispatch) {
    virtual_machine_t machine;
    array_t program = postfix("2 3"); // postfix interns ".add" from text
    program.push_back(any_regular_t(vantle::add_k));
    // The temporary string is gone after this statement, so the name must not depend on its buffer
    // when the program runs later.
    program.push_back(any_regular_t(name_t(std::string(".multiply").c_str())));
    // The 4 is pushed by an earlier program. Then 2 + 3 gives 5, and .multiply takes the waiting 4
    // to make 20; without it .multiply would lack an operand.
    machine.evaluate(postfix("4"));
    machine.evaluate(program);
    EXPECT_EQ(render(machine.back()), "20");
}

TEST(virtual_machine, nan_results) {
    virtual_machine_t machine;
    machine.evaluate(postfix("0 0 .divide"));
    // Tested by value, because NaN equals nothing and its printed form can carry a sign on some
    // platforms.
    EXPECT_TRUE(std::isnan(machine.back().cast<double>()));
}

// The lookups are asked only after the built-in table for the same argument form has no such name.
// A scale call with an array therefore reaches the array lookup although scale is built in for
// named arguments.
TEST(virtual_machine, fallback_lookups_answer_what_no_builtin_does) {
    virtual_machine_t machine;
    std::vector<std::string> calls;
    // Each call is recorded as name/count here and as name{count} in the dictionary lookup, so the
    // log shows which of the two was asked.
    machine.set_array_function_lookup([&](name_t f, const array_t& arguments) {
        calls.push_back(std::string(f.c_str()) + "/" + std::to_string(arguments.size()));
        return any_regular_t(static_cast<double>(arguments.size()));
    });
    machine.set_dictionary_function_lookup([&](name_t f, const dictionary_t& arguments) {
        calls.push_back(std::string(f.c_str()) + "{" + std::to_string(arguments.size()) + "}");
        return any_regular_t(std::string("named"));
    });
    // All cases share one machine, which works because result_of pops each result before the next
    // case begins.
    const case_t cases[] = {
        {"1 2 2 .array f .function", "2"},
        {"[ ] g .function", "0"},
        {"a 1 1 .dictionary h .function", "'named'"},
        // built-ins win over the lookups, also where the other form is a built-in
        {"1 2 2 .array max .function", "2"},
        {"x 2 1 .dictionary scale .function", "2"},
        {"[ ] scale .function", "0"},
        {"{} round .function", "'named'"},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(result_of(machine, [&] { return postfix(c.program); }), c.expected) << c.program;
    // Seven cases but five calls: max with an array and scale with a dictionary are answered by
    // built-ins and never reach a lookup.
    const std::vector<std::string> expected_calls = {"f/2", "g/0", "h{1}", "scale/0", "round{0}"};
    EXPECT_EQ(calls, expected_calls);

    // Failures of a lookup pass through unchanged.
    machine.set_array_function_lookup(
        [](name_t, const array_t&) -> any_regular_t { throw std::range_error("from the lookup"); });
    // The lookup installed just before replaces the recording one, so calls is not extended here.
    EXPECT_EQ(failure_of(machine, postfix("[ ] f .function")), "range_error: from the lookup");
}

// A copy takes both the stack and the installed lookups, and later work on it does not show in its
// source.
TEST(virtual_machine, copies_are_independent) {
    virtual_machine_t original;
    original.set_variable_lookup([](name_t) { return any_regular_t(4.0); });
    original.evaluate(postfix("1"));
    virtual_machine_t copy(original);
    // The copy starts with the 1 of the original and its lookup answers 4, so .add makes 5 while
    // the original still holds 1.
    copy.evaluate(postfix("x .variable .add"));
    EXPECT_EQ(render(copy.back()), "5");
    EXPECT_EQ(render(original.back()), "1");

    virtual_machine_t assigned;
    // Assignment does the same for a machine that already exists. It had no lookup of its own, so
    // finding y at all shows that the lookup came along; 5 * 4 is 20.
    assigned = copy;
    assigned.evaluate(postfix("y .variable .multiply"));
    EXPECT_EQ(render(assigned.back()), "20");
    EXPECT_EQ(render(copy.back()), "5");
}

} // namespace
