/*
 * Parses short texts with expression_parser and compares the postfix program it appends to an
 * array, or the error it throws, with expected strings. compile and expect_error each build a
 * fresh parser for one text, the first for accepted input and the second for rejected input, so no
 * state passes from case to case. The later tests call single productions and token helpers in
 * sequence on one parser; there each call depends on what the calls before it took, and a helper
 * that returns false must leave its token for the next.
 */
#include "expression/expression_parser.hpp"

#include "front_support.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vantle::any_regular_t;
using vantle::array_t;
using vantle::expression_parser;
using vantle::line_position_t;
using vantle::name_t;
using zunlumo_test::render;
using zunlumo_test::render_program;

// The program of the expression and the kind of the first token after it.
struct compiled_t {
    std::string program;
    // Stays "?" when the token is none of the kinds that compile tries.
    std::string next;
};

// Errors are not caught, so a text that should be accepted but is not ends the test with an
// exception. Tokens after the expression are no error at this level; require_expression just stops
// before them.
compiled_t compile(const std::string& text) {
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(nullptr, 0));
    array_t program;
    parser.require_expression(program);
    std::string next = "?";
    for (const name_t& kind : {vantle::eof_k, vantle::assign_k, vantle::is_k, vantle::close_parenthesis_k,
                               vantle::open_parenthesis_k, vantle::semicolon_k}) {
        if (parser.is_token(kind)) next = kind.c_str();
    }
    return {render_program(program), next};
}

struct program_case {
    const char* text;
    const char* program;
};

// Operands come first and their operator last, so no parentheses survive. A list is written as its
// values, their count and then the operator: "[1, 2][0]" gives 1 2 2 .array 0 .index, where the
// second 2 is the count. A dictionary counts pairs, not values, and empty lists are literals
// without a count. A call packs its arguments into one array or dictionary, then appends the
// function name and .function. Unary plus leaves no trace in the program.
TEST(ExpressionParser, PostfixForms) {
    const program_case cases[] = {
        // literals
        {"1", "1"},
        {"2.5", "2.5"},
        {"'a' \"b\"", "'ab'"},
        {"true", "<true>"},
        {"false", "<false>"},
        {"empty", "<empty>"},
        {"@view", "view"},
        {"@true", "true"},
        {"x", "x .variable"},
        // operators by level, left-associative
        {"1 + 2 * 3", "1 2 3 .multiply .add"},
        {"(1 + 2) * 3", "1 2 .add 3 .multiply"},
        {"8 - 2 - 1", "8 2 .subtract 1 .subtract"},
        {"8 / 4 % 3 * 2", "8 4 .divide 3 .modulus 2 .multiply"},
        {"1 < 2 > 3 <= 4 >= 5", "1 2 .less 3 .greater 4 .less_equal 5 .greater_equal"},
        {"1 < 2 == true != false", "1 2 .less <true> .equal <false> .not_equal"},
        {"a + b < c", "a .variable b .variable .add c .variable .less"},
        // short-circuit operands are nested programs
        {"x == 1 && !y", "x .variable 1 .equal [y .variable .not] .and"},
        {"a || b || c", "a .variable [b .variable] .or [c .variable] .or"},
        {"a && b || c && d", "a .variable [b .variable] .and [c .variable [d .variable] .and] .or"},
        {"a || b == c", "a .variable [b .variable c .variable .equal] .or"},
        // conditionals nest to the right, branches are full expressions
        {"a ? b : c", "a .variable [b .variable] [c .variable] .ifelse"},
        {"a ? b : c ? d : e",
         "a .variable [b .variable] [c .variable [d .variable] [e .variable] .ifelse] .ifelse"},
        {"a ? b ? c : d : e",
         "a .variable [b .variable [c .variable] [d .variable] .ifelse] [e .variable] .ifelse"},
        {"a || b ? 1 : 2 + 3", "a .variable [b .variable] .or [1] [2 3 .add] .ifelse"},
        // unary
        {"- -5", "5 .unary_negate .unary_negate"},
        {"-x[0]", "x .variable 0 .index .unary_negate"},
        {"+x", "x .variable"},
        {"!!a", "a .variable .not .not"},
        {"-2 * 3", "2 .unary_negate 3 .multiply"},
        {"!a == b", "a .variable .not b .variable .equal"},
        // postfix suffixes
        {"x.b[1]", "x .variable b .index 1 .index"},
        {"a.b.c", "a .variable b .index c .index"},
        {"x[1 + 2]", "x .variable 1 2 .add .index"},
        {"[1, 2][0]", "1 2 2 .array 0 .index"},
        {"f(1).x", "1 1 .array f .function x .index"},
        // arrays, dictionaries and calls
        {"[]", "[]"},
        {"{}", "{}"},
        {"[1]", "1 1 .array"},
        {"[1, [2]]", "1 2 1 .array 2 .array"},
        {"[[]]", "[] 1 .array"},
        {"{a: [1, 2]}", "a 1 2 2 .array 1 .dictionary"},
        {"{a: 1, b: {}}", "a 1 b {} 2 .dictionary"},
        {"f()", "[] f .function"},
        {"max(a, 2)", "a .variable 2 2 .array max .function"},
        {"scale(m: 2, x: w)", "m 2 x w .variable 2 .dictionary scale .function"},
        {"f(a)", "a .variable 1 .array f .function"},
        {"f(a == b)", "a .variable b .variable .equal 1 .array f .function"},
        {"f(g(1), @k)", "1 1 .array g .function k 2 .array f .function"},
    };
    for (const program_case& c : cases) {
        // Comparing rendered text covers nesting as well: the right operand of "&&" or "||" and
        // both branches of a conditional must appear in brackets as programs of their own.
        EXPECT_EQ(compile(c.text).program, c.program) << "text: " << c.text;
    }
}

