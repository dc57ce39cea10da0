// Tab and panel containers and their pages.
// Stand-in metrics: a new node's frame is (0, 0, 0, 0); a panel container starts with
// a selection size of (0, 0) and a recommendation of (100, 0); the localizer answers a
// "$$$/key=Text" with the text after "=".

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/tab_adapters.hpp"
#include "builder/test_host.hpp"
#include "zunlumo/UI_LumoDialog.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;
using PointF = zuncore::geom::PointT<float>;

// Checks tab and panel containers and their pages at two levels: adapters built by hand against
// recording controls, then whole scripts built through a host. The fixture supplies a container
// that is already a child of the shared box, plus a widget node that a page adapter can take as
// its parent. The tests then read the controls' call logs, child lists and frames, so a container
// has to exist before its pages. A page finds its container by walking up the parent nodes, which
// is why several tests vary that chain.
class TabFixture : public AdapterFixture {
protected:
    // A registered container of the given kind and a node that stands for its view.
    template <typename Adapter>
    WidgetNode ContainerNode(std::unique_ptr<Adapter>& adapter, const char* identifier) {
        // Building under the box node puts the container's control in the box as a child, so later
        // counts of the box's children include one entry for each container made here.
        adapter.reset(new Adapter(Args({{"identifier", Text(identifier)}}), BoxNode(), token));
        // The node takes its kind and identifier from the adapter and has no parent of its own, so
        // a page's search upwards ends here. The caller owns the adapter and the node refers to
        // the same control.
        return WidgetNode(vantle::lumo_t::iterator(), WidgetTag{adapter->kind, adapter->identifier}, nullptr,
                          NodePtr(adapter->control));
    }

    // `node` seen through a column and a row below it.
    static WidgetNode ThroughRows(const WidgetNode& node) {
        // Neither the column nor the row carries a control, so a page that starts at the returned
        // row must climb two levels, row then column, before it meets the copy of `node`.
        const auto column = std::make_shared<const WidgetNode>(vantle::lumo_t::iterator(), WidgetTag{keyword::column, u""},
                                                               std::make_shared<const WidgetNode>(node), NodePtr());
        return WidgetNode(vantle::lumo_t::iterator(), WidgetTag{keyword::row, u""}, column, NodePtr());
    }
};

// ---- containers --------------------------------------------------------------

using TabContainerTest = TabFixture;

// The call list is matched exactly and in order: ID, show, layout flag, binding. `bindTop` alone
// gives the binding value 2, and `label` and `minWidth` leave no call behind.
TEST_F(TabContainerTest, ConstructionOrder) {
    UI_LumoTabContainerAdapter a(Args({{"identifier", Text("tabs")}, {"layoutChildren", Text("true")},
                                       {"bindTop", Text("true")}, {"label", Text("ignored")},
                                       {"minWidth", Number(300)}}),
                                 BoxNode(), token);
    // No frame: the host's default rectangle stays.
    EXPECT_THAT(a.control->Calls(), ElementsAre("UI_SetNodeID(\"tabs\")", "UI_Show(true)", "UI_SetLayoutsChildren(true)",
                                                "UI_SetLayoutBinding(2)"));
    // The `minWidth` of 300 must not reach the frame when the control is made.
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(0, 0, 0, 0)");
    EXPECT_FALSE(a.hasLabel);
    ASSERT_EQ(box->Children().size(), 1u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.control));
    EXPECT_THAT(context.ControlIdentifiers(), ElementsAre(u"box", u"tabs"));
}

// The selection width is set once, as the last construction call, with a height of 0. A number is
// taken as it is, fractions included, while a text such as '80' is not converted and leaves the
// default of 150.
TEST_F(TabContainerTest, PanelSelectionWidth) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* call;
    } cases[] = {
        {"default", Args({}), "SetSelectionControlSize({150, 0})"},
        {"controlWidth", Args({{"controlWidth", Number(80.5)}}), "SetSelectionControlSize({80.5, 0})"},
        {"a text keeps 150", Args({{"controlWidth", Text("80")}}), "SetSelectionControlSize({150, 0})"},
    };
    for (const auto& c : cases) {
        UI_LumoPanelContainerAdapter a(c.params, BoxNode(), token);
        EXPECT_THAT(a.control->Calls(), ElementsAre("UI_SetNodeID(\"{guid-1}\")", "UI_Show(true)",
                                                    "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)", c.call))
            << c.what;
        // Each case expects the literal `{guid-1}` for a container without an identifier. Without
        // this reset the second case would see a later number.
        zunui::testing::ResetGuidCounter();
    }
}

