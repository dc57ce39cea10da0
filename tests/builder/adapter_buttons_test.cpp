// Push buttons, hot-text buttons, checkboxes and radio buttons: what each reads, the
// order of its host calls, and its measure and place worked out from the stand-in's
// metrics (text 6 wide per character at size 12; a baseline lies at height / 2 +
// size / 3, so 15 for 22, 14 for 20, 12 for 16 and 11 for 14 at size 12).

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/button_adapters.hpp"
#include "builder/adapters/generic_creator.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;

class ButtonTest : public AdapterFixture {
public:  // reached from the cases' lambdas too
    // An adapter made, measured and, when place data are given, placed; returns what the
    // measure reported, the control's frame and the label's frame ("-" without a label).
    template <typename Adapter>
    std::vector<std::string> Lay(const vantle::dictionary_t& params, const vantle::place_data_t* place) {
        Adapter a(params, BoxNode(), token);
        vantle::extents_t e;
        a.measure(e);
        if (place) a.place(*place);
        return {ShowMeasure(e), Show(a.control->UI_GetLocalRectF()),
                a.labelControl ? Show(a.labelControl->UI_GetLocalRectF()) : "-"};
    }
};

// ---- construction -----------------------------------------------------------

TEST_F(ButtonTest, ButtonCallsInOrder) {
    zunui::testing::SetLocalizedText("$$$/b/Apply=Apply", u"Anwenden");
    UI_LumoButtonAdapter a(Args({{"identifier", Text("apply")}, {"name", Text("$$$/b/Apply=Apply")},
                                 {"default", Text("true")}, {"fontSize", Number(10)},
                                 {"bindTop", Text("true")}, {"focus", Text("false")},
                                 {"wantsFocus", Text("false")}}),
                           BoxNode(), token);
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("SetText(\"Anwenden\")", "SetFontSize(10)", "UI_SetLocalRectF({0, 0, 90, 20})",
                            "SetWantsKeyboardFocus(false)", "SetDefaultAppearance(true)",
                            "UI_SetNodeID(\"apply\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
                            "UI_SetLayoutBinding(2)"));
    EXPECT_TRUE(a.control->HasDefaultAppearance());
    EXPECT_EQ(context.FindControl(u"apply"), NodePtr(a.control));
    ASSERT_EQ(box->Children().size(), 1u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.control));
}

TEST_F(ButtonTest, PushButtonDefaultsAndReads) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* frame;
        bool defaultAppearance;
        float fontSize;
    } cases[] = {
        {"nothing given", Args({}), "(0, 0, 90, 20)", false, 12},
        {"sizes given", Args({{"minWidth", Number(120)}, {"minHeight", Number(30)}}), "(0, 0, 120, 30)", false, 12},
        {"minHeight 0 keeps 20", Args({{"minHeight", Number(0)}}), "(0, 0, 90, 20)", false, 12},
        {"negative minWidth stays", Args({{"minWidth", Number(-5)}}), "(0, 0, -5, 20)", false, 12},
        {"default as text True", Args({{"default", Text("True")}}), "(0, 0, 90, 20)", false, 12},
        {"default as a value boolean", Args({{"default", vantle::any_regular_t(true)}}), "(0, 0, 90, 20)", false,
         12},
        {"fontSize as a string", Args({{"fontSize", Text("20")}}), "(0, 0, 90, 20)", false, 12},
        {"fontSize 7.5", Args({{"fontSize", Number(7.5)}}), "(0, 0, 90, 20)", false, 7.5f},
    };
    for (const auto& c : cases) {
        UI_LumoButtonAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.frame) << c.what;
        EXPECT_EQ(a.control->HasDefaultAppearance(), c.defaultAppearance) << c.what;
        EXPECT_EQ(a.control->GetFontSize(), c.fontSize) << c.what;
        EXPECT_EQ(a.control->UI_WantsKeyboardFocus(), true) << c.what;
        for (const std::string& call : a.control->Calls())
            EXPECT_EQ(call.find("SetDefaultAppearance"), std::string::npos) << c.what;
    }
}

