// Static texts and the three edit fields.
// Stand-in metrics: a text is 0.5 x size wide per code unit (6 at the default size
// 12); a wrapped text is ceil(width / wrap) lines of size + 4; a baseline lies at
// height / 2 + size / 3 (14 in a 20-high box at 12).

#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/text_adapters.hpp"
#include "builder/test_host.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;


// ---- the shared readers ------------------------------------------------------

TEST(TextReaders, Alignment) {
    // Matching is exact and by case. Whatever is not one of the known words, a number included,
    // falls back to 0, the same code as "left"; the number 2 is not taken as the code for "right".
    const struct {
        const char* what;
        vantle::dictionary_t params;
        int code;
    } cases[] = {
        {"absent", Args({}), 0},
        {"left", Args({{"textAlignment", Text("left")}}), 0},
        {"center", Args({{"textAlignment", Text("center")}}), 1},
        {"right", Args({{"textAlignment", Text("right")}}), 2},
        {"capitalised", Args({{"textAlignment", Text("Center")}}), 0},
        {"another word", Args({{"textAlignment", Text("middle")}}), 0},
        {"a number", Args({{"textAlignment", Number(2)}}), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTextAlignment(c.params), c.code) << c.what;
}

TEST(TextReaders, EditOptions) {
    // Each option owns one bit, so the values can be added: 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127. A
    // new option needs a bit of its own and a new total in the "all" row.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        unsigned long bits;
    } cases[] = {
        {"none", Args({}), 0},
        {"multiLine", Args({{"multiLine", Text("true")}}), 1},
        {"horizontal_scroll", Args({{"horizontal_scroll", Text("true")}}), 2},
        {"vertical_scroll", Args({{"vertical_scroll", Text("true")}}), 4},
        {"allowTab", Args({{"allowTab", Text("true")}}), 8},
        {"dont_advance_on_tab", Args({{"dont_advance_on_tab", Text("true")}}), 16},
        {"password", Args({{"password", Text("true")}}), 32},
        {"read_only", Args({{"read_only", Text("true")}}), 64},
        {"all", Args({{"multiLine", Text("true")}, {"horizontal_scroll", Text("true")},
                      {"vertical_scroll", Text("true")}, {"allowTab", Text("true")},
                      {"dont_advance_on_tab", Text("true")}, {"password", Text("true")},
                      {"read_only", Text("true")}}),
         127},
        {"capitals and value booleans count as absent",
         Args({{"multiLine", Text("TRUE")}, {"password", vantle::any_regular_t(true)}, {"read_only", Text("false")}}),
         0},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadTextEditOptions(c.params).Get(), c.bits) << c.what;
}

// ---- static text ----------------------------------------------------------

using StaticTextTest = AdapterFixture;

TEST_F(StaticTextTest, ConstructionCallsInOrder) {
    // Registered before the adapter is built, because the constructor already asks for the
    // localized text and passes it to SetValue.
    zunui::testing::SetLocalizedText("$$$/t/Hello=Hello", u"Bonjour");
    UI_LumoStaticTextAdapter a(Args({{"identifier", Text("t")}, {"name", Text("$$$/t/Hello=Hello")},
                                     {"textAlignment", Text("right")}, {"multiLine", Text("true")},
                                     {"fontSize", Number(10)}, {"setAsFocused", Text("true")},
                                     {"bindTop", Text("true")}}),
                               BoxNode(), token);
    EXPECT_EQ(a.kind, keyword::zun_static_text);
    // The exact order is part of the test: text, alignment and line mode first, then frame and
    // font size, and last the steps shared with other controls. The 2 in SetAlignment stands for
    // "right", the 2 in the layout binding for bindTop.
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("SetValue(\"Bonjour\")", "SetAlignment(2)", "SetIsMultiline(true)",
                            "UI_SetLocalRectF({0, 0, 1, 20})", "SetFontSize(10)", "UI_SetNodeID(\"t\")",
                            "UI_Show(true)", "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(2)"));
    // A static text takes no keyboard focus step and is never the first focus.
    EXPECT_FALSE(a.control->WantsKeyboardFocusCalled());
    // setAsFocused was given as "true" above and must have no effect on a static text.
    EXPECT_FALSE(context.GetFocusControl());
    EXPECT_EQ(context.FindControl(u"t"), NodePtr(a.control));
    ASSERT_EQ(box->Children().size(), 1u);
}

