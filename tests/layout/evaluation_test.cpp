/*
 * Runs small layout scripts through the parser with the sheet, the virtual machine and the
 * callback suite joined as in a real parse, and compares what comes out as plain text. Cells are
 * evaluated on the machine and stored in the sheet, later expressions read them back through the
 * variable lookup, and views reach a recording callback that writes one line per view. Failures
 * are turned into text with their positions, so that success and failure share one comparison.
 * Other tests call the lookup, cell and evaluation functions directly, and the last one runs the
 * deepest accepted script on a thread with a small stack.
 */
#include "layout/evaluation.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/bind/bind.hpp>
#include <boost/ref.hpp>
#include <boost/thread/thread.hpp>
#include <gtest/gtest.h>

#include "layout/script_support.hpp"

namespace {

using vantle::any_regular_t;
using vantle::array_t;
using vantle::basic_sheet_t;
using vantle::dictionary_t;
using vantle::lumo_callback_suite_t;
using vantle::line_position_t;
using vantle::name_t;
using vantle::virtual_machine_t;
using zunlumo_test::failure_of;
using zunlumo_test::render;

// The name is built from a temporary string rather than from the literal, so a match against a
// keyword cannot rest on both sides sharing one literal's address.
name_t runtime_name(const char* text) { return name_t(std::string(text).c_str()); }

// Keys in name order, so that a dictionary renders the same whatever its hash order.
std::string render_sorted(const dictionary_t& d) {
    // Each entry is rendered to its full "key: value" text first, and those texts are what gets
    // sorted.
    std::vector<std::string> entries;
    for (const auto& entry : d) entries.push_back(std::string(entry.first.c_str()) + ": " + render(entry.second));
    std::sort(entries.begin(), entries.end());
    std::string text;
    // The separator is left out while the text is still empty, so two entries give "{a: 1, b: 2}"
    // and an empty dictionary gives "{}".
    for (const std::string& e : entries) text += (text.empty() ? "" : ", ") + e;
    return "{" + text + "}";
}

// One parse as the driver sets it up: a machine reading the sheet, the suite over both.
struct layout_run_t {
    // The machine's lookup refers to this very member, so the sheet has to live as long as the
    // machine is used. A copy of the struct would still read the sheet of the original.
    basic_sheet_t sheet;
    virtual_machine_t machine;
    // Filled in the order of the callbacks and kept when a parse fails, so a test can tell how
    // many views were made before the failure.
    std::vector<std::string> views;
    // Null runs the parse without a meter. A test that wants one sets this before calling parse,
    // which hands the pointer to the suite.
    vantle::work_meter_t* copies = nullptr;

    layout_run_t() {
        using boost::placeholders::_1;
        // cref makes the lookup read the live sheet. Without it bind would store a copy of the
        // sheet taken here, still empty, and no cell added during the parse would be found.
        machine.set_variable_lookup(boost::bind(&vantle::lookup_layout_variable, boost::cref(sheet), _1));
    }