// Measuring compares widths alone, and a strictly wider recommendation replaces the whole size,
// height included. So (200, 12) is taken entire over (150, 0), but (150, 5) ties on width and its
// height of 5 is dropped. With a given width of 80, even the recommendation of 100 wins.
TEST_F(TabContainerTest, PanelMeasureOnlyWidensTheSelection) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        PointF recommended;
        PointF after;
    } cases[] = {
        {"narrower recommendation", Args({}), PointF(100, 0), PointF(150, 0)},
        {"equal recommendation", Args({}), PointF(150, 5), PointF(150, 0)},
        {"wider recommendation", Args({}), PointF(200, 12), PointF(200, 12)},
        {"wider than a given width", Args({{"controlWidth", Number(80)}}), PointF(100, 0), PointF(100, 0)},
    };
    for (const auto& c : cases) {
        UI_LumoPanelContainerAdapter a(c.params, BoxNode(), token);
        // Must come before `measure`, which is where the recommendation is read.
        a.control->SetRecommendedSelectionControlSize(c.recommended);
        vantle::extents_t e;
        a.measure(e);
        EXPECT_EQ(a.control->GetSelectionControlSize(), c.after) << c.what;
    }
}

// ---- what all four share ---------------------------------------------------------

template <typename Adapter>
class TabFamilyTest : public TabFixture {};

using TabFamily = ::testing::Types<UI_LumoTabContainerAdapter, UI_LumoPanelContainerAdapter, UI_LumoTabViewAdapter,
                                   UI_LumoPanelViewAdapter>;
// Every typed test below runs once for each of the four adapters, so an expectation there has to
// hold for containers and pages alike, or branch on the type.
TYPED_TEST_SUITE(TabFamilyTest, TabFamily);

// A measured length is the span of whole pixels that the frame touches, which can exceed its size:
// from 0.5 to 10.5 touches pixels 0 to 10, hence 11. The result is merged as a maximum, so a
// length of 100 already in the horizontal slice survives a frame 30 wide, while the vertical slice
// becomes 40.
TYPED_TEST(TabFamilyTest, MeasuresTheCoveredPixelsOfItsFrame) {
    const struct {
        const char* what;
        RectF frame;  // width < 0 keeps the host's default
        std::int32_t prefilled;
        std::int32_t width, height;
    } cases[] = {
        {"host default", RectF(0, 0, -1, 0), 0, 0, 0},
        // ceil(0.5 + 10) - floor(0.5) and ceil(2.25 + 10) - floor(2.25).
        {"fractional", RectF(0.5f, 2.25f, 10, 10), 0, 11, 11},
        {"greater length already there", RectF(0, 0, 30, 40), 100, 100, 40},
    };
    for (const auto& c : cases) {
        // The spaces and the label are passed to show that they add nothing: a 10 wide frame would
        // otherwise measure 5 more. `this->` is required because the fixture is a dependent base
        // in a typed test.
        TypeParam a(Args({{"leftSpace", Number(5)}, {"topSpace", Number(5)}, {"label", Text("L")}}), this->BoxNode(),
                    this->token);
        // A negative width marks the case that must see the frame the control was made with, so no
        // rectangle is set at all.
        if (c.frame.width >= 0) a.control->UI_SetLocalRectF(c.frame);
        vantle::extents_t e;
        e.slice[0].length = c.prefilled;
        a.measure(e);
        // No leading spaces, label or guides.
        EXPECT_EQ(e.slice[0].length, c.width) << c.what;
        EXPECT_EQ(e.slice[1].length, c.height) << c.what;
        EXPECT_TRUE(e.slice[0].guide_set.empty()) << c.what;
        EXPECT_TRUE(e.slice[1].guide_set.empty()) << c.what;
    }
}

