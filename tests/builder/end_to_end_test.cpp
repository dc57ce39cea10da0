// Whole builds through UI_Lumo with the headless host: from script text to a dialog
// that ran modally, and what the host can reach afterwards.

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "builder/adapters/attribute_readers.hpp"
#include "builder/test_host.hpp"
#include "expression/localization.hpp"
#include "zunlumo/UI_LumoDialog.hpp"

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;

// Most tests here build this script with a host named "dlg". The host's look-ups go by its own
// view name, so the dialog's identifier has to stay 'dlg', or GetView and GetUINodePtr would
// return null. The sub-view 'sub' gives the tests one control to look up and one UI_SubView to
// count.
const char* const plain_dialog =
    "layout plain { view zun_dialog(identifier: 'dlg', name: 'Plain') { zun_subview(identifier: 'sub'); } }";

// Returns the lines that do not begin with the prefix, in their old order. An empty prefix matches
// every line and leaves nothing.
std::vector<std::string> Without(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> kept;
    // rfind with position 0 can match at the start of the line and nowhere else, so it is a prefix
    // test that does not scan the rest. A line such as "x fail y" is kept when the prefix is "fail
    // ".
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) != 0) kept.push_back(line);
    return kept;
}

using EndToEnd = BuilderTest;

// No modal driver is installed here, and the expected log shows that such a run ends by itself
// with OK. ElementsAre compares the whole sequence, so an extra event, a missing one or a swapped
// pair fails the test.
TEST_F(EndToEnd, HooksRunAfterThePushAndFocusAndBeforeTheModalRun) {
    TestHost host("dlg");
    host.Build(plain_dialog);
    EXPECT_THAT(Road(), ElementsAre("PushModalWindow dlg", "hook SetupPostCloseCallback dlg",
                                    "hook Initialize dlg", "RunModal begin dlg", "ModalEnd dlg OK",
                                    "PostClose dlg OK -> false", "RunModal end dlg"));
    // An empty diagnostic after a build stands for a dialog that ran and closed.
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
}

// The look-ups are repeated at four moments: in both hooks, inside the modal loop and after Build
// has returned. The last one shows that closing the dialog does not release the context: its
// controls stay reachable until the host releases them, builds again or is destroyed.
TEST_F(EndToEnd, HooksAndTheModalLoopAlreadyReachTheDialogAndItsControls) {
    TestHost host("dlg");
    std::vector<std::string> seen;
    // Records the moment with the result of both look-ups, for example "setup view sub" or "setup
    // no view no sub", so that a failure shows which moment and which look-up went wrong.
    auto look = [&](const char* when) {
        seen.push_back(std::string(when) + (host.GetView() ? " view" : " no view") +
                       (host.GetUINodePtr("sub", true) ? " sub" : " no sub"));
    };
    host.onSetup = [&] { look("setup"); };
    host.onInitialize = [&] { look("initialize"); };
    // This driver ends the run with Cancel, in place of the OK seen without a driver. The last
    // look therefore also covers a dialog that was cancelled.
    testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog& dialog) {
        look("modal");
        testing::EndModal(dialog, zunui::ui::UI_DialogViewContainer::Response::Cancel());
    });
    host.Build(plain_dialog);
    look("after");
    EXPECT_THAT(seen, ElementsAre("setup view sub", "initialize view sub", "modal view sub",
                                  "after view sub"));
}

// Walks one host through its three states: nothing built, built, released. In the first and the
// last state a look-up gives a null pointer and does not raise, so host code can ask at any time.
TEST_F(EndToEnd, LookUpsBeforeAnyBuildAndAfterReleaseAreNull) {
    TestHost host("dlg");
    EXPECT_FALSE(host.GetView());
    EXPECT_FALSE(host.GetUINodePtr("sub", true));
    host.Build(plain_dialog);
    const zunlumo::NodePtr first = host.GetUINodePtr("sub", false);
    ASSERT_TRUE(first);
    // Repeated look-ups return the same object and do not make a new wrapper for each call.
    EXPECT_EQ(host.GetUINodePtr("sub", false), first);
    EXPECT_EQ(host.GetUINodePtr("sub", false), first);
    // The local pointer "first" still holds the sub-view at this point, yet the look-up below must
    // be null. What counts is whether the context is registered, not whether the control is still
    // alive.
    zunlumo::UI_LumoTestAccess::Release(host);
    EXPECT_FALSE(host.GetView());
    EXPECT_FALSE(host.GetUINodePtr("sub", false));
}