// A parser built on top of this one depends on the stopping token being left to read, for example
// the assign in "x = 1". "f(1)(2)" shows that the result of a call cannot be called again, and "a
// b" ends in "?" because identifiers are not among the kinds tried.
TEST(ExpressionParser, ExpressionEndsBeforeWhatItCannotTake) {
    struct {
        const char* text;
        const char* program;
        const char* next;
    } const cases[] = {
        {"x = 1", "x .variable", "assign"},
        {"a <== b", "a .variable", ".is"},
        {"a;", "a .variable", "semicolon"},
        {"f(1)(2)", "1 1 .array f .function", "open_parenthesis"},
        {"1)", "1", "close_parenthesis"},
        {"a b", "a .variable", "?"},
    };
    for (const auto& c : cases) {
        const compiled_t compiled = compile(c.text);
        EXPECT_EQ(compiled.program, c.program) << c.text;
        EXPECT_EQ(compiled.next, c.next) << c.text;
    }
}

// Holds borrowed pointers, so strings built at run time must outlive the call that receives the
// case.
struct error_case {
    const char* text;
    const char* message;
    const char* position; // line:line_start:offset
};

// Checks message, number of positions and place of the error together, as a right message at the
// wrong token would mislead the user just as much.
void expect_error(const error_case& c) {
    std::istringstream in(c.text);
    expression_parser parser(in, line_position_t(nullptr, 0));
    array_t program;
    try {
        parser.require_expression(program);
        // Reached when the text parses without complaint; it sits inside the try block because a
        // throw has to skip it.
        ADD_FAILURE() << "no error for: " << c.text;
    } catch (const vantle::stream_error_t& e) {
        EXPECT_STREQ(e.what(), c.message) << "text: " << c.text;
        // Guards the access to element 0. In this helper a fatal check returns to the caller, so
        // the remaining cases of the table still run.
        ASSERT_EQ(e.positions().size(), 1u) << c.text;
        EXPECT_EQ(render(e.positions()[0]), c.position) << "text: " << c.text;
    }
}

