// Number edits, hot texts, hot-text numbers and text crawls.
// Stand-in metrics: a text is 0.5 x size wide per code unit (6 at the default size
// 12); a baseline lies at height / 2 + size / 3 (14 in a 20-high box at 12); number
// controls start at value 0, range [0, 100], 0 places, increments 1, 10 and 5.

#include <ios>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/number_adapters.hpp"
#include "builder/test_host.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;


// The calls after the node steps: what the adapter gave the number field.
std::vector<std::string> CallsFrom(const std::vector<std::string>& calls, const std::string& first) {
    // The rfind call with position 0 is a prefix test, so "SetValue" matches "SetValue(5)". The
    // result runs from the first match to the end of the list. Without a match it is empty, which
    // makes the caller's comparison fail instead of reading past the end.
    for (auto it = calls.begin(); it != calls.end(); ++it)
        if (it->rfind(first, 0) == 0) return std::vector<std::string>(it, calls.end());
    return {};
}

// ---- DoubleToUTF16 -----------------------------------------------------------

TEST(DoubleToUTF16, DefaultStreamFormatting) {
    // Default stream formatting keeps six significant digits and switches to an exponent for large
    // or very small values: 123456 stays as it is, while 1234567 becomes 1.23457e+06. The hot-text
    // number's width depends on this, because it measures the formatted maximum.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {100, "100"},         {3.0, "3"},
        {0.1, "0.1"},       {-2.5, "-2.5"},       {1234567, "1.23457e+06"},
        {123456, "123456"}, {1e-7, "1e-07"},      {0.000123456789, "0.000123457"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Narrow(DoubleToUTF16(c.value)), c.text) << c.text;
        // For a double, the general conversion has to give the same text as the dedicated one.
        EXPECT_EQ(Narrow(ValueToUTF16(c.value)), c.text) << c.text;
    }
}

// A stream that goes bad has to surface as an exception, not as an empty or partial text. The test
// pins the exception type and its exact message.
TEST(DoubleToUTF16, BadStreamThrows) {
    zunui::testing::ResetRecording();
    zunui::testing::FailNext("oUTF16StringStream<<");
    try {
        DoubleToUTF16(5);
        FAIL() << "no failure";
    } catch (const std::ios_base::failure& failure) {
        EXPECT_STREQ(failure.what(), "basic_ios::clear: iostream error");
    }
    // The injected failure applies to one call only, so the same conversion now succeeds. This
    // also shows that nothing from the failed call carries over.
    EXPECT_EQ(Narrow(DoubleToUTF16(5)), "5");
}

// ---- number edit -------------------------------------------------------------

using NumberEditTest = AdapterFixture;

// The value 5 lies above the maximum 3 on purpose. The adapter passes both on without clamping,
// and the expected list fixes the order: frame, focus, node ID, visibility and layout flags first,
// then the number settings. Moving SetValue behind the range calls would change what a clamping
// control does with it.
TEST_F(NumberEditTest, ConstructionCallsInOrder) {
    UI_LumoNumberEditAdapter a(Args({{"identifier", Text("n")}, {"value", Number(5)}, {"maxValue", Number(3)},
                                     {"setAsFocused", Text("true")}}),
                               BoxNode(), token);
    EXPECT_EQ(a.kind, keyword::zun_number_edit);
    // The value is given before the range; what the control then shows is its own rule.
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("UI_NumberEdit(0)", "UI_SetLocalRectF({0, 0, 20, 20})", "SetWantsKeyboardFocus(true)",
                            "UI_SetNodeID(\"n\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
                            "UI_SetLayoutBinding(0)", "SetValue(5)", "SetMinValue(0)", "SetMaxValue(3)",
                            "SetDecimalPlaces(0)", "SetIncrement(1)"));
    // The setAsFocused argument shows up in the context, which remembers the control to be
    // focused. No focus call appears in the control's own list above.
    EXPECT_EQ(context.GetFocusControl(), NodePtr(a.control));
}