// Four ways to give up a build must all bring the node count back to where it started. The count
// is compared with a baseline taken at the start, so nodes that were alive before the test do not
// disturb it.
TEST_F(EndToEnd, ReleasesFreeEveryHostObjectOfTheBuild) {
    const long before = testing::LiveNodes();
    // The release step receives the owning pointer, not a reference to the host, because the
    // destructor case has to destroy the host itself and leave the pointer null.
    struct Case {
        const char* how;
        std::function<void(std::unique_ptr<TestHost>&)> release;
    };
    const std::vector<Case> cases = {
        {"destructor", [](std::unique_ptr<TestHost>& host) { host.reset(); }},
        {"ReleaseLumoResources",
         [](std::unique_ptr<TestHost>& host) { zunlumo::UI_LumoTestAccess::Release(*host); }},
        {"a copy's destructor", [](std::unique_ptr<TestHost>& host) { TestHost copy(*host); }},
        {"second build", [](std::unique_ptr<TestHost>& host) {
             host->Build("layout empty { view zun_dialog(identifier: 'dlg'); }");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto host = std::make_unique<TestHost>("dlg");
        host->Build(plain_dialog);
        // Proves that the build made something. Without this check a build that created no nodes
        // would pass the comparison at the end of the loop.
        ASSERT_GT(testing::LiveNodes(), before);
        c.release(host);
        // The pointer is null in the destructor case alone. In the other cases the host is still
        // alive and is released once more, which for two of them means releasing a context that is
        // already gone; that has to do no harm.
        if (host) {
            // Only the second build's dialog (no sub-view) may be left.
            EXPECT_EQ(testing::LiveNodes("UI_SubView"), 0);
            // Needed for the second build, whose new dialog is still alive. After this the node
            // count must be back at the baseline in every case.
            zunlumo::UI_LumoTestAccess::Release(*host);
        }
        EXPECT_EQ(testing::LiveNodes(), before);
    }
}

// Both builds use the same name, so the old dialog has to be deleted before the new one is
// constructed. The test compares the positions of the two events in the log.
TEST_F(EndToEnd, ASecondBuildReleasesTheFirstBeforeMakingItsOwn) {
    TestHost host("dlg");
    host.Build(plain_dialog);
    // Drops the first build's events. Its "new UI_Dialog" line would otherwise be the first match
    // in the search below and would lie ahead of the deletion.
    testing::ClearEventLog();
    host.Build(plain_dialog);
    const std::vector<std::string> lifecycle = testing::EventsStartingWith("delete UI_Dialog");
    // A fatal check, because front() is called on this vector a few lines later and must not be
    // called on an empty one. It also states that exactly one dialog was deleted, the first
    // build's.
    ASSERT_EQ(lifecycle.size(), 1u);
    const std::vector<std::string>& log = testing::EventLog();
    const auto deleted = std::find(log.begin(), log.end(), lifecycle.front());
    const auto made = std::find_if(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("new UI_Dialog", 0) == 0;
    });
    // The distances from the start of the log serve as event numbers: the smaller one happened
    // first.
    EXPECT_LT(deleted - log.begin(), made - log.begin());
    // One context is left, so the second build replaced the first one's entry and did not add
    // another.
    EXPECT_EQ(Manager().Contexts().size(), 1u);
    zunlumo::UI_LumoTestAccess::Release(host);
}

// A context is found under the identifier the script gives its dialog, while the host asks for its
// own view name "dlg". The three identifiers cover a different word, a difference in letter case
// and an empty name; none of them matches.
TEST_F(EndToEnd, ADialogIdentifierOtherThanTheViewNameIsOutOfReach) {
    for (const char* identifier : {"other", "DLG", ""}) {
        SCOPED_TRACE(identifier);
        {
            // The host lives in an inner block so that its destructor has run before the context
            // is looked up again below.
            TestHost host("dlg");
            host.Build(std::string("layout x { view zun_dialog(identifier: '") + identifier +
                       "') { zun_subview(identifier: 'sub'); } }");
            EXPECT_FALSE(host.GetView());
            EXPECT_FALSE(host.GetUINodePtr("sub", true));
        }
        // The host's destructor could not reach it either.
        ASSERT_TRUE(Manager().FindContext(U(identifier)));
        // Nothing else releases this context, since the host is gone and had the wrong name.
        // Without this call its controls would live on into the next round and beyond the test.
        Manager().Release(U(identifier));
    }
}

// 'Form' and 'form' differ in case alone, which is enough to put the dialog out of the host's
// reach. The modal run does not depend on that look-up: the dialog is shown and closed, and the
// build counts as a success.
TEST_F(EndToEnd, ADialogUnderAnotherNameIsShownAndLeavesNoDiagnostic) {
    {
        TestHost host("Form");
        host.Build("layout x { view zun_dialog(identifier: 'form'); }");
        EXPECT_EQ(testing::EventsStartingWith("RunModal end"), std::vector<std::string>{"RunModal end form"});
        EXPECT_FALSE(host.GetView());
        EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("Form")), "");
    }
    ASSERT_TRUE(Manager().FindContext(U("form")));
    // The context carries the script's name, so the host's destructor left it alone and the test
    // has to release it.
    Manager().Release(U("form"));
}

// The diagnostic belongs to the host's view name, whatever the script calls its dialog, and
// outlives the build it tells of.
TEST_F(EndToEnd, EachHostViewNameKeepsTheDiagnosticOfItsLastBuild) {
    // Columns count from 0, and for this error they lie at the token after the one named as found.
    // In the script for 'a' the unexpected brace is at column 91 and the next brace at 93, which
    // is the number reported; for 'b' the two are at 63 and 65.
    const std::string failedA =
        "Exception in zunlumo: Expected \"close_parenthesis\", Found \"close_brace\"\n"
        "Line 00001: \nchar 00093: ^^^\n";
    const std::string failedB =
        "Exception in zunlumo: Expected \"close_parenthesis\", Found \"close_brace\"\n"
        "Line 00001: \nchar 00065: ^^^\n";
    {
        TestHost a("a");
        a.Build("layout x { view zun_dialog(identifier: 'a') { zun_subview(identifier: 'sub'); zun_subview( } }");
        EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("a")), failedA);
        // The parse failed, so the dialog was not pushed, although it had already been made.
        EXPECT_EQ(testing::EventsStartingWith("PushModalWindow"), std::vector<std::string>());
        // What was made before the failure stays reachable until the build is released.
        EXPECT_TRUE(a.GetView());
        EXPECT_TRUE(a.GetUINodePtr("sub", false));
    }
    // The host's destructor has released the context by now, while the diagnostic for "a" is still
    // there. Diagnostics are therefore kept apart from the contexts.
    EXPECT_FALSE(Manager().FindContext(U("a")));
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("a")), failedA);
    {
        TestHost b("b");
        // The script calls its dialog 'other', but the failure must be filed under the host's name
        // "b". The checks below look under both names.
        b.Build("layout x { view zun_dialog(identifier: 'other') { zun_subview( } }");
    }
    Manager().Release(U("other"));
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("b")), failedB);
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("other")), "");

    // A successful build clears the diagnostic of its own view name and leaves the one for "b"
    // untouched. The temporary host is destroyed at the end of the statement, and its context goes
    // with it.
    TestHost("a").Build("layout x { view zun_dialog(identifier: 'a'); }");
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("a")), "");
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("b")), failedB);
    // Clears the entry for "b", so that this test leaves no failure text behind under either name.
    TestHost("b").Build("layout x { view zun_dialog(identifier: 'b'); }");
}

// The final layout runs after the parse, outside the driver's handlers; a read of a nested or
// built-in script lays out everything made so far from inside the parse.
TEST_F(EndToEnd, ALayoutFailureReachesTheHostUnlessANestedReadFindsIt) {
    const std::string rightFirst =
        "row() { zun_subview(horizontal: align_right); zun_subview(); }";
    {
        TestHost host("dlg");
        // Written out by hand, not with EXPECT_THROW, because the message is checked as well as
        // the type. The ADD_FAILURE after Build reports a build that returned normally.
        try {
            host.Build("layout x { view zun_dialog(identifier: 'dlg') { " + rightFirst + " } }");
            ADD_FAILURE() << "the layout failure was not raised";
        } catch (const std::logic_error& error) {
            EXPECT_STREQ(error.what(), "Right align item before other item.");
        }
        // The layout comes before the dialog is pushed, so neither the push nor a hook has been
        // logged. The diagnostic stays empty because this failure went to the caller.
        EXPECT_EQ(Road(), std::vector<std::string>());
        EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    }
    TestHost host("dlg");
    // The reported column is that of zun_ok_row, the view that set off the layout, not that of the
    // faulty row. The text up to the dialog's brace takes 48 characters, the row 62 and a space 1,
    // so the name starts at column 111.
    host.Build("layout x { view zun_dialog(identifier: 'dlg') { " + rightFirst + " zun_ok_row(); } }");
    EXPECT_EQ(Road(), std::vector<std::string>());
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")),
              "Exception in zunlumo: Right align item before other item.\nLine 00001: \nchar 00111: ^^^\n");
}