// The message names the level of the grammar that was being sought, so it depends on the operator
// before the gap: "1 +" lacks a primary, "1 + -" a unary expression, "a &&" an equality
// expression. A comma commits a list to another entry, which is why "{a: 1,}" fails at the brace.
// In "a &&\r\n\r\n ;" the third line begins at offset 8 and the semicolon stands at 9.
TEST(ExpressionParser, RequiredConstructsMissing) {
    // Thrown at the token where the construct was sought.
    const error_case cases[] = {
        {"", "Expression required.", "1:0:0"},
        {"  )", "Expression required.", "1:0:2"},
        {"1 +", "Primary required.", "1:0:3"},
        {"1 * * 2", "Primary required.", "1:0:4"},
        {"1 ==", "Primary required.", "1:0:4"},
        {"1 < )", "Primary required.", "1:0:4"},
        {"a ||", "and_expression required", "1:0:4"},
        {"a && ]", "equality_expression required", "1:0:5"},
        {"!", "Unary expression required.", "1:0:1"},
        {"1 + -", "Unary expression required.", "1:0:5"},
        {"@1", "identifier or keyword required.", "1:0:1"},
        {"@ 'x'", "identifier or keyword required.", "1:0:2"},
        {"a ? : c", "Expression required.", "1:0:4"},
        {"a ? b :", "Expression required.", "1:0:7"},
        {"x[", "Expression required.", "1:0:2"},
        {"()", "Expression required.", "1:0:1"},
        {"[1,", "Expression required.", "1:0:3"},
        {"f(1, )", "Expression required.", "1:0:5"},
        {"{a: }", "Expression required.", "1:0:4"},
        {"f(a:", "Expression required.", "1:0:4"},
        {"f(a: 1, 2)", "Named argument required.", "1:0:8"},
        {"{a: 1,}", "Named argument required.", "1:0:6"},
        {"1 +\n  *", "Primary required.", "2:4:6"},
        {"a &&\r\n\r\n ;", "equality_expression required", "3:8:9"},
    };
    for (const error_case& c : cases) expect_error(c);
}

// In "(1 2 3" the unexpected number is the 2 at offset 3, but the error carries offset 5, where
// the 3 stands. When the found token is eof, the next one is eof again, so the position is the end
// of the text. In "{a 1}" the missing colon makes a no named argument; it is given back and then
// found in place of the closing brace.
TEST(ExpressionParser, ExpectedFound) {
    // The found token has been taken, so the position is that of the token after it.
    const error_case cases[] = {
        {"(1", "Expected \"close_parenthesis\", Found \"eof\"", "1:0:2"},
        {"(1 2 3", "Expected \"close_parenthesis\", Found \"number\"", "1:0:5"},
        {"a ? b", "Expected \"colon\", Found \"eof\"", "1:0:5"},
        {"a ? b ; c", "Expected \"colon\", Found \"semicolon\"", "1:0:8"},
        {"a.true", "Expected \"identifier\", Found \"keyword\"", "1:0:6"},
        {"a.1 x", "Expected \"identifier\", Found \"number\"", "1:0:4"},
        {"x[1", "Expected \"close_bracket\", Found \"eof\"", "1:0:3"},
        {"[1 2]", "Expected \"close_bracket\", Found \"number\"", "1:0:4"},
        {"{a 1}", "Expected \"close_brace\", Found \"identifier\"", "1:0:3"},
        {"{a: 1 b: 2}", "Expected \"close_brace\", Found \"identifier\"", "1:0:7"},
        {"f(1, a: 2)", "Expected \"close_parenthesis\", Found \"colon\"", "1:0:8"},
        {"f(1;\n x", "Expected \"close_parenthesis\", Found \"semicolon\"", "2:5:6"},
    };
    for (const error_case& c : cases) expect_error(c);
}