// A missing field is filled with the control's current value and then written back, so all five
// setters run even for empty arguments. A text is not parsed as a number: "7" for the value leaves
// the control's 0 in place.
TEST_F(NumberEditTest, FieldsReadOverTheControlsOwnValues) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        std::vector<std::string> calls;
    } cases[] = {
        {"none: the control's own", Args({}),
         {"SetValue(0)", "SetMinValue(0)", "SetMaxValue(100)", "SetDecimalPlaces(0)", "SetIncrement(1)"}},
        {"all", Args({{"value", Number(2.5)}, {"minValue", Number(-10)}, {"maxValue", Number(10)},
                      {"decimalPlaces", Number(3)}, {"increment", Number(0.25)}}),
         {"SetValue(2.5)", "SetMinValue(-10)", "SetMaxValue(10)", "SetDecimalPlaces(3)", "SetIncrement(0.25)"}},
        {"places truncated toward zero", Args({{"decimalPlaces", Number(2.9)}}),
         {"SetValue(0)", "SetMinValue(0)", "SetMaxValue(100)", "SetDecimalPlaces(2)", "SetIncrement(1)"}},
        {"negative places truncated toward zero", Args({{"decimalPlaces", Number(-1.5)}}),
         {"SetValue(0)", "SetMinValue(0)", "SetMaxValue(100)", "SetDecimalPlaces(-1)", "SetIncrement(1)"}},
        {"texts count as absent", Args({{"value", Text("7")}, {"maxValue", Text("50")}}),
         {"SetValue(0)", "SetMinValue(0)", "SetMaxValue(100)", "SetDecimalPlaces(0)", "SetIncrement(1)"}},
    };
    for (const auto& c : cases) {
        UI_LumoNumberEditAdapter a(c.params, BoxNode(), token);
        // The node steps before SetValue are the same kind of calls the previous test checks, so
        // they are cut off here.
        EXPECT_EQ(CallsFrom(a.control->Calls(), "SetValue"), c.calls) << c.what;
    }
}

TEST_F(NumberEditTest, MeasureAndPlaceWithLabelAndUnits) {
    UI_LumoNumberEditAdapter a(Args({{"identifier", Text("n")}, {"label", Text("Size:")}, {"units", Text("px")},
                                     {"minWidth", Number(50)}}),
                               BoxNode(), token);
    ASSERT_EQ(box->Children().size(), 3u);
    // The label and the units are added to the box before the control, which therefore comes last
    // among the children.
    EXPECT_EQ(box->Children()[2], NodePtr(a.control));
    EXPECT_EQ(context.FindControl(u"n_units"), NodePtr(a.unitsControl));
    zunui::testing::ClearFontRequests();
    // 30 label + 5 + 50 edit + 5 + 12 units; the edit's font at 12.
    const Measured m = Measure(a);
    EXPECT_EQ(m.width, 102);
    EXPECT_EQ(m.height, 20);
    EXPECT_EQ(m.hGuides, "{30}");
    EXPECT_EQ(m.vGuides, "{14}");
    // The control's own font is requested before those of the two texts.
    EXPECT_EQ(zunui::testing::FontRequests().front(), "font7||12");
    // The placement has the measured size, so the edit gets back its 50: it starts at 10 + 30 + 5
    // = 45, and 102 - 35 - 17 = 50 remain. The units follow at 45 + 50 + 5 = 100.
    a.place(PlaceData(10, 10, 102, 20, {30}, {14}));
    EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), "(10, 10, 30, 20)");
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(45, 10, 50, 20)");
    EXPECT_EQ(Show(a.unitsControl->UI_GetLocalRectF()), "(100, 10, 12, 20)");
}

// Leading spaces are added to the measured size, as in 20 + 3 = 23 and 20 + 4 = 24. The baseline
// stays at 14 even for a height of 26, because it is looked for in at most 20 of the box: 20/2 +
// 4, not 26/2 + 4 = 17.
TEST_F(NumberEditTest, MeasureWithoutSideTexts) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
    } cases[] = {
        {"defaults", Args({}), {20, 20, "{}", "{14}"}},
        {"leading spaces", Args({{"leftSpace", Number(3)}, {"topSpace", Number(4)}}), {23, 24, "{}", "{14}"}},
        {"sized", Args({{"minWidth", Number(64)}, {"minHeight", Number(26)}}), {64, 26, "{}", "{14}"}},
    };
    for (const auto& c : cases) {
        UI_LumoNumberEditAdapter a(c.params, BoxNode(), token);
        const Measured m = Measure(a);
        EXPECT_EQ(m.width, c.expected.width) << c.what;
        EXPECT_EQ(m.height, c.expected.height) << c.what;
        EXPECT_EQ(m.hGuides, c.expected.hGuides) << c.what;
        EXPECT_EQ(m.vGuides, c.expected.vGuides) << c.what;
    }
}

