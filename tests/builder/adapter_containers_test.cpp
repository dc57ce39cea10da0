// The dialog, sub-view and arrangement adapters.

#include "adapter_fixture.hpp"
#include "builder/adapters/dialog_adapters.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/ui/UI_ArrangementView.hpp"

namespace zunlumo {
namespace test {
namespace {

using DialogAdapterTest = AdapterFixture;

TEST_F(DialogAdapterTest, MakesTheDialogAndGivesItToTheContext) {
    // The translation must be in place before the adapter is made, because the constructor looks
    // the title up. The whole text, prefix and default included, is the key.
    zunui::testing::SetLocalizedText("$$$/t/Title=Settings", u"Réglages");
    // The title is taken from name. The label is given to show that a dialog ignores it, and
    // minWidth 500 to show that the window stays 100 wide.
    UI_LumoDialogAdapter a(Args({{"identifier", Text("prefs")}, {"name", Text("$$$/t/Title=Settings")},
                                 {"label", Text("ignored")}, {"minWidth", Number(500)}}),
                           BoxNode(), token);
    ASSERT_TRUE(a.control);
    EXPECT_EQ(context.GetDialog(), a.control);
    EXPECT_EQ(Narrow(a.control->Title()), "Réglages");
    EXPECT_EQ(a.control->NodeID(), "prefs");
    EXPECT_EQ(a.control->Supplier(), &supplier);
    EXPECT_EQ(a.control->ParentNode(), nullptr);
    // Fixed window whatever the script says; no label, no attachment, no registration.
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(100, 100, 100, 50)");
    EXPECT_FALSE(a.hasLabel);
    EXPECT_EQ(box->Children().size(), 0u);
    EXPECT_FALSE(context.FindControl(u"prefs"));
    EXPECT_FALSE(a.control->ShowCalled());
}

TEST_F(DialogAdapterTest, WindowFlags) {
    // In these cases a text flag is true just for the exact lower-case "true": "no" and "TRUE"
    // both turn allowCancel off, and "True" leaves canResize off. A flag that is absent or not a
    // text keeps its preset, which is true for allowCancel and false for the other two.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        bool resizable, resizeChildren, allowCancel;
    } cases[] = {
        {"defaults", Args({}), false, false, true},
        {"allowCancel false", Args({{"allowCancel", Text("false")}}), false, false, false},
        {"allowCancel no", Args({{"allowCancel", Text("no")}}), false, false, false},
        {"allowCancel TRUE", Args({{"allowCancel", Text("TRUE")}}), false, false, false},
        {"allowCancel as a value boolean keeps the preset", Args({{"allowCancel", vantle::any_regular_t(false)}}),
         false, false, true},
        {"canResize True", Args({{"canResize", Text("True")}}), false, false, true},
        {"canResize and resizeChildren",
         Args({{"canResize", Text("true")}, {"resizeChildren", Text("true")}}), true, true, true},
    };
    for (const auto& c : cases) {
        UI_LumoDialogAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(a.control->IsResizable(), c.resizable) << c.what;
        EXPECT_EQ(a.control->IsCancelAllowed(), c.allowCancel) << c.what;
        // Resizing children shows itself when the window's size changes.
        a.control->UI_SizeChanged(RectF(0, 0, 300, 200));
        // The content starts at the window's 100 by 50, so an unchanged frame means that the size
        // change was not passed on.
        EXPECT_EQ(Show(a.control->GetContentContainer()->UI_GetLocalRectF()),
                  c.resizeChildren ? "(0, 0, 300, 200)" : "(0, 0, 100, 50)")
            << c.what;
    }
}

TEST_F(DialogAdapterTest, ContentNeverSmallerThanTheWindow) {
    UI_LumoDialogAdapter a(Args({}), BoxNode(), token);
    vantle::extents_t e;
    // With nothing asked for beforehand, the measure gives the window's own 100 by 50. It reports
    // no guides, so the dialog offers nothing to align with.
    a.measure(e);
    EXPECT_EQ(e.slice[0].length, 100);
    EXPECT_EQ(e.slice[1].length, 50);
    EXPECT_TRUE(e.slice[0].guide_set.empty());
    EXPECT_TRUE(e.slice[1].guide_set.empty());

    // Width and height are raised separately: 150 by 20 becomes 150 by 50. The offset moves the
    // content frame but is not part of the sizes, so 240 by 90 placed at 3, 4 still gives a
    // content size of 240 by 90.
    const struct {
        const char* what;
        std::int32_t x, y, w, h;
        const char* content;
        float width, height;
    } cases[] = {
        {"smaller layout", 0, 0, 80, 30, "(0, 0, 100, 50)", 100, 50},
        {"larger layout", 3, 4, 240, 90, "(3, 4, 240, 90)", 240, 90},
        {"wider only", 0, 0, 150, 20, "(0, 0, 150, 50)", 150, 50},
    };
    for (const auto& c : cases) {
        a.place(PlaceData(c.x, c.y, c.w, c.h));
        EXPECT_EQ(Show(a.control->GetContentContainer()->UI_GetLocalRectF()), c.content) << c.what;
        EXPECT_EQ(a.control->ContentSize(), zuncore::geom::PointT<float>(c.width, c.height)) << c.what;
        EXPECT_EQ(a.control->MinimumSize(), zuncore::geom::PointT<float>(c.width, c.height)) << c.what;
    }
    // Three placements and three calls: the constructor and the measure do not position the
    // window.
    EXPECT_EQ(a.control->PositionCalls(), 3);
}

TEST_F(DialogAdapterTest, MeasureKeepsGreaterLengths) {
    UI_LumoDialogAdapter a(Args({}), BoxNode(), token);
    vantle::extents_t e;
    e.slice[0].length = 300;
    e.slice[1].length = 10;
    // The measure raises lengths that are already there and does not overwrite them: 300 stays,
    // while 10 becomes the window's 50.
    a.measure(e);
    EXPECT_EQ(e.slice[0].length, 300);
    EXPECT_EQ(e.slice[1].length, 50);
}

TEST_F(DialogAdapterTest, ReleasingTheAdapterEmptiesTheDialog) {
    // This reference outlives the adapter, so the dialog can still be looked at once the adapter's
    // destructor has run. The destructor takes the children out of the content container; the
    // dialog itself survives.
    boost::intrusive_ptr<UI_LumoDialog> dialog;
    {
        UI_LumoDialogAdapter a(Args({}), BoxNode(), token);
        dialog = a.control;
        a.control->GetContentContainer()->ChildPushBack(NodePtr(new zunui::ui::UI_SubView()));
    }
    EXPECT_EQ(dialog->GetContentContainer()->Children().size(), 0u);
}

using SubViewAdapterTest = AdapterFixture;

TEST_F(SubViewAdapterTest, FrameNodeAttachAndRegister) {
    // Without minWidth and minHeight the frame is 0 wide and 20 high. The flag bindRight alone
    // makes the binding value 4.
    UI_LumoSubViewAdapter a(Args({{"identifier", Text("pane")}, {"layoutChildren", Text("true")},
                                  {"bindRight", Text("true")}}),
                            BoxNode(), token);
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(0, 0, 0, 20)");
    EXPECT_EQ(a.control->NodeID(), "pane");
    EXPECT_TRUE(a.control->IsShown());
    EXPECT_TRUE(a.control->LayoutsChildren());
    EXPECT_EQ(a.control->LayoutBinding().Get(), 4);
    ASSERT_EQ(box->Children().size(), 1u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.control));
    EXPECT_EQ(context.FindControl(u"pane"), NodePtr(a.control));
}

TEST_F(SubViewAdapterTest, MeasureWithLeadingSpaceAndLabel) {
    // The baseline stays at 14 for a height of 40 as well as 20, and topSpace 3 adds to the height
    // without moving the guide. A label takes its text width, 30, plus a gap of 5, and reports the
    // 30 as a horizontal guide. Units take 12 plus the same gap but report no horizontal guide.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        std::int32_t width, height;
        const char* hGuides;
        const char* vGuides;
    } cases[] = {
        // Baseline of the 20-high box: 10 + 12 / 3.
        {"plain", Args({}), 0, 20, "{}", "{14}"},
        {"sized", Args({{"minWidth", Number(50)}, {"minHeight", Number(40)}}), 50, 40, "{}", "{14}"},
        {"leading space", Args({{"leftSpace", Number(5)}, {"topSpace", Number(3)}}), 5, 23, "{}", "{14}"},
        {"label", Args({{"label", Text("Name:")}}), 0 + 5 + 30, 20, "{30}", "{14}"},
        {"units", Args({{"units", Text("kg")}}), 0 + 5 + 12, 20, "{}", "{14}"},
    };
    for (const auto& c : cases) {
        UI_LumoSubViewAdapter a(c.params, BoxNode(), token);
        vantle::extents_t e;
        a.measure(e);
        EXPECT_EQ(e.slice[0].length, c.width) << c.what;
        EXPECT_EQ(e.slice[1].length, c.height) << c.what;
        EXPECT_EQ(Show(e.slice[0].guide_set), c.hGuides) << c.what;
        EXPECT_EQ(Show(e.slice[1].guide_set), c.vGuides) << c.what;
    }
}