TEST_F(StaticTextTest, Defaults) {
    // Both attributes are present but differ in case from the words the readers know, so they give
    // the same calls as if they were absent.
    UI_LumoStaticTextAdapter a(Args({{"multiLine", Text("TRUE")}, {"textAlignment", Text("Center")}}), BoxNode(),
                               token);
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("SetValue(\"\")", "SetAlignment(0)", "SetIsMultiline(false)",
                            "UI_SetLocalRectF({0, 0, 1, 20})", "SetFontSize(12)", "UI_SetNodeID(\"{guid-1}\")",
                            "UI_Show(true)", "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"));
    // A missing minWidth becomes 1 and not 0, which is also the width of the frame set above.
    EXPECT_EQ(a.minWidth, 1);
}

// The width comes from maxWidth, else from minWidth, else it is 1. The height has no such choice:
// it is minHeight, or 20 when that is absent.
TEST_F(StaticTextTest, FrameIsMaxWidthWhenGiven) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* frame;
    } cases[] = {
        {"nothing", Args({}), "(0, 0, 1, 20)"},
        {"minWidth 0 counts as absent", Args({{"minWidth", Number(0)}}), "(0, 0, 1, 20)"},
        {"minWidth", Args({{"minWidth", Number(70)}, {"minHeight", Number(30)}}), "(0, 0, 70, 30)"},
        {"maxWidth wins", Args({{"minWidth", Number(70)}, {"maxWidth", Number(120)}}), "(0, 0, 120, 20)"},
    };
    for (const auto& c : cases) {
        UI_LumoStaticTextAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.frame) << c.what;
    }
}

// With text, the width is that of the text, at least minWidth and at most maxWidth; without text
// it is the width of the frame. Spaces, label and units are then added on top.
TEST_F(StaticTextTest, Measure) {
    // The wrapping row shows the height growing past its minimum: 108 / 50 rounds up to 3 lines,
    // and 3 x 16 = 48 is more than minHeight 30. A height of 30 alone does not move the baseline,
    // which stays at 14.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
    } cases[] = {
        {"no text: the frame", Args({}), {1, 20, "{}", "{14}"}},
        {"no text: maxWidth frame", Args({{"maxWidth", Number(50)}}), {50, 20, "{}", "{14}"}},
        // 1 + 5 by 20 + 3; the baseline is looked for in at most 20 of height.
        {"no text, leading spaces", Args({{"leftSpace", Number(5)}, {"topSpace", Number(3)}}), {6, 23, "{}", "{14}"}},
        // "Hello": 5 x 6.
        {"text width", Args({{"name", Text("Hello")}}), {30, 20, "{}", "{14}"}},
        // 5 x 7.5 = 37.5 up to 38; baseline 10 + 15 / 3.
        {"text width at its font size", Args({{"name", Text("Hello")}, {"fontSize", Number(15)}}),
         {38, 20, "{}", "{15}"}},
        {"narrower than minWidth", Args({{"name", Text("Hello")}, {"minWidth", Number(40)}, {"minHeight", Number(30)}}),
         {40, 30, "{}", "{14}"}},
        {"as wide as minWidth", Args({{"name", Text("Hello")}, {"minWidth", Number(30)}}), {30, 20, "{}", "{14}"}},
        // "Hello there friend": 18 x 6 = 108, wrapped at 50: 3 lines of 16.
        {"wider than maxWidth wraps", Args({{"name", Text("Hello there friend")}, {"maxWidth", Number(50)},
                                            {"minHeight", Number(30)}}),
         {50, 48, "{}", "{14}"}},
        {"within maxWidth", Args({{"name", Text("Hello")}, {"maxWidth", Number(50)}}), {30, 20, "{}", "{14}"}},
        {"leading spaces on the text", Args({{"name", Text("Hello")}, {"leftSpace", Number(4)}, {"topSpace", Number(2)}}),
         {34, 22, "{}", "{14}"}},
        // Label "Name:" 30 wide, gap 5.
        {"label", Args({{"name", Text("Hello")}, {"label", Text("Name:")}}), {30 + 5 + 30, 20, "{30}", "{14}"}},
        // Units "kg" 12 wide, units gap 5.
        {"units", Args({{"name", Text("Hello")}, {"units", Text("kg")}}), {30 + 5 + 12, 20, "{}", "{14}"}},
    };
    for (const auto& c : cases) {
        // A new adapter for each row, so that no row measures a control that an earlier one has
        // changed.
        UI_LumoStaticTextAdapter a(c.params, BoxNode(), token);
        const Measured m = Measure(a);
        EXPECT_EQ(m.width, c.expected.width) << c.what;
        EXPECT_EQ(m.height, c.expected.height) << c.what;
        // The horizontal guide is the label's width, here 30, without the gap. Rows without a
        // label must give none, or they would take part in aligning the labels of a column.
        EXPECT_EQ(m.hGuides, c.expected.hGuides) << c.what;
        EXPECT_EQ(m.vGuides, c.expected.vGuides) << c.what;
    }
}