// The parser neither rewords nor relocates what the lexer throws. In "(1 2 #" the lexer's error
// even takes the place of the complaint about the 2 that was being prepared.
TEST(ExpressionParser, LexerErrorsPassThrough) {
    const error_case cases[] = {
        {"1 + #", "Syntax Error", "1:0:4"},
        {"f('abc", "Unexpected EOF in string.", "1:0:2"},
        // Locating an Expected/Found error lexes the token after the found one.
        {"(1 2 #", "Syntax Error", "1:0:5"},
        {"a ? b /* open", "Unexpected EOF in comment.", "1:0:6"},
    };
    for (const error_case& c : cases) expect_error(c);
}

// "k0000: 1, k0001: 1, ..." (or "k0000" every time), each argument ten characters from the last.
std::string named_arguments(int count, bool distinct) {
    std::string text;
    char key[16];
    for (int i = 0; i != count; ++i) {
        std::snprintf(key, sizeof key, "k%04d", distinct ? i : 0);
        // The separator goes in front of all but the first argument, so the text never ends in a
        // comma.
        text += std::string(i ? ", " : "") + key + ": 1";
    }
    return text;
}

// A list holds 4096 named arguments in every form; the next one is refused at its name, also
// when it repeats a name already given (a repeated name costs a search all the same).
TEST(ExpressionParser, NamedArgumentListsAreBounded) {
    // Converted to int because the argument counter and the offset arithmetic below use int.
    const int limit = static_cast<int>(expression_parser::entry_limit);
    const struct {
        const char* open;
        const char* close;
        // The whole program would be thousands of items long, so just its tail is given: the last
        // key, its value, and the count of entries.
        const char* program_end; // after the last argument
    } forms[] = {
        {"{", "}", "k4095 1 4096 .dictionary"},
        {"f(", ")", "k4095 1 4096 .dictionary f .function"},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.open);
        const std::string full = form.open + named_arguments(limit, true) + form.close;
        const std::string program = compile(full).program;
        const std::string end = form.program_end;
        // Without this check a program that is too short would make the unsigned subtraction below
        // wrap around, and substr would throw instead of reporting a failure.
        ASSERT_GE(program.size(), end.size());
        EXPECT_EQ(program.substr(program.size() - end.size()), end);

        // The first name stands just after the opening token.
        const std::string at = "1:0:" + std::to_string(std::strlen(form.open) + 10 * limit);
        // With false every key is k0000, which shows that the bound counts the entries as written
        // and not the different names among them.
        for (bool distinct : {true, false}) {
            const std::string refused = form.open + named_arguments(limit + 1, distinct) + form.close;
            // The strings behind these pointers are locals that live past the call, as error_case
            // does not copy them.
            expect_error({refused.c_str(), "More than 4096 entries in one dictionary.", at.c_str()});
        }
        // Further arguments change nothing: the first one too many is reported.
        const std::string longer = form.open + named_arguments(limit + 50, true) + form.close;
        expect_error({longer.c_str(), "More than 4096 entries in one dictionary.", at.c_str()});
    }
    // A comma after the last entry that admits no argument is what it always was.
    const std::string dangling = "{" + named_arguments(limit, true) + ",}";
    // The brace, the entries without a final separator and the comma take 1 + 40958 + 1
    // characters, so the closing brace stands at offset 40960.
    const std::string brace = "1:0:" + std::to_string(10 * limit);
    expect_error({dangling.c_str(), "Named argument required.", brace.c_str()});
}