TEST_F(ButtonTest, HotTextButtonIsAButtonDrawnAsText) {
    UI_LumoHotTextButtonAdapter a(Args({{"identifier", Text("more")}, {"name", Text("More...")}}), BoxNode(),
                                  token);
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("SetText(\"More...\")", "SetFontSize(12)", "UI_SetLocalRectF({0, 0, 1, 20})",
                            "SetWantsKeyboardFocus(true)", "UI_SetNodeID(\"more\")", "UI_Show(true)",
                            "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"));
    EXPECT_EQ(a.control->ClassName(), "UI_HotTextButton");
    EXPECT_EQ(context.FindControl(u"more"), NodePtr(a.control));

    // Its view counts as a button wherever a node's kind is read.
    const WidgetNode node =
        CreateAdapterNode<UI_LumoHotTextButtonAdapter>(Args({{"identifier", Text("hot")}}), BoxNode(), token, false);
    EXPECT_EQ(node.kind, keyword::zun_button);
    EXPECT_EQ(node.identifier, u"hot");
    EXPECT_EQ(box->Children().size(), 2u);
}

TEST_F(ButtonTest, CheckboxCallsInOrder) {
    UI_LumoCheckboxAdapter a(Args({{"identifier", Text("keep")}, {"name", Text("Keep")}, {"state", Text("checked")},
                                   {"minHeight", Number(30)}, {"fontSize", Number(11)}}),
                             BoxNode(), token);
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("SetValue(1)", "SetText(\"Keep\")", "UI_SetLocalRectF({0, 0, 90, 14})",
                            "SetWantsKeyboardFocus(true)", "UI_SetNodeID(\"keep\")", "SetFontSize(11)",
                            "UI_Show(true)", "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"));
    EXPECT_EQ(a.minHeight, 14);
    EXPECT_EQ(context.FindControl(u"keep"), NodePtr(a.control));
}

TEST_F(ButtonTest, CheckedOnlyForTheExactText) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        int state;
    } cases[] = {
        {"checked", Args({{"state", Text("checked")}}), 1},
        {"Checked", Args({{"state", Text("Checked")}}), 0},
        {"unchecked", Args({{"state", Text("unchecked")}}), 0},
        {"absent", Args({}), 0},
        {"a value boolean", Args({{"state", vantle::any_regular_t(true)}}), 0},
        {"a number", Args({{"state", Number(1)}}), 0},
    };
    for (const auto& c : cases) {
        UI_LumoCheckboxAdapter box_(c.params, BoxNode(), token);
        EXPECT_EQ(box_.control->GetValue(), c.state) << "checkbox, " << c.what;
        UI_LumoRadioButtonAdapter radio(c.params, BoxNode(), token);
        EXPECT_EQ(radio.control->GetValue(), c.state) << "radio button, " << c.what;
    }
}

TEST_F(ButtonTest, RadioButtonCallsInOrderAndNoLabel) {
    UI_LumoRadioButtonAdapter a(Args({{"identifier", Text("small")}, {"name", Text("Small")},
                                      {"state", Text("checked")}, {"label", Text("Size:")},
                                      {"setAsFocused", Text("true")}, {"minHeight", Number(40)}}),
                                BoxNode(), token);
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("UI_RadioButton(\"Small\", 1)", "SetFontSize(12)", "UI_SetLocalRectF({0, 0, 13, 14})",
                            "SetWantsKeyboardFocus(true)", "UI_SetNodeID(\"small\")", "UI_Show(true)",
                            "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"));
    EXPECT_FALSE(a.hasLabel);
    EXPECT_FALSE(a.labelControl);
    EXPECT_FALSE(context.FindControl(u"small_label"));
    EXPECT_EQ(box->Children().size(), 1u);
    EXPECT_EQ(context.GetFocusControl(), NodePtr(a.control));
}

