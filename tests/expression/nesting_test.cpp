// The depth limit of the expression parser, exercised where it matters: on a thread whose
// stack is only 1 MiB, the deepest input that every nesting construct accepts must compile
// and evaluate, and one level more must be a syntax error rather than a stack overflow.

#include "expression/expression_parser.hpp"
#include "expression/virtual_machine.hpp"

#include "front_support.hpp"

#include <gtest/gtest.h>

#include <pthread.h>

#include <exception>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using vantle::array_t;
using vantle::expression_parser;
using vantle::line_position_t;

const int limit = expression_parser::nesting_limit;

// Runs the work on a fresh thread with a stack of the given size and hands back what it threw.
void run_on_stack(std::size_t stack_size, const std::function<void()>& work) {
    struct context_t {
        const std::function<void()>* work;
        std::exception_ptr failure;
    } context{&work, nullptr};

    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, stack_size), 0);
    pthread_t thread;
    const int started = pthread_create(
        &thread, &attributes,
        [](void* p) -> void* {
            context_t& c = *static_cast<context_t*>(p);
            try {
                (*c.work)();
            } catch (...) {
                c.failure = std::current_exception();
            }
            return nullptr;
        },
        &context);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(started, 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    if (context.failure) std::rethrow_exception(context.failure);
}

const std::size_t small_stack = 1 << 20;

// One nesting construct: the text that opens a level, the text that closes it, where in the
// opener the first token that opens a level stands, what stands innermost, and the result of
// the deepest text (empty when it is the text itself: nested arrays and dictionaries). In
// this order each construct may stand inside the one before it; a unary operator is never
// followed by a construct with an infix operator, which would take the unary operand as its
// own left side.
struct construct_t {
    const char* name;
    const char* opener;
    const char* closer;
    std::size_t opening_token;
    const char* innermost;
    const char* result;
};

const construct_t constructs[] = {
    {"grouping", "(", ")", 0, "1", "1"},
    {"unary minus", "-", "", 0, "1", "1"},
    {"array", "[", "]", 0, "", ""},
    {"unary not", "!", "", 0, "true", "<true>"},
    {"dictionary", "{a: ", "}", 0, "1", ""},
    {"unary plus", "+", "", 0, "1", "1"},
    {"call", "max(", ")", 3, "1", "1"},
    {"then branch", "true ? ", " : 0", 5, "1", "1"},
    {"index", "x[", "]", 1, "0", "0"},
    {"else branch", "false ? 0 : ", "", 6, "1", "1"}, // the then branch opens its level first
    {"and operand", "true && (", ")", 8, "true", "<true>"},
    {"or operand", "false || (", ")", 9, "true", "<true>"},
};

// A text of the given depth made of one construct (step 0) or of all of them in turn (step 1).
struct nested_text_t {
    std::string text;
    std::size_t deepest_opening; // offset of the first token that opens the deepest level
};

nested_text_t nest(std::size_t first, std::size_t step, int depth) {
    nested_text_t result;
    std::string closers;
    const construct_t* c = nullptr;
    for (int level = 0; level < depth; ++level) {
        c = &constructs[(first + level * step) % std::size(constructs)];
        result.deepest_opening = result.text.size() + c->opening_token;
        result.text += c->opener;
        closers.insert(0, c->closer);
    }
    result.text += c->innermost + closers;
    return result;
}

array_t compile_program(const std::string& text) {
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(nullptr, 0));
    array_t program;
    parser.require_expression(program);
    if (!parser.is_token(vantle::eof_k)) throw std::logic_error("not all of the text was taken");
    return program;
}

std::string compile(const std::string& text) {
    compile_program(text);
    return "";
}

// Compiles and evaluates, as a cell initializer is used; x is the array [0].
std::string compile_and_evaluate(const std::string& text) {
    const array_t program = compile_program(text);
    vantle::virtual_machine_t machine;
    machine.set_variable_lookup([](vantle::name_t) {
        array_t zero;
        zero.push_back(vantle::any_regular_t(0.0));
        return vantle::any_regular_t(std::move(zero));
    });
    machine.evaluate(program);
    const std::string result = zunlumo_test::render(machine.back());
    machine.pop_back();
    return result;
}

TEST(ExpressionNesting, DeepestInputCompilesAndEvaluatesOnASmallStack) {
    for (std::size_t i = 0; i < std::size(constructs); ++i) {
        const construct_t& c = constructs[i];
        const nested_text_t deepest = nest(i, 0, limit);
        std::string outcome = "not run";
        run_on_stack(small_stack, [&] { outcome = compile_and_evaluate(deepest.text); });
        EXPECT_EQ(outcome, *c.result ? std::string(c.result) : deepest.text) << c.name;
    }
    // All constructs in turn, each inside the one before it.
    for (std::size_t i = 0; i < std::size(constructs); ++i) {
        const nested_text_t deepest = nest(i, 1, limit);
        std::string outcome = "not run";
        run_on_stack(small_stack, [&] { outcome = compile(deepest.text); });
        EXPECT_EQ(outcome, "") << "mixed from " << constructs[i].name;
    }
}

TEST(ExpressionNesting, OneLevelMoreIsASyntaxError) {
    const std::string message = "Expression nested deeper than " + std::to_string(limit) + " levels.";
    for (std::size_t step = 0; step < 2; ++step) {
        for (std::size_t i = 0; i < std::size(constructs); ++i) {
            const nested_text_t too_deep = nest(i, step, limit + 1);
            std::string what = "no error";
            std::string where;
            run_on_stack(small_stack, [&] {
                try {
                    compile(too_deep.text);
                } catch (const vantle::stream_error_t& e) {
                    what = e.what();
                    where = zunlumo_test::render(e.positions().at(0));
                }
            });
            EXPECT_EQ(what, message) << constructs[i].name << ", step " << step;
            EXPECT_EQ(where, "1:0:" + std::to_string(too_deep.deepest_opening))
                << constructs[i].name << ", step " << step;
        }
    }
}

// Far beyond the limit, the parse stops at the limit instead of exhausting the stack.
TEST(ExpressionNesting, TenThousandOpeningParentheses) {
    const std::string text(10000, '(');
    std::string what = "no error";
    run_on_stack(small_stack, [&] {
        try {
            compile(text);
        } catch (const vantle::stream_error_t& e) {
            what = e.what() + std::string(" at ") + zunlumo_test::render(e.positions().at(0));
        }
    });
    EXPECT_EQ(what, "Expression nested deeper than " + std::to_string(limit) + " levels. at 1:0:" +
                        std::to_string(limit));
}

// The counter is released as each construct closes: siblings do not add up.
TEST(ExpressionNesting, SiblingsDoNotAccumulate) {
    std::string text;
    for (int i = 0; i < 4; ++i) text += (i ? " + " : "") + nest(i, 0, limit).text;
    EXPECT_EQ(compile(text), "");
}

} // namespace
