// Scripts read into the dialog of another, through UI_Lumo with the headless host:
// nested scripts that the host supplies by identifier, and the library's own rows
// and column of OK and Cancel buttons. Frames are worked out from the stand-in's
// metrics: a button is 90 wide unless its text (6 per character) plus 24 is wider,
// and 22 high; the dialog is a column with margins 15 and 20 between children; rows
// and columns put 10 between theirs.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <boost/pointer_cast.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/test_host.hpp"
#include "zunlumo/UI_LumoDialog.hpp"

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using zunui::controls::UI_TextButton;

std::string Dialog(const std::string& body) {
    return "layout x { view zun_dialog(identifier: 'dlg') { " + body + " } }";
}

// The controls of the built dialog, one line each: class, identifier, frame.
std::vector<std::string> Controls(TestHost& host) {
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    if (!dialog) return {"no dialog"};
    std::vector<std::string> lines;
    for (const auto& child : dialog->GetContentContainer()->Children()) {
        const std::vector<std::string> tree = DescribeTree(*child);
        lines.insert(lines.end(), tree.begin(), tree.end());
    }
    return lines;
}

std::string Diagnostic() { return zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")); }

boost::intrusive_ptr<UI_TextButton> Button(TestHost& host, const char* identifier) {
    return boost::dynamic_pointer_cast<UI_TextButton>(host.GetUINodePtr(identifier, false));
}

using NestedLayout = BuilderTest;

// ---- nested scripts ---------------------------------------------------------

TEST_F(NestedLayout, ControlsRegisterUnderTheScopeOfTheirScript) {
    TestHost host("dlg");
    host.scripts["sub"] =
        "layout sub { view row() { zun_button(identifier: 'ok', name: 'OK');"
        " zun_checkbox(identifier: 'keep', label: 'Keep:'); zun_radio_button(name: 'Any'); } }";
    host.Build(Dialog(
        "zun_layout_script(identifier: 'sub', layoutId: 2);"
        " zun_layout_script(identifier: 'sub', layoutId: 3.9);"
        " zun_layout_script(identifier: 'sub', layoutId: -4);"
        " zun_layout_script(identifier: 'sub', layoutId: '5');"
        " zun_button(identifier: 'ok');"));
    EXPECT_EQ(Diagnostic(), "");
    // The host is asked for the identifier alone, whatever the layout number.
    EXPECT_EQ(testing::EventsStartingWith("hook GetLayoutStream"),
              std::vector<std::string>(4, "hook GetLayoutStream dlg sub"));
    // A layout number that is not a number adds nothing; identifiers made for views
    // without one take no scope.
    EXPECT_THAT(Manager().FindContext(U("dlg"))->ControlIdentifiers(),
                ElementsAre(U("ok"), U("sub-4_keep"), U("sub-4_keep_label"), U("sub-4_ok"), U("sub2_keep"),
                            U("sub2_keep_label"), U("sub2_ok"), U("sub3_keep"), U("sub3_keep_label"), U("sub3_ok"),
                            U("sub_keep"), U("sub_keep_label"), U("sub_ok"), U("{guid-1}"), U("{guid-2}"),
                            U("{guid-3}"), U("{guid-4}")));
    // Four sets of distinct controls from one text, in the dialog where the keyword stands.
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    for (const char* id : {"sub2_ok", "sub3_ok", "sub-4_ok", "sub_ok", "ok"})
        EXPECT_EQ(host.GetUINodePtr(id, false)->Parent(), dialog->GetContentContainer()) << id;
    EXPECT_EQ(testing::LiveNodes("UI_TextButton"), 5);
}

TEST_F(NestedLayout, ScopesNestAndEndWithTheirScript) {
    TestHost host("dlg");
    host.scripts["outer"] = "layout o { view column() { zun_layout_script(identifier: 'inner'); zun_button(identifier: 'b'); } }";
    host.scripts["inner"] = "layout i { view zun_button(identifier: 'b'); }";
    host.Build(Dialog("zun_layout_script(identifier: 'outer', layoutId: 1); zun_button(identifier: 'b');"));
    EXPECT_THAT(Manager().FindContext(U("dlg"))->ControlIdentifiers(),
                ElementsAre(U("b"), U("outer1_b"), U("outer1_inner_b")));
}

TEST_F(NestedLayout, AScriptTheHostDoesNotSupplyIsSkipped) {
    TestHost host("dlg");
    host.Build(Dialog("zun_layout_script(identifier: 'missing'); zun_button(identifier: 'after');"));
    EXPECT_EQ(Diagnostic(), "");
    EXPECT_EQ(testing::EventsStartingWith("hook GetLayoutStream"),
              std::vector<std::string>{"hook GetLayoutStream dlg missing"});
    EXPECT_THAT(Controls(host), ElementsAre("UI_TextButton 'after' 15,15 90x22"));
    EXPECT_EQ(testing::EventsStartingWith("RunModal end"), std::vector<std::string>{"RunModal end dlg"});
}

TEST_F(NestedLayout, CellsAreSharedAcrossScripts) {
    TestHost host("dlg");
    // The inner script reads the outer cell; its own cell of the same name is ignored,
    // and its new cell serves the outer views after it.
    host.scripts["sub"] =
        "layout sub { constant: w: 50; h: 30; view zun_button(identifier: 'in', minWidth: w, minHeight: h); }";
    host.Build(
        "layout x { constant: w: 120;"
        " view zun_dialog(identifier: 'dlg') { zun_layout_script(identifier: 'sub');"
        " zun_button(identifier: 'out', minHeight: h); } }");
    EXPECT_EQ(Diagnostic(), "");
    // 15 + 30 + 20 down to the second.
    EXPECT_THAT(Controls(host),
                ElementsAre("UI_TextButton 'sub_in' 15,15 120x30", "UI_TextButton 'out' 15,65 90x30"));
}

TEST_F(NestedLayout, ChildrenOfTheKeywordStandAtTheTopLevel) {
    TestHost host("dlg");
    host.scripts["sub"] = "layout sub { view zun_button(identifier: 'in'); }";
    host.Build(Dialog(
        "zun_layout_script(identifier: 'sub') { zun_button(identifier: 'a'); }"
        " zun_ok_row() { zun_button(identifier: 'b'); }"));
    EXPECT_EQ(Diagnostic(), "");
    for (const char* id : {"a", "b"}) {
        const zunlumo::NodePtr child = host.GetUINodePtr(id, false);
        ASSERT_TRUE(child) << id;
        EXPECT_EQ(child->Parent(), nullptr) << id;
    }
    EXPECT_TRUE(host.GetUINodePtr("sub_in", false)->Parent());
}

// Each position of a nested failure: innermost first, then each enclosing view. The
// syntax error stands at the token after the one found (the ")" after the ";").
TEST_F(NestedLayout, ASyntaxErrorShowsTheInnerPositionFirst) {
    TestHost host("dlg");
    host.scripts["mid"] = "layout mid { view column() {\n zun_layout_script(identifier: 'bad'); } }";
    host.scripts["bad"] = "layout bad {\n\n view row() { zun_button(name: 'x';) } }";
    host.Build("layout x { view zun_dialog(identifier: 'dlg') {\n\n\n    zun_layout_script(identifier: 'mid'); } }");
    EXPECT_EQ(Diagnostic(),
              "Exception in zunlumo: Expected \"close_parenthesis\", Found \"semicolon\"\n"
              "Line 00003: \nchar 00035: ^^^\n"
              "Line 00002: \nchar 00001: ^^^\n"
              "Line 00004: \nchar 00004: ^^^\n");
    EXPECT_EQ(testing::EventsStartingWith("PushModalWindow"), std::vector<std::string>());
    EXPECT_EQ(testing::EventsStartingWith("hook Initialize"), std::vector<std::string>());
}

// A script that includes itself, directly or through others, ends the build with the
// limit's text once 64 reads are under way; a chain of 64 scripts is still read.
TEST_F(NestedLayout, NestingOfScriptsIsBounded) {
    const auto chain = [](int length) {
        std::map<std::string, std::string> scripts;
        for (int i = 1; i <= length; ++i) {
            const std::string next = i == length ? "zun_button(identifier: 'end');"
                                                 : "zun_layout_script(identifier: 'n" + std::to_string(i + 1) + "');";
            scripts["n" + std::to_string(i)] = "layout n { view column() { " + next + " } }";
        }
        return scripts;
    };
    const struct {
        const char* what;
        std::map<std::string, std::string> scripts;
        std::size_t asked;
        bool built;
    } cases[] = {
        {"itself", {{"n1", "layout n { view column() { zun_layout_script(identifier: 'n1'); } }"}}, 64, false},
        {"through another",
         {{"n1", "layout n { view column() { zun_layout_script(identifier: 'n2'); } }"},
          {"n2", "layout n { view column() { zun_button(); zun_layout_script(identifier: 'n1'); } }"}},
         64, false},
        {"a chain of 64", chain(64), 64, true},
        {"a chain of 65", chain(65), 64, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ResetRecording();
        TestHost host("dlg");
        host.scripts = c.scripts;
        host.Build(Dialog("zun_layout_script(identifier: 'n1');"));
        EXPECT_EQ(testing::EventsStartingWith("hook GetLayoutStream").size(), c.asked);
        EXPECT_EQ(testing::EventsStartingWith("RunModal begin").size(), c.built ? 1u : 0u);
        const std::string diagnostic = Diagnostic();
        if (c.built) {
            EXPECT_EQ(diagnostic, "");
            continue;
        }
        // The position of every keyword on the way: 64 inner ones and the dialog's.
        EXPECT_EQ(diagnostic.substr(0, diagnostic.find('\n')),
                  "Exception in zunlumo: Layout scripts nested deeper than 64 levels.");
        EXPECT_EQ(std::count(diagnostic.begin(), diagnostic.end(), '^'), 3 * 65);
    }
}

// One build reads 256 nested and built-in layouts in all, however they nest; the next read
// ends the build at its keyword and at every keyword that includes it. Scripts n1, n2, ...
// each include the next one twice, on lines 3 and 4, so a chain of n levels reads 2^n - 1
// scripts, depth first; the last script is an empty column.
TEST_F(NestedLayout, ReadsOfOneBuildAreBounded) {
    const auto doubling = [](int levels) {
        std::map<std::string, std::string> scripts;
        for (int i = 1; i <= levels; ++i) {
            const std::string include = "  zun_layout_script(identifier: 'n" + std::to_string(i + 1) + "');\n";
            scripts["n" + std::to_string(i)] =
                i == levels ? "layout n { view column() { } }"
                            : "layout n {\n view column() {\n" + include + include + " } }";
        }
        return scripts;
    };
    const auto rows = [](int count) {
        std::string body = "\n";
        for (int i = 0; i != count; ++i) body += "zun_ok_row();\n";
        return body;
    };
    const auto at = [](const char* line, const char* column, int times) {
        std::string text;
        for (int i = 0; i != times; ++i) text += std::string("Line ") + line + ": \nchar " + column + ": ^^^\n";
        return text;
    };
    const std::string refused = "Exception in zunlumo: More than 256 nested and built-in layouts in one build.\n";
    const struct {
        const char* what;
        std::string body;
        std::map<std::string, std::string> scripts;
        std::size_t asked;
        std::string diagnostic;
    } cases[] = {
        {"256 rows", rows(256), {}, 0, ""},
        {"257 rows", rows(257), {}, 0, refused + at("00258", "00000", 1)},
        {"a row and 8 levels", "zun_ok_row();\nzun_layout_script(identifier: 'n1');", doubling(8), 255, ""},
        // The last leaf is the 257th read: the second include of every script on its way.
        {"two rows and 8 levels", "zun_ok_row(); zun_ok_row();\nzun_layout_script(identifier: 'n1');", doubling(8),
         255, refused + at("00004", "00002", 7) + at("00002", "00000", 1)},
        // 4095 reads unbounded. In depth-first order the 257th is reached through the first
        // include of n1 to n4 and the second of n5 to n10.
        {"12 levels", "\nzun_layout_script(identifier: 'n1');", doubling(12), 257,
         refused + at("00004", "00002", 6) + at("00003", "00002", 4) + at("00002", "00000", 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ResetRecording();
        TestHost host("dlg");
        host.scripts = c.scripts;
        host.Build(Dialog(c.body));
        EXPECT_EQ(testing::EventsStartingWith("hook GetLayoutStream").size(), c.asked);
        EXPECT_EQ(testing::EventsStartingWith("RunModal begin").size(), c.diagnostic.empty() ? 1u : 0u);
        EXPECT_EQ(Diagnostic(), c.diagnostic);
    }
    // The build before read 257 layouts of the same view; this one counts from 0 again.
    TestHost host("dlg");
    host.Build(Dialog("zun_ok_row();"));
    EXPECT_EQ(Diagnostic(), "");
}

// ---- built-in groups --------------------------------------------------------

struct BuiltInCase {
    const char* view;
    // Identifier, text, default appearance, and the frame in the dialog.
    std::vector<std::string> buttons;
    const char* focused;
};

// Each button as "identifier 'text' default|plain x,y wxh".
std::vector<std::string> ButtonsOf(TestHost& host, const std::vector<const char*>& identifiers) {
    std::vector<std::string> out;
    for (const char* id : identifiers) {
        const auto button = Button(host, id);
        if (!button) continue;
        const zuncore::geom::RectT<float> r = button->UI_GetLocalRectF();
        std::ostringstream line;
        line << id << " '" << zuncore::utility::UTF16to8(button->GetText()) << "' "
             << (button->HasDefaultAppearance() ? "default" : "plain") << " " << r.x << "," << r.y << " " << r.width
             << "x" << r.height;
        out.push_back(line.str());
    }
    return out;
}

TEST_F(NestedLayout, BuiltInGroupsWithoutALocalizer) {
    // Rows are right-aligned in the dialog; alone in it they start at its margin. The
    // column puts the Cancel button 22 + 10 below the OK button.
    const BuiltInCase cases[] = {
        {"zun_ok_cancel_row()", {"okButton 'OK' default 15,15 90x22", "cancelButton 'Cancel' plain 115,15 90x22"},
         "GainKeyboardFocus okButton"},
        {"zun_ok_row()", {"okButton 'OK' default 15,15 90x22"}, "GainKeyboardFocus okButton"},
        {"zun_cancel_row()", {"cancelButton 'Cancel' default 15,15 90x22"}, "GainKeyboardFocus cancelButton"},
        {"zun_ok_cancel_column()",
         {"okButton 'OK' default 15,15 90x22", "cancelButton 'Cancel' plain 15,47 90x22"},
         "GainKeyboardFocus okButton"},
    };
    for (const BuiltInCase& c : cases) {
        SCOPED_TRACE(c.view);
        testing::ResetRecording();
        TestHost host("dlg");
        host.Build(Dialog(std::string(c.view) + ";"));
        EXPECT_EQ(Diagnostic(), "");
        EXPECT_EQ(ButtonsOf(host, {"okButton", "cancelButton"}), c.buttons);
        EXPECT_EQ(testing::EventsStartingWith("GainKeyboardFocus"), std::vector<std::string>{c.focused});
        EXPECT_EQ(testing::LiveNodes("UI_TextButton"), static_cast<long>(c.buttons.size()));
    }
}

TEST_F(NestedLayout, BuiltInGroupsThroughALocalizer) {
    // The rows have keys of their own; "Accept all changes" is 18 x 6 + 24 = 132 wide.
    const struct {
        const char* view;
        std::vector<std::string> keys;
        std::vector<std::string> buttons;
    } cases[] = {
        {"zun_ok_cancel_row()",
         {"$$$/zunlumo/OkCancelRow/OKButton=OK", "$$$/zunlumo/OkCancelRow/CancelButton=Cancel"},
         {"okButton 'Accept all changes' default 15,15 132x22", "cancelButton 'Abort' plain 157,15 90x22"}},
        {"zun_ok_row()", {"$$$/zunlumo/OkRow/OKButton=OK"}, {"okButton 'Fine' default 15,15 90x22"}},
        {"zun_cancel_row()", {"$$$/zunlumo/OkCancelRow/CancelButton=Cancel"},
         {"cancelButton 'Abort' default 15,15 90x22"}},
        {"zun_ok_cancel_column()",
         {"$$$/zunlumo/OkCancelRow/OKButton=OK", "$$$/zunlumo/OkCancelRow/CancelButton=Cancel"},
         {"okButton 'Accept all changes' default 15,15 132x22", "cancelButton 'Abort' plain 15,47 90x22"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        testing::ResetRecording();
        testing::SetLocalizedText("$$$/zunlumo/OkCancelRow/OKButton=OK", U("Accept all changes"));
        testing::SetLocalizedText("$$$/zunlumo/OkCancelRow/CancelButton=Cancel", U("Abort"));
        testing::SetLocalizedText("$$$/zunlumo/OkRow/OKButton=OK", U("Fine"));
        TestHost host("dlg");
        host.Build(Dialog(std::string(c.view) + ";"));
        EXPECT_EQ(ButtonsOf(host, {"okButton", "cancelButton"}), c.buttons);
        // Each key is asked when the button is made and again when it is measured (the
        // dialog's empty title is asked too).
        std::vector<std::string> asked = testing::LocalizerKeys();
        asked.erase(std::remove(asked.begin(), asked.end(), std::string()), asked.end());
        std::sort(asked.begin(), asked.end());
        asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
        std::vector<std::string> keys = c.keys;
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(asked, keys);
    }
}

TEST_F(NestedLayout, BuiltInGroupSizes) {
    // "OK" recommends 36 and "Cancel" 60 wide, both 22 high: a smaller minimum loses.
    const struct {
        const char* view;
        std::vector<std::string> buttons;
    } cases[] = {
        {"zun_ok_cancel_row(minWidth: 120, minHeight: 30)",
         {"okButton 'OK' default 15,15 120x30", "cancelButton 'Cancel' plain 145,15 120x30"}},
        {"zun_ok_cancel_row(minWidth: -5, minHeight: 7.9)",
         {"okButton 'OK' default 15,15 36x22", "cancelButton 'Cancel' plain 61,15 60x22"}},
        {"zun_ok_cancel_column(minWidth: 'wide', minHeight: 30)",
         {"okButton 'OK' default 15,15 90x30", "cancelButton 'Cancel' plain 15,55 90x30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        TestHost host("dlg");
        host.Build(Dialog(std::string(c.view) + ";"));
        EXPECT_EQ(Diagnostic(), "");
        EXPECT_EQ(ButtonsOf(host, {"okButton", "cancelButton"}), c.buttons);
    }
}

TEST_F(NestedLayout, TheFirstControlMarkedForFocusKeepsIt) {
    const struct {
        const char* body;
        const char* focused;
    } cases[] = {
        {"zun_checkbox(identifier: 'first', setAsFocused: 'true'); zun_ok_cancel_row();", "GainKeyboardFocus first"},
        {"zun_ok_cancel_row(); zun_checkbox(identifier: 'later', setAsFocused: 'true');",
         "GainKeyboardFocus okButton"},
        {"zun_cancel_row(); zun_ok_row();", "GainKeyboardFocus cancelButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        testing::ResetRecording();
        TestHost host("dlg");
        host.Build(Dialog(c.body));
        EXPECT_EQ(testing::EventsStartingWith("GainKeyboardFocus"), std::vector<std::string>{c.focused});
    }
}

TEST_F(NestedLayout, TheFirstRowKeepsTheIdentifiers) {
    TestHost host("dlg");
    host.Build(Dialog("zun_ok_cancel_row(); zun_ok_cancel_row(minWidth: 100);"));
    // Both rows are made and shown; the look-ups find the first row's buttons, 22 + 20
    // above the second row's. Both rows are right-aligned to the wider second one.
    EXPECT_EQ(ButtonsOf(host, {"okButton", "cancelButton"}),
              (std::vector<std::string>{"okButton 'OK' default 35,15 90x22",
                                        "cancelButton 'Cancel' plain 135,15 90x22"}));
    EXPECT_THAT(Controls(host), ElementsAre("UI_TextButton 'okButton' 35,15 90x22",
                                            "UI_TextButton 'cancelButton' 135,15 90x22",
                                            "UI_TextButton 'okButton' 15,57 100x22",
                                            "UI_TextButton 'cancelButton' 125,57 100x22"));
    EXPECT_EQ(Manager().FindContext(U("dlg"))->ControlIdentifiers().size(), 2u);
}

TEST_F(NestedLayout, ABuiltInGroupInsideANestedScriptTakesItsScope) {
    TestHost host("dlg");
    host.scripts["confirm"] = "layout c { view column() { zun_static_text(identifier: 'q', name: 'Sure?'); zun_ok_row(); } }";
    host.Build(Dialog("zun_layout_script(identifier: 'confirm');"));
    EXPECT_EQ(Diagnostic(), "");
    EXPECT_THAT(Manager().FindContext(U("dlg"))->ControlIdentifiers(),
                ElementsAre(U("confirm_okButton"), U("confirm_q")));
    EXPECT_EQ(testing::EventsStartingWith("GainKeyboardFocus"),
              std::vector<std::string>{"GainKeyboardFocus confirm_okButton"});
}

TEST_F(NestedLayout, EverythingSoFarIsLaidOutAfterEachInnerRead) {
    TestHost host("dlg");
    host.Build(Dialog("zun_button(identifier: 'before'); zun_ok_row(); zun_button(identifier: 'after');"));
    // The frame made with the button, one from the layout after the row was read, and
    // one from the layout of the whole dialog.
    EXPECT_EQ(host.GetUINodePtr("before", false)->FrameHistory().size(), 3u);
    EXPECT_EQ(host.GetUINodePtr("okButton", false)->FrameHistory().size(), 3u);
    EXPECT_EQ(host.GetUINodePtr("after", false)->FrameHistory().size(), 2u);
}

}  // namespace
}  // namespace zunlumo_test