// ---- hot text ----------------------------------------------------------------

using HotTextTest = AdapterFixture;

// A hot text takes a much shorter path than the number controls: two texts, a frame and
// visibility. Several arguments are given here just to show that they have no effect, among them
// setAsFocused, bindLeft, label and units. Both texts are localized before the control receives
// them.
TEST_F(HotTextTest, ConstructionCallsInOrder) {
    zunui::testing::SetLocalizedText("later", u"plus tard");
    UI_LumoHotTextAdapter a(Args({{"identifier", Text("h")}, {"name", Text("$$$/h/Go=Go")},
                                  {"postLabel", Text("later")}, {"label", Text("ignored")}, {"units", Text("x")},
                                  {"setAsFocused", Text("true")}, {"bindLeft", Text("true")}}),
                            BoxNode(), token);
    EXPECT_EQ(a.kind, keyword::zun_hot_text);
    // No node identifier, layout flags, focus, label or units.
    EXPECT_THAT(a.control->Calls(), ElementsAre("SetText(\"Go\")", "SetTextLabel(\"plus tard\")",
                                                "UI_SetLocalRectF({0, 0, 0, 20})", "UI_Show(true)"));
    // The field holds the localized text, unlike labelText, which keeps what the script wrote.
    // Measuring works from this field.
    EXPECT_EQ(Narrow(a.postLabel), "plus tard");
    EXPECT_EQ(a.control->NodeID(), "");
    EXPECT_FALSE(a.control->WantsKeyboardFocusCalled());
    EXPECT_FALSE(context.GetFocusControl());
    EXPECT_FALSE(a.labelControl);
    EXPECT_FALSE(a.unitsControl);
    ASSERT_EQ(box->Children().size(), 1u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.control));
    // The identifier still registers the control with the context, so it can be found by name
    // although its node ID is empty.
    EXPECT_EQ(context.FindControl(u"h"), NodePtr(a.control));
}

// The width is the text plus, if there is a post label, that label and 4 more, but at least
// minWidth. The 4 is added even when the main text is empty, so "later" alone gives 30 + 4 = 34.
// Leading spaces come on top: 15 + 5 = 20.
TEST_F(HotTextTest, Measure) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
    } cases[] = {
        {"nothing: minWidth by minHeight", Args({}), {0, 20, "{}", "{14}"}},
        {"nothing, with leading spaces", Args({{"minWidth", Number(15)}, {"leftSpace", Number(5)}, {"topSpace", Number(2)}}),
         {20, 22, "{}", "{14}"}},
        // "Go" 12.
        {"text", Args({{"name", Text("Go")}}), {12, 20, "{}", "{14}"}},
        // "Go" 12 + "later" 30 + 4.
        {"text and post label", Args({{"name", Text("Go")}, {"postLabel", Text("later")}}), {46, 20, "{}", "{14}"}},
        {"post label alone", Args({{"postLabel", Text("later")}}), {34, 20, "{}", "{14}"}},
        {"minWidth wins", Args({{"name", Text("Go")}, {"postLabel", Text("later")}, {"minWidth", Number(50)}}),
         {50, 20, "{}", "{14}"}},
        {"as wide as minWidth", Args({{"name", Text("Go")}, {"minWidth", Number(12)}}), {12, 20, "{}", "{14}"}},
        {"minHeight", Args({{"name", Text("Go")}, {"minHeight", Number(30)}}), {12, 30, "{}", "{14}"}},
    };
    for (const auto& c : cases) {
        UI_LumoHotTextAdapter a(c.params, BoxNode(), token);
        const Measured m = Measure(a);
        EXPECT_EQ(m.width, c.expected.width) << c.what;
        EXPECT_EQ(m.height, c.expected.height) << c.what;
        EXPECT_EQ(m.hGuides, c.expected.hGuides) << c.what;
        EXPECT_EQ(m.vGuides, c.expected.vGuides) << c.what;
    }
}