TEST_F(ButtonTest, RadioButtonMinimumWidth) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* frame;
    } cases[] = {
        {"with text", Args({{"name", Text("A")}}), "(0, 0, 13, 14)"},
        {"without text", Args({}), "(0, 0, 0, 14)"},
        {"empty text", Args({{"name", Text("")}}), "(0, 0, 0, 14)"},
        {"minWidth given", Args({{"name", Text("A")}, {"minWidth", Number(5)}}), "(0, 0, 5, 14)"},
    };
    for (const auto& c : cases) {
        UI_LumoRadioButtonAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.frame) << c.what;
    }
}

TEST_F(ButtonTest, LabelsOfButtonsAndCheckboxes) {
    UI_LumoButtonAdapter button(Args({{"identifier", Text("b")}, {"label", Text("Do:")}}), BoxNode(), token);
    UI_LumoHotTextButtonAdapter hot(Args({{"identifier", Text("h")}, {"label", Text("Go:")}}), BoxNode(), token);
    UI_LumoCheckboxAdapter check(Args({{"identifier", Text("c")}, {"label", Text("Opt:")}}), BoxNode(), token);
    for (const char* id : {"b_label", "h_label", "c_label"})
        EXPECT_TRUE(context.FindControl(zuncore::utility::AsciiToUTF16(id))) << id;
    // Each label joins the box just before its control; none of them makes units.
    ASSERT_EQ(box->Children().size(), 6u);
    EXPECT_EQ(box->Children()[0], NodePtr(button.labelControl));
    EXPECT_EQ(box->Children()[1], NodePtr(button.control));
    EXPECT_EQ(box->Children()[4], NodePtr(check.labelControl));
    EXPECT_EQ(box->Children()[5], NodePtr(check.control));
    UI_LumoButtonAdapter withUnits(Args({{"units", Text("px")}}), BoxNode(), token);
    EXPECT_FALSE(withUnits.hasUnits);
}

// Where a step fails tells which steps ran before it: the first focus comes before
// the label, attaching before registering, and a radio button is attached before its
// frame is set.
template <typename Adapter>
void Make(const vantle::dictionary_t& params, const WidgetNode& parent, const FactoryToken& token) {
    Adapter a(params, parent, token);
}
using Maker = void (*)(const vantle::dictionary_t&, const WidgetNode&, const FactoryToken&);

TEST_F(ButtonTest, OrderOfStepsAcrossObjects) {
    const struct {
        const char* what;
        Maker make;
        const char* failing;
        const char* label;
        bool focused, attached;
    } cases[] = {
        {"button label", &Make<UI_LumoButtonAdapter>, "new UI_StaticText", "L:", true, false},
        {"hot-text button label", &Make<UI_LumoHotTextButtonAdapter>, "new UI_StaticText", "L:", true, false},
        {"checkbox label", &Make<UI_LumoCheckboxAdapter>, "new UI_StaticText", "L:", true, false},
        {"button frame", &Make<UI_LumoButtonAdapter>, "UI_SetLocalRectF", "L:", false, false},
        {"button default appearance", &Make<UI_LumoButtonAdapter>, "SetDefaultAppearance", "L:", false, false},
        {"checkbox frame", &Make<UI_LumoCheckboxAdapter>, "UI_SetLocalRectF", "L:", false, false},
        {"radio button frame", &Make<UI_LumoRadioButtonAdapter>, "UI_SetLocalRectF", "L:", false, true},
        {"radio button show", &Make<UI_LumoRadioButtonAdapter>, "UI_Show", "L:", false, true},
        {"radio button layout flags", &Make<UI_LumoRadioButtonAdapter>, "UI_SetLayoutsChildren", "L:", true, true},
        {"button attach", &Make<UI_LumoButtonAdapter>, "ChildPushBack", "", true, false},
        {"checkbox attach", &Make<UI_LumoCheckboxAdapter>, "ChildPushBack", "", true, false},
    };
    for (const auto& c : cases) {
        LayoutContext local(u"local", &supplier, nullptr);
        const NodePtr container(new zunui::ui::UI_SubView());
        local.RegisterControl(u"box", container);
        const FactoryToken localToken{&local};
        const vantle::dictionary_t params = Args({{"identifier", Text("x")}, {"label", Text(c.label)},
                                                  {"setAsFocused", Text("true")}, {"default", Text("true")}});
        zunui::testing::FailNext(c.failing);
        const WidgetNode parent(vantle::lumo_t::iterator(), WidgetTag{keyword::zun_subview, u"box"}, nullptr,
                                container);
        EXPECT_THROW(c.make(params, parent, localToken), std::runtime_error) << c.what;
        zunui::testing::ClearFailures();
        EXPECT_EQ(static_cast<bool>(local.GetFocusControl()), c.focused) << c.what;
        EXPECT_EQ(!container->Children().empty(), c.attached) << c.what;
        EXPECT_FALSE(local.FindControl(u"x")) << c.what;
    }
}

