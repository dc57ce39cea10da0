// The rules that every adapter with a registered control follows, run for each
// adapter class: identifiers and their scope, node settings, attachment to the
// nearest enclosing control, first registration wins, and the generic creator's
// node. An adapter class joins by adding itself to the type list.

#include "adapter_fixture.hpp"
#include "builder/adapters/button_adapters.hpp"
#include "builder/adapters/control_adapters.hpp"
#include "builder/adapters/dialog_adapters.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/group_adapters.hpp"
#include "builder/adapters/number_adapters.hpp"
#include "builder/adapters/picture_adapters.hpp"
#include "builder/adapters/popup_adapters.hpp"
#include "builder/adapters/tab_adapters.hpp"
#include "builder/adapters/text_adapters.hpp"
#include "zunui/ui/UI_ArrangementView.hpp"

namespace zunlumo {
namespace test {
namespace {

template <typename Adapter>
class AdapterCommonTest : public AdapterFixture {
protected:
    // The adapter's control seen as a host node.
    static NodePtr Control(const Adapter& adapter) { return NodePtr(adapter.control); }

    // The node of a row inside a column inside the box's view.
    WidgetNode NestedInRows() const {
        const auto boxNode = std::make_shared<const WidgetNode>(BoxNode());
        const auto column = std::make_shared<const WidgetNode>(vantle::lumo_t::iterator(),
                                                               WidgetTag{keyword::column, u""}, boxNode, NodePtr());
        return WidgetNode(vantle::lumo_t::iterator(), WidgetTag{keyword::row, u""}, column, NodePtr());
    }
};

using CommonAdapters = ::testing::Types<UI_LumoSubViewAdapter, UI_LumoArrangementAdapter,
                                        UI_LumoStaticTextAdapter, UI_LumoTextEditAdapter,
                                        UI_LumoClearButtonTextEditAdapter, UI_LumoSearchBoxAdapter,
                                        UI_LumoNumberEditAdapter, UI_LumoHotTextNumberAdapter,
                                        UI_LumoTextCrawlAdapter, UI_LumoButtonAdapter,
                                        UI_LumoHotTextButtonAdapter, UI_LumoCheckboxAdapter,
                                        UI_LumoRadioButtonAdapter, UI_LumoGroupBoxAdapter,
                                        UI_LumoRadioGroupAdapter, UI_LumoTabContainerAdapter,
                                        UI_LumoPanelContainerAdapter, UI_LumoPictureButtonAdapter,
                                        UI_LumoLinkButtonAdapter, UI_LumoLockButtonAdapter,
                                        UI_LumoDisclosureTriangleAdapter, UI_LumoProgressBarAdapter,
                                        UI_LumoSliderAdapter, UI_LumoScrollBarAdapter,
                                        UI_LumoDividerAdapter, UI_LumoStaticImageAdapter,
                                        UI_LumoPopupAdapter, UI_LumoPopupListBoxAdapter,
                                        UI_LumoPicturePopupAdapter, UI_LumoListBoxAdapter,
                                        UI_LumoMultiColumnTreeAdapter>;
// The dialog adapter does not belong in this list: it neither attaches nor registers its control,
// which the tests below require.
TYPED_TEST_SUITE(AdapterCommonTest, CommonAdapters);

TYPED_TEST(AdapterCommonTest, RegisteredUnderTheScopedIdentifier) {
    // The scope goes in before the adapter is made, because the constructor already joins it to
    // the identifier: "outer" and "ok" give "outer_ok".
    this->context.PushScope(u"outer");
    TypeParam adapter(Args({{"identifier", Text("ok")}}), this->BoxNode(), this->token);
    const NodePtr control = this->Control(adapter);
    EXPECT_EQ(adapter.identifier, u"outer_ok");
    EXPECT_EQ(this->context.FindControl(u"outer_ok"), control);
    EXPECT_FALSE(this->context.FindControl(u"ok"));
    EXPECT_EQ(control->NodeID(), "outer_ok");
    EXPECT_TRUE(control->IsShown());
}

TYPED_TEST(AdapterCommonTest, WithoutIdentifierAFreshOne) {
    this->context.PushScope(u"outer");
    TypeParam adapter(Args({}), this->BoxNode(), this->token);
    // A made-up identifier gets no scope prefix, although a scope is open. Each class in the list
    // expects the number 1, so the numbering has to start afresh for each test.
    EXPECT_EQ(Narrow(adapter.identifier), "{guid-1}");
    EXPECT_EQ(this->context.FindControl(u"{guid-1}"), this->Control(adapter));
    EXPECT_EQ(this->Control(adapter)->NodeID(), "{guid-1}");
}

TYPED_TEST(AdapterCommonTest, BindFlagsReachTheControl) {
    TypeParam adapter(Args({{"bindLeft", Text("true")}, {"bindBottom", Text("true")}}), this->BoxNode(), this->token);
    // Both flags end up in one number: 9 has two bits set, one for each flag given.
    EXPECT_EQ(this->Control(adapter)->LayoutBinding().Get(), 9);
}

TYPED_TEST(AdapterCommonTest, AttachedThroughRowsAndColumns) {
    TypeParam adapter(Args({{"identifier", Text("inner")}}), this->NestedInRows(), this->token);
    ASSERT_EQ(this->box->Children().size(), 1u);
    EXPECT_EQ(this->box->Children()[0], this->Control(adapter));
}

TYPED_TEST(AdapterCommonTest, UnknownParentLeavesItUnattached) {
    const struct {
        const char* what;
        WidgetNode parent;
    } cases[] = {
        {"empty node", WidgetNode()},
        {"a node without a control",
         WidgetNode(vantle::lumo_t::iterator(), WidgetTag{keyword::zun_subview, u"box"}, nullptr, NodePtr())},
    };
    for (const auto& c : cases) {
        TypeParam adapter(Args({}), c.parent, this->token);
        EXPECT_EQ(this->Control(adapter)->Parent(), nullptr) << c.what;
        EXPECT_TRUE(this->context.FindControl(adapter.identifier)) << c.what;
    }
    EXPECT_EQ(this->box->Children().size(), 0u);
}

TYPED_TEST(AdapterCommonTest, FirstRegistrationWins) {
    TypeParam first(Args({{"identifier", Text("same")}}), this->BoxNode(), this->token);
    // A duplicate is not an error: the second control is still attached and shown, and just the
    // lookup by name stays with the first.
    TypeParam second(Args({{"identifier", Text("same")}}), this->BoxNode(), this->token);
    EXPECT_EQ(this->context.FindControl(u"same"), this->Control(first));
    ASSERT_EQ(this->box->Children().size(), 2u);
    EXPECT_EQ(this->box->Children()[1], this->Control(second));
    EXPECT_TRUE(this->Control(second)->IsShown());
}

TYPED_TEST(AdapterCommonTest, GenericCreatorNode) {
    const WidgetNode parent = this->BoxNode();
    const WidgetNode node = CreateAdapterNode<TypeParam>(Args({{"identifier", Text("v")}}), parent, this->token, true);
    EXPECT_EQ(this->context.AdapterCount(), 1u);
    EXPECT_EQ(node.identifier, u"v");
    // The rows built by hand above carry a default iterator, so a differing one shows that the
    // creator filled in the position.
    EXPECT_FALSE(node.position == vantle::lumo_t::iterator());
    ASSERT_TRUE(node.parent);
    EXPECT_EQ(node.parent->identifier, u"box");
    // The node carries the view's own control, for the children made under it.
    ASSERT_TRUE(node.control);
    EXPECT_EQ(node.control, this->context.FindControl(u"v"));
}

TYPED_TEST(AdapterCommonTest, ReleasedWithTheContextLeavingNoObjects) {
    // Counted before the inner context exists, so that a difference at the end can come only from
    // what the block leaves behind.
    const long before = zunui::testing::LiveNodes();
    {
        LayoutContext local(u"local", &this->supplier, nullptr);
        const FactoryToken localToken{&local};
        // The empty parent matters: attached to the box, the control would be held by the box and
        // outlive the context. The label is there so that a label control, where an adapter makes
        // one, is counted as well. The returned node is dropped at once and keeps nothing alive.
        CreateAdapterNode<TypeParam>(Args({{"identifier", Text("v")}, {"label", Text("L")}}), WidgetNode(),
                                     localToken, true);
        // Without this check the test would also pass if nothing had been created.
        EXPECT_GT(zunui::testing::LiveNodes(), before);
    }
    EXPECT_EQ(zunui::testing::LiveNodes(), before);
}

}  // namespace
}  // namespace test
}  // namespace zunlumo