// One script that must fail, with the exact text it must leave as the diagnostic. "what" names the
// case in test names and messages.
struct FailureCase {
    const char* what;
    const char* script;
    const char* diagnostic;
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter. Without
// it, a failure would show the raw bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out) { *out << failure.what; }

// Joins the builder fixture with a parameter, so that each script runs as a test of its own with
// its own set-up and tear-down.
class FailedBuild : public BuilderTest, public ::testing::WithParamInterface<FailureCase> {};

// Such a build returns normally, shows nothing and calls no hook. The context is kept even where
// no dialog was made: after "view ;" it is still found under the host's view name.
TEST_P(FailedBuild, EndsQuietlyWithItsDiagnosticAndKeepsTheContext) {
    TestHost host("dlg");
    host.Build(GetParam().script);
    // Lines beginning with "fail " are left out before the comparison; whatever else the log
    // holds, such as a push or a hook, fails the test.
    EXPECT_EQ(Without(Road(), "fail "), std::vector<std::string>());
    EXPECT_TRUE(Manager().FindContext(U("dlg")));
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), GetParam().diagnostic);
}

// The positions follow two patterns. A failing cell is reported where its expression starts:
// "nope" in "constant: a: nope" is at column 24. A failing view argument is reported at the view's
// class name: zun_dialog is at 16, although its "nope" stands at 35.
INSTANTIATE_TEST_SUITE_P(
    Scripts, FailedBuild,
    ::testing::Values(
        FailureCase{"syntax", "layout x { view zun_dialog(identifier: 'dlg'); ",
                    "Exception in zunlumo: Expected \"close_brace\", Found \"eof\"\n"
                    "Line 00001: \nchar 00047: ^^^\n"},
        FailureCase{"view required", "layout x { view ; }",
                    "Exception in zunlumo: view definition required\n"
                    "Line 00001: \nchar 00016: ^^^\n"},
        FailureCase{"undeclared variable in a view", "layout x { view zun_dialog(margin: nope); }",
                    "Exception in zunlumo: basic_sheet_t variable cell does not exist: nope\n"
                    "Line 00001: \nchar 00016: ^^^\n"},
        FailureCase{"undeclared variable in a cell",
                    "layout x { constant: a: nope; view zun_dialog(); }",
                    "Exception in zunlumo: basic_sheet_t variable cell does not exist: nope\n"
                    "Line 00001: \nchar 00024: ^^^\n"},
        FailureCase{"cell reads a later cell",
                    "layout x { constant: a: b + 1; b: 2; view zun_dialog(); }",
                    "Exception in zunlumo: basic_sheet_t variable cell does not exist: b\n"
                    "Line 00001: \nchar 00024: ^^^\n"},
        FailureCase{"cell indexes past its array",
                    "layout x {\n  constant: a: [1][3];\n view zun_dialog(); }",
                    "Exception in zunlumo: index: array index out of range\n"
                    "Line 00002: \nchar 00015: ^^^\n"},
        FailureCase{"cell value of the wrong type",
                    "layout x { interface: w: 'wide' + 1; view zun_dialog(); }",
                    "Exception in zunlumo: bad_cast: string_t:version_1:vantle -> double\n"
                    "Line 00001: \nchar 00025: ^^^\n"},
        FailureCase{"cell calls an undefined function",
                    "layout x { constant: a: nosuch(); view zun_dialog(); }",
                    "Exception in zunlumo: Function 'nosuch' not defined.\n"
                    "Line 00001: \nchar 00024: ^^^\n"}),
    [](const ::testing::TestParamInfo<FailureCase>& info) {
        // GoogleTest accepts letters, digits and underscores in these names, so the spaces have to
        // go: "view required" becomes "view_required". Two cases must not end up with the same
        // name, and a new case whose text holds other punctuation would need more replacing.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

// Each place a script writes a name, {W} standing for a word that begins with a keyword's
// letters ({A} for one at the limit): at the limit the dialog runs, one character more ends
// the build at the word.
TEST_F(EndToEnd, ANameLongerThanTheLimitEndsTheBuildAtTheName) {
    // 4 + 252 = 256 characters, the longest name allowed. It starts with the keyword "view", so a
    // scanner that tried keywords without looking at the whole word would split it.
    const std::string at_limit = "view" + std::string(252, 'n');
    const struct {
        const char* what;
        const char* script;
        int line;
        int column;
    } cases[] = {
        {"cell name", "layout x {\n constant:\n  {W}: 1;\n view zun_dialog(identifier: 'dlg');\n}", 3, 2},
        {"argument name", "layout x {\n view zun_dialog(identifier: 'dlg', {W}: 1);\n}", 2, 36},
        {"variable", "layout x {\n constant:\n  {A}: 1;\n  b: 2 * {W};\n view zun_dialog(identifier: 'dlg');\n}", 4, 9},
        {"name literal", "layout x {\n interface:\n  b: @{W};\n view zun_dialog(identifier: 'dlg');\n}", 3, 6},
        {"layout name", "layout {W} {\n view zun_dialog(identifier: 'dlg');\n}", 1, 7},
    };
    // Fills the holes in a script text. The search goes on from the start of the inserted word,
    // which holds no braces, so a filled hole is not matched again and the loop ends.
    const auto script = [&](const char* text, const std::string& word) {
        std::string out = text;
        for (const auto& hole : {std::make_pair(std::string("{A}"), at_limit), std::make_pair(std::string("{W}"), word)})
            for (std::size_t at = out.find(hole.first); at != std::string::npos; at = out.find(hole.first, at))
                out.replace(at, hole.first.size(), hole.second);
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Counts modal runs for one case. It must be 1 after the legal name and still 1 after the
        // long one, which shows that the second build never reached its dialog.
        std::size_t runs = 0;
        testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog&) { ++runs; });
        TestHost host("dlg");
        host.Build(script(c.script, at_limit));
        EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
        EXPECT_EQ(runs, 1u);
        // One character more, 257 in all. The same host builds again, so this also replaces the
        // context and the empty diagnostic of the first build.
        host.Build(script(c.script, at_limit + "n"));
        char place[64];
        std::snprintf(place, sizeof place, "Line %05d: \nchar %05d: ^^^\n", c.line, c.column);
        EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")),
                  "Exception in zunlumo: Name longer than 256 characters.\n" + std::string(place));
        EXPECT_EQ(runs, 1u);
    }
}

// A host's localization routine is the one way script evaluation reaches host code that may
// raise anything at all.
TEST_F(EndToEnd, ACellFailureOutsideTheStandardFamilyIsUnknown) {
    // Not derived from std::exception, so a handler for the standard family does not catch it; it
    // needs a catch-all.
    struct Unrelated {};
    // The localization routine is global, so it has to be taken back however the test ends. The
    // guard is declared before the host and is therefore destroyed after it: the routine stays in
    // place for the host's whole life.
    struct RoutineReset {
        ~RoutineReset() { vantle::localization_register(vantle::localization_routine_t()); }
    } reset;
    vantle::localization_register([](const std::string&) -> std::string { throw Unrelated(); });
    TestHost host("dlg");
    host.Build("layout x { constant: a: localize('t'); view zun_dialog(identifier: 'dlg'); }");
    EXPECT_EQ(Road(), std::vector<std::string>());
    // Unlike the other failures of a cell, this one gives neither a message nor a position. The
    // context is still kept, as the next check shows.
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "Unknown Exception in zunlumo!");
    EXPECT_TRUE(Manager().FindContext(U("dlg")));
}

