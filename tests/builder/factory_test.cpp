// The widget factory's dispatch and the special creators, on a context of their own.

// The engine header goes first: it reopens a namespace that the value headers also
// declare inside their versioned namespace.
#include "layout/lumo_engine.hpp"

#include <memory>

#include <gtest/gtest.h>

#include "builder/build_driver.hpp"
#include "builder/layout_context.hpp"
#include "builder/view_creators.hpp"
#include "builder/test_host.hpp"
#include "builder/widget_factory.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo_test {
namespace {

using zunlumo::WidgetNode;

// Calls DefaultWidgetFactory directly, with no script or parser in between, and reads the outcome
// from the returned WidgetNode, the engine's layout attributes and the LayoutContext. Make turns a
// class string and a dictionary into one factory call, and AttributesOf follows the returned
// position back to the view in the engine. The calls of one test go through a single token and so
// share one context: what an earlier call registers or renames is there for later ones. The
// fixture owns that context and releases it before the base fixture's own TearDown.
class FactoryTest : public BuilderTest {
protected:
    void TearDown() override {
        holder_.reset();
        BuilderTest::TearDown();
    }

    // Without a parent argument, a temporary empty WidgetNode stands for the top level. It is gone
    // once the calling expression ends, so the returned node can't refer to it and holds a parent
    // of its own instead.
    WidgetNode Make(const char* viewClass, const vantle::dictionary_t& arguments = {},
                    const WidgetNode& parent = WidgetNode()) {
        // A class read from a script is a pooled copy, never the keyword constant.
        return zunlumo::DefaultWidgetFactory(vantle::name_t(viewClass), arguments, parent, token_);
    }

    // The attributes that the engine keeps for a view.
    static const vantle::layout_attributes_t& AttributesOf(const WidgetNode& node) {
        // The cast is unchecked, so the node must come from a creator that added a view; the
        // default position of an empty node must not get here. The reference points into the
        // engine's node and not into the WidgetNode passed in.
        return static_cast<vantle::view_forest_t::node_t*>(node.position.node)->value.attributes;
    }

