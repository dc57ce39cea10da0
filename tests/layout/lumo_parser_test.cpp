/*
 * Checks vantle::parse_layout by feeding it short scripts and comparing two texts: the end
 * position or failure, and a log of the callbacks made on the way. recorder_t supplies the
 * callbacks and writes the log; parse() turns the parser's return value or its stream_error_t into
 * one string, so accepted and rejected scripts can stand in the same kind of table. Positions read
 * as line, offset of the line's start, offset of the token, both offsets counted from the start of
 * the stream. The later tests cover exceptions thrown by callbacks, the starting position, and the
 * limits on nesting and argument count.
 */
#include "layout/lumo_parser.hpp"

#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include "expression/front_support.hpp"
#include "layout/script_support.hpp"

namespace {

using vantle::array_t;
using vantle::lumo_callback_suite_t;
using vantle::line_position_t;
using vantle::name_t;
using vantle::stream_error_t;
using zunlumo_test::render;
using zunlumo_test::render_program;

// Logs every callback as one line and hands out the view's class name and call number as its
// handle, so that a log shows which handle each view got as its parent.
struct recorder_t {
    // Holds view and cell lines together in the order the callbacks came, so comparing it also
    // checks the order between the two kinds.
    std::vector<std::string> log;
    // Left unset, it matches none of the class names in these scripts, so failure is not called
    // and may stay empty.
    std::string failing_class; // add_view_proc throws the next failure for this class
    // Must be set whenever failing_class names a class in the script. It is a function rather than
    // a stored exception so that a case can throw a type of its own, even an int.
    std::function<void()> failure;

    // The callbacks keep a pointer to this recorder, so it has to outlive the returned suite and
    // its copies and must not be moved meanwhile. Tests may replace or clear one callback in the
    // copy they get without touching the recorder.
    lumo_callback_suite_t suite() {
        lumo_callback_suite_t s;
        s.add_view_proc = [this](const boost::any& parent, const line_position_t& position, name_t class_name,
                                 const array_t& arguments, const std::string& brief, const std::string& detailed) {
            // The line goes into the log before a failure is thrown, so a failing call would still
            // show. any_cast needs the handle to hold exactly a std::string, which is why the
            // tests pass the root as std::string("root"): a bare literal would be stored as a
            // pointer and the cast would throw.
            log.push_back("view " + std::string(class_name.c_str()) + " parent=" +
                          boost::any_cast<std::string>(parent) + " at=" + render(position) +
                          " args=" + render_program(arguments) + comments(brief, detailed));
            // Throwing here, inside the callback, makes the exception travel through the parser,
            // which is where the failure tests expect it to gain a position.
            if (class_name == name_t(failing_class.c_str())) failure();
            // The number is the log's size after this view's own line was added, so it is that
            // line's place counted from 1, with cells counted too. After two cells the first view
            // becomes row#3, and its child logs parent=row#3.
            return boost::any(std::string(class_name.c_str()) + "#" + std::to_string(log.size()));
        };
        // Cells get no parent and return no handle. The position logged is that of the
        // initializer, not of the name: in "layout x { constant: a: 1;" the name stands at 21 and
        // the log says 24.
        s.add_cell_proc = [this](lumo_callback_suite_t::cell_type_t kind, name_t name, const line_position_t& position,
                                 const array_t& initializer, const std::string& brief, const std::string& detailed) {
            // Any kind other than constant_cell is logged as "interface".
            log.push_back(std::string(kind == lumo_callback_suite_t::constant_cell ? "constant " : "interface ") +
                          name.c_str() + " at=" + render(position) + " init=" + render_program(initializer) +
                          comments(brief, detailed));
        };
        return s;
    }