// The hook fails after the push, so the build has to undo the push: PopModalWindow takes the place
// of the run. The exception does not leave Build; the host learns of it from the diagnostic, while
// the context and its view stay reachable.
TEST_F(EndToEnd, ARaisingInitializeTakesTheDialogOffWithoutRunningIt) {
    TestHost host("dlg");
    host.onInitialize = [] { throw std::runtime_error("host failure"); };
    host.Build(plain_dialog);
    EXPECT_THAT(Road(), ElementsAre("PushModalWindow dlg", "hook SetupPostCloseCallback dlg",
                                    "hook Initialize dlg", "PopModalWindow dlg"));
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "Initialize Exception in zunlumo!");
    EXPECT_TRUE(host.GetView());
}

// The sub-view is made and registered all the same, under the host's view name, as no dialog
// supplies another. What is missing is a window to show, so the build stops before the push and
// leaves a message.
TEST_F(EndToEnd, AScriptWithoutADialogShowsNothingCallsNoHookAndSaysSo) {
    TestHost host("dlg");
    host.Build("layout x { view column() { zun_subview(identifier: 'sub'); } }");
    EXPECT_EQ(Road(), std::vector<std::string>());
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")),
              "zunlumo: The layout script makes no dialog. Ensure its views include a zun_dialog view.");
    EXPECT_TRUE(host.GetUINodePtr("sub", false));
    // A dialog that ran and closed leaves no diagnostic: the host can tell the two apart.
    host.Build("layout x { view zun_dialog(identifier: 'dlg'); }");
    EXPECT_EQ(testing::EventsStartingWith("RunModal end"), std::vector<std::string>{"RunModal end dlg"});
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
}

// No control in the plain script is marked for focus, and then no focus call may be made at all.
// The check on Initialize shows that the build did get past that step, so the empty list is not
// the result of an early end.
TEST_F(EndToEnd, WithoutAFocusControlNoFocusCallIsMade) {
    TestHost host("dlg");
    host.Build(plain_dialog);
    EXPECT_EQ(testing::EventsStartingWith("GainKeyboardFocus"), std::vector<std::string>());
    EXPECT_EQ(testing::EventsStartingWith("hook Initialize").size(), 1u);
}

// column and row make no control of their own, so 'inRow' hangs directly in the dialog's content
// container, while 'inner' hangs in 'inRow'. Under a view class that is unknown or holds no
// control, the children are still made and registered, but they have no parent and are not lifted
// to the dialog.
TEST_F(EndToEnd, ControlsAttachToTheNearestEnclosingControl) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        "  column() { row() { zun_subview(identifier: 'inRow') { zun_subview(identifier: 'inner'); } } }"
        "  unknown_class() { zun_subview(identifier: 'orphan'); }"
        "  zun_number_data() { zun_subview(identifier: 'orphan2'); }"
        "} }");
    // A static cast does no check at run time, so it relies on the script's view being a dialog. A
    // null view stays null through the cast, which the ASSERT below catches.
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    ASSERT_TRUE(dialog);
    const zunlumo::NodePtr inRow = host.GetUINodePtr("inRow", false);
    ASSERT_TRUE(inRow);
    EXPECT_EQ(inRow->Parent(), dialog->GetContentContainer());
    EXPECT_EQ(host.GetUINodePtr("inner", false)->Parent(), inRow.get());
    for (const char* orphan : {"orphan", "orphan2"}) {
        const zunlumo::NodePtr control = host.GetUINodePtr(orphan, false);
        ASSERT_TRUE(control) << orphan;
        // The null parent is what sets an orphan apart from 'inRow'; both can be looked up.
        EXPECT_EQ(control->Parent(), nullptr) << orphan;
    }
}

// The scope is the script's identifier followed by its layoutId where one is given, and an
// underscore joins it to the name. layoutId 2 gives "sub2_ok", 3.9 is cut to 3 and gives
// "sub3_ok", none gives "sub_ok", and a script inside a script stacks both scopes: "deep_sub_ok".
TEST_F(EndToEnd, NestedScriptsPrefixTheirIdentifiersWithTheirScope) {
    TestHost host("dlg");
    host.scripts["sub"] = "layout inner { view zun_subview(identifier: 'ok'); }";
    host.scripts["deep"] =
        "layout deep { view column() { zun_layout_script(identifier: 'sub'); zun_subview(); } }";
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        "  zun_layout_script(identifier: 'sub', layoutId: 2);"
        "  zun_layout_script(identifier: 'sub', layoutId: 3.9);"
        "  zun_layout_script(identifier: 'sub');"
        "  zun_layout_script(identifier: 'deep');"
        "  zun_layout_script(identifier: 'missing');"
        "} }");
    // The host is asked by the bare identifier, without a scope, and again at each use: "sub"
    // appears four times, once from inside "deep". A script the host does not have is asked for as
    // well and leaves no diagnostic.
    EXPECT_THAT(testing::EventsStartingWith("hook GetLayoutStream"),
                ElementsAre("hook GetLayoutStream dlg sub", "hook GetLayoutStream dlg sub",
                            "hook GetLayoutStream dlg sub", "hook GetLayoutStream dlg deep",
                            "hook GetLayoutStream dlg sub", "hook GetLayoutStream dlg missing"));
    for (const char* identifier : {"sub2_ok", "sub3_ok", "sub_ok", "deep_sub_ok"})
        EXPECT_TRUE(host.GetUINodePtr(identifier, false)) << identifier;
    // The unprefixed name must not be registered, or the copies could not be told apart.
    EXPECT_FALSE(host.GetUINodePtr("ok", false));
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    // A nested script adds no control of its own: its sub-view joins the dialog that encloses the
    // zun_layout_script view.
    EXPECT_EQ(host.GetUINodePtr("sub2_ok", false)->Parent(), dialog->GetContentContainer());
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
}

TEST_F(EndToEnd, ASyntaxErrorInANestedScriptCarriesBothPositions) {
    TestHost host("dlg");
    host.scripts["bad"] = "layout inner {\n view zun_subview(; }";
    host.Build("layout x { view zun_dialog(identifier: 'dlg') {\n\n  zun_layout_script(identifier: 'bad'); } }");
    EXPECT_EQ(testing::EventsStartingWith("PushModalWindow"), std::vector<std::string>());
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")),
              "Exception in zunlumo: Expected \"close_parenthesis\", Found \"semicolon\"\n"
              "Line 00002: \nchar 00020: ^^^\n"
              "Line 00003: \nchar 00002: ^^^\n");
}

// --- Host code that builds or releases while a build is under way.