TEST_F(SubViewAdapterTest, LabelSitsLeftInTheSameParent) {
    UI_LumoSubViewAdapter a(Args({{"identifier", Text("pane")}, {"label", Text("Name:")}}), BoxNode(), token);
    // The label is a sibling of the sub-view, not its child, and is attached before it.
    ASSERT_EQ(box->Children().size(), 2u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.labelControl));
    EXPECT_EQ(box->Children()[1], NodePtr(a.control));
    vantle::extents_t e;
    a.measure(e);
    // The label begins at x = 10 and is as wide as the guide, 30. The control follows after the
    // gap of 5, at 10 + 30 + 5 = 45, and gets the rest of the width: 135 - 30 - 5 = 100.
    a.place(PlaceData(10, 10, 135, 20, {30}, {14}));
    EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), "(10, 10, 30, 20)");
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(45, 10, 100, 20)");
}

using ArrangementAdapterTest = AdapterFixture;

TEST_F(ArrangementAdapterTest, ArrangementTypes) {
    // A text that is not recognised gives 5, the same as an absent one. The comparison is
    // case-sensitive, so "Row" falls back to 5 and does not give 0.
    const struct {
        const char* text;
        int type;
    } cases[] = {
        {nullptr, 5},        {"row", 0},           {"column", 1},          {"flipping", 2},
        {"horizontalWrapping", 3}, {"verticalWrapping", 4}, {"autoLayout", 5}, {"auto", 5},
        {"Row", 5},
    };
    for (const auto& c : cases) {
        // A null text stands for a missing key, which is not the same as a key with an empty text.
        UI_LumoArrangementAdapter a(c.text ? Args({{"arrangementType", Text(c.text)}}) : Args({}), BoxNode(), token);
        EXPECT_EQ(a.control->GetArrangementType(), c.type) << (c.text ? c.text : "absent");
    }
}

