// The nesting limits of both grammars, on a 1 MiB stack: the deepest input accepted is
// compiled (and evaluated) without exhausting the stack, and one level more is refused
// with the limit's own text at the opening token of the level too many.

#include <functional>
#include <sstream>
#include <string>

#include <boost/any.hpp>
#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include "expression/expression_parser.hpp"
#include "expression/virtual_machine.hpp"
#include "layout/evaluation.hpp"
#include "layout/lumo_parser.hpp"
#include "layout/sheet.hpp"
#include "small_stack.hpp"
#include "value/value.hpp"

namespace {

using namespace vantle;

// count must not be negative, since the loop stops only when i equals it. Zero gives an empty
// string, which is how repeat("[", n % 2) leaves the bracket out for an even n.
std::string repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i != count; ++i) out += text;
    return out;
}

struct outcome_t {
    std::string result;  // the evaluated value's type, or the error's message
    // Stays -1 when no stream_error_t was caught, which tells success apart from an error at
    // offset 0.
    std::streamoff position = -1;
};

// Compiles and evaluates on the small stack; n, t and l are variables.
outcome_t compile_and_evaluate(const std::string& text) {
    // Declared outside the thread's work so that the checks can be made on the test's own thread,
    // where SCOPED_TRACE applies. An exception other than stream_error_t is rethrown here by run.
    outcome_t outcome;
    small_stack::run([&] {
        basic_sheet_t sheet;
        // The texts need valid operands: t is true and l is [1], so 0 is the only index that l can
        // be read at.
        sheet.add_constant(name_t("t"), any_regular_t(true));
        array_t list;
        list.push_back(any_regular_t(1));
        sheet.add_constant(name_t("l"), any_regular_t(list));
        try {
            std::istringstream in(text);
            expression_parser parser(in, line_position_t());
            array_t program;
            parser.require_expression(program);
            virtual_machine_t machine;
            // Bound by reference, so the sheet has to outlive the evaluation.
            machine.set_variable_lookup(boost::bind(&lookup_layout_variable, boost::cref(sheet), boost::placeholders::_1));
            machine.evaluate(program);
            const type_info_t type = machine.back().type_info();
            outcome.result = type == type_info<double>() ? "number" : type == type_info<bool>() ? "bool" : "other";
        } catch (const stream_error_t& e) {
            outcome.result = e.what();
            outcome.position = e.positions().front().position;
        }
    });
    return outcome;
}

struct expression_case_t {
    const char* construct;
    std::function<std::string(int)> text;  // the construct nested n levels deep
    // k counts from 1: in "max(max(1))" level 2 opens at the parenthesis at offset 4 * 1 + 3 = 7.
    std::function<std::streamoff(int)> opener;  // offset of the k-th level's opening token
    const char* result;  // of the deepest accepted
};

// The index case stays valid at any depth because the innermost l[0*0] is 1 and each level around
// it reads l[0*1]. The mixed case spends two levels on each "-(" and adds one "[" for an odd n:
// level 257 opens at offset 256, right after 128 pairs, while a depth of 256 has no bracket and so
// gives a number.
const expression_case_t expression_cases[] = {
    {"grouping", [](int n) { return repeat("(", n) + "1" + repeat(")", n); }, [](int k) { return k - 1; }, "number"},
    {"array", [](int n) { return repeat("[", n) + "1" + repeat("]", n); }, [](int k) { return k - 1; }, "other"},
    {"dictionary", [](int n) { return repeat("{a: ", n) + "1" + repeat("}", n); },
     [](int k) { return 4 * (k - 1); }, "other"},
    {"call", [](int n) { return repeat("max(", n) + "1" + repeat(")", n); },
     [](int k) { return 4 * (k - 1) + 3; }, "number"},
    {"index", [](int n) { return repeat("l[0*", n) + "0" + repeat("]", n); },
     [](int k) { return 4 * (k - 1) + 1; }, "number"},
    {"negation", [](int n) { return repeat("-", n) + "1"; }, [](int k) { return k - 1; }, "number"},
    {"not", [](int n) { return repeat("!", n) + "t"; }, [](int k) { return k - 1; }, "bool"},
    {"conditional", [](int n) { return repeat("t ? ", n) + "1" + repeat(" : 0", n); },
     [](int k) { return 4 * (k - 1) + 2; }, "number"},
    {"logical and", [](int n) { return repeat("t && (", n) + "t" + repeat(")", n); },
     [](int k) { return 6 * (k - 1) + 5; }, "bool"},
    {"mixed", [](int n) { return repeat("-(", n / 2) + repeat("[", n % 2) + "1" + repeat("]", n % 2) + repeat(")", n / 2); },
     [](int k) { return k - 1; }, "number"},
};

TEST(DepthLimits, ExpressionsNestUpToTheLimitAndNoFurther) {
    const int limit = expression_parser::nesting_limit;
    // The expected messages spell out 256, so a changed limit stops the test here instead of
    // failing row by row.
    ASSERT_EQ(limit, 256);
    for (const expression_case_t& c : expression_cases) {
        SCOPED_TRACE(c.construct);
        const outcome_t deepest = compile_and_evaluate(c.text(limit));
        EXPECT_EQ(deepest.result, c.result);
        const outcome_t deeper = compile_and_evaluate(c.text(limit + 1));
        EXPECT_EQ(deeper.result, "Expression nested deeper than 256 levels.");
        EXPECT_EQ(deeper.position, c.opener(limit + 1));
    }
}

// A script of n nested views: a dialog and n - 1 rows, one inside the other.
std::string nested_views(int n) {
    // n must be at least 1. For n = 2 the text is "layout deep { view zun_dialog() { row() { } }
    // }": one brace closes the innermost view, n - 1 close the views around it and the last closes
    // the layout.
    return "layout deep { view zun_dialog() { " + repeat("row() { ", n - 1) + "} " + repeat("} ", n - 1) + "}";
}

TEST(DepthLimits, ViewsNestUpToTheLimitAndNoFurther) {
    const int limit = lumo_parser::view_nesting_limit;
    ASSERT_EQ(limit, 256);
    struct row_t {
        int depth;
        int views;
        const char* error;
        std::streamoff position;
    };
    // "layout deep { view zun_dialog() { " precedes the first row; each "row() { " adds 8.
    const auto view_at = [](int k) { return std::streamoff(34 + 8 * (k - 2)); };
    // The callback has already run for the 256 accepted views when the error arrives, so the
    // refused rows expect limit views too. Level 257 opens at 34 + 8 * 255 = 2074; a script 40
    // levels too deep reports the same offset, since parsing ends at the first level too many.
    const row_t rows[] = {
        {limit, limit, "", -1},
        {limit + 1, limit, "View definitions nested deeper than 256 levels.", view_at(limit + 1)},
        {limit + 40, limit, "View definitions nested deeper than 256 levels.", view_at(limit + 1)},
    };
    for (const row_t& row : rows) {
        SCOPED_TRACE(row.depth);
        int views = 0;
        std::string error;
        std::streamoff position = -1;
        small_stack::run([&] {
            basic_sheet_t sheet;
            virtual_machine_t machine;
            const lumo_view_proc_t add = [&](const boost::any&, name_t, dictionary_t) {
                ++views;
                return boost::any(views);
            };
            std::istringstream in(nested_views(row.depth));
            try {
                parse_layout(in, line_position_t(), boost::any(), make_lumo_callback_suite(add, sheet, machine));
            } catch (const stream_error_t& e) {
                error = e.what();
                position = e.positions().front().position;
            }
        });
        EXPECT_EQ(views, row.views);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(position, row.position);
    }
}

} // namespace