TEST_F(EndToEnd, ABuildInsideAHookLeavesTheOuterBuildItsOwnHooks) {
    TestHost outer("dlg");
    TestHost inner("preview");
    outer.scripts["a"] = "layout a { view zun_subview(identifier: 'a'); }";
    outer.scripts["b"] = "layout b { view zun_subview(identifier: 'b'); }";
    outer.onLayoutStream = [&](const std::string& which) {
        // Reacting to "a" alone gives one inner build during the parse; the later request for "b"
        // then tests which host the hooks belong to.
        if (which == "a") inner.Build("layout p { view zun_dialog(identifier: 'preview'); }");
    };
    outer.onSetup = [&] { inner.Build("layout p { view zun_dialog(identifier: 'preview'); }"); };
    outer.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        " zun_layout_script(identifier: 'a'); zun_layout_script(identifier: 'b'); } }");
    EXPECT_THAT(testing::EventsStartingWith("hook"),
                ElementsAre("hook GetLayoutStream dlg a", "hook SetupPostCloseCallback preview",
                            "hook Initialize preview", "hook GetLayoutStream dlg b",
                            "hook SetupPostCloseCallback dlg", "hook SetupPostCloseCallback preview",
                            "hook Initialize preview", "hook Initialize dlg"));
    // Once the outermost build is over, no suite is installed.
    EXPECT_EQ(Manager().GetCallbackSuite(), nullptr);
    EXPECT_TRUE(outer.GetUINodePtr("a_a", false));
    EXPECT_TRUE(outer.GetUINodePtr("b_b", false));
}

// The host releases its context from within the parse. From then on look-ups by name find nothing,
// but the objects must live until the build has finished with them: it still adds the sub-view
// 'after' and runs the dialog. When Build returns, everything is freed.
TEST_F(EndToEnd, AContextReleasedDuringItsOwnBuildGoesWhenTheBuildHasLeftIt) {
    TestHost host("dlg");
    host.scripts["a"] = "layout a { view zun_subview(identifier: 'a'); }";
    host.onLayoutStream = [&](const std::string&) { zunlumo::UI_LumoTestAccess::Release(host); };
    // Set by the driver. Without this flag, the check inside the driver would count for nothing if
    // the dialog was never run.
    bool ran = false;
    testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog& dialog) {
        ran = true;
        EXPECT_FALSE(host.GetView());
        testing::EndModal(dialog, zunui::ui::UI_DialogViewContainer::Response::OK());
    });
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        " zun_layout_script(identifier: 'a'); zun_subview(identifier: 'after'); } }");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Manager().FindContext(U("dlg")));
    EXPECT_EQ(testing::LiveNodes("UI_SubView"), 0);
}

// The release is called while the dialog is on screen, and the driver goes on using the dialog
// afterwards. The sub-view count of 1 inside the loop and 0 after Build shows that the objects
// were freed in between and not at the call.
TEST_F(EndToEnd, AReleaseFromTheModalLoopWaitsForTheBuildToEnd) {
    TestHost host("dlg");
    testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog& dialog) {
        zunlumo::UI_LumoTestAccess::Release(host);
        EXPECT_EQ(testing::LiveNodes("UI_SubView"), 1);
        dialog.OnReturnKey();
    });
    host.Build(plain_dialog);
    EXPECT_EQ(testing::EventsStartingWith("RunModal end"), std::vector<std::string>{"RunModal end dlg"});
    EXPECT_EQ(testing::LiveNodes("UI_SubView"), 0);
}

// The two hosts share the name "dlg", and the second one builds while the first is still parsing.
// The later context keeps the name, so even the outer host's look-ups find 'fromAgain' and not its
// own 'fromOuter'. The outer build still finishes on its own context, which is why two modal runs
// are logged.
TEST_F(EndToEnd, ARebuildDuringABuildKeepsTheLaterContext) {
    TestHost outer("dlg");
    TestHost again("dlg");
    outer.scripts["a"] = "layout a { view zun_subview(identifier: 'a'); }";
    outer.onLayoutStream = [&](const std::string&) {
        again.Build("layout y { view zun_dialog(identifier: 'dlg') { zun_subview(identifier: 'fromAgain'); } }");
    };
    outer.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        " zun_layout_script(identifier: 'a'); zun_subview(identifier: 'fromOuter'); } }");
    EXPECT_EQ(Manager().Contexts().size(), 1u);
    EXPECT_TRUE(outer.GetUINodePtr("fromAgain", false));
    EXPECT_FALSE(outer.GetUINodePtr("fromOuter", false));
    EXPECT_EQ(testing::EventsStartingWith("RunModal begin").size(), 2u);
}

}  // namespace
}  // namespace zunlumo_test

namespace zunlumo_test {
namespace {

// Frames worked out from the stand-in's metrics: text is 6 wide per character at size
// 12, a baseline lies at height / 2 + 4. The dialog is a column with margins 15 and 20
// between children; each labelled sub-view measures its label text, the gap of 5 and
// its own width; the column aligns both label guides at 15 + 48 by moving the view
// with the narrower label (30) to 33, so that both controls start at 63 + 5.
TEST_F(EndToEnd, LabelledRowsLineUpOnOneLabelGuide) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg', name: 'Form') {"
        "  zun_subview(identifier: 'a', minWidth: 100, label: 'Name:');"
        "  zun_subview(identifier: 'b', minWidth: 60, label: 'Address:');"
        "} }");
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    ASSERT_TRUE(dialog);
    // The totals follow from the wider label and the wider control: 15 + 48 + 5 + 100 + 15 = 183
    // across, and 15 + 20 + 20 + 20 + 15 = 90 down, with the second row at 15 + 20 + 20 = 55.
    EXPECT_THAT(DescribeTree(*dialog->GetContentContainer()),
                ElementsAre("UI_Container '' 0,0 183x90",
                            "  UI_StaticText '' 33,15 30x20",
                            "  UI_SubView 'a' 68,15 100x20",
                            "  UI_StaticText '' 15,55 48x20",
                            "  UI_SubView 'b' 68,55 60x20"));
    // Content size and minimum size are the same here, both the measured size of the layout.
    EXPECT_EQ(dialog->ContentSize(), zuncore::geom::PointT<float>(183, 90));
    EXPECT_EQ(dialog->MinimumSize(), zuncore::geom::PointT<float>(183, 90));
    EXPECT_EQ(dialog->Title(), U("Form"));
    // The labels have no node ID of their own; they are registered after their view.
    const auto& children = dialog->GetContentContainer()->Children();
    EXPECT_EQ(host.GetUINodePtr("a_label", false), children[0]);
    EXPECT_EQ(host.GetUINodePtr("b_label", false), children[2]);
}

// A row of two sub-views in the dialog: side by side with the default spacing of 10,
// no label, the row passing the dialog's offset on to its children.
TEST_F(EndToEnd, ARowPlacesItsChildrenSideBySide) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg', margin: 8) { row() {"
        "  zun_subview(identifier: 'a', minWidth: 40, minHeight: 30);"
        "  zun_subview(identifier: 'b', minWidth: 50);"
        "} } }");
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    ASSERT_TRUE(dialog);
    EXPECT_THAT(DescribeTree(*dialog->GetContentContainer()),
                ElementsAre("UI_Container '' 0,0 116x50",
                            "  UI_SubView 'a' 8,8 40x30",
                            "  UI_SubView 'b' 58,8 50x20"));
}

