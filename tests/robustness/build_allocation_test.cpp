// A whole dialog build with every allocation of the value core refused in turn. The build
// either completes with the dialog it always makes, or fails the way the driver reports a
// failure: a script error carrying the allocation failure's text, the unknown-exception
// text, or the allocation failure itself reaching the host from the steps that let
// exceptions through. Whichever, releasing the layout frees every host object and block.

#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "builder/manager.hpp"
#include "builder/test_host.hpp"
#include "sweep.hpp"
#include "zunui/testing.hpp"

namespace {

const char* const form_script = R"(layout form
{
    interface:
        name_text: 'Contact details';
    constant:
        field_width: 160;
    view zun_dialog(identifier: 'form', name: name_text)
    {
        zun_subview(identifier: 'person')
        {
            zun_subview(identifier: 'name', label: 'Name:', minWidth: field_width);
            zun_checkbox(identifier: 'keep', name: '$$$/zunlumo/Keep=Keep', setAsFocused: 'true');
        }
        zun_layout_script(identifier: 'address');
        row()
        {
            zun_popup(identifier: 'kind') { zun_popup_item(name: 'Home'); zun_popup_item(name: 'Work'); }
        }
        zun_ok_cancel_row(minWidth: 80);
    }
})";

const char* const address_script = R"(layout address
{
    view column()
    {
        zun_subview(identifier: 'street', label: 'Street:', minWidth: 160);
    }
})";

zunlumo::UI_LumoManager& manager() { return zunlumo::UI_LumoManager::Get(); }

// What one build leaves for the host to see, then everything released again.
std::string build_once(bool& threw, std::string& diagnostic) {
    std::string text;
    const zunlumo::UTF16String view_name = zunlumo_test::U("form");
    zunui::testing::ResetGuidCounter();
    {
        zunlumo_test::TestHost host("form");
        host.scripts["address"] = address_script;
        threw = true;
        try {
            host.Build(form_script);
            threw = false;
        } catch (...) {
            sweep::expect_bad_alloc();
        }
        diagnostic = zunlumo::UI_Lumo::GetLastBuildDiagnostic(view_name);
        if (const auto dialog = host.GetView()) {
            for (const std::string& line : zunlumo_test::DescribeTree(*dialog)) text += line + "\n";
        }
    }
    // The driver keeps the last diagnostic per view name; an empty one holds no block.
    manager().SetBuildDiagnostic(view_name, std::string());
    zunui::testing::ResetRecording();
    return text;
}

TEST(BuildAllocationSweep, FailsQuietlyOrReachesTheHostAsAnAllocationFailureAndFreesEverything) {
    // The manager keeps the last text that a look-up composed; given room for the longest
    // once, it holds the same one block whichever look-up fails.
    manager().Compose(std::string(512, ' '));
    const long nodes_before = zunui::testing::LiveNodes();
    const std::size_t contexts_before = manager().Contexts().size();
    int quiet_failures = 0;
    const sweep::operation_t build = {
        [&] {
            bool threw = false;
            std::string diagnostic;
            std::string text = build_once(threw, diagnostic);
            EXPECT_EQ(zunui::testing::LiveNodes(), nodes_before);
            EXPECT_EQ(manager().Contexts().size(), contexts_before);
            if (threw) throw std::bad_alloc();
            if (!diagnostic.empty()) {
                ++quiet_failures;
                const bool known = diagnostic.rfind("Exception in zunlumo: bad allocation", 0) == 0 ||
                                   diagnostic == "Unknown Exception in zunlumo!";
                EXPECT_TRUE(known) << diagnostic;
                throw std::bad_alloc();
            }
            return text;
        },
        [] {}};
    for (failing_heap::mode_t mode : {failing_heap::mode_t::fail_once, failing_heap::mode_t::fail_forever})
        EXPECT_GT(sweep::run_sweep(build, mode), 50u);
    EXPECT_GT(quiet_failures, 0);
}

} // namespace
