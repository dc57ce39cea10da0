// Picture buttons, link buttons, lock buttons and disclosure triangles: what each
// reads, the order of its host calls, and its measure and place worked out from the
// stand-in's metrics (picture and lock images 16 by 16, the triangle's 12 by 12,
// corner radius 4, text 6 wide per character at size 12; a baseline lies at
// height / 2 + size / 3, looked for within a box of at most 20: 14 for 20 and more,
// 12 for 16, 10 for 12).

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/picture_adapters.hpp"
#include "test_host.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using zunui::controls::UI_LinkButton;
using zunui::controls::UI_PictureButton;

// An adapter made in a context of its own, whose "box" is a fresh container; returns
// that context's first focus (or null) and the container's children in order.
template <typename Adapter>
std::vector<std::string> MadeAlone(const vantle::dictionary_t& params, bool fail = false,
                                   const char* failing = "") {
    zunui::vizmo::SupplierInterface supplier;
    LayoutContext local(u"local", &supplier, nullptr);
    const NodePtr container(new zunui::ui::UI_SubView());
    local.RegisterControl(u"box", container);
    const FactoryToken token{&local};
    const WidgetNode parent(vantle::lumo_t::iterator(), WidgetTag{keyword::zun_subview, u"box"}, nullptr, container);
    std::vector<std::string> out;
    if (fail) {
        zunui::testing::FailNext(failing);
        try {
            Adapter a(params, parent, token);
            out.push_back("no failure");
        } catch (const std::runtime_error& e) {
            out.push_back(e.what());
        }
        zunui::testing::ClearFailures();
    } else {
        Adapter a(params, parent, token);
    }
    for (const NodePtr& child : container->Children()) out.push_back(child->ClassName());
    for (const char16_t* id : {u"x", u"x_label", u"x_units"})
        if (local.FindControl(id)) out.push_back("registered " + Narrow(id));
    if (local.GetFocusControl())
        out.push_back(local.GetFocusControl() == local.FindControl(u"x") ? "focused x" : "focused another");
    return out;
}
using Alone = std::vector<std::string> (*)(const vantle::dictionary_t&, bool, const char*);

class PictureTest : public AdapterFixture {
public:  // reached from the cases' lambdas too
    // An adapter made, measured and placed; returns what the measure reported, the
    // control's frame and the label's frame ("-" without a label).
    template <typename Adapter>
    std::vector<std::string> Lay(const vantle::dictionary_t& params, const vantle::place_data_t& place) {
        Adapter a(params, BoxNode(), token);
        vantle::extents_t e;
        a.measure(e);
        a.place(place);
        return {ShowMeasure(e), Show(a.control->UI_GetLocalRectF()),
                a.labelControl ? Show(a.labelControl->UI_GetLocalRectF()) : "-"};
    }
};

using CallsOf = std::vector<std::string> (PictureTest::*)(const vantle::dictionary_t&);

// ---- construction -----------------------------------------------------------