// A swatch is a container: without children the engine hands it no guides, and its
// label is placed on what the swatch measured itself. "Color" is 30 wide, the gap 5,
// the swatch 30 + 18 = 48 wide; label and swatch are 20 high with one baseline at 14.
// The view is 48 + 5 + 30 = 83 wide at (15, 15): label 15..45, swatch from 50.
//
// With a child the guides come from the engine and win: the child's label guide 12
// sits at the swatch's margin 15 (guide 27), the child's baseline 14 at 15 (guide 29),
// so the label is 27 wide and 29 - 14 = 15 lower, and the swatch starts at 15 + 32.
TEST_F(EndToEnd, ASwatchLabelIsPlacedOnTheSwatchsOwnGuidesWhereTheEngineGivesNone) {
    // Each script text picks up inside the dialog's argument list, which is why it begins with a
    // closing parenthesis. A case can put further arguments ahead of that parenthesis.
    const FrameCase cases[] = {
        {"no children", ") { zun_swatch(identifier: 'sw', name: 'Color'); }",
         {{"sw_label", "(15, 15, 30, 20)"}, {"sw", "(50, 15, 48, 20)"}}},
        {"a child with a label",
         ") { zun_swatch(identifier: 'sw', name: 'Color') { zun_subview(identifier: 'v', label: 'L:'); } }",
         {{"sw_label", "(15, 30, 27, 20)"},
          {"sw", "(47, 15, 51, 20)"},
          {"v_label", "(15, 15, 12, 20)"},
          {"v", "(32, 15, 0, 20)"}}},
    };
    for (const FrameCase& c : cases) ExpectFrames(c);
}

// "10" and "px" are 12 wide each; the view is 12 + 5 + 12 wide and the units text
// follows the control at the units gap of 5 wherever the view starts. A leading space
// of 3 widens the view to 32; at a positive position the control moves by it and the
// units text by it once more (to end at the view's end), at position 0 neither does.
TEST_F(EndToEnd, UnitsFollowTheControlAtEveryPosition) {
    // The leading space of 3 is taken from the width of the units text, 12 - 3 = 9. For the last
    // case the control is at 15 + 3 = 18 and the units at 15 + 17 + 3 + 3 = 38, so they end at 38
    // + 9 = 47, which is 15 + 32, the view's end. Inside a sub-view, frames start again at 0, so
    // position 0 also occurs with the default margin.
    const FrameCase cases[] = {
        {"at position 0", ", margin: 0) { zun_static_text(identifier: 'w', name: '10', units: 'px'); }",
         {{"w", "(0, 0, 12, 20)"}, {"w_units", "(17, 0, 12, 20)"}}},
        {"at position 0 with a leading space",
         ", margin: 0) { zun_static_text(identifier: 'w', name: '10', units: 'px', leftSpace: 3); }",
         {{"w", "(0, 0, 12, 20)"}, {"w_units", "(17, 0, 9, 20)"}}},
        {"first in a sub-view",
         ") { zun_subview(identifier: 's') { zun_static_text(identifier: 'w', name: '10', units: 'px'); } }",
         {{"s", "(15, 15, 29, 20)"}, {"w", "(0, 0, 12, 20)"}, {"w_units", "(17, 0, 12, 20)"}}},
        {"at a positive position", ") { zun_static_text(identifier: 'w', name: '10', units: 'px'); }",
         {{"w", "(15, 15, 12, 20)"}, {"w_units", "(32, 15, 12, 20)"}}},
        {"at a positive position with a leading space",
         ") { zun_static_text(identifier: 'w', name: '10', units: 'px', leftSpace: 3); }",
         {{"w", "(18, 15, 12, 20)"}, {"w_units", "(38, 15, 9, 20)"}}},
    };
    for (const FrameCase& c : cases) ExpectFrames(c);
}

// Children join the control of the view they are written in, even when an earlier
// view was registered under the same identifier; the host's look-up by identifier
// still finds the first.
TEST_F(EndToEnd, ChildrenJoinTheirOwnContainerWhenIdentifiersRepeat) {
    // Each child of the dialog's content with what it holds: node IDs of its children,
    // popup items or tab names.
    const auto describe = [](const zunui::ui::UI_Node& content) {
        std::vector<std::string> lines;
        for (const zunlumo::NodePtr& child : content.Children()) {
            std::string line = child->NodeID() + ":";
            // Popup items are plain strings and not child nodes, so they need a branch of their
            // own; for other controls the cast gives null and the loop is skipped.
            if (auto* popup = dynamic_cast<const zunui::controls::UI_Popup*>(child.get()))
                for (const UTF16String& item : popup->GetItems()) line += " " + zuncore::utility::UTF16to8(item);
            for (const zunlumo::NodePtr& inner : child->Children()) {
                // Tab pages are listed by their name, as the script gives them no identifier.
                // Other children without a node ID, such as a group box's header, are left out.
                if (auto* page = dynamic_cast<const zunui::controls::UI_TabView*>(inner.get()))
                    line += " " + zuncore::utility::UTF16to8(page->GetName());
                else if (!inner->NodeID().empty())
                    line += " " + inner->NodeID();
            }
            lines.push_back(line);
        }
        return lines;
    };
    struct Case {
        const char* what;
        // The identifiers of the second group box, popup and tab container.
        std::string box, popup, tabs;
        std::vector<std::string> content;
    };
    // The second row is the control case: with different identifiers the children fall into place
    // the same way, and just the node IDs differ. In the script, the second tab view sits in a
    // row, which must hand the tab container through to it.
    const Case cases[] = {
        {"the identifiers repeat", "g", "p", "t", {"g: a", "g: b", "p: one", "p: two three", "t: First", "t: Second"}},
        {"the identifiers differ", "g2", "p2", "t2",
         {"g: a", "g2: b", "p: one", "p2: two three", "t: First", "t2: Second"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost host("dlg");
        host.Build(
            "layout t { view zun_dialog(identifier: 'dlg') {"
            "  zun_groupbox(identifier: 'g', name: 'A') { zun_static_text(identifier: 'a', name: 'x'); }"
            "  zun_groupbox(identifier: '" + c.box + "', name: 'B') { zun_static_text(identifier: 'b', name: 'y'); }"
            "  zun_popup(identifier: 'p') { zun_popup_item(name: 'one'); }"
            "  zun_popup(identifier: '" + c.popup + "') { zun_popup_item(name: 'two'); zun_popup_item(name: 'three'); }"
            "  zun_tab_container(identifier: 't') { zun_tab_view(name: 'First'); }"
            "  zun_tab_container(identifier: '" + c.tabs + "') { row() { zun_tab_view(name: 'Second'); } }"
            "} }");
        const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(describe(*dialog->GetContentContainer()), c.content);
        // The content holds two boxes, two popups and two tab containers in script order, so the
        // first of each kind is at 0, 2 and 4 in both cases.
        const auto& content = dialog->GetContentContainer()->Children();
        EXPECT_EQ(host.GetUINodePtr("g", false), content[0]);
        EXPECT_EQ(host.GetUINodePtr("p", false), content[2]);
        EXPECT_EQ(host.GetUINodePtr("t", false), content[4]);
    }
}

// One nested script read twice under the same scope: both copies register the same
// identifiers, and each copy's children stay in that copy's box.
TEST_F(EndToEnd, ANestedScriptReadTwiceKeepsEachCopysChildren) {
    TestHost host("dlg");
    host.scripts["part"] =
        "layout part { view zun_groupbox(identifier: 'box') { zun_subview(identifier: 'inner'); } }";
    host.Build(
        "layout t { view zun_dialog(identifier: 'dlg') {"
        "  zun_layout_script(identifier: 'part', layoutId: 1); zun_layout_script(identifier: 'part', layoutId: 1);"
        "} }");
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    ASSERT_TRUE(dialog);
    const auto& boxes = dialog->GetContentContainer()->Children();
    ASSERT_EQ(boxes.size(), 2u);
    for (const zunlumo::NodePtr& box : boxes) {
        EXPECT_EQ(box->NodeID(), "part1_box");
        // The header, then the box's own sub-view.
        ASSERT_EQ(box->Children().size(), 2u);
        EXPECT_EQ(box->Children()[1]->NodeID(), "part1_inner");
    }
    // The names are equal, but the objects must be two. The look-up by name then gives the one
    // from the first copy.
    EXPECT_NE(boxes[0]->Children()[1], boxes[1]->Children()[1]);
    EXPECT_EQ(host.GetUINodePtr("part1_inner", false), boxes[0]->Children()[1]);
}

// Two buttons are marked, and one focus call is made, for the one written first. It comes after
// the push and before either hook, so a hook that sets the focus itself has the last word.
TEST_F(EndToEnd, TheFirstMarkedControlIsFocusedBeforeTheHooks) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        " zun_button(identifier: 'plain', name: 'A');"
        " zun_button(identifier: 'first', name: 'B', setAsFocused: 'true');"
        " zun_button(identifier: 'second', name: 'C', setAsFocused: 'true'); } }");
    EXPECT_THAT(Road(), ElementsAre("PushModalWindow dlg", "GainKeyboardFocus first",
                                    "hook SetupPostCloseCallback dlg", "hook Initialize dlg",
                                    "RunModal begin dlg", "ModalEnd dlg OK",
                                    "PostClose dlg OK -> false", "RunModal end dlg"));
}