TEST_F(HotTextTest, MeasureReadsTheControlsFontAndLocalizesAgain) {
    UI_LumoHotTextAdapter a(Args({{"name", Text("Go")}, {"postLabel", Text("$$$/h/Later=later")}}), BoxNode(), token);
    // A size other than the default shows that the widths come from the control's current font
    // size and not from a fixed one.
    a.control->SetFontSize(10);
    zunui::testing::ClearFontRequests();
    // The localizer's key list keeps growing, so its length is noted here and only the keys added
    // by measuring are compared.
    const std::size_t keysBefore = zunui::testing::LocalizerKeys().size();
    // At 10: "Go" 10 + "later" 25 + 4 = 39.
    EXPECT_EQ(Measure(a).width, 39);
    // One font at the control's size measures both texts, and a second one gives the baseline.
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font0||10", "font7||10"));
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
    const std::vector<std::string>& keys = zunui::testing::LocalizerKeys();
    // The second key is "later" and not the "$$$" form, because the post label was already stored
    // in localized form during construction.
    EXPECT_EQ(std::vector<std::string>(keys.begin() + static_cast<std::ptrdiff_t>(keysBefore), keys.end()),
              std::vector<std::string>({"Go", "later"}));
}

// With no label or units, the control gets the whole placement less its leading space: x is 10 + 2
// = 12 and the width 40 - 2 = 38.
TEST_F(HotTextTest, PlaceIsTheGenericRectangle) {
    UI_LumoHotTextAdapter a(Args({{"name", Text("Go")}, {"leftSpace", Number(2)}}), BoxNode(), token);
    Measure(a);
    a.place(PlaceData(10, 5, 40, 20, {}, {14}));
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(12, 5, 38, 20)");
}

// ---- hot-text number -------------------------------------------------------

using HotTextNumberTest = AdapterFixture;

// Turning off overwritePostLabel reserves 10 more units of width, so the frame is 40 + 10 = 50
// wide. That switch is the first call the control gets, ahead of its frame. The post label is set
// before the five number settings shared with the number edit, and the two modifier increments
// come last.
TEST_F(HotTextNumberTest, ConstructionCallsInOrder) {
    UI_LumoHotTextNumberAdapter a(Args({{"identifier", Text("q")}, {"overwritePostLabel", Text("false")},
                                        {"postLabel", Text("$$$/q/Unit=mm")}, {"cmdIncrement", Number(20)},
                                        {"shiftIncrement", Number(2)}, {"value", Number(7)}}),
                                  BoxNode(), token);
    EXPECT_EQ(a.kind, keyword::zun_hot_text_number);
    EXPECT_EQ(a.extraWidth, 10);
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("SetOverwritePostLabel(false)", "UI_SetLocalRectF({0, 0, 50, 20})",
                            "SetWantsKeyboardFocus(true)", "UI_SetNodeID(\"q\")", "UI_Show(true)",
                            "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)", "SetTextLabel(\"mm\")",
                            "SetValue(7)", "SetMinValue(0)", "SetMaxValue(100)", "SetDecimalPlaces(0)",
                            "SetIncrement(1)", "SetCmdModifierIncrement(20)", "SetShiftModifierIncrement(2)"));
}

// Only the exact lower-case text "false" turns the option off; "False" and a missing argument
// leave it on. The starting frame takes maxWidth when it is given, even over minWidth, and the
// extra 10 is added to it: 70 + 10 = 80.
TEST_F(HotTextNumberTest, OverwritePostLabelAndFrame) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        std::int32_t extra;
        const char* frame;
    } cases[] = {
        {"absent", Args({}), 0, "(0, 0, 40, 20)"},
        {"true", Args({{"overwritePostLabel", Text("true")}}), 0, "(0, 0, 40, 20)"},
        {"False", Args({{"overwritePostLabel", Text("False")}}), 0, "(0, 0, 40, 20)"},
        {"false", Args({{"overwritePostLabel", Text("false")}}), 10, "(0, 0, 50, 20)"},
        {"maxWidth", Args({{"maxWidth", Number(70)}, {"minWidth", Number(30)}}), 0, "(0, 0, 70, 20)"},
        {"maxWidth and false", Args({{"maxWidth", Number(70)}, {"overwritePostLabel", Text("false")}}), 10,
         "(0, 0, 80, 20)"},
    };
    for (const auto& c : cases) {
        UI_LumoHotTextNumberAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(a.extraWidth, c.extra) << c.what;
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.frame) << c.what;
        // The setter is called only to turn the option off. If it is called, it is the first entry
        // in the list.
        const bool called = a.control->Calls().front() == "SetOverwritePostLabel(false)";
        EXPECT_EQ(called, c.extra == 10) << c.what;
    }
}

