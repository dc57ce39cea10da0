// Progress bars, sliders, scroll bars, dividers and static images: what each reads,
// the order of its host calls, and its measure and place worked out from the
// stand-in's metrics (progress 0 of 100, alpha 1, slider pointer size 16; a baseline
// lies at height / 2 + 12 / 3, looked for within a box of at most 20: 14 for 20 and
// more, 12 for 16).

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/control_adapters.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "test_host.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;

// An adapter made in a context of its own, whose "box" is a fresh container, with the
// host failing `failing` when it is given; returns the failure, the container's
// children, what is registered and the first focus.
template <typename Adapter>
std::vector<std::string> MadeAlone(const vantle::dictionary_t& params, const char* failing) {
    // The supplier is declared before the context that is given its address, so it is destroyed
    // after it.
    zunui::vizmo::SupplierInterface supplier;
    LayoutContext local(u"local", &supplier, nullptr);
    const NodePtr container(new zunui::ui::UI_SubView());
    local.RegisterControl(u"box", container);
    const FactoryToken token{&local};
    const WidgetNode parent(vantle::lumo_t::iterator(), WidgetTag{keyword::zun_subview, u"box"}, nullptr, container);
    std::vector<std::string> out;
    // Armed only now, after the container and the context are set up, so that the failure strikes
    // a call made by the adapter and not by this preparation.
    if (failing) zunui::testing::FailNext(failing);
    try {
        // The adapter lives until the end of the try block. The results below are therefore read
        // after its destructor has run, and rest on what the container and the context still hold.
        Adapter a(params, parent, token);
    } catch (const std::runtime_error& e) {
        out.push_back(e.what());
    }
    // A failure that was armed but not reached would otherwise hit the next case.
    zunui::testing::ClearFailures();
    // The order of the entries is fixed, and the expected lists depend on it: the failure, the
    // children in their order, the registered names, then the focus.
    for (const NodePtr& child : container->Children()) out.push_back(child->ClassName());
    // The cases use the identifier "x". The two names with a suffix are looked up so that a
    // registered label or units text would appear as an extra entry.
    for (const char16_t* id : {u"x", u"x_label", u"x_units"})
        if (local.FindControl(id)) out.push_back("registered " + Narrow(id));
    // Focus on a control other than "x" gets its own wording, so it cannot pass for the right one.
    if (local.GetFocusControl())
        out.push_back(local.GetFocusControl() == local.FindControl(u"x") ? "focused x" : "focused another");
    return out;
}
using Alone = std::vector<std::string> (*)(const vantle::dictionary_t&, const char*);

// Calls comes from the base fixture and Lay is added here. Both are templates over the adapter
// class whose signature does not depend on it, so a table can hold them as member pointers and one
// loop can run cases for different adapters.
class ControlTest : public AdapterFixture {
public:  // reached from the cases' lambdas too
    // An adapter made, measured and placed; returns what the measure reported and the
    // control's frame.
    template <typename Adapter>
    std::vector<std::string> Lay(const vantle::dictionary_t& params, const vantle::place_data_t& place) {
        Adapter a(params, BoxNode(), token);
        vantle::extents_t e;
        a.measure(e);
        // The placement is passed in by the case and not worked out from the measure, so a case
        // can hand out more room than was asked for.
        a.place(place);
        return {ShowMeasure(e), Show(a.control->UI_GetLocalRectF())};
    }
};

using CallsOf = std::vector<std::string> (ControlTest::*)(const vantle::dictionary_t&);

// ---- construction -----------------------------------------------------------

