// The nesting limits through a whole dialog build on a 1 MiB stack: the deepest tree of
// views that a script may hold is built, measured and placed, and one view more ends the
// build with the limit's text in its diagnostic; the same holds for scripts nested in scripts.

#include <string>

#include <gtest/gtest.h>

#include "builder/test_host.hpp"
#include "small_stack.hpp"

namespace {

std::string repeat(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i != count; ++i) out += text;
    return out;
}

// Builds the script on the small stack; returns its diagnostic, or "built" when the build
// showed its dialog.
std::string build(const std::string& script, const std::map<std::string, std::string>& nested = {}) {
    std::string outcome;
    small_stack::run([&] {
        zunlumo_test::TestHost host("deep");
        host.scripts = nested;
        host.Build(script);
        outcome = zunlumo::UI_Lumo::GetLastBuildDiagnostic(zunlumo_test::U("deep"));
        if (outcome.empty() && host.GetView()) outcome = "built";
    });
    return outcome;
}

class BuildDepth : public zunlumo_test::BuilderTest {};

// A dialog and views - 1 columns, one inside the other, with a button at the bottom.
std::string nested_views(int views) {
    return "layout deep { view zun_dialog(identifier: 'deep') { " + repeat("column() { ", views - 1) +
           "zun_button(identifier: 'b'); " + repeat("} ", views - 1) + "} }";
}

TEST_F(BuildDepth, ViewsNestUpToTheLimitAndNoFurther) {
    // The button is one view more, below the deepest container.
    EXPECT_EQ(build(nested_views(255)), "built");
    const std::string refused = build(nested_views(256));
    EXPECT_EQ(refused.substr(0, refused.find('\n')),
              "Exception in zunlumo: View definitions nested deeper than 256 levels.");
}

// Each nested script holds the next: n1 includes n2, which includes n3, and so on; each
// wraps the next in `columns` columns more than its own top column.
std::map<std::string, std::string> script_chain(int length, int columns = 0) {
    std::map<std::string, std::string> scripts;
    for (int i = 1; i <= length; ++i) {
        const std::string next = i == length ? "zun_button(identifier: 'end');"
                                             : "zun_layout_script(identifier: 'n" + std::to_string(i + 1) + "');";
        scripts["n" + std::to_string(i)] = "layout n" + std::to_string(i) + " { view column() { " +
                                           repeat("column() { ", columns) + next + repeat(" }", columns) + " } }";
    }
    return scripts;
}

TEST_F(BuildDepth, NestedScriptsNestUpToTheLimitAndNoFurther) {
    const std::string outer = "layout deep { view zun_dialog(identifier: 'deep') { zun_layout_script(identifier: 'n1'); } }";
    const std::string refused = "Exception in zunlumo: Layout scripts nested deeper than 64 levels.";
    const std::map<std::string, std::string> including_itself = {
        {"n1", "layout n1 { view column() { zun_layout_script(identifier: 'n1'); } }"}};
    struct row_t {
        const char* scripts;
        std::map<std::string, std::string> nested;
        std::string outcome;
    };
    const row_t rows[] = {
        {"a chain of 64", script_chain(64), "built"},
        {"a chain of 65", script_chain(65), refused},
        {"one that includes itself", including_itself, refused},
    };
    for (const row_t& row : rows) {
        SCOPED_TRACE(row.scripts);
        const std::string outcome = build(outer, row.nested);
        EXPECT_EQ(outcome.substr(0, outcome.find('\n')), row.outcome);
    }
}

// The views of nested scripts count on top of the views that include them: a script's top
// view stands where its zun_layout_script stood, and each script of a chain with 62 inner
// columns adds 63 levels. Four of them put the button at depth 1 + 4 * 63 = 253; with 63
// inner columns at 1 + 4 * 64 = 257, past the deepest level 255. Sixteen scripts of 250 inner
// columns, each well inside the view limit on its own, used to overflow the stack.
TEST_F(BuildDepth, ViewsOfNestedScriptsShareTheLimit) {
    const std::string outer = "layout deep { view zun_dialog(identifier: 'deep') { zun_layout_script(identifier: 'n1'); } }";
    const std::string refused = "Exception in zunlumo: View definitions nested deeper than 256 levels.";
    const struct {
        int scripts;
        int columns;
        std::string outcome;
    } rows[] = {{4, 62, "built"}, {4, 63, refused}, {16, 250, refused}};
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.scripts) + " scripts of " + std::to_string(row.columns) + " columns");
        const std::string outcome = build(outer, script_chain(row.scripts, row.columns));
        EXPECT_EQ(outcome.substr(0, outcome.find('\n')), row.outcome);
    }
}

} // namespace