TEST_F(ArrangementAdapterTest, SpacingMarginsAndAlignments) {
    // The bottomMargin is a text, which is not read as a number, so that margin stays 0. A
    // horizontalSpacing of 0 and a verticalAlignment of top match what the group already has, so
    // giving them must cause no work.
    UI_LumoArrangementAdapter a(Args({{"horizontalSpacing", Number(0)}, {"verticalSpacing", Number(4)},
                                      {"leftMargin", Number(1.5)}, {"bottomMargin", Text("3")},
                                      {"horizontalAlignment", Text("center")}, {"verticalAlignment", Text("top")},
                                      {"hasSeparators", Text("true")}}),
                                BoxNode(), token);
    zunui::arrange::DynamicGroup& group = *a.control;
    EXPECT_EQ(group.GetHorizontalSpacing(), 0.0f);
    EXPECT_EQ(group.GetVerticalSpacing(), 4.0f);
    EXPECT_EQ(group.GetLeftMargin(), 1.5f);
    EXPECT_EQ(group.GetBottomMargin(), 0.0f);
    // Only the two values that differ from the group's invalidate it; only the
    // alignment that changes rearranges it.
    EXPECT_EQ(group.InvalidateCount(), 2);
    EXPECT_EQ(group.GetHorizontalAlignment(), 1);
    EXPECT_EQ(group.GetVerticalAlignment(), 0);
    EXPECT_EQ(group.RearrangeCount(), 1);
    EXPECT_TRUE(a.control->SeparatorsEnabled());
    // Arranging stays off after construction; the first measure switches it on.
    EXPECT_FALSE(group.IsArrangementEnabled());
}