TEST_F(PictureTest, CallsInOrder) {
    const std::vector<std::string> node = {"UI_SetNodeID(\"x\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
                                           "UI_SetLayoutBinding(0)"};
    const auto with = [&node](std::vector<std::string> first) {
        first.insert(first.end(), node.begin(), node.end());
        return first;
    };
    const struct {
        const char* what;
        CallsOf calls;
        vantle::dictionary_t params;
        std::vector<std::string> expected;
    } cases[] = {
        {"picture button", &PictureTest::Calls<UI_LumoPictureButtonAdapter>, Args({{"identifier", Text("x")}}),
         with({"SetDisplayBorderNever(true)", "SetWantsKeyboardFocus(true)", "UI_SetLocalRectF({0, 0, 0, 20})"})},
        {"picture button with border, sizes and no focus", &PictureTest::Calls<UI_LumoPictureButtonAdapter>,
         Args({{"identifier", Text("x")}, {"showBorder", Text("true")}, {"minWidth", Number(30)},
               {"minHeight", Number(24)}, {"focus", Text("false")}, {"wantsFocus", Text("false")}}),
         with({"SetDisplayBorderAlways(true)", "SetWantsKeyboardFocus(false)", "UI_SetLocalRectF({0, 0, 30, 24})"})},
        {"picture button layout flags", &PictureTest::Calls<UI_LumoPictureButtonAdapter>,
         Args({{"identifier", Text("x")}, {"layoutChildren", Text("true")}, {"bindRight", Text("true")}}),
         {"SetDisplayBorderNever(true)", "SetWantsKeyboardFocus(true)", "UI_SetLocalRectF({0, 0, 0, 20})",
          "UI_SetNodeID(\"x\")", "UI_Show(true)", "UI_SetLayoutsChildren(true)", "UI_SetLayoutBinding(4)"}},
        // Each border setting is made both ways, the chosen one first; no focus call.
        {"link button", &PictureTest::Calls<UI_LumoLinkButtonAdapter>, Args({{"identifier", Text("x")}}),
         with({"SetDisplayBorderNever(true)", "SetDisplayBorderAlways(false)", "SetCornerRadius(4)",
               "UI_SetLocalRectF({0, 0, 14, 20})"})},
        {"link button with border and square corners", &PictureTest::Calls<UI_LumoLinkButtonAdapter>,
         Args({{"identifier", Text("x")}, {"showBorder", Text("true")}, {"cornerRadius", Number(0)},
               {"focus", Text("false")}, {"wantsFocus", Text("false")}}),
         with({"SetDisplayBorderAlways(true)", "SetDisplayBorderNever(false)", "SetCornerRadius(0)",
               "UI_SetLocalRectF({0, 0, 14, 20})"})},
        {"link button sizes", &PictureTest::Calls<UI_LumoLinkButtonAdapter>,
         Args({{"identifier", Text("x")}, {"minWidth", Number(40)}, {"minHeight", Number(0)},
               {"cornerRadius", Number(2.5)}}),
         with({"SetDisplayBorderNever(true)", "SetDisplayBorderAlways(false)", "SetCornerRadius(2.5)",
               "UI_SetLocalRectF({0, 0, 40, 20})"})},
        {"link button radius as a string", &PictureTest::Calls<UI_LumoLinkButtonAdapter>,
         Args({{"identifier", Text("x")}, {"cornerRadius", Text("0")}}),
         with({"SetDisplayBorderNever(true)", "SetDisplayBorderAlways(false)", "SetCornerRadius(4)",
               "UI_SetLocalRectF({0, 0, 14, 20})"})},
        // The picture decides the size; no focus, border or text call whatever is given.
        {"lock button", &PictureTest::Calls<UI_LumoLockButtonAdapter>,
         Args({{"identifier", Text("x")}, {"minWidth", Number(100)}, {"minHeight", Number(40)},
               {"focus", Text("false")}, {"wantsFocus", Text("false")}, {"showBorder", Text("true")}}),
         with({"UI_SetLocalRectF({0, 0, 16, 16})"})},
        {"disclosure triangle with a name", &PictureTest::Calls<UI_LumoDisclosureTriangleAdapter>,
         Args({{"identifier", Text("x")}, {"name", Text("Details")}, {"minWidth", Number(100)}}),
         with({"UI_SetLocalRectF({0, 0, 12, 12})"})},
    };
    for (const auto& c : cases) EXPECT_EQ((this->*c.calls)(c.params), c.expected) << c.what;
}

TEST_F(PictureTest, BorderOnlyForTheExactTextTrue) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        bool always;
    } cases[] = {
        {"true", Args({{"showBorder", Text("true")}}), true},
        {"True", Args({{"showBorder", Text("True")}}), false},
        {"false", Args({{"showBorder", Text("false")}}), false},
        {"absent", Args({}), false},
        {"a value boolean", Args({{"showBorder", vantle::any_regular_t(true)}}), false},
        {"a number", Args({{"showBorder", Number(1)}}), false},
    };
    for (const auto& c : cases) {
        UI_LumoPictureButtonAdapter picture(c.params, BoxNode(), token);
        EXPECT_EQ(picture.control->DisplayBorderAlways(), c.always) << "picture button, " << c.what;
        EXPECT_EQ(picture.control->DisplayBorderNever(), !c.always) << "picture button, " << c.what;
        UI_LumoLinkButtonAdapter link(c.params, BoxNode(), token);
        EXPECT_EQ(link.control->DisplayBorderAlways(), c.always) << "link button, " << c.what;
        EXPECT_EQ(link.control->DisplayBorderNever(), !c.always) << "link button, " << c.what;
    }
}