// The left space is taken out of the given rectangle and the right edge stays put: x goes from 10
// to 15 and the width from 100 to 95, both ending at 110. A tab page ignores the rectangle and
// leaves its frame to the host.
TYPED_TEST(TabFamilyTest, PlaceGivesTheEngineRectangleExceptToATabPage) {
    TypeParam a(Args({{"leftSpace", Number(5)}}), this->BoxNode(), this->token);
    vantle::extents_t e;
    a.measure(e);
    // Comparing the history's length also catches a call that sets the same frame again, which the
    // final frame alone would not show.
    const std::size_t framesBefore = a.control->FrameHistory().size();
    a.place(this->PlaceData(10, 12, 100, 50));
    if (std::is_same<TypeParam, UI_LumoTabViewAdapter>::value) {
        EXPECT_EQ(a.control->FrameHistory().size(), framesBefore);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(0, 0, 0, 0)");
    } else {
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(15, 12, 95, 50)");
    }
}

// ---- pages -----------------------------------------------------------------

using PageTest = TabFixture;

TEST_F(PageTest, APageIsHandedToItsContainersAddTab) {
    std::unique_ptr<UI_LumoTabContainerAdapter> tabs;
    const WidgetNode tabsNode = ContainerNode(tabs, "tabs");
    // Drops the container's own construction calls, so the log below holds just what adding the
    // page causes.
    tabs->control->ClearCalls();
    UI_LumoTabViewAdapter page(Args({{"identifier", Text("general")}, {"name", Text("$$$/t/General=General")},
                                     {"layoutChildren", Text("true")}, {"bindLeft", Text("true")}}),
                               tabsNode, token);
    EXPECT_EQ(page.control->Parent(), tabs->control.get());
    // `AddTab` is logged first and the child insertion after it, so the page enters the child list
    // once, through the container's own method.
    EXPECT_THAT(tabs->control->Calls(), ElementsAre("AddTab(" + page.control->Tag() + ")",
                                                    "ChildPushBack(" + page.control->Tag() + ")"));
    // Named, registered, and nothing else: no node ID, no show, no layout flags.
    EXPECT_THAT(page.control->Calls(), ElementsAre("SetName(\"General\")"));
    EXPECT_EQ(context.FindControl(u"general"), NodePtr(page.control));
    // The one child is the container; the page must not also be added to the box.
    EXPECT_EQ(box->Children().size(), 1u);
}

// Child order follows the order in which the adapters are built. The second page reaches the
// container through a row and a column, and must still land between the other two.
TEST_F(PageTest, PagesInScriptOrderThroughRowsAndColumns) {
    std::unique_ptr<UI_LumoPanelContainerAdapter> panels;
    const WidgetNode panelsNode = ContainerNode(panels, "panels");
    UI_LumoPanelViewAdapter first(Args({{"name", Text("One")}}), panelsNode, token);
    UI_LumoPanelViewAdapter second(Args({{"name", Text("Two")}}), ThroughRows(panelsNode), token);
    UI_LumoPanelViewAdapter third(Args({{"name", Text("Three")}}), panelsNode, token);
    ASSERT_EQ(panels->control->Children().size(), 3u);
    std::vector<std::string> names;
    for (const auto& child : panels->control->Children())
        names.push_back(Narrow(static_cast<zunui::controls::UI_TabView&>(*child).GetName()));
    EXPECT_THAT(names, ElementsAre("One", "Two", "Three"));
}