TEST_F(ControlTest, CallsInOrder) {
    // The adapters in this table send these four calls together and in this order, with false and
    // 0 when neither layoutChildren nor a bind flag is given. Kept in one list, they leave the
    // cases to state what is particular to a control.
    const std::vector<std::string> node = {"UI_SetNodeID(\"x\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
                                           "UI_SetLayoutBinding(0)"};
    // Puts a control's own calls before and after the four shared ones. The first list is taken by
    // value, because it is extended and returned.
    const auto around = [&node](std::vector<std::string> before, std::vector<std::string> after) {
        before.insert(before.end(), node.begin(), node.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    // The frame is set before the node settings throughout. The slider sets it straight after
    // construction, while for the scroll bar and the static image it is the last of their own
    // calls. The progress bar is the one control with a call after the node settings, SetProgress.
    const struct {
        const char* what;
        CallsOf calls;
        // A direction counts only as the exact text: "Vertical" or the number 2 gives a frame of 0
        // by 0. With a valid one, minLength is the long side and the thickness the short side; for
        // the slider that is the pointer size of 16, and its minWidth of 50 has no effect.
        vantle::dictionary_t params;
        // The scroll bar's extent runs from 0 to minLength less one, so 200 gives 199 and 150
        // gives 149, even without a direction, when the frame is empty. A number given as a text
        // is not converted: an alpha of "0.5" leaves the control's own 1.
        std::vector<std::string> expected;
    } cases[] = {
        {"progress bar", &ControlTest::Calls<UI_LumoProgressBarAdapter>, Args({{"identifier", Text("x")}}),
         around({"UI_SetLocalRectF({0, 0, 60, 20})"}, {"SetProgress(0, 100)"})},
        {"progress bar given", &ControlTest::Calls<UI_LumoProgressBarAdapter>,
         Args({{"identifier", Text("x")}, {"startValue", Number(3.9)}, {"totalValue", Number(10)},
               {"minWidth", Number(80)}, {"minHeight", Number(12)}, {"focus", Text("false")},
               {"wantsFocus", Text("false")}}),
         around({"UI_SetLocalRectF({0, 0, 80, 12})"}, {"SetProgress(3, 10)"})},
        {"horizontal slider", &ControlTest::Calls<UI_LumoSliderAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Text("horizontal")}, {"minLength", Number(120)},
               {"value", Number(2.5)}, {"minValue", Number(-1)}, {"maxValue", Number(10)}}),
         around({"UI_Slider(2, false)", "UI_SetLocalRectF({0, 0, 120, 16})", "SetExtent(-1, 10)", "SetValue(2.5)",
                 "SetWantsKeyboardFocus(true)"},
                {})},
        {"vertical slider without focus", &ControlTest::Calls<UI_LumoSliderAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Text("vertical")}, {"minLength", Number(200)},
               {"focus", Text("false")}, {"wantsFocus", Text("false")}, {"minWidth", Number(50)}}),
         around({"UI_Slider(5, false)", "UI_SetLocalRectF({0, 0, 16, 200})", "SetExtent(0, 0)", "SetValue(0)",
                 "SetWantsKeyboardFocus(false)"},
                {})},
        // Neither direction: made horizontal, with an empty frame.
        {"slider without a direction", &ControlTest::Calls<UI_LumoSliderAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Text("Vertical")}, {"minLength", Number(200)}}),
         around({"UI_Slider(2, false)", "UI_SetLocalRectF({0, 0, 0, 0})", "SetExtent(0, 0)", "SetValue(0)",
                 "SetWantsKeyboardFocus(true)"},
                {})},
        {"vertical scroll bar", &ControlTest::Calls<UI_LumoScrollBarAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Text("vertical")}, {"minLength", Number(200)},
               {"minThickness", Number(15)}, {"minValue", Number(10)}, {"maxValue", Number(50)},
               {"pageSize", Number(20)}, {"lineSize", Number(2)}, {"clickBehavior_page", Text("true")}}),
         around({"UI_ScrollBar(4)", "SetValue(10, 50)", "SetExtent(0, 199)", "SetPageSize(20)", "SetLineSize(2)",
                 "SetBackgroundClickBehavior(0)", "UI_SetLocalRectF({0, 0, 15, 200})"},
                {})},
        {"horizontal scroll bar", &ControlTest::Calls<UI_LumoScrollBarAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Text("horizontal")}, {"minLength", Number(150)},
               {"minThickness", Number(15)}, {"setAsFocused", Text("true")}}),
         around({"UI_ScrollBar(2)", "SetValue(0, 0)", "SetExtent(0, 149)", "SetPageSize(0)", "SetLineSize(0)",
                 "SetBackgroundClickBehavior(1)", "UI_SetLocalRectF({0, 0, 150, 15})"},
                {})},
        {"scroll bar without a direction", &ControlTest::Calls<UI_LumoScrollBarAdapter>,
         Args({{"identifier", Text("x")}, {"minLength", Number(150)}, {"minThickness", Number(15)}}),
         around({"UI_ScrollBar(0)", "SetValue(0, 0)", "SetExtent(0, 149)", "SetPageSize(0)", "SetLineSize(0)",
                 "SetBackgroundClickBehavior(1)", "UI_SetLocalRectF({0, 0, 0, 0})"},
                {})},
        {"vertical divider", &ControlTest::Calls<UI_LumoDividerAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Text("vertical")}, {"minLength", Number(50)},
               {"minThickness", Number(2)}, {"minWidth", Number(90)}}),
         around({"UI_SetLocalRectF({0, 0, 2, 50})"}, {})},
        {"horizontal divider", &ControlTest::Calls<UI_LumoDividerAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Text("horizontal")}, {"minLength", Number(50)},
               {"minThickness", Number(2)}}),
         around({"UI_SetLocalRectF({0, 0, 50, 2})"}, {})},
        {"divider with a direction as a number", &ControlTest::Calls<UI_LumoDividerAdapter>,
         Args({{"identifier", Text("x")}, {"direction", Number(2)}, {"minLength", Number(50)}}),
         around({"UI_SetLocalRectF({0, 0, 0, 0})"}, {})},
        {"static image", &ControlTest::Calls<UI_LumoStaticImageAdapter>, Args({{"identifier", Text("x")}}),
         around({"SetAlpha(1)", "UI_SetLocalRectF({0, 0, 0, 20})"}, {})},
        {"static image given", &ControlTest::Calls<UI_LumoStaticImageAdapter>,
         Args({{"identifier", Text("x")}, {"alpha", Number(0.5)}, {"minWidth", Number(32)},
               {"minHeight", Number(48)}}),
         around({"SetAlpha(0.5)", "UI_SetLocalRectF({0, 0, 32, 48})"}, {})},
        {"static image alpha as a string", &ControlTest::Calls<UI_LumoStaticImageAdapter>,
         Args({{"identifier", Text("x")}, {"alpha", Text("0.5")}}),
         around({"SetAlpha(1)", "UI_SetLocalRectF({0, 0, 0, 20})"}, {})},
    };
    // The lists are compared whole, so an added, missing or moved host call fails the case.
    for (const auto& c : cases) EXPECT_EQ((this->*c.calls)(c.params), c.expected) << c.what;
}