// The focus call comes before the hooks, so neither hook is logged. The result is the same as for
// a raising Initialize: the dialog is taken off again, and the diagnostic has the same text.
TEST_F(EndToEnd, AFailingFocusCallEndsTheBuildLikeAFailingHook) {
    TestHost host("dlg");
    testing::FailNext("UI_GainKeyboardFocus");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        " zun_button(identifier: 'ok', name: 'OK', setAsFocused: 'true'); } }");
    EXPECT_THAT(Road(), ElementsAre("PushModalWindow dlg", "fail UI_GainKeyboardFocus ok",
                                    "PopModalWindow dlg"));
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "Initialize Exception in zunlumo!");
}

// Failures of the push and of the modal run itself are not turned into a diagnostic; they leave
// Build as the exception that was thrown.
TEST_F(EndToEnd, FailuresOutsideTheHandlersReachTheHost) {
    TestHost host("dlg");
    testing::FailNext("RunModal");
    EXPECT_THROW(host.Build(plain_dialog), std::runtime_error);
    // The host's next build replaces the context.
    EXPECT_TRUE(zunui::ui::UI_NodeManager::Get()->ModalStack().empty());
    // Clears the hook events of the first build, which got as far as its modal run. The check at
    // the end is about the second build, whose push fails ahead of the hooks.
    testing::ClearEventLog();
    testing::FailNext("PushModalWindow");
    EXPECT_THROW(host.Build(plain_dialog), std::runtime_error);
    EXPECT_EQ(testing::EventsStartingWith("hook"), std::vector<std::string>());
}