// The number's room is the formatted maximum plus one 6-wide letter per decimal place. With 100
// and two places this is 18 + 12 = 30. A post label, the extra width and a fixed 10 are added, and
// the sum is then kept between minWidth and maxWidth. A maximum of 0 reserves a flat 20 and
// ignores the places. The leading space is added after these limits.
TEST_F(HotTextNumberTest, MeasureFromTheWidestNumber) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        std::int32_t width;
    } cases[] = {
        // minWidth 1 keeps the computed width visible: gap + text + extra + 10.
        {"100", Args({{"minWidth", Number(1)}}), 18 + 10},
        {"100 and two places", Args({{"minWidth", Number(1)}, {"decimalPlaces", Number(2)}}), 30 + 10},
        {"negative places add nothing", Args({{"minWidth", Number(1)}, {"decimalPlaces", Number(-1)}}), 18 + 10},
        {"maximum 0 reserves 20", Args({{"minWidth", Number(1)}, {"maxValue", Number(0)}, {"decimalPlaces", Number(3)}}),
         20 + 10},
        {"0.5 and one place", Args({{"minWidth", Number(1)}, {"maxValue", Number(0.5)}, {"decimalPlaces", Number(1)}}),
         24 + 10},
        {"six significant digits", Args({{"minWidth", Number(1)}, {"maxValue", Number(1234567)}}), 66 + 10},
        {"post label", Args({{"minWidth", Number(1)}, {"postLabel", Text("cm")}}), 12 + 18 + 10},
        {"extra width", Args({{"minWidth", Number(1)}, {"overwritePostLabel", Text("false")}}), 18 + 10 + 10},
        {"the label's gap", Args({{"minWidth", Number(1)}, {"label", Text("Size:")}}), 5 + 18 + 10 + 5 + 30},
        {"minWidth 0 becomes 40", Args({}), 40},
        {"minWidth exactly the width", Args({{"minWidth", Number(28)}}), 28},
        {"maxWidth caps", Args({{"minWidth", Number(1)}, {"maxWidth", Number(30)}, {"decimalPlaces", Number(2)}}), 30},
        {"leading space", Args({{"minWidth", Number(1)}, {"leftSpace", Number(3)}}), 28 + 3},
        // 11 x 6 = 66 for "1.23457e+06", 1024 letters of 6 at most.
        {"absurd places", Args({{"minWidth", Number(1)}, {"decimalPlaces", Number(2e9)}}), 18 + 1024 * 6 + 10},
    };
    for (const auto& c : cases) {
        // The label case counts the gap of 5 twice, once in the number's own width and once beside
        // the label: 33 + 35 = 68. The case with absurd places shows a limit of 1024 letters,
        // which keeps the width at 18 + 6144 + 10 = 6172.
        UI_LumoHotTextNumberAdapter a(c.params, BoxNode(), token);
        const Measured m = Measure(a);
        EXPECT_EQ(m.width, c.width) << c.what;
        EXPECT_EQ(m.height, 20) << c.what;
        EXPECT_EQ(m.vGuides, "{14}") << c.what;
    }
}