TEST_F(ControlTest, ProgressCounts) {
    // A NaN compares false with both limits, so a clamp made of comparisons alone could let it
    // through to the conversion. It needs a case of its own.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Numbers in range are cut towards zero, so 4294967294.9 gives 4294967294. The value
    // 4294967296 is one past the largest and becomes 4294967295; -2.5 becomes 0, and so does a
    // NaN. Texts are not read, which leaves the control's own 0 of 100.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        std::uint32_t amount, total;
    } cases[] = {
        {"the control's own", Args({}), 0, 100},
        {"truncated", Args({{"startValue", Number(3.9)}, {"totalValue", Number(10)}}), 3, 10},
        {"as strings", Args({{"startValue", Text("3")}, {"totalValue", Text("10")}}), 0, 100},
        // Outside the unsigned range a plain conversion would be undefined: saturated.
        {"negative", Args({{"startValue", Number(-2.5)}, {"totalValue", Number(-1e12)}}), 0, 0},
        {"too large", Args({{"startValue", Number(4294967296.0)}, {"totalValue", Number(1e300)}}), 4294967295u,
         4294967295u},
        {"the largest", Args({{"startValue", Number(4294967295.0)}, {"totalValue", Number(4294967294.9)}}),
         4294967295u, 4294967294u},
        {"not a number", Args({{"startValue", Number(nan)}, {"totalValue", Number(nan)}}), 0, 0},
    };
    for (const auto& c : cases) {
        UI_LumoProgressBarAdapter a(c.params, BoxNode(), token);
        // The amount is not held to the total: in the case named "the largest" it ends one above
        // it.
        EXPECT_EQ(a.control->GetAmount(), c.amount) << c.what;
        EXPECT_EQ(a.control->GetTotal(), c.total) << c.what;
    }
}