    static std::string comments(const std::string& brief, const std::string& detailed) {
        std::string text;
        if (!brief.empty()) text += " brief='" + brief + "'";
        if (!detailed.empty()) text += " detailed='" + detailed + "'";
        return text;
    }
};

// The position of the token after the layout, or the failure with its positions.
std::string parse(const std::string& script, const lumo_callback_suite_t& suite) {
    std::istringstream in(script);
    // Only stream_error_t becomes text. Any other exception leaves this function, so tests that
    // expect one call parse_layout themselves.
    try {
        return "end at " + render(vantle::parse_layout(in, line_position_t(nullptr, 0), boost::any(std::string("root")),
                                                     suite));
    } catch (const stream_error_t& error) {
        // The positions follow the message in the order the error holds them. An error that
        // crossed from a nested script into the outer one therefore shows the inner place first.
        std::string text = error.what();
        for (const line_position_t& p : error.positions()) text += " @" + render(p);
        return text;
    }
}

std::string parse(const std::string& script, recorder_t& recorder) { return parse(script, recorder.suite()); }

// The match is exact: "View" fails on case, "lay" is too short and "views" too long.
TEST(LumoParser, KeywordLookupKnowsTheFourLayoutWords) {
    const struct {
        const char* word;
        bool keyword;
    } cases[] = {{"layout", true}, {"view", true},  {"interface", true}, {"constant", true},
                 {"View", false},  {"row", false},  {"", false},         {"views", false},
                 {"empty", false}, {"lay", false}};
    // The word is copied into a temporary string first, so the lookup receives a different pointer
    // from the table's literal. The temporary lives until the lookup is done.
    for (const auto& c : cases) EXPECT_EQ(vantle::keyword_lookup(name_t(std::string(c.word).c_str())), c.keyword)
        << c.word;
}

// Arguments and initializers are logged as postfix programs: "a + 1" gives "a .variable 1 .add",
// [1, 2] gives "1 2 2 .array" with the element count before the operator, and name: 'OK' gives
// "name 'OK' 1 .dictionary". The end is where the next token starts, or the end of input: with a
// second layout behind the first, it is 23, one space after the closing brace at 21.
TEST(LumoParser, AcceptedScriptsReportInTextOrder) {
    const struct {
        const char* case_name;
        const char* script;
        const char* result;
        std::vector<std::string> log;
    } cases[] = {
        {"one leaf view", "layout x { view dialog(); }", "end at 1:0:27",
         {"view dialog parent=root at=1:0:16 args={}"}},
        {"cells and a container",
         "layout x { constant: a: 1; interface: b: a + 1; view row() { button(name: 'OK'); } }",
         "end at 1:0:84",
         {"constant a at=1:0:24 init=1", "interface b at=1:0:41 init=a .variable 1 .add",
          "view row parent=root at=1:0:53 args={}",
          "view button parent=row#3 at=1:0:61 args=name 'OK' 1 .dictionary"}},
        {"comments",
         "layout x {\n"
         "  constant:\n"
         "    /* the gap */ gap: 10; // pixels\n"
         "  view /* main row */ row() {\n"
         "    button(name: 'OK'); // the OK button\n"
         "  }\n"
         "}\n",
         "end at 8:137:137",
         {"constant gap at=3:23:46 init=10 brief=' pixels' detailed=' the gap '",
          "view row parent=root at=4:60:82 args={} detailed=' main row '",
          "view button parent=row#2 at=5:90:94 args=name 'OK' 1 .dictionary brief=' the OK button'"}},
        {"brief comment of a container comes before its brace",
         "layout x { view column(spacing: 4) // the column\n { } }", "end at 2:49:55",
         {"view column parent=root at=1:0:16 args=spacing 4 1 .dictionary brief=' the column'"}},
        {"sections in any order and number",
         "layout x { interface: a: 1; constant: b: 2; c: [1, 2]; interface: d: {}; constant: view v(); }",
         "end at 1:0:94",
         {"interface a at=1:0:25 init=1", "constant b at=1:0:41 init=2", "constant c at=1:0:47 init=1 2 2 .array",
          "interface d at=1:0:69 init={}", "view v parent=root at=1:0:88 args={}"}},
        {"lead comment after the last cell disappears",
         "layout x { constant: a: 1; /* lost */ view v(); }", "end at 1:0:49",
         {"constant a at=1:0:24 init=1", "view v parent=root at=1:0:43 args={}"}},
        {"lead and trail comments around the layout are dropped",
         "/* head */ layout x { view v(); } // tail\nlayout y", "end at 2:42:42",
         {"view v parent=root at=1:0:27 args={}"}},
        {"text after the layout is not read", "layout x { view v(); } layout y { view w(); } #", "end at 1:0:23",
         {"view v parent=root at=1:0:16 args={}"}},
        {"sibling containers get their own handles",
         "layout x { view a() { b() { c(); } d(); } }", "end at 1:0:43",
         {"view a parent=root at=1:0:16 args={}", "view b parent=a#1 at=1:0:22 args={}",
          "view c parent=b#2 at=1:0:28 args={}", "view d parent=a#1 at=1:0:35 args={}"}},
        {"lead comment right after view is the root's", "layout x { view /* c */ v(); }", "end at 1:0:30",
         {"view v parent=root at=1:0:24 args={} detailed=' c '"}},
        {"lead comment after a section without cells is dropped", "layout x { constant: /* c */ view v(); }",
         "end at 1:0:40", {"view v parent=root at=1:0:34 args={}"}},
    };
    // A fresh recorder for each case starts the handle numbers at 1 again, which the expected
    // parent= texts depend on.
    for (const auto& c : cases) {
        recorder_t recorder;
        EXPECT_EQ(parse(c.script, recorder), c.result) << c.case_name;
        EXPECT_EQ(recorder.log, c.log) << c.case_name;
    }
}

// Two kinds of position occur. "Expected ..., Found ..." gives the place of the token after the
// one found: in "layout x { view row(1); }" the number stands at 20 and the error says 21. The
// "required" messages and the lexer's errors give the offending token itself. A view is reported
// before its brace is read, so a container broken later is already in the log. One script here is
// accepted: a // comment on the line after a leaf belongs to that leaf, unlike one before the
// first child.
TEST(LumoParser, RejectedScriptsKeepTheCallbacksAlreadyMade) {
    const struct {
        const char* case_name;
        const char* script;
        const char* error;
        std::vector<std::string> log;
    } cases[] = {
        {"no layout", "x { view v(); }", "layout specifier required @1:0:0", {}},
        {"empty input", "", "layout specifier required @1:0:0", {}},
        {"only a comment", "/* nothing */", "layout specifier required @1:0:13", {}},
        {"no view", "layout x { }", "Expected \"view\", Found \"close_brace\" @1:0:12", {}},
        {"view without definition", "layout x { view; }", "view definition required @1:0:15", {}},
        {"two root views", "layout x { view a(); b(); }", "Expected \"close_brace\", Found \"identifier\" @1:0:22",
         {"view a parent=root at=1:0:16 args={}"}},
        {"cell without colon", "layout x { constant: a 1; view v(); }", "initializer required @1:0:23", {}},
        {"cell without semicolon", "layout x { constant: a: 1 view v(); }",
         "Expected \"semicolon\", Found \"keyword\" @1:0:31", {}},
        {"cell without initializer", "layout x { constant: a: ; view v(); }", "Expression required. @1:0:24", {}},
        {"section without colon", "layout x { constant a: 1; view v(); }",
         "Expected \"colon\", Found \"identifier\" @1:0:21", {}},
        {"layout without name", "layout { view v(); }", "Expected \"identifier\", Found \"open_brace\" @1:0:9", {}},
        {"keyword as a layout name", "layout view { view v(); }",
         "Expected \"identifier\", Found \"keyword\" @1:0:12", {}},
        {"keyword as argument key", "layout x { view row(view: 1); }",
         "Expected \"close_parenthesis\", Found \"keyword\" @1:0:24", {}},
        {"positional arguments", "layout x { view row(1); }",
         "Expected \"close_parenthesis\", Found \"number\" @1:0:21", {}},
        {"container without close", "layout x { view row() { a();",
         "Expected \"close_brace\", Found \"eof\" @1:0:28",
         {"view row parent=root at=1:0:16 args={}", "view a parent=row#1 at=1:0:24 args={}"}},
        {"trail comment on its own line before a child", "layout x { view row() {\n // first\n a(); } }",
         "Expected \"close_brace\", Found \"trail_comment\" @3:34:35", {"view row parent=root at=1:0:16 args={}"}},
        {"trail comment on its own line after a leaf is its brief comment",
         "layout x { view row() {\n a();\n // next\n b(); } }", "end at 4:39:48",
         {"view row parent=root at=1:0:16 args={}", "view a parent=row#1 at=2:24:25 args={} brief=' next'",
          "view b parent=row#1 at=4:39:40 args={}"}},
        {"trail comment after a container's brace", "layout x { view row() { } // done\n }",
         "Expected \"close_brace\", Found \"trail_comment\" @2:34:35", {"view row parent=root at=1:0:16 args={}"}},
        {"lead comment before view without cells", "layout x { /* c */ view v(); }",
         "Expected \"view\", Found \"lead_comment\" @1:0:19", {}},
        {"bad token in arguments", "layout x { constant: a: 1; view v(w: #); }", "Syntax Error @1:0:37",
         {"constant a at=1:0:24 init=1"}},
        {"unterminated comment", "layout x { view v(); /* open", "Unexpected EOF in comment. @1:0:21", {}},
        {"unlexable token after the layout", "layout x { view v(); } 'open", "Unexpected EOF in string. @1:0:23",
         {"view v parent=root at=1:0:16 args={}"}},
        // A comment is taken only where the grammar looks for one; elsewhere it is a token that
        // the grammar does not expect.
        {"lead comment before the first section", "layout x { /* c */ constant: a: 1; view v(); }",
         "Expected \"view\", Found \"lead_comment\" @1:0:19", {}},
        {"lead comment between a container's parentheses and its brace", "layout x { view row() /* c */ { } }",
         "Expected \"open_brace\", Found \"lead_comment\" @1:0:30", {"view row parent=root at=1:0:16 args={}"}},
        {"trail comment between a leaf's parentheses and its semicolon", "layout x { view v() // c\n; }",
         "Expected \"open_brace\", Found \"semicolon\" @2:25:27", {"view v parent=root at=1:0:16 args={} brief=' c'"}},
        {"lead comment after the root view", "layout x { view row() { } /* c */ }",
         "Expected \"close_brace\", Found \"lead_comment\" @1:0:34", {"view row parent=root at=1:0:16 args={}"}},
        {"trail comment after a section keyword", "layout x { constant: // c\n view v(); }",
         "Expected \"view\", Found \"trail_comment\" @2:26:27", {}},
        {"second trail comment after a cell", "layout x { constant: a: 1; // c\n // d\n view v(); }",
         "Expected \"view\", Found \"trail_comment\" @3:38:39", {"constant a at=1:0:24 init=1 brief=' c'"}},
        {"two lead comments before a cell", "layout x { constant: /* c */ /* d */ a: 1; view v(); }",
         "Expected \"view\", Found \"lead_comment\" @1:0:37", {}},
        {"two lead comments before a child", "layout x { view row() { /* c */ /* d */ a(); } }",
         "Expected \"close_brace\", Found \"lead_comment\" @1:0:40", {"view row parent=root at=1:0:16 args={}"}},
        {"trail comment before the layout", "// c\nlayout x { view v(); }", "layout specifier required @1:0:0", {}},
        {"two lead comments before the layout", "/* c */ /* d */ layout x { view v(); }",
         "layout specifier required @1:0:8", {}},
        {"trail comment between view and the root view", "layout x { view // c\n v(); }",
         "view definition required @1:0:16", {}},
        {"lead comment inside an initializer", "layout x { constant: a: 1 /* c */ + 2; view v(); }",
         "Expected \"semicolon\", Found \"lead_comment\" @1:0:34", {}},
    };
    for (const auto& c : cases) {
        recorder_t recorder;
        EXPECT_EQ(parse(c.script, recorder), c.error) << c.case_name;
        // The log matters as much as the message: callbacks made before the error are not undone.
        // For the unterminated comment it is empty although "view v();" is complete, because the
        // parser looks for a comment behind the semicolon before it reports the leaf.
        EXPECT_EQ(recorder.log, c.log) << c.case_name;
    }
}

// A standard exception from add_view_proc arrives as a stream_error_t with the same message and
// the position of the view's class name added. With 11 characters in the first line and 14 in the
// second, row stands at 11 + 6 = 17 and button at 25 + 2 = 27. A failing button adds only its own
// position, not that of the row around it, whose callback has already returned. An error that has
// positions keeps them, and the view's comes last.
TEST(LumoParser, FailuresOfTheViewCallbackGetTheViewsPosition) {
    const std::string script = "layout x {\n view row() {\n  button(name: 'OK');\n } }";
    const struct {
        const char* case_name;
        const char* failing_class;
        std::function<void()> failure;
        const char* error;
    } cases[] = {
        {"runtime error", "button", [] { throw std::runtime_error("index: array index out of range"); },
         "index: array index out of range @3:25:27"},
        {"logic error of a container", "row",
         [] { throw std::logic_error("basic_sheet_t variable cell does not exist: w"); },
         "basic_sheet_t variable cell does not exist: w @2:11:17"},
        {"nested script error keeps its positions first", "button",
         [] { throw stream_error_t("Syntax Error", line_position_t(name_t(), nullptr, 4, 30, 33)); },
         "Syntax Error @4:30:33 @3:25:27"},
        {"bad cast", "button", [] { vantle::any_regular_t(1.0).cast<name_t>(); },
         "bad_cast: double -> name_t:version_1:vantle @3:25:27"},
    };
    // The log is not compared here, only the message and its positions.
    for (const auto& c : cases) {
        recorder_t recorder;
        recorder.failing_class = c.failing_class;
        recorder.failure = c.failure;
        EXPECT_EQ(parse(script, recorder), c.error) << c.case_name;
    }
}

// Two kinds of failure reach the caller as thrown: one from the view callback that is not a
// standard exception, and a standard one from the cell callback, which gets no position.
TEST(LumoParser, OtherFailuresPassThroughUnchanged) {
    recorder_t recorder;
    recorder.failing_class = "v";
    recorder.failure = [] { throw 42; };
    std::istringstream view_script("layout x { view v(); }");
    // The int shows that the conversion does not swallow types it cannot read a message from.
    EXPECT_THROW(vantle::parse_layout(view_script, line_position_t(), boost::any(std::string("root")), recorder.suite()),
                 int);

    // This copy still has the view callback that throws 42, but cell a comes first in the script,
    // so its failure ends the parse before the view is reached.
    lumo_callback_suite_t suite = recorder.suite();
    suite.add_cell_proc = [](lumo_callback_suite_t::cell_type_t, name_t, const line_position_t&, const array_t&,
                             const std::string&, const std::string&) { throw std::runtime_error("cell failed"); };
    std::istringstream cell_script("layout x { constant: a: 1; view v(); }");
    try {
        vantle::parse_layout(cell_script, line_position_t(), boost::any(std::string("root")), suite);
        // Without this check a parse that returned normally would pass the test unnoticed.
        FAIL() << "no failure";
    } catch (const stream_error_t&) {
        // A converted failure would arrive here. This handler stands before the one for
        // runtime_error so that it would be picked even if both matched.
        FAIL() << "converted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "cell failed");
    }
}

// Calling an empty boost::function throws bad_function_call, a runtime_error, so the two callbacks
// differ as in the tests above: for a view it becomes a stream_error_t at the class name, for a
// cell it comes out unchanged.
TEST(LumoParser, EmptyCallbacks) {
    recorder_t recorder;
    lumo_callback_suite_t no_view = recorder.suite();
    no_view.add_view_proc.clear();
    EXPECT_EQ(parse("layout x { view v(); }", no_view), "call to empty boost::function @1:0:16");

    lumo_callback_suite_t no_cell = recorder.suite();
    no_cell.add_cell_proc.clear();
    std::istringstream in("layout x { constant: a: 1; view v(); }");
    EXPECT_THROW(vantle::parse_layout(in, line_position_t(), boost::any(std::string("root")), no_cell),
                 boost::bad_function_call);
}

// The caller's line number is carried on and not restarted: 9 given, and the layout on the third
// line of the text, make 12. The offsets still count from the start of the stream: two newlines
// put the line's start at 2, the number 1 at 20 and the parenthesis after it, which is the place
// reported, at 21.
TEST(LumoParser, StartPositionNamesTheStream) {
    recorder_t recorder;
    std::istringstream in("\n\nlayout x { view v(1); }");
    try {
        vantle::parse_layout(in, line_position_t("nested", 9), boost::any(std::string("root")), recorder.suite());
        FAIL() << "no failure";
    } catch (const stream_error_t& error) {
        ASSERT_EQ(error.positions().size(), 1u);
        EXPECT_STREQ(error.positions()[0].stream_name.c_str(), "nested");
        EXPECT_EQ(render(error.positions()[0]), "12:2:21");
    }
}

// Builds depth views, one inside the other; depth must be at least 1 for a valid script. The text
// before the first view is 19 characters and each level adds the 6 of "v() { ", which the expected
// positions below rely on.
std::string nested_views(int depth) {
    std::string script = "layout deep { view ";
    for (int i = 0; i != depth; ++i) script += "v() { ";
    for (int i = 0; i != depth; ++i) script += "} ";
    return script + "}";
}

// The bound is inclusive: limit levels parse, and one more is refused.
TEST(LumoParser, ViewNestingIsBounded) {
    const int limit = vantle::lumo_parser::view_nesting_limit;
    {
        recorder_t recorder;
        EXPECT_EQ(parse(nested_views(limit), recorder).substr(0, 6), "end at");
        // One line per level shows that the deepest permitted view was reported too.
        EXPECT_EQ(recorder.log.size(), static_cast<std::size_t>(limit));
    }
    {
        recorder_t recorder;
        // the offending view is the first one too deep: 19 + 6 * 256 characters in
        EXPECT_EQ(parse(nested_views(limit + 1), recorder),
                  "View definitions nested deeper than 256 levels. @1:0:" + std::to_string(19 + 6 * limit));
        // The view that is too deep is refused before its callback, so the log stops at the limit.
        EXPECT_EQ(recorder.log.size(), static_cast<std::size_t>(limit));
    }
    {
        recorder_t recorder;
        // The position is the same as with one level too many, so the parser stops at the first
        // view past the bound and does not descend through the other levels.
        EXPECT_EQ(parse(nested_views(50000), recorder),
                  "View definitions nested deeper than 256 levels. @1:0:" + std::to_string(19 + 6 * limit));
    }
}

// A view takes 4096 named arguments; the next one is refused at its name before the view is
// reported. Each argument "k0000: 1, " is ten characters from the last; the first stands at 18.
TEST(LumoParser, ViewArgumentsAreBounded) {
    const int limit = 4096;
    // Numbering the keys keeps them distinct and, with four digits, equally long, so the argument
    // with index i starts at 18 + 10 * i.
    const auto view = [](int count) {
        std::string script = "layout x { view v(";
        char key[16];
        for (int i = 0; i != count; ++i) {
            std::snprintf(key, sizeof key, "k%04d", i);
            script += std::string(i ? ", " : "") + key + ": 1";
        }
        return script + "); }";
    };
    {
        recorder_t recorder;
        // The last argument has no ", " behind it, hence minus 2, and "); }" adds 4: 18 + 40960 -
        // 2 + 4 = 40980.
        EXPECT_EQ(parse(view(limit), recorder), "end at 1:0:" + std::to_string(18 + 10 * limit - 2 + 4));
        ASSERT_EQ(recorder.log.size(), 1u);
        const std::string end = "k4095 1 4096 .dictionary";
        // Only the tail of the long line is compared: the last key, its value and the count of
        // 4096 that the dictionary operator takes.
        EXPECT_EQ(recorder.log[0].substr(recorder.log[0].size() - end.size()), end);
    }
    {
        recorder_t recorder;
        // Index 4096 is the first argument too many, and its name starts at 18 + 40960 = 40978.
        EXPECT_EQ(parse(view(limit + 1), recorder),
                  "More than 4096 entries in one dictionary. @1:0:" + std::to_string(18 + 10 * limit));
        EXPECT_TRUE(recorder.log.empty());
    }
}

// A view's procedure may parse a nested script on the same stack (a host's included layout):
// the nested views count on top of the views that hold it, so no number of scripts passes the
// bound. The include is the 101st level; the nested script's top view stands in its place.
TEST(LumoParser, NestedScriptsShareTheViewNestingBound) {
    // With 100 views open around the include, a nested script of 156 levels just fits in 256, and
    // one of 157 does not.
    const int limit = vantle::lumo_parser::view_nesting_limit;
    const int outer = 100;
    std::string holder = "layout deep { view ";
    for (int i = 0; i != outer; ++i) holder += "v() { ";
    holder += "include();";
    for (int i = 0; i != outer; ++i) holder += " }";
    holder += " }";

    const struct {
        int inner;
        const char* result;
    } cases[] = {{limit - outer, "end at"}, {limit - outer + 1, "View definitions nested deeper than 256 levels."}};
    for (const auto& c : cases) {
        lumo_callback_suite_t suite;
        suite.add_cell_proc = [](lumo_callback_suite_t::cell_type_t, name_t, const line_position_t&, const array_t&,
                                 const std::string&, const std::string&) {};
        // Captures suite by reference so that the nested parse uses these same callbacks; suite
        // must therefore stay alive until the outer parse returns. The nested script holds only
        // views named v, so it includes nothing further.
        suite.add_view_proc = [&](const boost::any&, const line_position_t&, name_t class_name, const array_t&,
                                  const std::string&, const std::string&) {
            if (class_name == name_t("include")) {
                std::istringstream in(nested_views(c.inner));
                vantle::parse_layout(in, line_position_t(nullptr, 0), boost::any(std::string("inner")), suite);
            }
            return boost::any(std::string("view"));
        };
        const std::string result = parse(holder, suite);
        // Compares only the beginning, since the error text goes on with its positions and an
        // accepted script with its end.
        EXPECT_EQ(result.substr(0, std::string(c.result).size()), c.result) << c.inner << ": " << result;
    }
    // The bound is released as the views close: the same thread parses a full-depth script after.
    recorder_t recorder;
    // The last case above left both parses by an exception, so this also shows that levels are
    // given back on failure: any left over would make a script of full depth fail here.
    EXPECT_EQ(parse(nested_views(limit), recorder).substr(0, 6), "end at");
}

} // namespace