TEST_F(StaticTextTest, MeasureReadsTheCurrentTextAndFonts) {
    zunui::testing::SetLocalizedText("$$$/t/Long=Long", u"A much longer text");
    UI_LumoStaticTextAdapter a(Args({{"name", Text("$$$/t/Long=Long")}, {"maxWidth", Number(60)}}), BoxNode(), token);
    // Forgets the fonts requested during construction, so that the list below holds only those of
    // the measure.
    zunui::testing::ClearFontRequests();
    // 18 x 6 = 108 wrapped at 60: 2 lines of 16.
    EXPECT_EQ(Measure(a).height, 32);
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font0||12", "font7||12"));
    // Each font taken for measuring is given back before measure returns; one left over at every
    // measure would pile up.
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
    // The name is localized again at every measure.
    EXPECT_EQ(zunui::testing::LocalizerKeys().back(), "$$$/t/Long=Long");
}

TEST_F(StaticTextTest, PlaceLabelControlAndUnits) {
    UI_LumoStaticTextAdapter a(Args({{"identifier", Text("t")}, {"name", Text("Hello")}, {"label", Text("Name:")},
                                     {"units", Text("kg")}}),
                               BoxNode(), token);
    // Label and units join the box before the control itself, so the control is the last child.
    // Their identifiers are made from the control's own with "_label" and "_units" added.
    ASSERT_EQ(box->Children().size(), 3u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.labelControl));
    EXPECT_EQ(box->Children()[1], NodePtr(a.unitsControl));
    EXPECT_EQ(box->Children()[2], NodePtr(a.control));
    EXPECT_EQ(context.FindControl(u"t_label"), NodePtr(a.labelControl));
    EXPECT_EQ(context.FindControl(u"t_units"), NodePtr(a.unitsControl));
    // 30 label + 5 + 30 text + 5 + 12 units.
    EXPECT_EQ(Measure(a).width, 82);
    // The width is just what was measured, so the text gets exactly its natural 30. The label
    // guide of 30 is counted from the left edge of the rectangle, which puts the label's end at
    // 40.
    a.place(PlaceData(10, 10, 82, 20, {30}, {14}));
    EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), "(10, 10, 30, 20)");
    // Starts at the label guide plus the gap; ends the units room before the end.
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(45, 10, 30, 20)");
    // The units stand against the right edge: 92 - 12 = 80.
    EXPECT_EQ(Show(a.unitsControl->UI_GetLocalRectF()), "(80, 10, 12, 20)");
}