// ---- measure and place ------------------------------------------------------

TEST_F(ButtonTest, MeasureAndPlace) {
    // Place data: at (10, 7), the length measured, the label guide aligned at 30 and
    // the baseline at the one measured; at the origin for the leading-space cases.
    const auto at = [](std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, vantle::guide_set_t hg,
                       vantle::guide_set_t vg) { return PlaceData(x, y, w, h, std::move(hg), std::move(vg)); };
    const struct {
        const char* what;
        std::vector<std::string> (ButtonTest::*lay)(const vantle::dictionary_t&, const vantle::place_data_t*);
        vantle::dictionary_t params;
        vantle::place_data_t place;
        std::vector<std::string> expected;
    } cases[] = {
        // "OK" recommends (12 + 24, 22): the frame's 90 wins in width, 22 in height;
        // baseline 22 / 2 + 4.
        {"button OK", &ButtonTest::Lay<UI_LumoButtonAdapter>, Args({{"name", Text("OK")}}),
         at(10, 7, 90, 22, {}, {15}), {"90x22 h{} v{15}", "(10, 7, 90, 22)", "-"}},
        // 22 characters: 132 + 24 = 156 wide.
        {"button wider than 90", &ButtonTest::Lay<UI_LumoButtonAdapter>,
         Args({{"name", Text("Apply to all documents")}}), at(0, 0, 156, 22, {}, {15}),
         {"156x22 h{} v{15}", "(0, 0, 156, 22)", "-"}},
        // The minimum sizes win over the recommended ones; the baseline is looked for
        // within the recommended height: 22 / 2 + 4.
        {"button minimum sizes", &ButtonTest::Lay<UI_LumoButtonAdapter>,
         Args({{"name", Text("OK")}, {"minWidth", Number(100)}, {"minHeight", Number(30)}}),
         at(10, 7, 100, 30, {}, {15}), {"100x30 h{} v{15}", "(10, 7, 100, 30)", "-"}},
        // Recommended at the default size whatever the button's own; the baseline at the
        // button's size: 11 + 20 / 3 rounded up.
        {"button font size", &ButtonTest::Lay<UI_LumoButtonAdapter>,
         Args({{"name", Text("OK")}, {"fontSize", Number(20)}}), at(10, 7, 90, 22, {}, {18}),
         {"90x22 h{} v{18}", "(10, 7, 90, 22)", "-"}},
        // 90 + 5 and 22 + 3; the baseline still within 22. At the origin neither space
        // moves the button, but both are taken from its size.
        {"button leading spaces", &ButtonTest::Lay<UI_LumoButtonAdapter>,
         Args({{"name", Text("OK")}, {"leftSpace", Number(5)}, {"topSpace", Number(3)}}),
         at(0, 0, 95, 25, {}, {15}), {"95x25 h{} v{15}", "(0, 0, 90, 22)", "-"}},
        {"button leading spaces inside", &ButtonTest::Lay<UI_LumoButtonAdapter>,
         Args({{"name", Text("OK")}, {"leftSpace", Number(5)}, {"topSpace", Number(3)}}),
         at(10, 7, 95, 25, {}, {15}), {"95x25 h{} v{15}", "(15, 10, 90, 22)", "-"}},
        // Label "Name:" is 30 wide, baseline 14 of 20 beside the button's 15 of 22:
        // 90 + 5 + 30 wide, baseline 15, 15 + max(7, 6) high. Placed, the label ends on
        // the guide at 10 + 30 on the baseline (7 + 15 - 14) and the button starts 5 after.
        {"button with label", &ButtonTest::Lay<UI_LumoButtonAdapter>,
         Args({{"name", Text("OK")}, {"label", Text("Name:")}}), at(10, 7, 125, 22, {30}, {15}),
         {"125x22 h{30} v{15}", "(45, 7, 90, 22)", "(10, 8, 30, 20)"}},
        // A wider guide from the engine moves the button, not the label's start.
        {"button with aligned label", &ButtonTest::Lay<UI_LumoButtonAdapter>,
         Args({{"name", Text("OK")}, {"label", Text("Name:")}}), at(10, 7, 135, 22, {40}, {15}),
         {"125x22 h{30} v{15}", "(55, 7, 90, 22)", "(10, 8, 40, 20)"}},
        // "Go" at 12 recommends (12 + 8, 18); minimum width 1, height 20: 20 by 20,
        // baseline within 20: 10 + 4.
        {"hot-text button", &ButtonTest::Lay<UI_LumoHotTextButtonAdapter>, Args({{"name", Text("Go")}}),
         at(10, 7, 20, 20, {}, {14}), {"20x20 h{} v{14}", "(10, 7, 20, 20)", "-"}},
        // Its own size counts: 0.5 x 24 x 2 + 8 = 32; baseline 10 + 8.
        {"hot-text button font size", &ButtonTest::Lay<UI_LumoHotTextButtonAdapter>,
         Args({{"name", Text("Go")}, {"fontSize", Number(24)}}), at(10, 7, 32, 20, {}, {18}),
         {"32x20 h{} v{18}", "(10, 7, 32, 20)", "-"}},
        // "Remember me": 66 + 4 + 14 = 84 is less than 90; 14 high, baseline 7 + 4.
        {"checkbox", &ButtonTest::Lay<UI_LumoCheckboxAdapter>, Args({{"name", Text("Remember me")}}),
         at(10, 7, 90, 14, {}, {11}), {"90x14 h{} v{11}", "(10, 7, 90, 14)", "-"}},
        // 20 characters: 120 + 18 = 138.
        {"checkbox wider than 90", &ButtonTest::Lay<UI_LumoCheckboxAdapter>,
         Args({{"name", Text("Remember my password")}, {"minHeight", Number(30)}}), at(10, 7, 138, 14, {}, {11}),
         {"138x14 h{} v{11}", "(10, 7, 138, 14)", "-"}},
        // 0.5 x 13 x 3 + 18 = 37.5, rounded up; baseline 7 + 13 / 3 rounded up.
        {"checkbox own font size", &ButtonTest::Lay<UI_LumoCheckboxAdapter>,
         Args({{"name", Text("abc")}, {"minWidth", Number(10)}, {"fontSize", Number(13)}}),
         at(10, 7, 38, 14, {}, {12}), {"38x14 h{} v{12}", "(10, 7, 38, 14)", "-"}},
        {"checkbox without text", &ButtonTest::Lay<UI_LumoCheckboxAdapter>, Args({}), at(10, 7, 90, 14, {}, {11}),
         {"90x14 h{} v{11}", "(10, 7, 90, 14)", "-"}},
        // The baseline is found in the frame without the leading spaces.
        {"checkbox leading spaces", &ButtonTest::Lay<UI_LumoCheckboxAdapter>,
         Args({{"name", Text("On")}, {"leftSpace", Number(4)}, {"topSpace", Number(2)}}),
         at(10, 7, 94, 16, {}, {11}), {"94x16 h{} v{11}", "(14, 9, 90, 14)", "-"}},
        // Label 24 wide, baseline 14 of 20 beside 11 of 14: 90 + 5 + 24 wide, baseline 14,
        // 14 + max(3, 6) high. The label sits at 7 + 14 - 14.
        {"checkbox with label", &ButtonTest::Lay<UI_LumoCheckboxAdapter>,
         Args({{"name", Text("On")}, {"label", Text("Opt:")}}), at(10, 7, 119, 20, {24}, {14}),
         {"119x20 h{24} v{14}", "(39, 7, 90, 20)", "(10, 7, 24, 20)"}},
        // "Small" recommends (30 + 18, 16) over the minimum 13 by 14; baseline 8 + 4.
        {"radio button", &ButtonTest::Lay<UI_LumoRadioButtonAdapter>, Args({{"name", Text("Small")}}),
         at(10, 7, 48, 16, {}, {12}), {"48x16 h{} v{12}", "(10, 7, 48, 16)", "-"}},
        {"radio button without text", &ButtonTest::Lay<UI_LumoRadioButtonAdapter>, Args({}),
         at(10, 7, 18, 16, {}, {12}), {"18x16 h{} v{12}", "(10, 7, 18, 16)", "-"}},
        {"radio button minimum width", &ButtonTest::Lay<UI_LumoRadioButtonAdapter>,
         Args({{"name", Text("Small")}, {"minWidth", Number(100)}}), at(10, 7, 100, 16, {}, {12}),
         {"100x16 h{} v{12}", "(10, 7, 100, 16)", "-"}},
    };
    for (const auto& c : cases) EXPECT_EQ((this->*c.lay)(c.params, &c.place), c.expected) << c.what;
}

