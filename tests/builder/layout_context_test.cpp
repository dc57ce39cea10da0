// The layout context on its own: registrations, focus, scopes, attaching and the
// ownership of adapters.

#include <memory>

#include <gtest/gtest.h>

#include "builder/adapters/adapter_base.hpp"
#include "builder/layout_context.hpp"
#include "builder/test_host.hpp"
#include "builder/widget_node.hpp"
#include "zunlumo/UI_LumoDialog.hpp"

namespace zunlumo_test {
namespace {

using zunlumo::LayoutContext;
using zunlumo::NodePtr;
using zunlumo::WidgetNode;
using zunlumo::WidgetTag;

// Calls LayoutContext's methods directly, with nodes, adapters and placeables made by hand in
// place of those a build would create. Each test gets a new context, and the calls within a test
// build on each other through its state: the registered controls, the focus, the stack of scopes
// and the recorded adapters. Results are read back through the getters, the parent of an attached
// control, or an event log that the logging types write to when they are destroyed.
class ContextTest : public BuilderTest {
protected:
    // The context goes before the fixture counts what is left alive.
    void TearDown() override {
        // Also deletes adapters still recorded, such as the pair that the last test leaves behind.
        // The context reference dangles from here on.
        holder_.reset();
        BuilderTest::TearDown();
    }