// Sums such as minWidth + leftSpace + gap go far beyond 32 bits here. They must stop at the
// greatest value, since signed overflow is undefined in C++ and a wrapped sum would turn negative.
TEST_F(StaticTextTest, ExtremeNumbersSaturate) {
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    UI_LumoStaticTextAdapter a(Args({{"name", Text("Hello")}, {"minWidth", Number(big)}, {"leftSpace", Number(big)},
                                     {"topSpace", Number(-big)}, {"label", Text("L")}, {"gap", Number(big)}}),
                               BoxNode(), token);
    EXPECT_EQ(Measure(a).width, big);
    a.place(PlaceData(big, big, big, big, {big}, {big}));
    // Read as whole numbers on purpose. A float cannot hold 2147483647 and rounds it up to
    // 2147483648, so a frame kept in floats gives this value back only if the conversion to an
    // integer is clamped.
    EXPECT_EQ(a.control->UI_GetLocalRect().x, big);
}

// ---- the edit fields ---------------------------------------------------------

template <typename Adapter>
class EditFieldTest : public AdapterFixture {};

using EditFields =
    ::testing::Types<UI_LumoTextEditAdapter, UI_LumoClearButtonTextEditAdapter, UI_LumoSearchBoxAdapter>;
TYPED_TEST_SUITE(EditFieldTest, EditFields);

// The three controls differ in class but share one kind, so code that looks at the kind treats
// each of them as a text edit.
TYPED_TEST(EditFieldTest, CountsAsTextEditAndTakesFocus) {
    TypeParam a(Args({{"identifier", Text("e")}, {"setAsFocused", Text("true")}, {"focus", Text("false")},
                      {"wantsFocus", Text("false")}, {"bindRight", Text("true")}}),
                this->BoxNode(), this->token);
    EXPECT_EQ(a.kind, keyword::zun_text_edit);
    std::vector<std::string> calls = a.control->Calls();
    // Erasing the first element of an empty vector is undefined, so the test has to stop here if
    // no call was recorded.
    ASSERT_FALSE(calls.empty());
    calls.erase(calls.begin());  // the constructor, checked per class below
    // An edit starts 20 wide, where a static text starts 1 wide. The focus wish is passed on after
    // the frame and before the shared steps; the 4 at the end comes from bindRight.
    EXPECT_THAT(calls, ElementsAre("UI_SetLocalRectF({0, 0, 20, 20})", "SetWantsKeyboardFocus(false)",
                                   "UI_SetNodeID(\"e\")", "UI_Show(true)", "UI_SetLayoutsChildren(false)",
                                   "UI_SetLayoutBinding(4)"));
    // setAsFocused decides this on its own: the control becomes the first focus even though it was
    // told not to want keyboard focus.
    EXPECT_EQ(this->context.GetFocusControl(), NodePtr(a.control));
    EXPECT_EQ(this->context.FindControl(u"e"), NodePtr(a.control));
}

TYPED_TEST(EditFieldTest, NoInitialTextAndNoUnits) {
    TypeParam a(Args({{"name", Text("shown nowhere")}, {"units", Text("kg")}, {"minWidth", Number(60)},
                      {"minHeight", Number(24)}}),
                this->BoxNode(), this->token);
    EXPECT_FALSE(a.hasUnits);
    // The edit is the only child, so the "units" attribute has not produced a control.
    EXPECT_EQ(this->box->Children().size(), 1u);
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(0, 0, 60, 24)");
    // Baseline of the 20 of the 24 high box: 10 + 4.
    const Measured m = Measure(a);
    EXPECT_EQ(m.width, 60);
    EXPECT_EQ(m.height, 24);
    EXPECT_EQ(m.vGuides, "{14}");
    // Looks through every recorded call, as the name must not reach the field as its content at
    // any point.
    for (const std::string& call : a.control->Calls()) EXPECT_EQ(call.find("SetText"), std::string::npos) << call;
}