TEST_F(ButtonTest, MeasureReadsTheCurrentFrame) {
    // A checkbox placed taller keeps that height in its next measure; nothing is cached.
    UI_LumoCheckboxAdapter a(Args({{"name", Text("On")}}), BoxNode(), token);
    a.place(PlaceData(10, 7, 120, 30, {}, {11}));
    vantle::extents_t e;
    a.measure(e);
    EXPECT_EQ(ShowMeasure(e), "90x30 h{} v{14}");
}

TEST_F(ButtonTest, FontsOfAMeasure) {
    const struct {
        const char* what;
        std::vector<std::string> (ButtonTest::*lay)(const vantle::dictionary_t&, const vantle::place_data_t*);
        vantle::dictionary_t params;
        std::vector<std::string> fonts;
    } cases[] = {
        // The recommended size is the host's: the library makes only the baseline's font.
        {"button", &ButtonTest::Lay<UI_LumoButtonAdapter>, Args({{"name", Text("OK")}, {"fontSize", Number(9)}}),
         {"font7||9"}},
        {"checkbox text", &ButtonTest::Lay<UI_LumoCheckboxAdapter>,
         Args({{"name", Text("On")}, {"fontSize", Number(9)}}), {"font0||9", "font7||9"}},
        {"checkbox without text", &ButtonTest::Lay<UI_LumoCheckboxAdapter>, Args({}), {"font7||12"}},
        {"radio button", &ButtonTest::Lay<UI_LumoRadioButtonAdapter>, Args({{"name", Text("A")}}), {"font7||12"}},
    };
    for (const auto& c : cases) {
        zunui::testing::ClearFontRequests();
        (this->*c.lay)(c.params, nullptr);
        EXPECT_EQ(zunui::testing::FontRequests(), c.fonts) << c.what;
        EXPECT_EQ(zunui::testing::LiveFonts(), 0) << c.what;
    }
}

TEST_F(ButtonTest, MeasureLocalizesAFreshCopy) {
    zunui::testing::SetLocalizedText("$$$/b/Long=L", u"Longer texts");
    UI_LumoButtonAdapter a(Args({{"name", Text("$$$/b/Long=L")}}), BoxNode(), token);
    vantle::extents_t e;
    a.measure(e);
    // 12 characters: 72 + 24 = 96 over the frame's 90.
    EXPECT_EQ(e.slice[0].length, 96);
    const std::vector<std::string>& keys = zunui::testing::LocalizerKeys();
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "$$$/b/Long=L"), 2);
}

}  // namespace
}  // namespace test
}  // namespace zunlumo