// Adding a page takes two matches: the nearest node that is not a row or column must be of the
// page's own container kind, and its control must really be that container. The cases break one or
// the other, and a mismatch must be passed over without an error.
TEST_F(PageTest, NoAddTabOnAnythingButTheRightContainer) {
    std::unique_ptr<UI_LumoTabContainerAdapter> tabs;
    const WidgetNode tabsNode = ContainerNode(tabs, "tabs");
    std::unique_ptr<UI_LumoPanelContainerAdapter> panels;
    const WidgetNode panelsNode = ContainerNode(panels, "panels");
    // Pairs a kind with an unrelated control, or with none, which a node made from a real adapter
    // could not do.
    const auto node = [](const vantle::name_t& kind, const char16_t* identifier, const NodePtr& control) {
        return WidgetNode(vantle::lumo_t::iterator(), WidgetTag{kind, identifier}, nullptr, control);
    };
    const struct {
        const char* what;
        bool tabPage;
        WidgetNode parent;
    } cases[] = {
        {"tab page in a panel container", true, panelsNode},
        {"panel page in a tab container", false, tabsNode},
        {"tab page in a sub-view", true, BoxNode()},
        {"tab page without a parent", true, WidgetNode()},
        {"rows only", true, ThroughRows(WidgetNode())},
        {"tab container node without a control", true, node(keyword::zun_tab_container, u"nowhere", nullptr)},
        {"tab container node whose control is a sub-view", true, node(keyword::zun_tab_container, u"box", box)},
        {"panel container node whose control is a tab container", false,
         node(keyword::zun_panel_container, u"tabs", tabs->control)},
        {"dialog node whose control is a tab container", true, node(keyword::zun_dialog, u"tabs", tabs->control)},
    };
    for (const auto& c : cases) {
        // The adapters below are temporaries that die at the end of their statement; this pointer
        // keeps the page's control alive for the checks. Both kinds of page use the same control
        // class.
        boost::intrusive_ptr<zunui::controls::UI_TabView> page;
        if (c.tabPage)
            page = UI_LumoTabViewAdapter(Args({{"identifier", Text("p")}}), c.parent, token).control;
        else
            page = UI_LumoPanelViewAdapter(Args({{"identifier", Text("p")}}), c.parent, token).control;
        EXPECT_EQ(page->Parent(), nullptr) << c.what;
        // The single call shows that a page without a container, and without a name argument, gets
        // no further calls.
        EXPECT_EQ(page->Calls().size(), 1u) << c.what;
    }
    EXPECT_TRUE(tabs->control->Children().empty());
    EXPECT_TRUE(panels->control->Children().empty());
    // These two are the containers built above, so the page whose parent was the box was not added
    // there either.
    EXPECT_EQ(box->Children().size(), 2u);
    // The first of the pages is registered; the others lost to it.
    EXPECT_TRUE(context.FindControl(u"p"));
}

// An exception during the insertion must undo the whole page: its control, its registration and
// its adapter.
TEST_F(PageTest, AFailingAddTabLeavesNothingBehind) {
    std::unique_ptr<UI_LumoTabContainerAdapter> tabs;
    const WidgetNode tabsNode = ContainerNode(tabs, "tabs");
    // Counted after the container exists, so the later comparison concerns the page alone.
    const long before = zunui::testing::LiveNodes();
    // Armed only now, because building the container inserts a child into the box and would use up
    // the failure.
    zunui::testing::FailNext("ChildPushBack");
    try {
        CreateAdapterNode<UI_LumoTabViewAdapter>(Args({{"identifier", Text("p")}}), tabsNode, token, true);
        ADD_FAILURE() << "nothing raised";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "injected failure: ChildPushBack");
    }
    EXPECT_EQ(zunui::testing::LiveNodes(), before);
    EXPECT_FALSE(context.FindControl(u"p"));
    // Zero is right even though `tabs` is alive: that adapter was constructed directly and not
    // through `CreateAdapterNode`.
    EXPECT_EQ(context.AdapterCount(), 0u);
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- whole builds --------------------------------------------------------------

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;

using TabBuild = BuilderTest;