TYPED_TEST(EditFieldTest, MeasureAndPlace) {
    // In the "label" row the guide handed to place is 40, wider than the measured 30, as happens
    // when another row has a longer label. The label is stretched to 40, the edit starts at 10 +
    // 40 + 5 = 55 and ends at 110, so it is 55 wide.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
        vantle::place_data_t place;
        const char* control;
        // The label's expected frame; an empty string means that no label control may exist.
        const char* label;
    } cases[] = {
        {"defaults", Args({}), {20, 20, "{}", "{14}"}, AdapterFixture::PlaceData(7, 9, 80, 20), "(7, 9, 80, 20)", ""},
        // The baseline comes from the frame without the leading spaces.
        {"leading spaces", Args({{"leftSpace", Number(4)}, {"topSpace", Number(2)}}), {24, 22, "{}", "{14}"},
         AdapterFixture::PlaceData(10, 10, 80, 22), "(14, 12, 76, 20)", ""},
        {"leading spaces at position 0", Args({{"leftSpace", Number(5)}, {"topSpace", Number(2)}}),
         {25, 22, "{}", "{14}"}, AdapterFixture::PlaceData(0, 0, 80, 22), "(0, 0, 75, 20)", ""},
        // Label 30 + gap 5 in front of the edit's 20.
        {"label", Args({{"label", Text("Name:")}}), {55, 20, "{30}", "{14}"},
         AdapterFixture::PlaceData(10, 10, 100, 20, {40}, {14}), "(55, 10, 55, 20)", "(10, 10, 40, 20)"},
        // x 14, y 12; the label ends at the guide whatever the space; the edit starts 35 on.
        {"label and leading spaces", Args({{"label", Text("Name:")}, {"leftSpace", Number(4)}, {"topSpace", Number(2)}}),
         {59, 22, "{30}", "{14}"}, AdapterFixture::PlaceData(10, 10, 59, 22, {30}, {14}), "(49, 12, 20, 20)",
         "(14, 12, 26, 18)"},
    };
    for (const auto& c : cases) {
        // The same adapter is measured and then placed, in the order the layout uses. At position
        // 0 the leading spaces do not move the frame but still shorten it: 80 - 5 = 75 and 22 - 2
        // = 20.
        TypeParam a(c.params, this->BoxNode(), this->token);
        const Measured m = Measure(a);
        EXPECT_EQ(m.width, c.expected.width) << c.what;
        EXPECT_EQ(m.height, c.expected.height) << c.what;
        EXPECT_EQ(m.hGuides, c.expected.hGuides) << c.what;
        EXPECT_EQ(m.vGuides, c.expected.vGuides) << c.what;
        a.place(c.place);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.control) << c.what;
        // Without a label the pointer is null, so it is tested before the frame is read.
        EXPECT_EQ(a.labelControl ? Show(a.labelControl->UI_GetLocalRectF()) : "", c.label) << c.what;
    }
}

TYPED_TEST(EditFieldTest, MeasureTakesTheEditFont) {
    TypeParam a(Args({{"label", Text("Name:")}}), this->BoxNode(), this->token);
    // Building the adapter may ask for fonts too; only the requests made by the measure are
    // compared.
    zunui::testing::ClearFontRequests();
    Measure(a);
    // The edit's own font comes first and the label's second, each requested once. A static text
    // asks for the same two in the opposite order.
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font7||12", "font0||12"));
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
}

using EditConstructorTest = AdapterFixture;

TEST_F(EditConstructorTest, EachControlWithItsOptions) {
    // With every option on, the first constructor argument is 127, the sum of all the option bits;
    // "center" gives the second argument, 1.
    const vantle::dictionary_t all = Args({{"multiLine", Text("true")}, {"horizontal_scroll", Text("true")},
                                           {"vertical_scroll", Text("true")}, {"allowTab", Text("true")},
                                           {"dont_advance_on_tab", Text("true")}, {"password", Text("true")},
                                           {"read_only", Text("true")}, {"textAlignment", Text("center")}});
    // One option alone shows that the bits are passed through unchanged: password is 32, and
    // "right" is 2.
    const vantle::dictionary_t password = Args({{"password", Text("true")}, {"textAlignment", Text("right")}});
    // The constructor's record is the first call of a control. The temporary adapter lives until
    // the end of the whole statement, so its control can still be read here.
    EXPECT_EQ(UI_LumoTextEditAdapter(Args({}), BoxNode(), token).control->Calls().front(), "UI_TextEdit(0, 0)");
    EXPECT_EQ(UI_LumoTextEditAdapter(all, BoxNode(), token).control->Calls().front(), "UI_TextEdit(127, 1)");
    EXPECT_EQ(UI_LumoTextEditAdapter(password, BoxNode(), token).control->Calls().front(), "UI_TextEdit(32, 2)");
    EXPECT_EQ(UI_LumoClearButtonTextEditAdapter(all, BoxNode(), token).control->Calls().front(),
              "UI_ClearButtonTextEdit(127, 1)");
    // A search box takes none of them.
    EXPECT_EQ(UI_LumoSearchBoxAdapter(all, BoxNode(), token).control->Calls().front(), "UI_SearchBox(false, false)");
    // Neither password nor alignment reaches the search box, whose arguments stay the same
    // whatever the attributes say.
    EXPECT_EQ(UI_LumoSearchBoxAdapter(password, BoxNode(), token).control->Calls().front(),
              "UI_SearchBox(false, false)");
}

