// The manager's look-ups, releases and the texts it composes for failed look-ups.

#include <gtest/gtest.h>

#include "builder/test_host.hpp"

namespace zunlumo_test {
namespace {

using ManagerTest = BuilderTest;

const char* const two_controls =
    "layout x { view zun_dialog(identifier: 'dlg') { zun_subview(identifier: 'a'); } }";

TEST_F(ManagerTest, GetIsOneObject) { EXPECT_EQ(&zunlumo::UI_LumoManager::Get(), &Manager()); }

TEST_F(ManagerTest, AnEmptyManagerComposesNothing) {
    // The test depends on there being no contexts: a failed look-up with reporting on composes a
    // text as soon as one exists.
    ASSERT_TRUE(Manager().Contexts().empty());
    Manager().Compose("untouched");
    EXPECT_FALSE(Manager().GetControl(U("dlg"), U("a"), true));
    EXPECT_FALSE(Manager().GetView(U("dlg")));
    EXPECT_EQ(Manager().LastComposedText(), "untouched");
}

// Names are case sensitive and the view is looked up first: "Dlg" fails on the view, "A" on the
// control. With reporting off, the failure leaves the last text as it was.
TEST_F(ManagerTest, FailedLookUpsComposeTheirTexts) {
    TestHost host("dlg");
    host.Build(two_controls);
    struct Case {
        const char* view;
        const char* identifier;
        bool report;
        const char* text;
    };
    const Case cases[] = {
        {"Dlg", "a", true,
         "zunlumo: Unable to top level view parent. Ensure identifier name is case correct between "
         "your script and source code."},
        {"dlg", "A", true,
         "zunlumo: Unable to look-up control identifier. Ensure identifier name is case correct "
         "between your script and source code.\n   View Identifier: dlg\n Control Identifer: A"},
        {"dlg", "A", false, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + "/" + c.identifier);
        // A marker set again for each case, so that a text left by the case before cannot pass for
        // this one's.
        Manager().Compose("untouched");
        EXPECT_FALSE(Manager().GetControl(U(c.view), U(c.identifier), c.report));
        EXPECT_EQ(Manager().LastComposedText(), c.text);
    }
    Manager().Compose("untouched");
    EXPECT_TRUE(Manager().GetControl(U("dlg"), U("a"), true));
    EXPECT_EQ(Manager().LastComposedText(), "untouched");
}

TEST_F(ManagerTest, NamesAreNarrowedByTheirLowByte) {
    TestHost host("dlg");
    host.Build(two_controls);
    UTF16String identifier = U("x");
    // Composing the text keeps only the low byte, so 0x0141 becomes 0x41, "A", and the message
    // ends in "xA".
    identifier.push_back(char16_t(0x0141));  // low byte 0x41
    EXPECT_FALSE(Manager().GetControl(U("dlg"), identifier, true));
    EXPECT_EQ(Manager().LastComposedText().substr(Manager().LastComposedText().size() - 2), "xA");
}

TEST_F(ManagerTest, ReleaseRemovesOnlyTheNamedContextAndKeepsTheOrder) {
    TestHost a("a"), b("b"), c("c");
    a.Build("layout x { view zun_dialog(identifier: 'a'); }");
    b.Build("layout x { view zun_dialog(identifier: 'b'); }");
    c.Build("layout x { view zun_dialog(identifier: 'c'); }");
    // The case does not match, so nothing is removed and all three contexts remain.
    Manager().Release(U("B"));
    ASSERT_EQ(Manager().Contexts().size(), 3u);
    Manager().Release(U("b"));
    // Stops the test on a wrong size, since the next lines index the list.
    ASSERT_EQ(Manager().Contexts().size(), 2u);
    EXPECT_EQ(Manager().Contexts()[0]->GetViewName(), U("a"));
    EXPECT_EQ(Manager().Contexts()[1]->GetViewName(), U("c"));
    EXPECT_EQ(Manager().FindContext(U("c")), Manager().Contexts()[1]);
    EXPECT_EQ(Manager().FindContext(U("b")), nullptr);
}

TEST_F(ManagerTest, TheFactoryIsTheDefaultOneUntilReplaced) {
    int calls = 0;
    // The manager is a single shared object and this function refers to a local counter, so the
    // previous factory must be put back before the test returns.
    const zunlumo::WidgetFactory previous = Manager().SetWidgetFactory(
        [&](vantle::name_t, const vantle::dictionary_t&, const zunlumo::WidgetNode&,
            const zunlumo::FactoryToken&) {
            ++calls;
            return zunlumo::WidgetNode();
        });
    {
        TestHost host("dlg");
        host.Build("layout x { view zun_dialog(identifier: 'dlg') { row(); row(); } }");
        // One call for the dialog and one for each row: a null dialog does not stop its children
        // from being requested. No view results.
        EXPECT_EQ(calls, 3);
        EXPECT_FALSE(host.GetView());
    }
    Manager().SetWidgetFactory(previous);
}

}  // namespace
}  // namespace zunlumo_test