// A layout that the engine refuses reaches the host as an exception, before anything is
// pushed or any hook runs. It leaves nothing that the next build could trip on: no modal
// window, no stale diagnostic, no suite of its own, and a context whose controls the next
// build of the name releases before making its own.
TEST_F(EndToEnd, ABuildAfterARefusedLayoutStartsClean) {
    const std::string refused =
        "layout x { view zun_dialog(identifier: 'dlg') { row() {"
        " zun_static_text(identifier: 'a', name: 'a', horizontal: align_right);"
        " zun_static_text(identifier: 'b', name: 'b'); } } }";
    TestHost host("dlg");
    host.Build("layout x { view zun_dialog(identifier: 'dlg', margin: nope); }");
    // A precondition for the rest: there must be an old diagnostic, or the later check that the
    // refused build leaves none would prove nothing.
    ASSERT_NE(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    std::string failure;
    try {
        host.Build(refused);
    } catch (const std::logic_error& error) {
        failure = error.what();
    }
    EXPECT_EQ(failure, "Right align item before other item.");
    EXPECT_EQ(Road(), std::vector<std::string>());
    EXPECT_TRUE(zunui::ui::UI_NodeManager::Get()->ModalStack().empty());
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    EXPECT_EQ(Manager().GetCallbackSuite(), nullptr);
    // The refused build keeps its context, and 'a' can still be found in it. One entry means that
    // it took the place of the context from the build before.
    ASSERT_EQ(Manager().Contexts().size(), 1u);
    EXPECT_TRUE(host.GetUINodePtr("a", false));

    testing::ClearEventLog();
    host.Build(plain_dialog);
    EXPECT_THAT(Road(), ElementsAre("PushModalWindow dlg", "hook SetupPostCloseCallback dlg",
                                    "hook Initialize dlg", "RunModal begin dlg", "ModalEnd dlg OK",
                                    "PostClose dlg OK -> false", "RunModal end dlg"));
    // The two static texts 'a' and 'b' of the refused build are deleted during this one. The log
    // was cleared just before, so the count belongs to this build.
    EXPECT_EQ(testing::EventsStartingWith("delete UI_StaticText").size(), 2u);
    EXPECT_EQ(Manager().Contexts().size(), 1u);
    EXPECT_FALSE(host.GetUINodePtr("a", false));
    EXPECT_TRUE(host.GetUINodePtr("sub", false));
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    EXPECT_TRUE(zunui::ui::UI_NodeManager::Get()->ModalStack().empty());
    zunlumo::UI_LumoTestAccess::Release(host);
}

// A failed modal run leaves no modal window behind that no loop serves; the failure
// itself still reaches the host. A run that ends normally is taken off by its end.
TEST_F(EndToEnd, AFailedModalRunTakesTheDialogOffTheModalStack) {
    // "arrange" injects failures into the host, "driver" plays the modal loop, and a null
    // "failure" means that Build must return normally. "leftPushed" says whether the dialog is
    // expected to stay on the modal stack.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void(zunui::ui::UI_Dialog&)> driver;
        const char* failure;
        std::vector<std::string> road;
        bool leftPushed;
    };
    const std::vector<std::string> before = {"PushModalWindow dlg", "hook SetupPostCloseCallback dlg",
                                             "hook Initialize dlg"};
    // Puts the three events that all cases share in front of a case's own tail, so that each row
    // of the table lists just what sets it apart.
    const auto after = [&](std::vector<std::string> tail) {
        std::vector<std::string> road = before;
        road.insert(road.end(), tail.begin(), tail.end());
        return road;
    };
    const auto endWithOk = [](zunui::ui::UI_Dialog& dialog) { dialog.OnReturnKey(); };
    const std::vector<Case> cases = {
        {"the host fails the run", [] { testing::FailNext("RunModal"); }, endWithOk,
         "injected failure: RunModal", after({"fail RunModal dlg", "PopModalWindow dlg"}), false},
        {"the modal loop throws", [] {},
         [](zunui::ui::UI_Dialog&) { throw std::runtime_error("loop failure"); }, "loop failure",
         after({"RunModal begin dlg", "PopModalWindow dlg"}), false},
        {"the loop throws after ending the dialog", [] {},
         [](zunui::ui::UI_Dialog& dialog) {
             dialog.OnReturnKey();
             throw std::runtime_error("late failure");
         },
         "late failure",
         after({"RunModal begin dlg", "ModalEnd dlg OK", "PostClose dlg OK -> false", "PopModalWindow dlg"}),
         false},
        {"taking it off fails as well: the run's failure wins",
         [] {
             // Both failures are armed together. The failing PopModalWindow must not replace the
             // error of the run, so the host still sees "injected failure: RunModal", and the
             // dialog remains on the stack.
             testing::FailNext("RunModal");
             testing::FailNext("PopModalWindow");
         },
         endWithOk, "injected failure: RunModal",
         after({"fail RunModal dlg", "fail PopModalWindow dlg"}), true},
        {"a run that ends normally", [] {}, endWithOk, nullptr,
         after({"RunModal begin dlg", "ModalEnd dlg OK", "PostClose dlg OK -> false", "RunModal end dlg"}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with a fresh recording; the log would otherwise still hold the events
        // of the cases before.
        testing::ResetRecording();
        TestHost host("dlg");
        testing::ScopedModalDriver driver(c.driver);
        c.arrange();
        std::string failure;
        try {
            host.Build(plain_dialog);
        } catch (const std::runtime_error& e) {
            failure = e.what();
        }
        // A null "failure" is turned into an empty text before the comparison, because a
        // std::string must not be compared with a null pointer.
        EXPECT_EQ(failure, c.failure ? c.failure : "");
        EXPECT_EQ(Road(), c.road);
        const bool leftPushed = !zunui::ui::UI_NodeManager::Get()->ModalStack().empty();
        EXPECT_EQ(leftPushed, c.leftPushed);
        // Clears away the dialog that the fourth case leaves pushed, so that the next case finds
        // an empty stack. This has to happen while the host is alive, since its view is needed for
        // the call.
        if (leftPushed) zunui::ui::UI_NodeManager::Get()->PopModalWindow(host.GetView());
        EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    }
}

}  // namespace
}  // namespace zunlumo_test

namespace zunlumo_test {
namespace {

// The built-in groups are scripts of the library whose buttons read the keyword's
// "minWidth" and "minHeight"; a factory in front of the default one records what each
// button view is given.
class BuiltInGroup : public BuilderTest {
protected:
    // The base set-up runs first, then the current factory is saved before it is replaced. Saving
    // it afterwards would make the recording factory call itself without end.
    void SetUp() override {
        BuilderTest::SetUp();
        standard_ = Manager().GetWidgetFactory();
        Manager().SetWidgetFactory([this](vantle::name_t viewClass, const vantle::dictionary_t& arguments,
                                          const zunlumo::WidgetNode& parent,
                                          const zunlumo::FactoryToken& token) {
            // Other view classes pass through unrecorded, among them the dialog and the rows.
            if (viewClass == vantle::name_t("zun_button")) {
                std::string identifier;
                // No expected size is -1, so a value that was never written cannot pass for one
                // that was read.
                std::int32_t width = -1, height = -1;
                zunlumo::ReadString(arguments, "identifier", identifier);
                zunlumo::ReadInt(arguments, "minWidth", width);
                zunlumo::ReadInt(arguments, "minHeight", height);
                buttons.push_back(identifier + " " + std::to_string(width) + "x" + std::to_string(height) +
                                  " in " + parent.kind.c_str());
            }
            // The arguments, parent and token go on unchanged to the saved factory, so the build
            // makes the same controls as it would without the recording.
            return standard_(viewClass, arguments, parent, token);
        });
    }
    // The recording factory captures this fixture, so it has to be replaced before the fixture is
    // destroyed. The base tear-down comes last, mirroring the order in SetUp.
    void TearDown() override {
        Manager().SetWidgetFactory(standard_);
        BuilderTest::TearDown();
    }

    // One entry for each button view, in the order the factory was asked, for example "okButton
    // 80x0 in row".
    std::vector<std::string> buttons;

private:
    zunlumo::WidgetFactory standard_;
};

// The sizes written on the group reach each of its buttons. A size that is missing or is not a
// number becomes 0, 7.9 is cut to 7, and a negative one such as -5 is handed on as it is.
TEST_F(BuiltInGroup, ButtonsReadTheSubstitutedSizes) {
    struct Case {
        const char* view;
        std::vector<std::string> buttons;
    };
    const Case cases[] = {
        {"zun_ok_cancel_row(minWidth: 80)", {"okButton 80x0 in row", "cancelButton 80x0 in row"}},
        {"zun_ok_row(minWidth: -5, minHeight: 7.9)", {"okButton -5x7 in row"}},
        {"zun_cancel_row()", {"cancelButton 0x0 in row"}},
        {"zun_ok_cancel_column(minHeight: 30, minWidth: 'wide')",
         {"okButton 0x30 in column", "cancelButton 0x30 in column"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // The fixture lives through all rounds of the loop, so the entries of the case before have
        // to be removed.
        buttons.clear();
        TestHost host("dlg");
        host.Build(std::string("layout x { view zun_dialog(identifier: 'dlg') { ") + c.view + "; } }");
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    }
}

// Two levels of nesting: the host's script "inner" uses a built-in group, which is itself a
// script. The recorded name is the bare "okButton", without the scope, because the factory sees
// the argument as the script wrote it.
TEST_F(BuiltInGroup, ANestedScriptCanHoldABuiltInGroup) {
    TestHost host("dlg");
    host.scripts["inner"] = "layout inner { view zun_ok_row(); }";
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') { zun_layout_script(identifier: 'inner'); } }");
    EXPECT_EQ(buttons, std::vector<std::string>{"okButton 0x0 in row"});
}

}  // namespace
}  // namespace zunlumo_test