TEST_F(HotTextNumberTest, MeasuresAtTheDefaultSizeAndKeepsTheControlsHeight) {
    UI_LumoHotTextNumberAdapter a(Args({{"minWidth", Number(1)}, {"topSpace", Number(2)}}), BoxNode(), token);
    // The control gets a font size and a height that differ from the defaults, so the checks can
    // tell which of them measuring uses.
    a.control->SetFontSize(20);
    a.control->UI_SetLocalRectF(RectF(0, 0, 40, 26));
    zunui::testing::ClearFontRequests();
    const Measured m = Measure(a);
    // The width ignores the control's size 20 and is still 18 + 10 at size 12. The height does
    // follow the control: 26 plus the top space of 2.
    EXPECT_EQ(m.width, 28);
    EXPECT_EQ(m.height, 28);
    // The baseline from the control's own box (26, looked for in 20) at its size 20.
    EXPECT_EQ(m.vGuides, "{17}");
    // The number is measured in a font at size 12, and only the baseline request uses the
    // control's own size.
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font0||12", "font7||20"));
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
}

// Measuring formats the maximum through the same stream, so a bad stream makes the measure call
// throw. No font may remain alive when the exception leaves it.
TEST_F(HotTextNumberTest, BadNumberStreamPropagatesFromMeasure) {
    UI_LumoHotTextNumberAdapter a(Args({}), BoxNode(), token);
    zunui::testing::FailNext("oUTF16StringStream<<");
    vantle::extents_t e;
    EXPECT_THROW(a.measure(e), std::ios_base::failure);
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
}

TEST_F(HotTextNumberTest, PlaceWithLabelAndUnits) {
    UI_LumoHotTextNumberAdapter a(Args({{"identifier", Text("q")}, {"label", Text("Size:")}, {"units", Text("px")},
                                        {"minWidth", Number(1)}}),
                                  BoxNode(), token);
    ASSERT_EQ(box->Children().size(), 3u);
    // 5 + 18 + 10 = 33 for the number, 5 + 30 label, 5 + 12 units.
    EXPECT_EQ(Measure(a).width, 85);
    a.place(PlaceData(10, 10, 85, 20, {30}, {14}));
    // The steps are 10 + 30 + 5 = 45 for the number, 85 - 35 - 17 = 33 for its width, and 45 + 33
    // + 5 = 83 for the units. The number's 33 already includes a gap of 5 of its own.
    EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), "(10, 10, 30, 20)");
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(45, 10, 33, 20)");
    EXPECT_EQ(Show(a.unitsControl->UI_GetLocalRectF()), "(83, 10, 12, 20)");
}

// Each argument pushes one computation past the 32-bit range. Sums stop at the largest value, and
// the places, -3e9, are held at the smallest one instead of going through an undefined conversion.
TEST_F(HotTextNumberTest, ExtremeNumbersSaturate) {
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    UI_LumoHotTextNumberAdapter a(Args({{"maxWidth", Number(big)}, {"overwritePostLabel", Text("false")},
                                        {"leftSpace", Number(big)}, {"maxValue", Number(1e308)},
                                        {"decimalPlaces", Number(-3e9)}}),
                                  BoxNode(), token);
    // maxWidth + 10 held at the largest 32-bit width.
    EXPECT_EQ(a.control->UI_GetLocalRect().width, big);
    EXPECT_EQ(a.control->GetDecimalPlaces(), std::numeric_limits<std::int32_t>::min());
    // "1e+308" 36 + 10 + 10, plus a leading space that saturates.
    EXPECT_EQ(Measure(a).width, big);
    // No result is compared here; the call only has to get through coordinates and sizes that are
    // all at the limit.
    a.place(PlaceData(big, big, big, big, {}, {big}));
}