    std::unique_ptr<zunlumo::LayoutContext> holder_ =
        std::make_unique<zunlumo::LayoutContext>(U("dlg"), &TestHost::Supplier(), nullptr);
    // Members initialise in declaration order: this reference needs holder_ filled, and token_
    // below takes the address of what it refers to. Both dangle once TearDown has reset holder_.
    zunlumo::LayoutContext& context_ = *holder_;
    const zunlumo::FactoryToken token_{&context_};
};

// An unknown class is no failure: the factory hands back a default node and leaves the class name
// as the manager's last composed text. Matching is exact, so a capital, a missing letter or a
// trailing space is enough to miss a keyword.
TEST_F(FactoryTest, ClassesThatAreNoKeywordGiveTheEmptyNode) {
    struct Case {
        const char* viewClass;
        const char* composed;
    };
    // The last entry differs from the rest: it also gives the empty node but composes nothing, so
    // the text set before the call is still there.
    const Case cases[] = {
        {"Row", "Row"},
        {"ZUN_SUBVIEW", "ZUN_SUBVIEW"},
        {"zun_subview1", "zun_subview1"},
        {"colum", "colum"},
        {"row ", "row "},
        {"", ""},
        {"zun_number_data", "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewClass);
        // Set anew for each case, or a call that composes nothing would show the text of the case
        // before it.
        Manager().Compose("untouched");
        const WidgetNode node = Make(c.viewClass, Args({{"identifier", Text("x")}}));
        EXPECT_EQ(node.position, vantle::lumo_t::iterator());
        EXPECT_EQ(node.kind, vantle::name_t());
        EXPECT_EQ(node.identifier, U(""));
        EXPECT_FALSE(node.parent);
        EXPECT_EQ(Manager().LastComposedText(), c.composed);
    }
    // Each call passed the identifier "x", yet none of them registered it.
    EXPECT_TRUE(context_.ControlIdentifiers().empty());
    EXPECT_EQ(testing::LiveNodes(), 0);
}

TEST_F(FactoryTest, KeywordsReachTheirCreators) {
    const WidgetNode column = Make("column");
    EXPECT_EQ(column.kind, vantle::name_t("column"));
    EXPECT_NE(column.position, vantle::lumo_t::iterator());
    // Fatal on failure, because the next line dereferences the parent.
    ASSERT_TRUE(column.parent);
    EXPECT_EQ(column.parent->kind, vantle::name_t());

    const WidgetNode row = Make("row", {}, column);
    EXPECT_EQ(row.kind, vantle::name_t("row"));
    EXPECT_EQ(row.parent->kind, vantle::name_t("column"));

    const WidgetNode sub = Make("zun_subview", Args({{"identifier", Text("s")}}), row);
    EXPECT_EQ(sub.kind, vantle::name_t("zun_subview"));
    EXPECT_EQ(sub.identifier, U("s"));
    EXPECT_TRUE(context_.FindControl(U("s")));
}

// The views of a parse share their parent: every child of the group holds the group's own
// node, whatever its identifier, and a node that no pointer holds is copied for its children.
TEST_F(FactoryTest, ChildrenOfOneViewShareTheirParent) {
    // Goes through AssembleWidget, which takes and returns nodes wrapped in boost::any. The
    // any_cast throws if the result holds something other than a WidgetNodeParent, so a wrong type
    // ends the test.
    const auto assemble = [&](const boost::any& parent, const char* viewClass, const vantle::dictionary_t& arguments) {
        return boost::any_cast<zunlumo::WidgetNodeParent>(zunlumo::AssembleWidget(
            token_, parent, vantle::name_t(viewClass), arguments, &zunlumo::DefaultWidgetFactory));
    };
    const zunlumo::WidgetNodeParent group =
        assemble(WidgetNode().CopyAsParent(), "zun_groupbox", Args({{"identifier", Text("g")}}));
    const zunlumo::WidgetNodeParent first = assemble(group, "zun_static_text", {});
    const zunlumo::WidgetNodeParent second = assemble(group, "row", {});
    const zunlumo::WidgetNodeParent inner = assemble(second, "zun_button", {});
    // These compare pointers, not contents: an equal copy of the group would fail.
    EXPECT_EQ(first->parent, group);
    EXPECT_EQ(second->parent, group);
    EXPECT_EQ(inner->parent, second);
    EXPECT_EQ(group->CopyAsParent(), group);

    // A plain copy on the stack has no shared owner, so CopyAsParent must make a new node for it.
    // The copy keeps the identifier and points to the same control.
    const WidgetNode loose = *group;
    const zunlumo::WidgetNodeParent copy = loose.CopyAsParent();
    EXPECT_NE(copy, group);
    EXPECT_EQ(copy->identifier, U("g"));
    EXPECT_EQ(copy->control, group->control);
}

TEST_F(FactoryTest, RowsAndColumnsTakeTheirMarginAndSuppression) {
    struct Case {
        const char* viewClass;
        vantle::any_regular_t margin;
        std::int32_t expectedMargin;
        std::int32_t placement;
        bool suppressHorizontal;
        bool suppressVertical;
    };
    // Fractions are cut toward zero, not rounded down: 7.9 gives 7 and -7.9 gives -7. Only the
    // column suppresses, and only vertically.
    const Case cases[] = {
        {"row", 7.0, 7, vantle::place_row, false, false},
        {"row", 7.9, 7, vantle::place_row, false, false},
        {"row", -7.9, -7, vantle::place_row, false, false},
        {"column", 0.0, 0, vantle::place_column, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewClass);
        const WidgetNode node = Make(c.viewClass, Args({{"margin", c.margin}}));
        const vantle::layout_attributes_t& attributes = AttributesOf(node);
        // One margin argument sets four values, the first and last margin of both slices.
        for (int slice = 0; slice < 2; ++slice) {
            EXPECT_EQ(attributes.slice[slice].margin.first, c.expectedMargin);
            EXPECT_EQ(attributes.slice[slice].margin.last, c.expectedMargin);
        }
        EXPECT_EQ(attributes.placement, c.placement);
        EXPECT_EQ(attributes.horizontal().suppress, c.suppressHorizontal);
        EXPECT_EQ(attributes.vertical().suppress, c.suppressVertical);
        EXPECT_FALSE(attributes.creates_control);
    }
}

TEST_F(FactoryTest, AMarginThatIsNoNumberFailsAsALayoutParameter) {
    // The creator's own read keeps 0, but the layout-parameter reader refuses it.
    try {
        Make("row", Args({{"margin", Text("7")}}));
        FAIL() << "no failure";
    } catch (const vantle::bad_cast& failure) {
        // The message names the type held and then the type wanted, which shows that the text "7"
        // was refused and not parsed as a number.
        EXPECT_STREQ(failure.what(), "bad_cast: string_t:version_1:vantle -> double");
    }
}

TEST_F(FactoryTest, LayoutParametersOverrideTheLineDefaults) {
    const WidgetNode row = Make("row", Args({{"placement", vantle::name_t("place_column")},
                                             {"margin", 3.0}, {"spacing", 4.0}}));
    EXPECT_EQ(AttributesOf(row).placement, vantle::place_column);
    EXPECT_EQ(AttributesOf(row).horizontal().margin.first, 3);

    // A column suppresses vertically by default; an explicit empty mask takes that away.
    const WidgetNode unmasked = Make("column", Args({{"guide_mask", vantle::array_t()}}));
    EXPECT_FALSE(AttributesOf(unmasked).vertical().suppress);
}

TEST_F(FactoryTest, ADialogRenamesTheContextAfterItsIdentifier) {
    for (const char* identifier : {"Other", ""}) {
        SCOPED_TRACE(identifier);
        // The second pass has no identifier key at all. The context is the same one, so the name
        // "Other" from the first pass must be replaced, not kept.
        const vantle::dictionary_t arguments =
            *identifier ? Args({{"identifier", Text(identifier)}}) : vantle::dictionary_t();
        const WidgetNode dialog = Make("zun_dialog", arguments);
        EXPECT_EQ(context_.GetViewName(), U(identifier));
        EXPECT_EQ(dialog.kind, vantle::name_t("zun_dialog"));
        EXPECT_TRUE(context_.GetDialog());
    }
}

TEST_F(FactoryTest, ASubViewWithALabelOrUnitsIsALeaf) {
    struct Case {
        vantle::dictionary_t arguments;
        std::int32_t placement;
    };
    // Empty texts count as absent, and a label that is a number is ignored without an error,
    // unlike a margin of the wrong type.
    const Case cases[] = {
        {Args({}), vantle::place_column},
        {Args({{"label", Text("")}, {"units", Text("")}}), vantle::place_column},
        {Args({{"label", Text("Name:")}}), vantle::place_leaf},
        {Args({{"units", Text("px")}}), vantle::place_leaf},
        {Args({{"label", 3.0}}), vantle::place_column},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AttributesOf(Make("zun_subview", c.arguments)).placement, c.placement);
}

TEST_F(FactoryTest, PopupItemsJoinOnlyAnEnclosingPopup) {
    const boost::intrusive_ptr<zunui::controls::UI_Popup> popup(
        new zunui::controls::UI_Popup(zunui::controls::kPopupMenu, false));
    context_.RegisterControl(U("menu"), popup);
    // Built by hand around the popup, with a default position, so the items have a popup to join
    // without the factory creating one.
    const WidgetNode menu({}, zunlumo::WidgetTag{vantle::name_t("zun_popup"), U("menu")},
                          WidgetNode().CopyAsParent(), popup);
    const WidgetNode sub = Make("zun_subview", Args({{"identifier", Text("sub")}}));
    // Only the first key gets a translation. The second item falls back to the text after its "=",
    // giving "Two", and a name without a key is used as it stands.
    testing::SetLocalizedText("$$$/menu/one=One", U("Eins"));

    const WidgetNode one = Make("zun_popup_item",
                                Args({{"identifier", Text("i")}, {"name", Text("$$$/menu/one=One")}}), menu);
    Make("zun_popup_item", Args({{"identifier", Text("i")}, {"name", Text("$$$/menu/two=Two")}}), menu);
    Make("zun_popup_item", Args({{"name", Text("plain")}}), menu);
    const WidgetNode stray = Make("zun_popup_item", Args({{"name", Text("stray")}}), sub);

    // Items stand in the order of the calls. The second reuses identifier "i" and still joins,
    // while "stray" is missing because its parent is a subview.
    EXPECT_EQ(popup->GetItems(), (std::vector<UTF16String>{U("Eins"), U("Two"), U("plain")}));
    EXPECT_EQ(one.kind, vantle::name_t("zun_popup_item"));
    EXPECT_EQ(one.identifier, U("i"));
    // An item adds no view of its own: its node carries its parent's position, whether or not it
    // joined a popup.
    EXPECT_EQ(one.position, menu.position);
    EXPECT_EQ(stray.position, sub.position);
    EXPECT_FALSE(context_.FindControl(U("i")));
}

}  // namespace
}  // namespace zunlumo_test