// CreateAdapterNode must put the adapter's kind and identifier into the node it returns, because
// later widgets know their parent only through that node.
TEST_F(EditConstructorTest, NodesOfTheEditKeywordsAreTextEdits) {
    const struct {
        const char* what;
        WidgetNode node;
    } cases[] = {
        {"text edit", CreateAdapterNode<UI_LumoTextEditAdapter>(Args({{"identifier", Text("a")}}), BoxNode(), token, false)},
        {"clear-button edit", CreateAdapterNode<UI_LumoClearButtonTextEditAdapter>(Args({{"identifier", Text("b")}}),
                                                                                   BoxNode(), token, false)},
        {"search box",
         CreateAdapterNode<UI_LumoSearchBoxAdapter>(Args({{"identifier", Text("c")}}), BoxNode(), token, false)},
        {"static text",
         CreateAdapterNode<UI_LumoStaticTextAdapter>(Args({{"identifier", Text("d")}}), BoxNode(), token, false)},
    };
    // This list and the identifiers below go with the cases by position. A new case needs an entry
    // in both and a higher bound in the loop.
    const vantle::name_t kinds[] = {keyword::zun_text_edit, keyword::zun_text_edit, keyword::zun_text_edit,
                                    keyword::zun_static_text};
    const char16_t* identifiers[] = {u"a", u"b", u"c", u"d"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cases[i].node.kind, kinds[i]) << cases[i].what;
        EXPECT_EQ(cases[i].node.identifier, identifiers[i]) << cases[i].what;
    }
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- through a script ------------------------------------------------------

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;
using TextsEndToEnd = BuilderTest;

TEST_F(TextsEndToEnd, LabelsOfAColumnLineUp) {
    TestHost host("dlg");
    // Labels are aligned at their right ends: "State:" is 36 wide and starts at 10 + 78 - 36 = 52.
    // Each label comes before its control in the tree. The text and the search box keep their own
    // widths of 30 and 80, and the height adds up as 10 + 3 x 20 + 2 x 10 + 10 = 100.
    const std::vector<std::string> tree = BuildAndDescribe(host,
        "layout t { view zun_dialog(identifier: 'dlg', margin: 10) { column() {"
        " zun_static_text(identifier: 'info', name: 'Ready', label: 'State:');"
        " zun_text_edit(identifier: 'who', label: 'Name of user:', minWidth: 100);"
        " zun_search_box(identifier: 'find', minWidth: 80); } } }");
    // Labels "State:" (36) and "Name of user:" (78) align on one guide: both end at
    // 10 + 78 = 88 and their controls start 5 after it. The search box has no label
    // and starts at the column's edge; rows are 20 high with 10 between them; the
    // content is the column (183 = 78 + 5 + 100 wide) inside margins of 10.
    EXPECT_THAT(tree, ElementsAre("UI_Dialog 'dlg' 100,100 100x50", "  UI_Container '' 0,0 203x100",
                                  "    UI_StaticText '' 52,10 36x20", "    UI_StaticText 'info' 93,10 30x20",
                                  "    UI_StaticText '' 10,40 78x20", "    UI_TextEdit 'who' 93,40 100x20",
                                  "    UI_SearchBox 'find' 10,70 80x20"));
}

}  // namespace
}  // namespace zunlumo_test