// A host failure while the field is configured leaves nothing behind once the
// build's context is released.
TEST_F(NumberEditTest, HostFailuresDuringConstructionPropagate) {
    // Each name makes the next host call of that kind throw. Together they cover creating the
    // control, a node step, a number setting and attaching a child to its parent.
    const char* const calls[] = {"new UI_NumberEdit", "SetWantsKeyboardFocus", "SetMaxValue", "ChildPushBack"};
    // The count is taken first because the box already exists. The test looks for a return to this
    // number, not to zero.
    const long before = zunui::testing::LiveNodes();
    for (const char* call : calls) {
        {
            // The context lives in an inner scope, so it is destroyed before the nodes are
            // counted. The box is registered with it again because the fixture's own context is
            // not used in this test.
            LayoutContext local(u"local", &supplier, nullptr);
            const FactoryToken localToken{&local};
            local.RegisterControl(u"box", box);
            zunui::testing::FailNext(call);
            try {
                CreateAdapterNode<UI_LumoNumberEditAdapter>(Args({{"label", Text("L")}, {"units", Text("U")}}),
                                                            BoxNode(), localToken, false);
                // ADD_FAILURE records the problem and carries on, so the clean-up below and the
                // remaining calls still run. FAIL would return from the test at once.
                ADD_FAILURE() << call << ": no failure";
            } catch (const std::runtime_error& failure) {
                EXPECT_EQ(std::string(failure.what()), std::string("injected failure: ") + call);
            }
            // An adapter whose constructor threw must not have been added to the context.
            EXPECT_EQ(local.AdapterCount(), 0u) << call;
        }
        // Side texts may already hang in the shared box when a later step fails. They are removed
        // here so that the count covers only nodes that nothing owns any more.
        box->DeleteChildren();
        EXPECT_EQ(zunui::testing::LiveNodes(), before) << call;
    }
}

// ---- text crawl ----------------------------------------------------------------

using TextCrawlTest = AdapterFixture;

// Unlike the number edit, the crawl does not fall back to the control's own values: a missing
// number is written as 0 and a missing text as an empty one. All crawl settings come before the
// frame and the node steps.
TEST_F(TextCrawlTest, ConstructionCallsInOrder) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        std::vector<std::string> calls;
    } cases[] = {
        {"no attributes: everything 0", Args({{"identifier", Text("c")}}),
         {"SetCrawlText(\"\")", "SetFontSize(0)", "SetLineSpacing(0)", "SetCrawlRate(0)", "SetFadeInOutDistance(0)",
          "SetInitialOffset(0)", "SetPauseBeforeStart(0)", "SetPauseBeforeRestart(0)",
          "UI_SetLocalRectF({0, 0, 0, 20})", "UI_SetNodeID(\"c\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
          "UI_SetLayoutBinding(0)"}},
        {"all, text not localized",
         Args({{"identifier", Text("c")}, {"text", Text("$$$/c/T=Credits")}, {"fontSize", Number(14)},
               {"lineSpacing", Number(1.5)}, {"crawlRatePPS", Number(30)}, {"fadeInOutDist", Number(8)},
               {"initialOffset", Number(-4)}, {"pauseBeforeStart", Number(2)}, {"pauseBeforeRestart", Number(0.5)},
               {"minWidth", Number(200)}, {"minHeight", Number(80)}, {"focus", Text("false")},
               {"wantsFocus", Text("false")}}),
         {"SetCrawlText(\"$$$/c/T=Credits\")", "SetFontSize(14)", "SetLineSpacing(1.5)", "SetCrawlRate(30)",
          "SetFadeInOutDistance(8)", "SetInitialOffset(-4)", "SetPauseBeforeStart(2)", "SetPauseBeforeRestart(0.5)",
          "UI_SetLocalRectF({0, 0, 200, 80})", "UI_SetNodeID(\"c\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
          "UI_SetLayoutBinding(0)"}},
    };
    for (const auto& c : cases) {
        UI_LumoTextCrawlAdapter a(c.params, BoxNode(), token);
        // The whole list is compared, so an additional or reordered call fails the case. This is
        // also how the unlocalized "$$$" text is pinned.
        EXPECT_EQ(a.control->Calls(), c.calls) << c.what;
        EXPECT_FALSE(a.control->WantsKeyboardFocusCalled()) << c.what;
    }
}

// The label and units arguments are accepted but produce nothing, so the crawl is the box's only
// child.
TEST_F(TextCrawlTest, NeverLabelled) {
    UI_LumoTextCrawlAdapter a(Args({{"label", Text("L")}, {"units", Text("U")}}), BoxNode(), token);
    EXPECT_FALSE(a.labelControl);
    EXPECT_FALSE(a.unitsControl);
    ASSERT_EQ(box->Children().size(), 1u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.control));
}