TEST_F(ControlTest, ClickBehaviourPagesOnlyForTheExactTextTrue) {
    // A behaviour of 0 pages, and 1 is the fallback. The boolean true is not a text and so has the
    // same result as a missing key.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        int behaviour;
    } cases[] = {
        {"true", Args({{"clickBehavior_page", Text("true")}}), 0},
        {"false", Args({{"clickBehavior_page", Text("false")}}), 1},
        {"TRUE", Args({{"clickBehavior_page", Text("TRUE")}}), 1},
        {"absent", Args({}), 1},
        {"a value boolean", Args({{"clickBehavior_page", vantle::any_regular_t(true)}}), 1},
    };
    for (const auto& c : cases) {
        UI_LumoScrollBarAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(a.control->GetBackgroundClickBehavior(), c.behaviour) << c.what;
    }
}

// No label or units text on any of them; only the slider takes part in focus.
TEST_F(ControlTest, NoSideTextsAndFocus) {
    const vantle::dictionary_t params = Args({{"identifier", Text("x")}, {"label", Text("Level:")},
                                              {"units", Text("%")}, {"setAsFocused", Text("true")}});
    const struct {
        const char* what;
        Alone make;
        // Entries as MadeAlone lists them. An attached label or units control would add its class
        // name, so the exact list also proves that there is none.
        std::vector<std::string> expected;
    } cases[] = {
        {"progress bar", &MadeAlone<UI_LumoProgressBarAdapter>, {"UI_ProgressBar", "registered x"}},
        {"slider", &MadeAlone<UI_LumoSliderAdapter>, {"UI_Slider", "registered x", "focused x"}},
        {"scroll bar", &MadeAlone<UI_LumoScrollBarAdapter>, {"UI_ScrollBar", "registered x"}},
        {"divider", &MadeAlone<UI_LumoDividerAdapter>, {"UI_Divider", "registered x"}},
        {"static image", &MadeAlone<UI_LumoStaticImageAdapter>, {"UI_StaticImage", "registered x"}},
    };
    // Each case has a context of its own, since in a shared one the identifier "x" would stay with
    // whichever control was registered first.
    for (const auto& c : cases) EXPECT_EQ(c.make(params, nullptr), c.expected) << c.what;

    // These four share the fixture's context and the identifier "x", so the later ones do not get
    // the name. That does not matter here, as the calls are read from the controls themselves. The
    // slider is left out because it does make the focus call.
    UI_LumoProgressBarAdapter bar(params, BoxNode(), token);
    UI_LumoScrollBarAdapter scroll(params, BoxNode(), token);
    UI_LumoDividerAdapter divider(params, BoxNode(), token);
    UI_LumoStaticImageAdapter image(params, BoxNode(), token);
    for (const NodePtr& control :
         {NodePtr(bar.control), NodePtr(scroll.control), NodePtr(divider.control), NodePtr(image.control)})
        for (const std::string& call : control->Calls())
            EXPECT_EQ(call.find("SetWantsKeyboardFocus"), std::string::npos) << control->ClassName();
}