// Words that the installed lookup makes keywords stop being variables, keys and calls.
TEST(ExpressionParser, ExtendedKeywordsAreNoIdentifiers) {
    struct {
        const char* text;
        const char* outcome; // the program, or the error with its position
    } const cases[] = {
        {"@view", "view"},
        {"views", "views .variable"},
        {"view", "Expression required. at 1:0:0"},
        {"f(view: 1)", "Expected \"close_parenthesis\", Found \"keyword\" at 1:0:6"},
        {"{view: 1}", "Expected \"close_brace\", Found \"keyword\" at 1:0:5"},
        {"a.view", "Expected \"identifier\", Found \"keyword\" at 1:0:6"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        expression_parser parser(in, line_position_t(nullptr, 0));
        // Installed before anything is read, because a word gets its kind when it is lexed.
        parser.set_keyword_extension_lookup([](name_t word) { return word == name_t("view"); });
        array_t program;
        std::string outcome;
        try {
            parser.require_expression(program);
            outcome = render_program(program);
        } catch (const vantle::stream_error_t& e) {
            // One operand has to be a std::string, as two plain character pointers cannot be
            // added.
            outcome = e.what() + std::string(" at ") + render(e.positions()[0]);
        }
        EXPECT_EQ(outcome, c.outcome) << c.text;
    }
}

// The token helpers on their own, as the layout-script parser uses them.
TEST(ExpressionParser, TokenHelpers) {
    std::istringstream in("/* d */ view x 12 // b\n foo");
    expression_parser parser(in, line_position_t(nullptr, 0));
    parser.set_keyword_extension_lookup([](name_t word) { return word == name_t("view"); });

    std::string text;
    EXPECT_FALSE(parser.is_trail_comment(text));
    EXPECT_TRUE(parser.is_lead_comment(text));
    EXPECT_EQ(text, " d ");
    EXPECT_FALSE(parser.is_keyword(name_t("layout")));
    EXPECT_TRUE(parser.is_keyword(name_t("view")));

    name_t identifier;
    EXPECT_FALSE(parser.is_keyword(name_t("x"))); // an identifier is no keyword
    EXPECT_TRUE(parser.is_identifier(identifier));
    EXPECT_STREQ(identifier.c_str(), "x");

    any_regular_t value;
    // A refused token must leave the output argument alone too, so value keeps its initial empty
    // state.
    EXPECT_FALSE(parser.is_token(vantle::string_k, value));
    EXPECT_EQ(render(value), "<empty>");
    parser.require_token(vantle::number_k, value);
    EXPECT_EQ(render(value), "12");
    // Asking for the position looks ahead without taking, which the next line confirms by still
    // reading the comment that stands at offset 18.
    EXPECT_EQ(render(parser.next_position()), "1:0:18");
    EXPECT_TRUE(parser.is_trail_comment(text));
    EXPECT_EQ(text, " b");
    EXPECT_EQ(render(parser.next_position()), "2:23:24");

    try {
        parser.throw_exception("layout specifier required");
        FAIL();
    } catch (const vantle::stream_error_t& e) {
        EXPECT_STREQ(e.what(), "layout specifier required");
        EXPECT_EQ(render(e.positions()[0]), "2:23:24");
    }
    // Throwing does not take the pending token, so the parser can go on from the same place after
    // the exception is caught.
    EXPECT_TRUE(parser.is_identifier(identifier));
    EXPECT_STREQ(identifier.c_str(), "foo");
}

// For identifiers and keywords the message shows the word itself, for other tokens their kind: the
// string 'view' is reported as "string", although its text matches. As the found token has been
// taken, "foo x" gives offset 4, where x stands.
TEST(ExpressionParser, RequireKeywordFoundText) {
    const error_case cases[] = {
        {"12", "Expected \"view\", Found \"number\"", "1:0:2"},
        {"foo x", "Expected \"view\", Found \"foo\"", "1:0:4"},
        {"true", "Expected \"view\", Found \"true\"", "1:0:4"},
        {"'view'", "Expected \"view\", Found \"string\"", "1:0:6"},
    };
    for (const error_case& c : cases) {
        std::istringstream in(c.text);
        expression_parser parser(in, line_position_t(nullptr, 0));
        try {
            parser.require_keyword(name_t("view"));
            ADD_FAILURE() << c.text;
        } catch (const vantle::stream_error_t& e) {
            EXPECT_STREQ(e.what(), c.message) << c.text;
            EXPECT_EQ(render(e.positions()[0]), c.position) << c.text;
        }
    }
    std::istringstream in("view");
    expression_parser parser(in, line_position_t(nullptr, 0));
    // Without this lookup the word would be an identifier and the requirement would fail.
    parser.set_keyword_extension_lookup([](name_t word) { return word == name_t("view"); });
    parser.require_keyword(name_t("view"));
    // Reaching eof shows that the successful call took the keyword.
    EXPECT_TRUE(parser.is_token(vantle::eof_k));
}

// A production that is absent appends nothing and leaves every token it read pending.
TEST(ExpressionParser, AbsentConstructsGiveTheirTokensBack) {
    struct {
        // A pointer to member lets each row name the production it tests; all of them share this
        // signature.
        bool (expression_parser::*production)(array_t&);
        const char* text;
        const char* next; // the token that is read next
    } const cases[] = {
        {&expression_parser::is_expression, ") x", "close_parenthesis"},
        {&expression_parser::is_named_argument, "a b", "identifier"},
        {&expression_parser::is_named_argument_list, "a 1", "identifier"},
        {&expression_parser::is_argument_list, ":", "colon"},
        {&expression_parser::is_array, "(", "open_parenthesis"},
        {&expression_parser::is_dictionary, "[", "open_bracket"},
        {&expression_parser::is_variable_or_function, "1", "number"},
        {&expression_parser::is_primary_expression, "-1", ".subtract"},
        {&expression_parser::is_unary_expression, "*", ".multiply"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        expression_parser parser(in, line_position_t(nullptr, 0));
        array_t out;
        EXPECT_FALSE((parser.*c.production)(out)) << c.text;
        EXPECT_EQ(out.size(), 0u) << c.text;
        // Checked before the token itself is read. "a b" is the demanding case: a named argument
        // is recognised by its colon, so two tokens have been read when it fails, and both must be
        // put back.
        EXPECT_EQ(render(parser.next_position()), "1:0:0") << c.text;
        EXPECT_TRUE(parser.is_token(name_t(c.next))) << c.text;
    }
}

// Each refusal is followed by a helper that accepts the same token, which proves that nothing was
// lost in between. "@a" counts as one name although it is two tokens.
TEST(ExpressionParser, LiteralAndOperatorHelpers) {
    std::istringstream in("@a false <= - % + 1");
    expression_parser parser(in, line_position_t(nullptr, 0));
    any_regular_t value;
    name_t op;
    EXPECT_FALSE(parser.is_boolean(value));
    EXPECT_TRUE(parser.is_name(value));
    EXPECT_EQ(render(value), "a");
    EXPECT_FALSE(parser.is_name(value));
    EXPECT_TRUE(parser.is_boolean(value));
    EXPECT_EQ(render(value), "<false>");
    EXPECT_FALSE(parser.is_additive_operator(op));
    EXPECT_TRUE(parser.is_relational_operator(op));
    EXPECT_STREQ(op.c_str(), ".less_equal");
    EXPECT_FALSE(parser.is_multiplicative_operator(op));
    EXPECT_TRUE(parser.is_unary_operator(op));
    // The helper reports the kind of the token, which is the same for both uses of the minus sign;
    // .unary_negate appears in the program once a whole unary expression has been parsed.
    EXPECT_STREQ(op.c_str(), ".subtract");
    EXPECT_TRUE(parser.is_multiplicative_operator(op));
    EXPECT_STREQ(op.c_str(), ".modulus");
    EXPECT_TRUE(parser.is_additive_operator(op));
    EXPECT_STREQ(op.c_str(), ".add");
    EXPECT_FALSE(parser.is_unary_operator(op));
}

} // namespace