// The leading space of 4 is added when measuring, 200 + 4 = 204, and taken off again when placing:
// x is 6 + 4 = 10 and the width 204 - 4 = 200.
TEST_F(TextCrawlTest, MeasureAndPlace) {
    UI_LumoTextCrawlAdapter a(Args({{"minWidth", Number(200)}, {"minHeight", Number(80)}, {"leftSpace", Number(4)},
                                    {"fontSize", Number(30)}}),
                              BoxNode(), token);
    zunui::testing::ClearFontRequests();
    const Measured m = Measure(a);
    EXPECT_EQ(m.width, 204);
    EXPECT_EQ(m.height, 80);
    // The baseline at the default size in 20 of the box, whatever the crawl's size.
    EXPECT_EQ(m.vGuides, "{14}");
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font7||12"));
    a.place(PlaceData(6, 8, 204, 80, {}, {14}));
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(10, 8, 200, 80)");
}

using KeywordNodeTest = AdapterFixture;

// The four nodes are built while the table is initialized, before the loop runs. Each must carry
// the kind of its own adapter type, since the template argument is all that differs between the
// calls.
TEST_F(KeywordNodeTest, EachNodeHasItsAdaptersKind) {
    const struct {
        const char* what;
        WidgetNode node;
        vantle::name_t kind;
    } cases[] = {
        {"number edit", CreateAdapterNode<UI_LumoNumberEditAdapter>(Args({}), BoxNode(), token, false),
         keyword::zun_number_edit},
        {"hot text", CreateAdapterNode<UI_LumoHotTextAdapter>(Args({}), BoxNode(), token, false), keyword::zun_hot_text},
        {"hot-text number", CreateAdapterNode<UI_LumoHotTextNumberAdapter>(Args({}), BoxNode(), token, false),
         keyword::zun_hot_text_number},
        {"text crawl", CreateAdapterNode<UI_LumoTextCrawlAdapter>(Args({}), BoxNode(), token, false),
         keyword::zun_text_crawl},
    };
    for (const auto& c : cases) EXPECT_EQ(c.node.kind, c.kind) << c.what;
    // Each successful creation registers one adapter with the context, in contrast to the failed
    // ones above, which leave the count at 0.
    EXPECT_EQ(context.AdapterCount(), 4u);
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- through a script --------------------------------------------------------

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;
using NumbersEndToEnd = BuilderTest;

// This runs the same adapters from script text to a finished window. Positions follow from the
// margin and the spacing of 10: the first field starts at 10, the second at 10 + 40 + 10 = 60, the
// third at 60 + 40 + 10 = 110. The third ends at 134, and the right margin makes the container 144
// wide.
TEST_F(NumbersEndToEnd, NumberFieldsInARow) {
    TestHost host("dlg");
    const std::vector<std::string> tree = BuildAndDescribe(host,
        "layout n { view zun_dialog(identifier: 'dlg', margin: 10) { row() {"
        " zun_number_edit(identifier: 'count', minWidth: 40, value: 3);"
        " zun_hot_text_number(identifier: 'size', maxValue: 1000, decimalPlaces: 1, minWidth: 1);"
        " zun_hot_text(identifier: 'more', name: 'More'); } } }");
    // Number edit 40; hot-text number "1000M" 30 + 10 = 40; hot text "More" 24; 10
    // between them in the row; the content is never lower than the window's 50.
    EXPECT_THAT(tree, ElementsAre("UI_Dialog 'dlg' 100,100 100x50", "  UI_Container '' 0,0 144x50",
                                  "    UI_NumberEdit 'count' 10,10 40x20", "    UI_HotTextNumber 'size' 60,10 40x20",
                                  "    UI_HotText '' 110,10 24x20"));
    const zunlumo::NodePtr count = host.GetUINodePtr("count", false);
    // Stops the test here if the lookup found nothing, because the next line dereferences the
    // pointer.
    ASSERT_TRUE(count);
    // The cast is to a reference, so a node of another type throws std::bad_cast instead of giving
    // a null pointer.
    EXPECT_EQ(dynamic_cast<zunui::controls::UI_NumberEdit&>(*count).GetValue(), 3);
    // The hot text appears without an ID in the tree above, yet the host finds it by its
    // identifier.
    EXPECT_TRUE(host.GetUINodePtr("more", false));
}

}  // namespace
}  // namespace zunlumo_test