    // The views as "class <- parent: arguments", or the failure with its positions.
    std::string parse(const std::string& script) {
        // The value returned for a view comes back as the parent of the views inside it. Here that
        // value is the class name as a std::string, which is why the root is passed as a
        // std::string too: any_cast asks for exactly that type and throws on any other.
        const vantle::lumo_view_proc_t view_proc = [this](const boost::any& parent, name_t class_name,
                                                          dictionary_t arguments) {
            views.push_back(std::string(class_name.c_str()) + " <- " + boost::any_cast<std::string>(parent) + ": " +
                            render_sorted(arguments));
            return boost::any(std::string(class_name.c_str()));
        };
        std::istringstream in(script);
        try {
            vantle::parse_layout(in, line_position_t(nullptr, 0), boost::any(std::string("root")),
                                 vantle::make_lumo_callback_suite(view_proc, sheet, machine, copies));
        } catch (const vantle::stream_error_t& error) {
            std::string text = error.what();
            for (const line_position_t& p : error.positions()) text += " @" + render(p);
            return text;
        } catch (const std::exception& error) {
            // The prefix marks a standard exception that arrived without a position. No expected
            // result carries it, so a failure that escapes the conversion shows up as a mismatch.
            return std::string("unconverted: ") + error.what();
        } catch (int value) {
            return "not a standard exception: " + std::to_string(value);
        }
        return "ok";
    }
};

// Runs first in its own process under CTest: nothing has built the keyword list yet.
TEST(Evaluation, KeywordsAreKnownToTheFirstLookupOfTheProcess) {
    // The sheet is empty, so the answer can only come from the keywords; a name that is not one
    // would fail as a missing cell.
    const basic_sheet_t sheet;
    EXPECT_EQ(render(vantle::lookup_layout_variable(sheet, runtime_name("place_row"))), "place_row");
}

TEST(Evaluation, LookupGivesKeywordsAsNamesAndEverythingElseFromTheSheet) {
    basic_sheet_t sheet;
    sheet.add_constant(name_t("width"), any_regular_t(40.0));
    sheet.add_interface(name_t("label"), any_regular_t(std::string("OK")));
    // This cell bears a keyword's name, and its 99 must not appear in the result below.
    sheet.add_constant(name_t("align_left"), any_regular_t(99.0));
    const struct {
        name_t name;
        const char* result;
    } cases[] = {
        {name_t::constant("align_right"), "align_right"},
        {runtime_name("place_row"), "place_row"},
        {runtime_name("align_proportional"), "align_proportional"},
        {runtime_name("place_overlay"), "place_overlay"},
        // the keywords shadow cells of the same name
        {name_t("align_left"), "align_left"},
        {name_t("width"), "40"},
        {name_t("label"), "'OK'"},
        {name_t("align"), "basic_sheet_t variable cell does not exist: align"},
        {name_t("Align_left"), "basic_sheet_t variable cell does not exist: Align_left"},
        {name_t("place_rows"), "basic_sheet_t variable cell does not exist: place_rows"},
        {name_t(""), "basic_sheet_t variable cell does not exist: "},
    };
    for (const auto& c : cases) {
        std::string result;
        // result stays empty when the lookup throws. failure_of gives "no failure" when nothing
        // was thrown, and only then is the rendered value compared.
        const std::string failure = failure_of([&] { result = render(vantle::lookup_layout_variable(sheet, c.name)); });
        EXPECT_EQ(failure == "no failure" ? result : failure, c.result) << c.name.c_str();
    }
    // Checks the type as well as the text: a keyword has to arrive as a name, not as a string.
    EXPECT_EQ(vantle::lookup_layout_variable(sheet, name_t("place_column")).type_info(),
              vantle::type_info<name_t>());
}

TEST(Evaluation, CellsGoToTheirSection) {
    basic_sheet_t sheet;
    vantle::add_cell_to_sheet(sheet, lumo_callback_suite_t::constant_cell, name_t("c"), any_regular_t(1.0));
    vantle::add_cell_to_sheet(sheet, lumo_callback_suite_t::interface_cell, name_t("i"), any_regular_t(2.0));
    // 7 is neither of the two cell types used above. The call adds no cell, as the failed lookup
    // of x at the end shows.
    vantle::add_cell_to_sheet(sheet, static_cast<vantle::cell_type_t>(7), name_t("x"), any_regular_t(3.0));
    EXPECT_EQ(render(sheet[name_t("c")]), "1");
    EXPECT_EQ(render(sheet[name_t("i")]), "2");
    // Indexing the sheet finds cells of both sections, so only the interface count tells where a
    // cell went.
    EXPECT_EQ(sheet.count_interface(name_t("c")), 0u);
    EXPECT_EQ(sheet.count_interface(name_t("i")), 1u);
    EXPECT_EQ(failure_of([&] { sheet[name_t("x")]; }), "basic_sheet_t variable cell does not exist: x");
}

TEST(Evaluation, EvaluationsLeaveTheStackAsTheyFoundIt) {
    virtual_machine_t machine;
    // Leaves a value on the stack for the checks below. If an evaluation left its own result
    // behind or popped one too many, the marker would no longer be on top.
    machine.evaluate(zunlumo_test::program_of("@marker"));
    const array_t sum = zunlumo_test::program_of("1 + 2");
    EXPECT_EQ(render(vantle::evaluate_expression(machine, sum)), "3");
    EXPECT_EQ(render(machine.back()), "marker");

    const array_t arguments = zunlumo_test::program_of("{w: 5}");
    EXPECT_EQ(render_sorted(vantle::evaluate_arguments(machine, arguments)), "{w: 5}");
    EXPECT_EQ(render(machine.back()), "marker");

    // a result that is no dictionary stays on the stack
    EXPECT_EQ(failure_of([&] { vantle::evaluate_arguments(machine, sum); }),
              "bad_cast: double -> closed_hash_map:version_1:vantle<name_t:version_1:vantle,any_regular_t:version_1:vantle>");
    EXPECT_EQ(render(machine.back()), "3");
}

TEST(Evaluation, ScriptsToSheetAndViews) {
    layout_run_t run;
    EXPECT_EQ(run.parse("layout dialog {\n"
                        "  constant:\n"
                        "    gap: 4;\n"
                        "    side: align_right; // a keyword is a name, not a number\n"
                        "  interface:\n"
                        "    title: 'Settings';\n"
                        "    wide: gap * 10;\n"
                        "  view zun_dialog(name: title, placement: place_column) {\n"
                        "    row(spacing: [gap, gap + 1], horizontal: side) {\n"
                        "      zun_button(name: 'OK', width: wide, default: true);\n"
                        "      zun_button(name: 'Cancel', margin: [1, 2, 3, 4]);\n"
                        "    }\n"
                        "    zun_static_text();\n"
                        "  }\n"
                        "}\n"),
              "ok");
    // A view is recorded before the views inside it, and siblings follow in script order. The last
    // line has zun_dialog as parent again because row was closed before it. With gap at 4, the
    // spacing [gap, gap + 1] becomes [4 5] and wide becomes 40.
    EXPECT_EQ(run.views,
              (std::vector<std::string>{
                  "zun_dialog <- root: {name: 'Settings', placement: place_column}",
                  "row <- zun_dialog: {horizontal: align_right, spacing: [4 5]}",
                  "zun_button <- row: {default: <true>, name: 'OK', width: 40}",
                  "zun_button <- row: {margin: [1 2 3 4], name: 'Cancel'}",
                  "zun_static_text <- zun_dialog: {}",
              }));
    EXPECT_EQ(render(run.sheet[name_t("side")]), "align_right");
    EXPECT_EQ(run.sheet[name_t("side")].type_info(), vantle::type_info<name_t>());
    EXPECT_EQ(render(run.sheet.lookup_interface(name_t("wide")).value), "40");
    // gap is a constant, so it is readable in expressions but absent from the interface section
    // and from interface_values.
    EXPECT_EQ(run.sheet.count_interface(name_t("gap")), 0u);
    EXPECT_EQ(render_sorted(run.sheet.interface_values()), "{title: 'Settings', wide: 40}");
}

// A cell's failure takes the place of its initializer's first token, a view's the place of
// its class name.
TEST(Evaluation, FailuresOfCellsAndViewsTakeTheirPlace) {
    const struct {
        const char* case_name;
        const char* script;
        const char* result;
        // Number of views made before the failure. In the case with 2, v and w are recorded and u
        // fails on its argument, so its callback is not reached.
        std::size_t views;
    } cases[] = {
        {"cell reads a later cell", "layout x { constant: a: b + 1; b: 2; view v(); }",
         "basic_sheet_t variable cell does not exist: b @1:0:24", 0},
        {"cell reads an unknown cell on line 3", "layout x {\n constant: w: 1;\n  h: w + nope; view v(); }",
         "basic_sheet_t variable cell does not exist: nope @3:28:33", 0},
        {"cell reads a view keyword", "layout x { constant: a: 1 + align_left; view v(); }",
         "bad_cast: name_t:version_1:vantle -> double @1:0:24", 0},
        {"cell indexes past its array", "layout x { constant: a: [1][3]; view v(); }",
         "index: array index out of range @1:0:24", 0},
        {"cell calls an undefined function", "layout x { interface: a: nosuch(1); view v(); }",
         "Function 'nosuch' not defined. @1:0:25", 0},
        {"view reads an unknown cell", "layout x { constant: a: 1; view v() {\n w(x: a); u(x: b); } }",
         "basic_sheet_t variable cell does not exist: b @2:38:48", 2},
        {"view argument of the wrong type", "layout x { view v(x: -'a'); }",
         "bad_cast: string_t:version_1:vantle -> double @1:0:16", 0},
        {"machine failure in a view", "layout x { view v(x: [1][3]); }", "index: array index out of range @1:0:16",
         0},
    };
    for (const auto& c : cases) {
        // A fresh sheet and machine for each case, so that no cell of one script can satisfy a
        // lookup in the next.
        layout_run_t run;
        EXPECT_EQ(run.parse(c.script), c.result) << c.case_name;
        EXPECT_EQ(run.views.size(), c.views) << c.case_name;
    }
}

// Only the standard family is given a place: anything else reaches the parser's caller as it
// was raised.
TEST(Evaluation, ACellFailureOutsideTheStandardFamilyPassesThrough) {
    layout_run_t run;
    // Replaces the lookup set by the constructor. The return type is spelled out because a body
    // that only throws would be deduced as void.
    run.machine.set_variable_lookup([](name_t) -> any_regular_t { throw 7; });
    EXPECT_EQ(run.parse("layout x { constant: a: b; view v(); }"), "not a standard exception: 7");
}

// A meter of 13 units: a text of n characters costs 1 + n for its literal and 1 + n for the
// copy its cell keeps, a view's argument dictionary is made for 1 and 1 per argument, and a
// view without arguments costs 1 for its empty dictionary literal, so the next copy is
// refused, in a cell at its initializer and in a view at the view. Reading a number is free.
TEST(Evaluation, CopiesArePaidToTheMeterAndARefusalTakesItsPlace) {
    // First case: 'abcd' costs 5 for the literal and 5 for the cell, v(x: n) costs 2 and w() costs
    // 1, which makes exactly 13. In the second, 'abcde' takes 6 + 6 = 12 and the 2 for v's
    // arguments no longer fit. A refused charge is not added, so used stays at 12, and at 0 when
    // the first literal alone needs 14.
    const struct {
        const char* case_name;
        const char* script;
        const char* result;
        std::size_t used;
    } cases[] = {
        {"within the meter", "layout x { constant: s: 'abcd'; n: 1; view v(x: n) { w(); } }", "ok", 13},
        {"a made dictionary past it", "layout x { constant: s: 'abcde'; n: 1; view v(x: n); }", "refused @1:0:44", 12},
        {"a cell past it", "layout x { constant: s: 'abcde';\n t: s; view v(); }", "refused @2:33:37", 12},
        {"a view past it", "layout x { constant: s: 'abcde'; view v() {\n w(x: s); } }", "refused @2:44:45", 13},
        {"a copy larger than the meter", "layout x { constant: s: 'abcdefghijklm'; view v(); }",
         "refused @1:0:24", 0},
    };
    for (const auto& c : cases) {
        vantle::work_meter_t meter(13, "refused");
        layout_run_t run;
        run.copies = &meter;
        EXPECT_EQ(run.parse(c.script), c.result) << c.case_name;
        EXPECT_EQ(meter.used(), c.used) << c.case_name;
        // The meter is in force only during the parse; it must be gone afterwards, after a refusal
        // as well as after success.
        EXPECT_EQ(vantle::copy_meter(), nullptr) << c.case_name;
    }
}

TEST(Evaluation, SuiteViewCallbackRejectsArgumentsThatAreNoDictionary) {
    basic_sheet_t sheet;
    virtual_machine_t machine;
    int calls = 0;
    const lumo_callback_suite_t suite = vantle::make_lumo_callback_suite(
        [&](const boost::any&, name_t, dictionary_t) {
            ++calls;
            return boost::any();
        },
        sheet, machine);
    const array_t not_a_dictionary = zunlumo_test::program_of("1");
    // The program yields a number, so the conversion to a dictionary has to throw before the view
    // callback runs; calls stays at 0.
    EXPECT_THROW(suite.add_view_proc(boost::any(), line_position_t(), name_t("v"), not_a_dictionary, "", ""),
                 vantle::bad_cast);
    EXPECT_EQ(calls, 0);
}

// Reaches both limits at once: views - 1 nested v views with a leaf innermost, whose argument is a
// conditional nested as deep as expressions may go. With 3 views the frame is "v(d: 1) { v(d: 2) {
// leaf(d: ...); } }", and the last brace closes the layout.
std::string deepest_script() {
    const int views = vantle::lumo_parser::view_nesting_limit;
    const int levels = vantle::expression_parser::nesting_limit;
    std::string condition;
    for (int i = 0; i != levels; ++i) condition += "true ? ";
    // The innermost operand is a cell, so the leaf shows its value only if evaluation passed
    // through every then branch; the other branches would give 0.
    condition += "depth";
    for (int i = 0; i != levels; ++i) condition += " : 0";
    std::string script = "layout deep { constant: depth: " + std::to_string(views) + "; view ";
    for (int i = 1; i != views; ++i) script += "v(d: " + std::to_string(i) + ") { ";
    script += "leaf(d: " + condition + ");";
    for (int i = 1; i != views; ++i) script += " }";
    return script + " }";
}

// The nesting limits are what keeps a hostile script off the stack: the deepest script they
// accept must still parse and evaluate on a small thread stack.
TEST(Evaluation, DeepestAcceptedScriptRunsOnAOneMebibyteStack) {
    // Declared outside the thread and written by the worker. They are read only after join, which
    // orders those writes before the checks.
    std::string result;
    std::vector<std::string> views;
    boost::thread::attributes attributes;
    attributes.set_stack_size(1 << 20);
    boost::thread worker(attributes, [&] {
        layout_run_t run;
        result = run.parse(deepest_script());
        views.swap(run.views);
    });
    worker.join();
    EXPECT_EQ(result, "ok");
    // Stops the test here on a wrong count, since front and back must not be called on an empty
    // vector.
    ASSERT_EQ(views.size(), static_cast<std::size_t>(vantle::lumo_parser::view_nesting_limit));
    EXPECT_EQ(views.front(), "v <- root: {d: 1}");
    // The 256 is the value of the depth cell, which deepest_script sets to the view nesting limit,
    // so this text has to change along with that limit.
    EXPECT_EQ(views.back(), "leaf <- v: {d: 256}");
}

} // namespace