TEST_F(PictureTest, CornerRadius) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        float radius;
    } cases[] = {
        {"the host's default", Args({}), 4},
        {"square", Args({{"cornerRadius", Number(0)}}), 0},
        {"given", Args({{"cornerRadius", Number(7.25)}}), 7.25f},
        {"a string keeps the default", Args({{"cornerRadius", Text("8")}}), 4},
    };
    for (const auto& c : cases) {
        UI_LumoLinkButtonAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(a.control->GetCornerRadius(), c.radius) << c.what;
    }
    // The plain picture button is not a link: its radius stays the host's.
    UI_LumoPictureButtonAdapter picture(Args({{"cornerRadius", Number(0)}}), BoxNode(), token);
    EXPECT_EQ(picture.control->GetCornerRadius(), 4);
}

TEST_F(PictureTest, LabelsAndFocus) {
    const vantle::dictionary_t params = Args({{"identifier", Text("x")}, {"label", Text("Site:")},
                                              {"units", Text("px")}, {"setAsFocused", Text("true")}});
    const struct {
        const char* what;
        Alone make;
        std::vector<std::string> expected;
    } cases[] = {
        // Attached before its label is made; the only one that takes first focus.
        {"picture button", &MadeAlone<UI_LumoPictureButtonAdapter>,
         {"UI_PictureButton", "UI_StaticText", "registered x", "registered x_label", "focused x"}},
        // Its label is made and attached before it.
        {"link button", &MadeAlone<UI_LumoLinkButtonAdapter>,
         {"UI_StaticText", "UI_LinkButton", "registered x", "registered x_label"}},
        {"lock button", &MadeAlone<UI_LumoLockButtonAdapter>, {"UI_LockButton", "registered x"}},
        {"disclosure triangle", &MadeAlone<UI_LumoDisclosureTriangleAdapter>,
         {"UI_DisclosureTriangleButton", "registered x"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(params, false, ""), c.expected) << c.what;
}

TEST_F(PictureTest, NoTextOnAnyOfThem) {
    const vantle::dictionary_t params = Args({{"name", Text("Details")}});
    UI_LumoPictureButtonAdapter picture(params, BoxNode(), token);
    UI_LumoLinkButtonAdapter link(params, BoxNode(), token);
    UI_LumoLockButtonAdapter lock(params, BoxNode(), token);
    UI_LumoDisclosureTriangleAdapter triangle(params, BoxNode(), token);
    for (const NodePtr& control : {NodePtr(picture.control), NodePtr(link.control), NodePtr(lock.control),
                                   NodePtr(triangle.control)})
        for (const std::string& call : control->Calls())
            EXPECT_EQ(call.find("Text"), std::string::npos) << control->ClassName() << ": " << call;
}

// Where a step fails tells which steps ran before it; a failure passes out of the
// constructor unchanged and leaves nothing registered.
TEST_F(PictureTest, OrderOfStepsAcrossObjects) {
    const vantle::dictionary_t params =
        Args({{"identifier", Text("x")}, {"label", Text("L:")}, {"setAsFocused", Text("true")}});
    const struct {
        const char* what;
        Alone make;
        const char* failing;
        std::vector<std::string> expected;
    } cases[] = {
        {"picture button focus", &MadeAlone<UI_LumoPictureButtonAdapter>, "SetWantsKeyboardFocus",
         {"injected failure: SetWantsKeyboardFocus", "UI_PictureButton"}},
        {"picture button label", &MadeAlone<UI_LumoPictureButtonAdapter>, "new UI_StaticText",
         {"injected failure: new UI_StaticText", "UI_PictureButton"}},
        {"picture button attach", &MadeAlone<UI_LumoPictureButtonAdapter>, "ChildPushBack",
         {"injected failure: ChildPushBack"}},
        {"link button corner radius", &MadeAlone<UI_LumoLinkButtonAdapter>, "SetCornerRadius",
         {"injected failure: SetCornerRadius"}},
        {"link button label", &MadeAlone<UI_LumoLinkButtonAdapter>, "new UI_StaticText",
         {"injected failure: new UI_StaticText"}},
        {"link button node", &MadeAlone<UI_LumoLinkButtonAdapter>, "UI_SetNodeID",
         {"injected failure: UI_SetNodeID", "UI_StaticText", "UI_LinkButton", "registered x_label"}},
        {"lock button frame", &MadeAlone<UI_LumoLockButtonAdapter>, "UI_SetLocalRectF",
         {"injected failure: UI_SetLocalRectF", "UI_LockButton"}},
        {"triangle node", &MadeAlone<UI_LumoDisclosureTriangleAdapter>, "UI_SetNodeID",
         {"injected failure: UI_SetNodeID", "UI_DisclosureTriangleButton"}},
        {"triangle made", &MadeAlone<UI_LumoDisclosureTriangleAdapter>, "new UI_DisclosureTriangleButton",
         {"injected failure: new UI_DisclosureTriangleButton"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(params, true, c.failing), c.expected) << c.what;
}

// ---- measure and place ------------------------------------------------------

TEST_F(PictureTest, MeasureAndPlace) {
    using LayOf = std::vector<std::string> (PictureTest::*)(const vantle::dictionary_t&, const vantle::place_data_t&);
    const struct {
        const char* what;
        LayOf lay;
        vantle::dictionary_t params;
        vantle::place_data_t place;
        std::vector<std::string> expected;
    } cases[] = {
        // 0 by 20, baseline 10 + 4.
        {"picture button", &PictureTest::Lay<UI_LumoPictureButtonAdapter>, Args({}), PlaceData(10, 7, 0, 20, {}, {14}),
         {"0x20 h{} v{14}", "(10, 7, 0, 20)", "-"}},
        // 0 + 5 by 20 + 3; the baseline within 20 of the 23. Placed inside, both spaces
        // move the button and come off its size.
        {"picture button leading spaces", &PictureTest::Lay<UI_LumoPictureButtonAdapter>,
         Args({{"leftSpace", Number(5)}, {"topSpace", Number(3)}}), PlaceData(10, 7, 5, 23, {}, {14}),
         {"5x23 h{} v{14}", "(15, 10, 0, 20)", "-"}},
        // At the origin neither space moves it.
        {"picture button leading spaces at the origin", &PictureTest::Lay<UI_LumoPictureButtonAdapter>,
         Args({{"minWidth", Number(24)}, {"leftSpace", Number(5)}, {"topSpace", Number(3)}}),
         PlaceData(0, 0, 29, 23, {}, {14}), {"29x23 h{} v{14}", "(0, 0, 24, 20)", "-"}},
        // The baseline is found at the default text size whatever "fontSize" says: a
        // box of 24 counts as 20, 10 + 4.
        {"picture button sizes and font size", &PictureTest::Lay<UI_LumoPictureButtonAdapter>,
         Args({{"minWidth", Number(24)}, {"minHeight", Number(24)}, {"fontSize", Number(30)}}),
         PlaceData(10, 7, 24, 24, {}, {14}), {"24x24 h{} v{14}", "(10, 7, 24, 24)", "-"}},
        // Label "Go:" is 18 wide, baseline 14 of 20 beside the button's 14 of 20: 0 + 5 +
        // 18 wide, 20 high. Placed, the label ends on the guide at 10 + 18, the button
        // starts 5 after it with what is left.
        {"picture button with label", &PictureTest::Lay<UI_LumoPictureButtonAdapter>,
         Args({{"minWidth", Number(16)}, {"label", Text("Go:")}}), PlaceData(10, 7, 39, 20, {18}, {14}),
         {"39x20 h{18} v{14}", "(33, 7, 16, 20)", "(10, 7, 18, 20)"}},
        {"link button", &PictureTest::Lay<UI_LumoLinkButtonAdapter>, Args({}), PlaceData(10, 7, 14, 20, {}, {14}),
         {"14x20 h{} v{14}", "(10, 7, 14, 20)", "-"}},
        // A guide aligned wider by the engine moves the link, not the label's start.
        {"link button with aligned label", &PictureTest::Lay<UI_LumoLinkButtonAdapter>,
         Args({{"label", Text("Site:")}}), PlaceData(10, 7, 59, 20, {40}, {14}),
         {"49x20 h{30} v{14}", "(55, 7, 14, 20)", "(10, 7, 40, 20)"}},
        // 16 by 16 whatever the sizes given; baseline 8 + 4.
        {"lock button", &PictureTest::Lay<UI_LumoLockButtonAdapter>,
         Args({{"minWidth", Number(100)}, {"minHeight", Number(40)}}), PlaceData(10, 7, 16, 16, {}, {12}),
         {"16x16 h{} v{12}", "(10, 7, 16, 16)", "-"}},
        // 12 + 2 by 12 + 4, the baseline of the 16 high box: 8 + 4.
        {"disclosure triangle leading spaces", &PictureTest::Lay<UI_LumoDisclosureTriangleAdapter>,
         Args({{"leftSpace", Number(2)}, {"topSpace", Number(4)}}), PlaceData(3, 3, 14, 16, {}, {12}),
         {"14x16 h{} v{12}", "(5, 7, 12, 12)", "-"}},
        {"disclosure triangle", &PictureTest::Lay<UI_LumoDisclosureTriangleAdapter>, Args({{"label", Text("More")}}),
         PlaceData(10, 7, 12, 12, {}, {10}), {"12x12 h{} v{10}", "(10, 7, 12, 12)", "-"}},
        // A leading space at the end of the 32-bit range saturates the width instead of
        // overflowing. Placed, x = 10 + 2147483647 and the width 100 - 2147483647 are
        // formed in 64 bits and rounded to floats (steps of 128 and 256 there).
        {"picture button extreme space", &PictureTest::Lay<UI_LumoPictureButtonAdapter>,
         Args({{"leftSpace", Number(2147483647)}}), PlaceData(10, 7, 100, 20, {}, {14}),
         {"2147483647x20 h{} v{14}", "(2147483648, 7, -2147483520, 20)", "-"}},
    };
    for (const auto& c : cases) EXPECT_EQ((this->*c.lay)(c.params, c.place), c.expected) << c.what;
}

TEST_F(PictureTest, MeasureReadsTheCurrentFrame) {
    // The application gives the lock a larger picture frame; the next measure sees it.
    UI_LumoLockButtonAdapter a(Args({}), BoxNode(), token);
    a.control->UI_SetLocalRectF(RectF(0, 0, 31.5f, 24));
    vantle::extents_t e;
    a.measure(e);
    EXPECT_EQ(ShowMeasure(e), "32x24 h{} v{14}");
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font7||12"));
}

TEST_F(PictureTest, KindsOfTheirNodes) {
    const WidgetNode parent = BoxNode();
    const WidgetNode nodes[] = {
        CreateAdapterNode<UI_LumoPictureButtonAdapter>(Args({{"identifier", Text("a")}}), parent, token, false),
        CreateAdapterNode<UI_LumoLinkButtonAdapter>(Args({{"identifier", Text("b")}}), parent, token, false),
        CreateAdapterNode<UI_LumoLockButtonAdapter>(Args({{"identifier", Text("c")}}), parent, token, false),
        CreateAdapterNode<UI_LumoDisclosureTriangleAdapter>(Args({{"identifier", Text("d")}}), parent, token, false),
    };
    const vantle::name_t kinds[] = {keyword::zun_picture_button, keyword::zun_link_button, keyword::zun_lock_button,
                                    keyword::zun_disclosure_triangle};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(nodes[i].kind, kinds[i]) << i;
    std::vector<std::string> classes;
    for (const NodePtr& child : box->Children()) classes.push_back(child->ClassName());
    EXPECT_THAT(classes, ElementsAre("UI_PictureButton", "UI_LinkButton", "UI_LockButton",
                                     "UI_DisclosureTriangleButton"));
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- through a script ------------------------------------------------------

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;
using PicturesEndToEnd = BuilderTest;

TEST_F(PicturesEndToEnd, AColumnOfPictureButtons) {
    TestHost host("dlg");
    std::vector<std::string> tree;
    bool lockFound = false;
    testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog& dialog) {
        tree = DescribeTree(dialog);
        lockFound = static_cast<bool>(host.GetUINodePtr("lock", false));
    });
    host.Build(
        "layout t { view zun_dialog(identifier: 'dlg', margin: 10) { column() {"
        " zun_picture_button(identifier: 'pic', minWidth: 24, minHeight: 24);"
        " zun_lock_button(identifier: 'lock', minWidth: 100);"
        " zun_disclosure_triangle(identifier: 'tri', name: 'More');"
        " zun_link_button(identifier: 'link', label: 'Site:'); } } }");
    // Rows 24, 16, 12 and 20 high with 10 between them from y = 10; the link's label
    // "Site:" is 30 wide, so that view is 30 + 5 + 14 = 49, the widest. The content is
    // the column inside margins of 10, 69 wide, raised to the dialog's 100, by
    // 10 + 24 + 16 + 12 + 20 + 3 x 10 + 10.
    EXPECT_THAT(tree, ElementsAre("UI_Dialog 'dlg' 100,100 100x50", "  UI_Container '' 0,0 100x122",
                                  "    UI_PictureButton 'pic' 10,10 24x24", "    UI_LockButton 'lock' 10,44 16x16",
                                  "    UI_DisclosureTriangleButton 'tri' 10,70 12x12",
                                  "    UI_StaticText '' 10,92 30x20", "    UI_LinkButton 'link' 45,92 14x20"));
    EXPECT_TRUE(lockFound);
}

}  // namespace
}  // namespace zunlumo_test
