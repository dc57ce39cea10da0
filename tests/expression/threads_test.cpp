// Expressions parsed and evaluated on many threads at once, each with its own parser and
// machine. What they share are the process-wide tables: the lexer's, the machine's
// operators and built-ins, the type names and the entity tables. CTest runs every test in a
// process of its own, so the threads below are the first users of all of them and race
// through the once-only guards together.

#include "expression/expression_parser.hpp"
#include "expression/virtual_machine.hpp"

#include "back_support.hpp"
#include "run_together.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using vantle::any_regular_t;
using vantle::array_t;
using vantle::name_t;

struct case_t {
    const char* expression;
    const char* expected; // "@" stands for 10 * t + 1 on thread t, read through the variable t
};

// Between them the cases reach every shared table: all lex, the first three only run
// operators, typeof reads the type names, the calls read both tables of built-ins, the
// escapes read the entity tables, and identifiers and names go through the name pool. The
// last two fail, one while evaluating and one while parsing.
const case_t cases[] = {
    {"1 + 2 * 3 - 8 / 4 % 3", "5"},
    {"!(1 < 2) || 2 >= 2 && 3 != 4", "<true>"},
    {"-(-4) % 3 == 1 ? 'odd' : \"even\"", "'odd'"},
    {"[typeof(1), typeof(true), typeof(empty), typeof('s'), typeof([]), typeof({}), typeof(@n)]",
     "[number boolean empty string array dictionary name]"},
    {"max(3, round(2.5), min(7, -1))", "3"},
    {"scale(m: 3, x: 2, b: 1)", "7"},
    {"[{a: [1, 2], b: @k}.a[1], {a: 1, b: @k}.b]", "[2 k]"},
    {"xml_escape('a<b')", "'a&lt;b'"},
    {"xml_unescape('x &lt; y &amp;&amp; z &#65;')", "'x < y && z A'"},
    {"t * 10 + 1", "@"},
    {"round('x')", "vantle::bad_cast: bad_cast: string_t:version_1:vantle -> double"},
    {"1 +", "logic_error: Primary required."},
};

const std::size_t case_count = sizeof cases / sizeof cases[0];

any_regular_t parse_and_evaluate(const std::string& text, double t) {
    std::istringstream in(text);
    vantle::expression_parser parser(in, vantle::line_position_t(nullptr, 0));
    array_t program;
    parser.require_expression(program);
    if (!parser.is_token(vantle::eof_k)) throw std::logic_error("not all of the text was taken");
    vantle::virtual_machine_t machine;
    machine.set_variable_lookup([t](name_t name) {
        if (name != name_t("t")) throw std::logic_error("unknown variable");
        return any_regular_t(t);
    });
    machine.evaluate(program);
    return machine.back();
}

TEST(ExpressionThreads, EachThreadParsesAndEvaluatesWithItsOwnParserAndMachine) {
    const std::size_t thread_count = 8;
    std::vector<std::vector<std::string>> outcomes(thread_count);
    // Thread t starts at case t, so that each table is first reached from several threads.
    const auto run_cases = [&](std::size_t rounds) {
        zunlumo_test::run_together(thread_count, [&](std::size_t t) {
            for (std::size_t i = 0; i != rounds * case_count; ++i) {
                const case_t& c = cases[(t + i) % case_count];
                outcomes[t].push_back(zunlumo_test::outcome(
                    [&] { return parse_and_evaluate(c.expression, static_cast<double>(t)); }));
            }
        });
    };
    // One round in which every thread is a first user of the tables, then more rounds on
    // tables already filled. Keeping the first round short keeps the initialisers' accesses
    // within the sanitizer's history, so that the suppression of tests/tsan.supp can match.
    run_cases(1);
    run_cases(4);
    for (std::size_t t = 0; t != thread_count; ++t) {
        ASSERT_EQ(outcomes[t].size(), 5 * case_count);
        for (std::size_t i = 0; i != outcomes[t].size(); ++i) {
            const case_t& c = cases[(t + i) % case_count];
            const std::string expected = std::string(c.expected) == "@" ? std::to_string(10 * t + 1) : c.expected;
            EXPECT_EQ(outcomes[t][i], expected) << "thread " << t << ": " << c.expression;
        }
    }
}

} // namespace