// The second page needs just 80 by 40, and since pages overlay each other it adds nothing to the
// 120 by 60 of the first. The page without children must not disturb the size either.
TEST_F(TabBuild, TabPagesOverlayBelowTheTabs) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        "  zun_tab_container(identifier: 'tabs') {"
        "    zun_tab_view(identifier: 'one', name: '$$$/t/One=First') { zun_subview(identifier: 'a', minWidth: 100, "
        "minHeight: 40); }"
        "    row() { zun_tab_view(identifier: 'two', name: 'Second') { zun_subview(identifier: 'b', minWidth: 60); } }"
        "    zun_tab_view(identifier: 'three', name: 'Third');"
        "  } } }");
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    ASSERT_TRUE(dialog);
    // Pages: margin 10 around their children, so 120 by 60 at most. The container: 2 on
    // three sides and 21 at the top around the overlaid pages: 124 by 83, at the
    // dialog's margin 15. The pages keep the frame the host gives them; a page's child
    // sits at the page's margin.
    EXPECT_THAT(DescribeTree(*dialog->GetContentContainer()),
                ElementsAre("UI_Container '' 0,0 154x113", "  UI_TabContainer 'tabs' 15,15 124x83",
                            "    UI_TabView '' 0,0 0x0", "      UI_SubView 'a' 10,10 100x40",
                            "    UI_TabView '' 0,0 0x0", "      UI_SubView 'b' 10,10 60x20",
                            "    UI_TabView '' 0,0 0x0"));
    // Pages carry no node ID and so look alike in the tree above; their names are what shows that
    // script order was kept.
    std::vector<std::string> names;
    const zunlumo::NodePtr tabs = host.GetUINodePtr("tabs", false);
    for (auto child = tabs->ChildBegin(); child != tabs->ChildEnd(); ++child)
        names.push_back(zuncore::utility::UTF16to8(static_cast<zunui::controls::UI_TabView&>(**child).GetName()));
    EXPECT_THAT(names, ElementsAre("First", "Second", "Third"));
    // The row in the script makes no control, so the page's direct parent is the tab container.
    EXPECT_EQ(host.GetUINodePtr("two", false)->Parent(), tabs.get());
}

// Unlike tab pages, panel pages add up in height and receive frames. The second starts at 2 + 40 =
// 42 and keeps its own width of 80 instead of stretching to the 120 of the first.
TEST_F(TabBuild, PanelPagesArePlacedInAColumn) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        "  zun_panel_container(identifier: 'panels') {"
        "    zun_panel_view(identifier: 'one', name: 'One') { zun_subview(identifier: 'a', minWidth: 100); }"
        "    zun_panel_view(identifier: 'two', name: 'Two') { zun_subview(identifier: 'b', minWidth: 60); }"
        "  } } }");
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    ASSERT_TRUE(dialog);
    // Pages 10 + child + 10 by 10 + 20 + 10, one below the other inside the container's
    // margin of 2 with no spacing; the container is 2 + 120 + 2 by 2 + 40 + 40 + 2.
    EXPECT_THAT(DescribeTree(*dialog->GetContentContainer()),
                ElementsAre("UI_Container '' 0,0 154x114", "  UI_PanelContainer 'panels' 15,15 124x84",
                            "    UI_TabView '' 2,2 120x40", "      UI_SubView 'a' 10,10 100x20",
                            "    UI_TabView '' 2,42 80x40", "      UI_SubView 'b' 10,10 60x20"));
    const auto panels = boost::static_pointer_cast<zunui::controls::UI_PanelContainer>(host.GetUINodePtr("panels", false));
    // The layout has measured the container by now, and the recommendation of 100 did not displace
    // 150. The selection size does not count towards the container's width, which stays at 124.
    EXPECT_EQ(panels->GetSelectionControlSize(), zuncore::geom::PointT<float>(150, 0));
}

// A misplaced page is not a build error. It stays out of the dialog's tree, yet the host can find
// it by identifier, its own children are attached to it, and the diagnostic stays empty.
TEST_F(TabBuild, APageOutsideAnyContainerStillHoldsItsChildren) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        "  zun_tab_view(identifier: 'stray', name: 'Stray') { zun_subview(identifier: 'inside'); } } }");
    const zunlumo::NodePtr stray = host.GetUINodePtr("stray", false);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->Parent(), nullptr);
    EXPECT_EQ(host.GetUINodePtr("inside", false)->Parent(), stray.get());
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
}

}  // namespace
}  // namespace zunlumo_test