TEST_F(ArrangementAdapterTest, LayoutChildrenOnlyWhenGiven) {
    // An explicit "false" and an absent key leave the same value, so the table also records
    // whether the setter was called at all. An empty text and a number count as absent.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        bool called, value;
    } cases[] = {
        {"absent", Args({}), false, false},
        {"false", Args({{"layoutChildren", Text("false")}}), true, false},
        {"true", Args({{"layoutChildren", Text("true")}}), true, true},
        {"empty text", Args({{"layoutChildren", Text("")}}), false, false},
        {"a number", Args({{"layoutChildren", Number(1)}}), false, false},
    };
    for (const auto& c : cases) {
        UI_LumoArrangementAdapter a(c.params, BoxNode(), token);
        zunui::ui::UI_SubView& node = *a.control;
        EXPECT_EQ(node.LayoutsChildrenCalled(), c.called) << c.what;
        EXPECT_EQ(node.LayoutsChildren(), c.value) << c.what;
    }
}

TEST_F(ArrangementAdapterTest, MeasureEnablesAndPlaceDelegates) {
    // The leftSpace is given to show that this adapter leaves it out of its measure: the width
    // comes from the group's best size alone.
    UI_LumoArrangementAdapter a(Args({{"identifier", Text("flow")}, {"leftSpace", Number(9)}}), BoxNode(), token);
    zunui::ui::UI_SubView& node = *a.control;
    EXPECT_EQ(node.NodeID(), "flow");
    EXPECT_TRUE(node.IsShown());
    EXPECT_EQ(context.FindControl(u"flow"), NodePtr(&node));
    ASSERT_EQ(box->Children().size(), 1u);

    // Fractions are rounded up in the measure: 40.2 gives 41 and 19.5 gives 20.
    a.control->SetBestSize(zuncore::geom::PointT<float>(40.2f, 19.5f));
    vantle::extents_t e;
    a.measure(e);
    zunui::arrange::DynamicGroup& group = *a.control;
    EXPECT_TRUE(group.IsArrangementEnabled());
    EXPECT_EQ(e.slice[0].length, 41);
    EXPECT_EQ(e.slice[1].length, 20);

    // The calls from construction and measuring are dropped, so that what remains comes from
    // place. It leaves the frame as it is and asks the node to lay out its children, without
    // passing on the 10, 10, 300, 300 it was given.
    node.ClearCalls();
    const RectF before = node.UI_GetLocalRectF();
    a.place(PlaceData(10, 10, 300, 300));
    EXPECT_EQ(node.UI_GetLocalRectF(), before);
    ASSERT_EQ(node.Calls().size(), 1u);
    EXPECT_EQ(node.Calls()[0], "UI_LayoutChildren({0, 0}, {0, 0})");
}

}  // namespace
}  // namespace test
}  // namespace zunlumo
