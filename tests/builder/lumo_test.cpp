// The exported host classes on their own: what they store, copy and hand over.

#include <gtest/gtest.h>

#include "builder/test_host.hpp"
#include "zunlumo/SignalCallbackSuite.hpp"

namespace zunlumo_test {
namespace {

using LumoTest = BuilderTest;

TEST_F(LumoTest, StoresAndReplacesTheDrawingSupplier) {
    const zunui::vizmo::SupplierInterface other;
    TestHost host("dlg");
    EXPECT_EQ(host.GetDrawSupplier(), &TestHost::Supplier());
    host.SetDrawSupplier(&other);
    EXPECT_EQ(host.GetDrawSupplier(), &other);
}

// The context takes the supplier when the layout is built; a later SetDrawSupplier changes the
// host and not the existing context.
TEST_F(LumoTest, ALayoutKeepsTheSupplierItWasBuiltWith) {
    const zunui::vizmo::SupplierInterface other;
    TestHost host("dlg");
    host.Build("layout x { view zun_dialog(identifier: 'dlg'); }");
    host.SetDrawSupplier(&other);
    EXPECT_EQ(Manager().FindContext(U("dlg"))->GetDrawSupplier(), &TestHost::Supplier());
    zunlumo::UI_LumoTestAccess::Release(host);
}

// Hosts find their layout by view name, so a copy or an assigned host reaches the same nodes.
// Assignment also replaces the name "other".
TEST_F(LumoTest, ACopyNamesTheSameLayout) {
    TestHost host("dlg");
    host.Build("layout x { view zun_dialog(identifier: 'dlg') { zun_subview(identifier: 'sub'); } }");
    TestHost copy(host);
    EXPECT_EQ(copy.GetView(), host.GetView());
    EXPECT_EQ(copy.GetUINodePtr("sub", false), host.GetUINodePtr("sub", false));
    TestHost assigned("other");
    assigned = host;
    EXPECT_EQ(assigned.GetView(), host.GetView());
    // Releasing through one host removes the shared context, so the others lose their view as
    // well.
    zunlumo::UI_LumoTestAccess::Release(assigned);
    EXPECT_FALSE(host.GetView());
}

// The view name passed in decides the search, not the host's own: a host named "elsewhere" finds
// 'sub' in "dlg" and nothing under its own name.
TEST_F(LumoTest, GetControlSearchesTheViewNameItIsGiven) {
    TestHost host("dlg");
    host.Build("layout x { view zun_dialog(identifier: 'dlg') { zun_subview(identifier: 'sub'); } }");
    TestHost stranger("elsewhere");
    EXPECT_TRUE(zunlumo::UI_LumoTestAccess::GetControl(stranger, U("dlg"), U("sub"), false));
    EXPECT_FALSE(zunlumo::UI_LumoTestAccess::GetControl(stranger, U("elsewhere"), U("sub"), false));
    // Empties the last text, so that the one checked below must come from the failed look-up.
    Manager().Compose("");
    EXPECT_FALSE(zunlumo::UI_LumoTestAccess::GetControl(host, U("dlg"), U("nope"), true));
    EXPECT_EQ(Manager().LastComposedText(), "zunlumo: Unable to get control");
    // GetView uses the host's own name, for which no layout was built, and composes a text of its
    // own.
    EXPECT_FALSE(stranger.GetView());
    EXPECT_EQ(Manager().LastComposedText(), "zunlumo: Unable to get dialog from identifier.");
    zunlumo::UI_LumoTestAccess::Release(host);
}

// Without callbacks the layout stream is null, so the nested script 'n' is skipped. The build
// still succeeds, with an empty diagnostic and a view.
TEST_F(LumoTest, TheDefaultHooksDoNothingAndSupplyNoScript) {
    zunlumo::UI_Lumo lumo(U("dlg"), &TestHost::Supplier(), nullptr);
    lumo.Initialize();
    lumo.SetupPostCloseCallback();
    lumo.Destruction();
    EXPECT_FALSE(lumo.GetLayoutStream(U("anything")));
    std::stringstream script(
        "layout x { view zun_dialog(identifier: 'dlg') { zun_layout_script(identifier: 'n'); } }");
    lumo.ParseLumoScript(script, true);
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    EXPECT_TRUE(lumo.GetView());
}

// Each callback adds a different power of ten, so 1 + 10 + 100 = 111 shows that each ran exactly
// once. They are called on a copy of a copy, which covers both the constructor and the assignment.
TEST_F(LumoTest, TheSuiteCopiesAllThreeCallbacks) {
    int calls = 0;
    zunlumo::SignalCallbackSuite suite;
    EXPECT_TRUE(suite.initializeCallback.empty());
    EXPECT_TRUE(suite.layoutStreamCallback.empty());
    EXPECT_TRUE(suite.postCloseSetupCallback.empty());
    suite.initializeCallback = [&] { calls += 1; };
    suite.postCloseSetupCallback = [&] { calls += 10; };
    suite.layoutStreamCallback = [&](const UTF16String&) {
        calls += 100;
        return boost::shared_array<char>();
    };
    zunlumo::SignalCallbackSuite copy(suite);
    zunlumo::SignalCallbackSuite assigned;
    assigned = copy;
    assigned.initializeCallback();
    assigned.postCloseSetupCallback();
    assigned.layoutStreamCallback(U("x"));
    EXPECT_EQ(calls, 111);
}

}  // namespace
}  // namespace zunlumo_test