// Where a step fails tells which steps ran before it; the failure passes out of the
// constructor unchanged and leaves nothing registered.
TEST_F(ControlTest, OrderOfStepsAcrossObjects) {
    const vantle::dictionary_t params = Args({{"identifier", Text("x")}, {"setAsFocused", Text("true")},
                                              {"direction", Text("horizontal")}});
    // A class name after the failure means that the control was already attached when the step
    // failed. The slider is thus attached after SetExtent and before SetWantsKeyboardFocus, the
    // scroll bar after SetBackgroundClickBehavior and before its frame is set, and the static
    // image after SetAlpha and before its frame. The progress bar is attached after SetProgress.
    const struct {
        const char* what;
        Alone make;
        // The host call that is to fail, by name. UI_SetNodeID is the first of the shared node
        // settings, so that case covers a failure just as they begin.
        const char* failing;
        // No case expects "registered x" or "focused x", although setAsFocused is given: a failed
        // constructor leaves neither a name nor the focus behind. A control that was attached by
        // then does stay in the container.
        std::vector<std::string> expected;
    } cases[] = {
        {"progress bar", &MadeAlone<UI_LumoProgressBarAdapter>, "SetProgress", {"injected failure: SetProgress"}},
        {"slider extent", &MadeAlone<UI_LumoSliderAdapter>, "SetExtent", {"injected failure: SetExtent"}},
        {"slider focus", &MadeAlone<UI_LumoSliderAdapter>, "SetWantsKeyboardFocus",
         {"injected failure: SetWantsKeyboardFocus", "UI_Slider"}},
        {"slider node", &MadeAlone<UI_LumoSliderAdapter>, "UI_SetNodeID",
         {"injected failure: UI_SetNodeID", "UI_Slider"}},
        {"scroll bar click behaviour", &MadeAlone<UI_LumoScrollBarAdapter>, "SetBackgroundClickBehavior",
         {"injected failure: SetBackgroundClickBehavior"}},
        {"scroll bar frame", &MadeAlone<UI_LumoScrollBarAdapter>, "UI_SetLocalRectF",
         {"injected failure: UI_SetLocalRectF", "UI_ScrollBar"}},
        {"divider frame", &MadeAlone<UI_LumoDividerAdapter>, "UI_SetLocalRectF",
         {"injected failure: UI_SetLocalRectF", "UI_Divider"}},
        {"static image alpha", &MadeAlone<UI_LumoStaticImageAdapter>, "SetAlpha", {"injected failure: SetAlpha"}},
        {"static image frame", &MadeAlone<UI_LumoStaticImageAdapter>, "UI_SetLocalRectF",
         {"injected failure: UI_SetLocalRectF", "UI_StaticImage"}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.make(params, c.failing), c.expected) << c.what;
}

// ---- measure and place ------------------------------------------------------

TEST_F(ControlTest, MeasureAndPlace) {
    using LayOf = std::vector<std::string> (ControlTest::*)(const vantle::dictionary_t&, const vantle::place_data_t&);
    const struct {
        const char* what;
        LayOf lay;
        vantle::dictionary_t params;
        // The arguments are x, y, width and height, then the horizontal and vertical guides. For
        // the bar with spaces of 4 and 2, a place of 10, 7, 64, 22 gives 10 + 4 = 14 and 7 + 2 = 9
        // for the origin, and 64 - 4 = 60 by 22 - 2 = 20 for the size.
        vantle::place_data_t place;
        // First what the measure reported, as width by height with the horizontal and vertical
        // guides, then the frame after place. The guide of the 200-high slider is 14 and not 104,
        // because the baseline is looked for within 20: 20 / 2 + 4.
        std::vector<std::string> expected;
    } cases[] = {
        // 60 by 20, baseline 10 + 4.
        {"progress bar", &ControlTest::Lay<UI_LumoProgressBarAdapter>, Args({}), PlaceData(10, 7, 60, 20, {}, {14}),
         {"60x20 h{} v{14}", "(10, 7, 60, 20)"}},
        // 60 + 4 by 20 + 2; the baseline within 20 of the 22. Both spaces move the bar
        // and come off its size.
        {"progress bar leading spaces", &ControlTest::Lay<UI_LumoProgressBarAdapter>,
         Args({{"leftSpace", Number(4)}, {"topSpace", Number(2)}}), PlaceData(10, 7, 64, 22, {}, {14}),
         {"64x22 h{} v{14}", "(14, 9, 60, 20)"}},
        // 120 + 5 by 16, baseline 8 + 4; the engine gives it a wider row.
        {"horizontal slider", &ControlTest::Lay<UI_LumoSliderAdapter>,
         Args({{"direction", Text("horizontal")}, {"minLength", Number(120)}, {"leftSpace", Number(5)}}),
         PlaceData(10, 7, 205, 16, {}, {12}), {"125x16 h{} v{12}", "(15, 7, 200, 16)"}},
        // A fractional length rounds up: 121.
        {"slider fractional length", &ControlTest::Lay<UI_LumoSliderAdapter>,
         Args({{"direction", Text("horizontal")}, {"minLength", Number(120.25)}}), PlaceData(10, 7, 121, 16, {}, {12}),
         {"121x16 h{} v{12}", "(10, 7, 121, 16)"}},
        {"vertical slider", &ControlTest::Lay<UI_LumoSliderAdapter>,
         Args({{"direction", Text("vertical")}, {"minLength", Number(200)}}), PlaceData(10, 7, 16, 200, {}, {14}),
         {"16x200 h{} v{14}", "(10, 7, 16, 200)"}},
        // No baseline guide for the scroll bar and the divider.
        {"vertical scroll bar", &ControlTest::Lay<UI_LumoScrollBarAdapter>,
         Args({{"direction", Text("vertical")}, {"minLength", Number(200)}, {"minThickness", Number(15)}}),
         PlaceData(10, 7, 15, 200), {"15x200 h{} v{}", "(10, 7, 15, 200)"}},
        // Without a direction only the leading spaces remain.
        {"scroll bar without a direction", &ControlTest::Lay<UI_LumoScrollBarAdapter>,
         Args({{"minLength", Number(200)}, {"leftSpace", Number(3)}, {"topSpace", Number(4)}}),
         PlaceData(10, 7, 3, 4), {"3x4 h{} v{}", "(13, 11, 0, 0)"}},
        // 2 + 1 by 50 + 1.
        {"vertical divider", &ControlTest::Lay<UI_LumoDividerAdapter>,
         Args({{"direction", Text("vertical")}, {"minLength", Number(50)}, {"minThickness", Number(2)},
               {"leftSpace", Number(1)}, {"topSpace", Number(1)}}),
         PlaceData(10, 7, 3, 51), {"3x51 h{} v{}", "(11, 8, 2, 50)"}},
        // Stretched along a row by the engine.
        {"horizontal divider", &ControlTest::Lay<UI_LumoDividerAdapter>,
         Args({{"direction", Text("horizontal")}, {"minLength", Number(50)}, {"minThickness", Number(1)}}),
         PlaceData(10, 7, 300, 1), {"50x1 h{} v{}", "(10, 7, 300, 1)"}},
        // A length beyond the 32-bit range saturates instead of overflowing.
        {"divider of a huge length", &ControlTest::Lay<UI_LumoDividerAdapter>,
         Args({{"direction", Text("horizontal")}, {"minLength", Number(1e30)}, {"minThickness", Number(-1e30)}}),
         PlaceData(0, 0, 10, 1), {"2147483647x-2147483648 h{} v{}", "(0, 0, 10, 1)"}},
        {"static image", &ControlTest::Lay<UI_LumoStaticImageAdapter>,
         Args({{"minWidth", Number(32)}, {"minHeight", Number(32)}}), PlaceData(10, 7, 32, 32, {}, {14}),
         {"32x32 h{} v{14}", "(10, 7, 32, 32)"}},
        // A label is not made, so it takes no room.
        {"static image with label", &ControlTest::Lay<UI_LumoStaticImageAdapter>,
         Args({{"minWidth", Number(32)}, {"label", Text("Logo:")}}), PlaceData(10, 7, 32, 20, {}, {14}),
         {"32x20 h{} v{14}", "(10, 7, 32, 20)"}},
    };
    // Place works from the room it is given and not from the measured size, so even the divider
    // with saturated lengths ends up 10 by 1.
    for (const auto& c : cases) EXPECT_EQ((this->*c.lay)(c.params, c.place), c.expected) << c.what;
}

TEST_F(ControlTest, MeasureReadsTheCurrentFrame) {
    // Placed taller, the image measures as placed; the next measure makes only the
    // baseline's font at the default size.
    UI_LumoStaticImageAdapter a(Args({{"minWidth", Number(32)}}), BoxNode(), token);
    // The image gets a frame of 40 by 16 in place of the 32 by 20 from construction. The measure
    // then reports 40 by 16, with the baseline at 16 / 2 + 12 / 3 = 12.
    a.place(PlaceData(10, 7, 40, 16));
    vantle::extents_t e;
    a.measure(e);
    EXPECT_EQ(ShowMeasure(e), "40x16 h{} v{12}");
    // The single request belongs to the measure; the constructor and place ask for no font.
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font7||12"));
}

TEST_F(ControlTest, KindsOfTheirNodes) {
    const WidgetNode parent = BoxNode();
    // A braced list is evaluated from left to right, so the controls are attached to the box in
    // the order written. The check of the children at the end relies on that.
    const WidgetNode nodes[] = {
        CreateAdapterNode<UI_LumoProgressBarAdapter>(Args({{"identifier", Text("a")}}), parent, token, false),
        CreateAdapterNode<UI_LumoSliderAdapter>(Args({{"identifier", Text("b")}}), parent, token, false),
        CreateAdapterNode<UI_LumoScrollBarAdapter>(Args({{"identifier", Text("c")}}), parent, token, false),
        CreateAdapterNode<UI_LumoDividerAdapter>(Args({{"identifier", Text("d")}}), parent, token, false),
        CreateAdapterNode<UI_LumoStaticImageAdapter>(Args({{"identifier", Text("e")}}), parent, token, false),
    };
    // In the same order as the nodes above, because the two arrays are compared by index. The 5 in
    // the loop has to change along with them.
    const vantle::name_t kinds[] = {keyword::zun_progress_bar, keyword::zun_slider, keyword::zun_scroll_bar,
                                    keyword::zun_divider, keyword::zun_static_image};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(nodes[i].kind, kinds[i]) << i;
    std::vector<std::string> classes;
    for (const NodePtr& child : box->Children()) classes.push_back(child->ClassName());
    EXPECT_THAT(classes, ElementsAre("UI_ProgressBar", "UI_Slider", "UI_ScrollBar", "UI_Divider", "UI_StaticImage"));
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- through a script ------------------------------------------------------

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;
using ControlsEndToEnd = BuilderTest;

TEST_F(ControlsEndToEnd, AColumnOfControls) {
    TestHost host("dlg");
    // Down the column, a control begins 10 below the end of the one before: 10, then 10 + 20 + 10
    // = 40, 40 + 16 + 10 = 66 and 66 + 2 + 10 = 78. The logo ends at 110, and the margin makes it
    // 120. The controls keep their own widths and share the left edge at 10; the bar has no
    // minWidth and is 60 wide. The dialog's own frame stays at 100 by 50 while its content
    // container takes the full 140 by 120.
    const std::vector<std::string> tree = BuildAndDescribe(host,
        "layout t { view zun_dialog(identifier: 'dlg', margin: 10) { column() {"
        " zun_progress_bar(identifier: 'bar', totalValue: 40);"
        " zun_slider(identifier: 'level', direction: 'horizontal', minLength: 120, maxValue: 10);"
        " zun_divider(identifier: 'line', direction: 'horizontal', minLength: 100, minThickness: 2);"
        " zun_static_image(identifier: 'logo', minWidth: 32, minHeight: 32); } } }");
    // Rows 20, 16, 2 and 32 high with 10 between them from y = 10; the slider's 120 is
    // the widest. The content: 120 + 20 wide by 10 + 20 + 16 + 2 + 32 + 3 x 10 + 10.
    EXPECT_THAT(tree, ElementsAre("UI_Dialog 'dlg' 100,100 100x50", "  UI_Container '' 0,0 140x120",
                                  "    UI_ProgressBar 'bar' 10,10 60x20", "    UI_Slider 'level' 10,40 120x16",
                                  "    UI_Divider 'line' 10,66 100x2", "    UI_StaticImage 'logo' 10,78 32x32"));
}

}  // namespace
}  // namespace zunlumo_test