    // Must stay declared above the reference, which binds to the object it owns. Owning it by
    // pointer lets TearDown end the context before the base fixture is done.
    std::unique_ptr<LayoutContext> holder_ =
        std::make_unique<LayoutContext>(U("dlg"), &TestHost::Supplier(), nullptr);
    LayoutContext& context = *holder_;
};

// Each call makes a distinct object, so the tests can tell controls apart by pointer.
NodePtr NewNode() { return NodePtr(new zunui::ui::UI_SubView()); }

TEST_F(ContextTest, StartsEmptyWithItsConstructorValues) {
    EXPECT_EQ(context.GetViewName(), U("dlg"));
    EXPECT_EQ(context.GetDrawSupplier(), &TestHost::Supplier());
    EXPECT_EQ(context.GetParentNode(), nullptr);
    EXPECT_FALSE(context.GetDialog());
    EXPECT_FALSE(context.GetFocusControl());
    EXPECT_EQ(context.GetScope(), U(""));
    EXPECT_TRUE(context.ControlIdentifiers().empty());
}

// A later registration under a taken identifier is dropped silently, and look-ups heed case. Focus
// is set in the opposite order, second before first, so the two rules can't be mistaken for one;
// it also shows that a control can hold the focus without being registered.
TEST_F(ContextTest, TheFirstRegistrationAndTheFirstFocusWin) {
    const NodePtr first = NewNode(), second = NewNode();
    context.RegisterControl(U("ok"), first);
    context.RegisterControl(U("ok"), second);
    EXPECT_EQ(context.FindControl(U("ok")), first);
    EXPECT_FALSE(context.FindControl(U("OK")));
    context.SetFocusControl(second);
    context.SetFocusControl(first);
    EXPECT_EQ(context.GetFocusControl(), second);
}

// Capitals sort before small letters ("B" is 0x42, "a" is 0x61), and a shorter identifier comes
// before a longer one that starts with it, whatever the order of registration.
TEST_F(ContextTest, ControlsAreOrderedByCodeUnit) {
    for (const char* id : {"b", "B", "a_1", "a"}) context.RegisterControl(U(id), NewNode());
    EXPECT_EQ(context.ControlIdentifiers(),
              (std::vector<UTF16String>{U("B"), U("a"), U("a_1"), U("b")}));
}

TEST_F(ContextTest, ScopesJoinWithAnUnderscoreBelowTheTop) {
    struct Step {
        const char* push;  // null: pop
        const char* scope;
    };
    // The steps build on one another, so their order matters. The last pop finds nothing to remove
    // and does no harm: the push after it gives "d", with no leading underscore and no pop still
    // owed.
    const Step steps[] = {{"a", "a"}, {"b", "a_b"}, {"c1", "a_b_c1"}, {nullptr, "a_b"},
                          {nullptr, "a"}, {nullptr, ""}, {nullptr, ""}, {"d", "d"}};
    for (const Step& step : steps) {
        if (step.push)
            context.PushScope(U(step.push));
        else
            context.PopScope();
        EXPECT_EQ(context.GetScope(), U(step.scope)) << (step.push ? step.push : "pop");
    }
}

// The control goes to the nearest ancestor that is neither a row nor a column, counting the given
// node itself. A dialog takes it into its content container; another view takes it into the
// control its own node holds.
TEST_F(ContextTest, AddToParentSkipsRowsAndColumns) {
    const boost::intrusive_ptr<zunlumo::UI_LumoDialog> dialog(new zunlumo::UI_LumoDialog(
        &TestHost::Supplier(), U("t"), {100, 100}, {100, 50}, false, nullptr, true, false, true, true));
    context.SetDialog(dialog);
    const NodePtr box = NewNode();
    context.RegisterControl(U("box"), box);
    // A second view of the same identifier: the look-up keeps the first control.
    const NodePtr secondBox = NewNode();
    context.RegisterControl(U("box"), secondBox);

    const WidgetNode top;
    const WidgetNode inDialog({}, WidgetTag{vantle::name_t("zun_dialog"), U("dlg")}, top.CopyAsParent(), dialog);
    const WidgetNode column({}, WidgetTag{vantle::name_t("column"), U("")}, inDialog.CopyAsParent(), NodePtr());
    const WidgetNode row({}, WidgetTag{vantle::name_t("row"), U("")}, column.CopyAsParent(), NodePtr());
    const WidgetNode inBox({}, WidgetTag{vantle::name_t("zun_subview"), U("box")}, row.CopyAsParent(), box);
    const WidgetNode rowInBox({}, WidgetTag{vantle::name_t("row"), U("")}, inBox.CopyAsParent(), NodePtr());
    const WidgetNode inSecondBox({}, WidgetTag{vantle::name_t("zun_subview"), U("box")}, row.CopyAsParent(),
                                 secondBox);
    const WidgetNode rowInSecondBox({}, WidgetTag{vantle::name_t("row"), U("")}, inSecondBox.CopyAsParent(), NodePtr());
    // Shares the identifier "box" with a registered control but holds none itself. The expected
    // null parent shows that attaching goes by the node's control and never looks the identifier
    // up.
    const WidgetNode stranger({}, WidgetTag{vantle::name_t("zun_subview"), U("box")}, row.CopyAsParent(), NodePtr());
    const WidgetNode rowAtTop({}, WidgetTag{vantle::name_t("row"), U("")}, top.CopyAsParent(), NodePtr());

    struct Case {
        const char* what;
        const WidgetNode& parent;
        zunui::ui::UI_Node* expected;
    };
    const Case cases[] = {
        {"the dialog", inDialog, dialog->GetContentContainer()},
        {"a row in a column in the dialog", row, dialog->GetContentContainer()},
        {"a control", inBox, box.get()},
        {"a row in a control", rowInBox, box.get()},
        {"a control whose identifier was registered first by another", inSecondBox, secondBox.get()},
        {"a row in that control", rowInSecondBox, secondBox.get()},
        {"a node without a control, under a registered identifier", stranger, nullptr},
        {"the top level", top, nullptr},
        {"a row at the top level", rowAtTop, nullptr},
    };
    for (const Case& c : cases) {
        // New for each case, since a parent set by one case would otherwise still show in the
        // next.
        const NodePtr control = NewNode();
        context.AddToParent(c.parent, control);
        EXPECT_EQ(control->Parent(), c.expected) << c.what;
    }
    EXPECT_EQ(context.FindControl(U("box")), box);
}

// Records its destruction so that the order of the context's deletions shows.
struct LoggingPlaceable : vantle::poly_placeable_interface {
    // These overrides are stubs that only make the type complete. Cloning gives null, so an
    // instance can be held and deleted but not copied.
    poly_copyable_interface* clone(void*) const override { return nullptr; }
    poly_copyable_interface* move_clone(void*) override { return nullptr; }
    void* cast() override { return nullptr; }
    const void* cast() const override { return nullptr; }
    const std::type_info& type_info() const override { return typeid(void); }
    void assign(const poly_copyable_interface&) override {}
    void exchange(poly_copyable_interface&) override {}
    void measure(vantle::extents_t&) override {}
    void place(const vantle::place_data_t&) override {}
    // Logs no name, so two placeables leave identical entries; only their places between the
    // adapters' entries tell them apart.
    ~LoggingPlaceable() override { testing::LogEvent("delete placeable"); }
};

constexpr vantle::name_t fake_kind = vantle::name_t::constant("zun_fake");

struct LoggingAdapter : zunlumo::UI_LumoNodeAdapterBase {
    LoggingAdapter(const zunlumo::FactoryToken& token, const char* name)
        : UI_LumoNodeAdapterBase(vantle::dictionary_t(), token, fake_kind), name_(name) {}
    ~LoggingAdapter() override { testing::LogEvent(std::string("delete adapter ") + name_); }
    // Keeps the pointer, not a copy, and the destructor reads it. The text must outlive the
    // adapter, as the string literals used here do.
    const char* name_;
};

// The context takes over the raw pointers it is given and deletes them pair by pair, in the order
// they were added.
TEST_F(ContextTest, AdaptersAreDeletedInOrderEachBeforeItsPlaceable) {
    const zunlumo::FactoryToken token{&context};
    auto* first = new LoggingAdapter(token, "first");
    auto* firstPlaceable = new LoggingPlaceable();
    context.AddAdapter(first, firstPlaceable);
    // The same pair again is not recorded twice, so three calls leave a count of 2 and nothing is
    // deleted twice.
    context.AddAdapter(first, firstPlaceable);
    context.AddAdapter(new LoggingAdapter(token, "second"), new LoggingPlaceable());
    EXPECT_EQ(context.AdapterCount(), 2u);
    // Cleared just before the deletion, so the comparison below sees only what DeleteAdapters
    // causes.
    testing::ClearEventLog();
    context.DeleteAdapters();
    EXPECT_EQ(testing::EventLog(), (std::vector<std::string>{"delete adapter first", "delete placeable",
                                                             "delete adapter second", "delete placeable"}));
    EXPECT_EQ(context.AdapterCount(), 0u);
    // Deleted pairs are forgotten: new objects, likely at the addresses just freed, are
    // recorded (and deleted with the context).
    context.AddAdapter(new LoggingAdapter(token, "again"), new LoggingPlaceable());
    EXPECT_EQ(context.AdapterCount(), 1u);
}

}  // namespace
}  // namespace zunlumo_test
