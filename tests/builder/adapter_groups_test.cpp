// Group boxes, radio groups and swatches.
// Stand-in metrics: a text is 6 wide per code unit at the default size 12; a baseline
// lies at height / 2 + size / 3 (14 in a 20-high box at 12); the localizer answers a
// "$$$/key=Text" with the text after "=".

#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "adapter_fixture.hpp"
#include "builder/adapters/group_adapters.hpp"
#include "builder/test_host.hpp"
#include "zunlumo/UI_LumoDialog.hpp"

namespace zunlumo {
namespace test {
namespace {

using ::testing::ElementsAre;


// Builds group boxes, radio groups and swatches from argument dictionaries under the fixture's box
// and checks what construction, measuring and placing do to their controls. Construction is judged
// by the recorded host calls, measuring by the reported lengths, guides and frames, and placing by
// the final rectangles. Recorded calls and font requests pile up, so tests that look at one step
// clear them just before it. The tests at the end build whole layouts from script text, where the
// sizes checked singly before combine with container margins and spacing.
std::string ShowPair(const vantle::int_pair_t& pair) {
    return "{" + std::to_string(pair.first) + ", " + std::to_string(pair.last) + "}";
}

// A colour is an ordinary dictionary value, which lets a case leave out a component or give it the
// wrong type.
vantle::any_regular_t Colour(std::initializer_list<Arg> components) { return vantle::any_regular_t(Args(components)); }

// ---- group box ---------------------------------------------------------------

using GroupBoxTest = AdapterFixture;

// The name is kept in two forms: the adapter stores the raw text with its key, and the header
// control shows the localized part. The header is a child of the group box, so the host box gains
// a single child.
TEST_F(GroupBoxTest, NameGivesAStaticTextHeaderWithTheLocalizedText) {
    UI_LumoGroupBoxAdapter a(Args({{"identifier", Text("g")}, {"name", Text("$$$/g/Title=Options")}}), BoxNode(),
                             token);
    ASSERT_TRUE(a.header);
    EXPECT_EQ(a.header->ClassName(), "UI_StaticText");
    // The header is held through a base class. The cast to a reference throws if the header is not
    // a text control, so a wrong class cannot pass unnoticed.
    EXPECT_EQ(Narrow(dynamic_cast<zunui::controls::UI_TextControlBase&>(*a.header).GetLabelText()), "Options");
    EXPECT_EQ(Narrow(a.headerText), "$$$/g/Title=Options");
    EXPECT_EQ(Narrow(a.headerKind), "static_text");
    EXPECT_TRUE(a.header->IsShown());
    // The default of 7 appears twice, as the top frame reported when measuring and as the top
    // inset of the control. The two have separate parameters, topFrame and insetTop.
    EXPECT_EQ(a.topFrame, 7);
    EXPECT_EQ(Show(a.control->GetInset()), "(0, 7, 0, 0)");

    // Inset and header before the box joins its parent; the header stays unregistered.
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("SetInset(0, 7, 0, 0)", "ChildPushBack(" + a.header->Tag() + ")",
                            "UI_SetLocalRectF({0, 0, 0, 20})", "UI_SetNodeID(\"g\")", "UI_Show(true)",
                            "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"));
    EXPECT_EQ(a.control->Children().size(), 1u);
    ASSERT_EQ(box->Children().size(), 1u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.control));
    EXPECT_THAT(context.ControlIdentifiers(), ElementsAre(u"box", u"g"));
    EXPECT_FALSE(a.hasLabel);
}

// Three spellings are accepted for each header kind, and an absent or non-text headerType gives a
// static text. A text outside these spellings, including one that differs in case, gives no header
// at all. The clip rectangle is still set then, with the size used for a header without a mark.
// For a checkbox the numbers are x 4 + 2 = 6, width 40 + 16 = 56 and header x 6 + 5 = 11.
TEST_F(GroupBoxTest, HeaderKinds) {
    // "Group" is 30 wide: the clip rectangle is (4, 0, 30 + 10, 15), moved 2 right and
    // made 16 wider for a header with a mark; the header sits 5 right of the clip.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* header;
        const char* clip;
        const char* headerRect;
    } cases[] = {
        {"absent", Args({}), "UI_StaticText", "(4, 0, 40, 15)", "(9, 0, 40, 15)"},
        {"statictext", Args({{"headerType", Text("statictext")}}), "UI_StaticText", "(4, 0, 40, 15)", "(9, 0, 40, 15)"},
        {"zun_static_text", Args({{"headerType", Text("zun_static_text")}}), "UI_StaticText", "(4, 0, 40, 15)",
         "(9, 0, 40, 15)"},
        {"checkbox", Args({{"headerType", Text("checkbox")}}), "UI_Checkbox", "(6, 0, 56, 15)", "(11, 0, 56, 15)"},
        {"check_box", Args({{"headerType", Text("check_box")}}), "UI_Checkbox", "(6, 0, 56, 15)", "(11, 0, 56, 15)"},
        {"zun_checkbox", Args({{"headerType", Text("zun_checkbox")}}), "UI_Checkbox", "(6, 0, 56, 15)",
         "(11, 0, 56, 15)"},
        {"radiobutton", Args({{"headerType", Text("radiobutton")}}), "UI_RadioButton", "(6, 0, 56, 15)",
         "(11, 0, 56, 15)"},
        {"radio_button", Args({{"headerType", Text("radio_button")}}), "UI_RadioButton", "(6, 0, 56, 15)",
         "(11, 0, 56, 15)"},
        {"zun_radio_button", Args({{"headerType", Text("zun_radio_button")}}), "UI_RadioButton", "(6, 0, 56, 15)",
         "(11, 0, 56, 15)"},
        {"a number keeps the preset", Args({{"headerType", Number(1)}}), "UI_StaticText", "(4, 0, 40, 15)",
         "(9, 0, 40, 15)"},
        {"CheckBox in capitals", Args({{"headerType", Text("CheckBox")}}), nullptr, "(4, 0, 40, 15)", nullptr},
        {"none", Args({{"headerType", Text("none")}}), nullptr, "(4, 0, 40, 15)", nullptr},
    };
    for (const auto& c : cases) {
        // The cases are constant, so the name they have in common is added to a copy.
        vantle::dictionary_t params = c.params;
        params.insert(vantle::dictionary_t::value_type(vantle::name_t("name"), Text("Group")));
        UI_LumoGroupBoxAdapter a(params, BoxNode(), token);
        // The clip and header rectangles depend on the width of the text, which is worked out when
        // measuring, so they are read after this call.
        Measure(a);
        EXPECT_EQ(Show(a.control->GetLocalClipRect()), c.clip) << c.what;
        // Without a header there is nothing more to compare, and the checks below would
        // dereference a null pointer.
        if (!c.header) {
            EXPECT_FALSE(a.header) << c.what;
            EXPECT_TRUE(a.control->Children().empty()) << c.what;
            continue;
        }
        ASSERT_TRUE(a.header) << c.what;
        EXPECT_EQ(a.header->ClassName(), c.header) << c.what;
        // The header's rectangle is relative to the group box, because the box is its parent.
        EXPECT_EQ(a.header->Parent(), a.control.get()) << c.what;
        EXPECT_EQ(Show(a.header->UI_GetLocalRectF()), c.headerRect) << c.what;
        EXPECT_EQ(Narrow(dynamic_cast<zunui::controls::UI_TextControlBase&>(*a.header).GetLabelText()), "Group")
            << c.what;
    }
}

// Insets are taken from numbers and keep their fractions, as the 1.5 shows. The top differs from
// the other sides: when it is absent, given as text or 0, it becomes 7, whereas the others become
// 0.
TEST_F(GroupBoxTest, Insets) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* inset;
    } cases[] = {
        {"defaults", Args({}), "(0, 7, 0, 0)"},
        {"insetTop 0 keeps 7", Args({{"insetTop", Number(0)}}), "(0, 7, 0, 0)"},
        {"insetTop 3", Args({{"insetTop", Number(3)}}), "(0, 3, 0, 0)"},
        {"all four", Args({{"insetLeft", Number(1.5)}, {"insetTop", Number(2)}, {"insetRight", Number(3)},
                           {"insetBottom", Number(4)}}),
         "(1.5, 2, 3, 4)"},
        {"texts count as absent", Args({{"insetLeft", Text("5")}, {"insetTop", Text("5")}}), "(0, 7, 0, 0)"},
    };
    for (const auto& c : cases) {
        UI_LumoGroupBoxAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(Show(a.control->GetInset()), c.inset) << c.what;
    }
}

// The width is the greater of minWidth and the localized name's width plus 8, with leftSpace added
// after that: "Group" gives 30 + 8 = 38, and a leftSpace of 5 makes it 43. The height is
// minHeight, 20 by default, plus topSpace. Frames are reported beside the lengths and not added to
// them. They are cut to whole numbers, 12.5 to 12, and a topFrame of 0 is kept, unlike an insetTop
// of 0.
TEST_F(GroupBoxTest, Measure) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
    } cases[] = {
        // Without a name the box measures as its frame (minWidth by minHeight).
        {"no name", Args({}), {0, 20, "{}", "{}", {0, 0}, {7, 0}}},
        {"no name, sizes and leading space",
         Args({{"minWidth", Number(50)}, {"minHeight", Number(40)}, {"leftSpace", Number(3)}, {"topSpace", Number(2)}}),
         {53, 42, "{}", "{}", {0, 0}, {7, 0}}},
        // "Group": 30 + 8.
        {"name", Args({{"name", Text("Group")}}), {38, 20, "{}", "{}", {0, 0}, {7, 0}}},
        {"name narrower than minWidth", Args({{"name", Text("Group")}, {"minWidth", Number(100)}}),
         {100, 20, "{}", "{}", {0, 0}, {7, 0}}},
        {"minWidth equal to text plus 8", Args({{"name", Text("Group")}, {"minWidth", Number(38)}}),
         {38, 20, "{}", "{}", {0, 0}, {7, 0}}},
        // "Wide title" after localizing: 60 + 8.
        {"localized name", Args({{"name", Text("$$$/g/Wide=Wide title")}}), {68, 20, "{}", "{}", {0, 0}, {7, 0}}},
        {"name and leading space", Args({{"name", Text("Group")}, {"leftSpace", Number(5)}, {"topSpace", Number(3)}}),
         {43, 23, "{}", "{}", {0, 0}, {7, 0}}},
        {"frames, truncated", Args({{"leftFrame", Number(3.9)}, {"rightFrame", Number(4)}, {"topFrame", Number(12.5)},
                                   {"bottomFrame", Number(-2)}}),
         {0, 20, "{}", "{}", {3, 4}, {12, -2}}},
        {"top frame 0", Args({{"topFrame", Number(0)}}), {0, 20, "{}", "{}", {0, 0}, {0, 0}}},
        {"frames as texts keep the defaults", Args({{"topFrame", Text("1")}, {"leftFrame", Text("1")}}),
         {0, 20, "{}", "{}", {0, 0}, {7, 0}}},
    };
    for (const auto& c : cases) {
        UI_LumoGroupBoxAdapter a(c.params, BoxNode(), token);
        const Measured m = Measure(a);
        EXPECT_EQ(m.width, c.expected.width) << c.what;
        EXPECT_EQ(m.height, c.expected.height) << c.what;
        EXPECT_EQ(m.hGuides, c.expected.hGuides) << c.what;
        EXPECT_EQ(m.vGuides, c.expected.vGuides) << c.what;
        // The pairs are compared as text so that a failure prints both numbers of each.
        EXPECT_EQ(ShowPair(m.hFrame), ShowPair(c.expected.hFrame)) << c.what;
        EXPECT_EQ(ShowPair(m.vFrame), ShowPair(c.expected.vFrame)) << c.what;
    }
}

TEST_F(GroupBoxTest, WithoutANameNoClipRectangleAndTheHeaderAtItsOrigin) {
    UI_LumoGroupBoxAdapter a(Args({}), BoxNode(), token);
    // Drops the calls made by the constructor, so an empty list afterwards means that measuring
    // itself did not touch the control.
    a.control->ClearCalls();
    Measure(a);
    EXPECT_TRUE(a.control->Calls().empty());
    // The header keeps its distance of 5 from the clip's left edge, here counted from 0, and has
    // no size because there is no text to fit.
    EXPECT_EQ(Show(a.header->UI_GetLocalRectF()), "(5, 0, 0, 0)");
    EXPECT_TRUE(zunui::testing::FontRequests().empty());
}

// The font style is read from the header when the box is measured, not fixed at construction: the
// flags are changed on a finished adapter and still take effect. A box without a header measures
// its name in the plain style.
TEST_F(GroupBoxTest, BoldHeaderTextIsMeasuredBold) {
    UI_LumoGroupBoxAdapter plain(Args({{"name", Text("Group")}}), BoxNode(), token);
    UI_LumoGroupBoxAdapter bold(Args({{"name", Text("Group")}}), BoxNode(), token);
    dynamic_cast<zunui::controls::UI_TextControlBase&>(*bold.header).SetTextControlFlags(1 | 8);
    UI_LumoGroupBoxAdapter headerless(Args({{"name", Text("Group")}, {"headerType", Text("none")}}), BoxNode(), token);
    // Cleared after all three adapters exist, so the list holds one request per measured box, in
    // the order of the calls below.
    zunui::testing::ClearFontRequests();
    Measure(plain);
    Measure(bold);
    Measure(headerless);
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font0||12", "font0|Bold|12", "font0||12"));
}

// Leading space is taken out of the engine's rectangle, which moves the origin and shrinks the
// size by the same amount: x 10 + 5 = 15 with width 200 - 5 = 195, y 20 + 4 = 24 with height 100 -
// 4 = 96. At position 0 the origin stays where it is although the width still shrinks.
TEST_F(GroupBoxTest, PlaceTakesTheEngineRectangle) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        vantle::place_data_t place;
        const char* frame;
    } cases[] = {
        {"plain", Args({}), PlaceData(10, 20, 200, 100), "(10, 20, 200, 100)"},
        {"leading space", Args({{"leftSpace", Number(5)}, {"topSpace", Number(4)}}), PlaceData(10, 20, 200, 100),
         "(15, 24, 195, 96)"},
        {"leading space at the origin", Args({{"leftSpace", Number(5)}}), PlaceData(0, 0, 200, 100),
         "(0, 0, 195, 100)"},
    };
    for (const auto& c : cases) {
        UI_LumoGroupBoxAdapter a(c.params, BoxNode(), token);
        // Measuring comes first, the order in which the engine drives an adapter.
        Measure(a);
        a.place(c.place);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.frame) << c.what;
    }
}

// ---- radio group -------------------------------------------------------------

using RadioGroupTest = AdapterFixture;

// The parameter is compared as text, exactly and with regard to case. A real boolean false is not
// that text, so the border stays.
TEST_F(RadioGroupTest, OnlyFalseHidesTheBorder) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        bool border;
    } cases[] = {
        {"absent", Args({}), true},
        {"false", Args({{"showBorder", Text("false")}}), false},
        {"no", Args({{"showBorder", Text("no")}}), true},
        {"FALSE", Args({{"showBorder", Text("FALSE")}}), true},
        {"a value boolean", Args({{"showBorder", vantle::any_regular_t(false)}}), true},
    };
    for (const auto& c : cases) {
        UI_LumoRadioGroupAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(a.control->ShowsBorder(), c.border) << c.what;
        // The first recorded call is read next, so an empty list has to end the test here.
        ASSERT_FALSE(a.control->Calls().empty());
        // The border choice is an argument of the control's constructor, which is why it shows up
        // as the first call and not as a later setter.
        EXPECT_EQ(a.control->Calls()[0], c.border ? "UI_RadioGroup(true)" : "UI_RadioGroup(false)") << c.what;
    }
}

// A radio group ignores the label and units parameters. No label joins the host box and no second
// identifier is registered, in contrast to the swatch below.
TEST_F(RadioGroupTest, ConstructionOrderAndNoLabel) {
    UI_LumoRadioGroupAdapter a(Args({{"identifier", Text("rg")}, {"minWidth", Number(60)}, {"label", Text("Pick:")},
                                     {"units", Text("u")}}),
                               BoxNode(), token);
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("UI_RadioGroup(true)", "UI_SetLocalRectF({0, 0, 60, 20})", "UI_SetNodeID(\"rg\")",
                            "UI_Show(true)", "UI_SetLayoutsChildren(false)", "UI_SetLayoutBinding(0)"));
    EXPECT_FALSE(a.hasLabel);
    EXPECT_FALSE(a.hasUnits);
    EXPECT_EQ(box->Children().size(), 1u);
    EXPECT_THAT(context.ControlIdentifiers(), ElementsAre(u"box", u"rg"));
}

// The lengths start from the pixels the control's frame covers, and leading space is added at the
// end. A length already in the extents survives when it is greater: 100 stays and leftSpace 5
// makes it 105. In the fractional case the baseline 5.5 + 4 = 9.5 is reported as 10. The guide
// stays at 14 with a topSpace of 6, so leading space does not shift it.
TEST_F(RadioGroupTest, Measure) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        RectF frame;           // set on the control before measuring; width < 0 keeps it
        std::int32_t prefilled;  // horizontal length already in the extents
        Measured expected;
    } cases[] = {
        // The baseline guide is that of the box cut to 20 high: 10 + 4.
        {"defaults", Args({}), RectF(0, 0, -1, 0), 0, {0, 20, "{}", "{14}", {0, 0}, {0, 0}}},
        {"sizes and leading space",
         Args({{"minWidth", Number(60)}, {"minHeight", Number(40)}, {"leftSpace", Number(4)}, {"topSpace", Number(6)}}),
         RectF(0, 0, -1, 0), 0, {64, 46, "{}", "{14}", {0, 0}, {0, 0}}},
        {"frames", Args({{"leftFrame", Number(1)}, {"rightFrame", Number(2)}, {"topFrame", Number(3)},
                         {"bottomFrame", Number(4)}}),
         RectF(0, 0, -1, 0), 0, {0, 20, "{}", "{14}", {1, 2}, {3, 4}}},
        // Covered pixels of (0.5, 0.25, 10, 10): ceil(10.5) - 0 and ceil(10.25) - 0;
        // the 11-high box has its baseline at 5.5 + 4.
        {"fractional frame", Args({}), RectF(0.5f, 0.25f, 10, 10), 0, {11, 11, "{}", "{10}", {0, 0}, {0, 0}}},
        {"greater length already there", Args({{"leftSpace", Number(5)}}), RectF(0, 0, -1, 0), 100,
         {105, 20, "{}", "{14}", {0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        UI_LumoRadioGroupAdapter a(c.params, BoxNode(), token);
        // A negative width marks the cases that measure the frame set by the constructor.
        if (c.frame.width >= 0) a.control->UI_SetLocalRectF(c.frame);
        vantle::extents_t e;
        // The extents are filled by hand here because the shared measuring helper starts from an
        // empty record and could not show what happens to an existing length.
        e.slice[0].length = c.prefilled;
        a.measure(e);
        EXPECT_EQ(e.slice[0].length, c.expected.width) << c.what;
        EXPECT_EQ(e.slice[1].length, c.expected.height) << c.what;
        EXPECT_EQ(Show(e.slice[0].guide_set), c.expected.hGuides) << c.what;
        EXPECT_EQ(Show(e.slice[1].guide_set), c.expected.vGuides) << c.what;
        EXPECT_EQ(ShowPair(e.slice[0].frame), ShowPair(c.expected.hFrame)) << c.what;
        EXPECT_EQ(ShowPair(e.slice[1].frame), ShowPair(c.expected.vFrame)) << c.what;
    }
}

// The topSpace of 2 moves y from 6 to 8 and takes the height from 60 to 58, while the horizontal
// values pass through unchanged.
TEST_F(RadioGroupTest, PlaceTakesTheEngineRectangle) {
    UI_LumoRadioGroupAdapter a(Args({{"topSpace", Number(2)}}), BoxNode(), token);
    Measure(a);
    a.place(PlaceData(8, 6, 120, 60));
    EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), "(8, 8, 120, 58)");
}

// ---- swatch ----------------------------------------------------------------

using SwatchTest = AdapterFixture;

// The parameters ask for a binding and for laid out children, but the swatch makes neither call.
// Its name produces a label, which is a sibling of the swatch in the host box and is registered
// under the swatch's identifier with "_label" appended.
TEST_F(SwatchTest, ConstructionOrder) {
    UI_LumoSwatchAdapter a(Args({{"identifier", Text("sw")}, {"name", Text("Fill")}, {"bindLeft", Text("true")},
                                 {"layoutChildren", Text("true")}}),
                           BoxNode(), token);
    // No layout flags, shown last, after its label joined the parent.
    EXPECT_THAT(a.control->Calls(),
                ElementsAre("UI_SetLocalRectF({0, 0, 20, 20})", "UI_SetNodeID(\"sw\")", "SetWantsKeyboardFocus(false)",
                            "SetDisplayInset(true)", "SetSwatchCursor(17)", "UI_Show(true)"));
    EXPECT_FALSE(a.control->LayoutsChildrenCalled());
    EXPECT_EQ(a.control->LayoutBinding().Get(), 0);
    // The order of the children matters: the swatch is added first and its label second.
    ASSERT_EQ(box->Children().size(), 2u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.control));
    EXPECT_EQ(box->Children()[1], NodePtr(a.labelControl));
    EXPECT_THAT(context.ControlIdentifiers(), ElementsAre(u"box", u"sw", u"sw_label"));
    EXPECT_EQ(a.control->GetDisplayInset(), true);
    EXPECT_EQ(a.control->GetSwatchCursor(), 17);
}

// The width comes from maxWidth, then minWidth, then 20; the height comes from minHeight or 20. A
// number counts as given even when it is 0, so two zeros make an empty frame, while a text falls
// through to the next choice.
TEST_F(SwatchTest, Sizes) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* frame;
    } cases[] = {
        {"defaults", Args({}), "(0, 0, 20, 20)"},
        {"maxWidth wins for the frame", Args({{"maxWidth", Number(40)}, {"minWidth", Number(30)}}), "(0, 0, 40, 20)"},
        {"minWidth", Args({{"minWidth", Number(30)}}), "(0, 0, 30, 20)"},
        {"a given 0 is taken", Args({{"minWidth", Number(0)}, {"minHeight", Number(0)}}), "(0, 0, 0, 0)"},
        {"texts count as absent", Args({{"minWidth", Text("5")}, {"minHeight", Text("5")}}), "(0, 0, 20, 20)"},
    };
    for (const auto& c : cases) {
        UI_LumoSwatchAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.frame) << c.what;
    }
}

// The flag needs a boolean value under the key wantsFocus. Texts, numbers and the key focus leave
// it false, and the control receives that false explicitly, as the recorded calls of the
// construction test show.
TEST_F(SwatchTest, FocusOnlyFromAValueBoolean) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        bool wants;
    } cases[] = {
        {"absent", Args({}), false},
        {"value true", Args({{"wantsFocus", vantle::any_regular_t(true)}}), true},
        {"value false", Args({{"wantsFocus", vantle::any_regular_t(false)}}), false},
        {"the text true", Args({{"wantsFocus", Text("true")}}), false},
        {"focus true", Args({{"focus", Text("true")}}), false},
        {"a number", Args({{"wantsFocus", Number(1)}}), false},
    };
    for (const auto& c : cases) {
        UI_LumoSwatchAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(a.wantsFocus, c.wants) << c.what;
        // The adapter's field and the control are checked separately, since the constructor has to
        // pass the setting on.
        EXPECT_EQ(a.control->UI_WantsKeyboardFocus(), c.wants) << c.what;
    }
}

// An empty label counts as not given, so the name takes its place. Either source may be missing;
// with neither, no label is made. The text is localized before it is shown.
TEST_F(SwatchTest, LabelIsTheNameWhenNotGiven) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        const char* label;  // null: no label
    } cases[] = {
        {"neither", Args({}), nullptr},
        {"name only", Args({{"name", Text("Fill")}}), "Fill"},
        {"empty label", Args({{"name", Text("Fill")}, {"label", Text("")}}), "Fill"},
        {"label", Args({{"name", Text("Fill")}, {"label", Text("Colour:")}}), "Colour:"},
        {"localized name", Args({{"name", Text("$$$/s/Fill=Remplir")}}), "Remplir"},
    };
    for (const auto& c : cases) {
        UI_LumoSwatchAdapter a(c.params, BoxNode(), token);
        EXPECT_EQ(a.hasLabel, c.label != nullptr) << c.what;
        // Without a label there is no label control to read from.
        if (c.label) {
            EXPECT_EQ(Narrow(a.labelControl->GetValue()), c.label) << c.what;
        }
    }
}

// The name sets the swatch's own width even when the label shows another text: with "Red" and the
// label "X" the sum is 36 + 5 + 6 = 47. A greater minWidth replaces the 36. The horizontal guide
// is the width of the label, so it is missing when there is no label. Leading space is added to
// the lengths and leaves the baseline guide at 14.
TEST_F(SwatchTest, Measure) {
    // "Red" is 18 wide: the swatch wants 18 + 4 + 14 = 36; the name also becomes the
    // label, 18 wide after a gap of 5. Baselines: 14 for the swatch's 20-high box and
    // for the label's.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        Measured expected;
    } cases[] = {
        {"no name", Args({}), {20, 20, "{}", "{14}", {}, {}}},
        {"no name, leading space", Args({{"leftSpace", Number(5)}, {"topSpace", Number(2)}}),
         {25, 22, "{}", "{14}", {}, {}}},
        {"maxWidth frame", Args({{"maxWidth", Number(40)}}), {40, 20, "{}", "{14}", {}, {}}},
        {"name", Args({{"name", Text("Red")}}), {36 + 5 + 18, 20, "{18}", "{14}", {}, {}}},
        {"name narrower than minWidth", Args({{"name", Text("Red")}, {"minWidth", Number(40)}}),
         {40 + 5 + 18, 20, "{18}", "{14}", {}, {}}},
        {"minWidth equal to what the name wants", Args({{"name", Text("Red")}, {"minWidth", Number(36)}}),
         {36 + 5 + 18, 20, "{18}", "{14}", {}, {}}},
        {"own label", Args({{"name", Text("Red")}, {"label", Text("X")}}), {36 + 5 + 6, 20, "{6}", "{14}", {}, {}}},
    };
    for (const auto& c : cases) {
        UI_LumoSwatchAdapter a(c.params, BoxNode(), token);
        const Measured m = Measure(a);
        EXPECT_EQ(m.width, c.expected.width) << c.what;
        EXPECT_EQ(m.height, c.expected.height) << c.what;
        EXPECT_EQ(m.hGuides, c.expected.hGuides) << c.what;
        EXPECT_EQ(m.vGuides, c.expected.vGuides) << c.what;
    }
}

TEST_F(SwatchTest, MeasureFonts) {
    UI_LumoSwatchAdapter a(Args({{"name", Text("Red")}}), BoxNode(), token);
    // Clears the requests that construction may have made, so the list below belongs to one
    // measure.
    zunui::testing::ClearFontRequests();
    Measure(a);
    // The name's width, the swatch's baseline, the label's baseline.
    EXPECT_THAT(zunui::testing::FontRequests(), ElementsAre("font0||12", "font7||12", "font0||12"));
}

// The width follows the engine but the height does not: a slot 50 high still gives 20, and a
// minHeight of 30 exceeds a slot of 20. With a label the slot is divided at the guide. The label
// takes 10 to 28, the gap of 5 leads to x 33, and the swatch gets the remaining 59 - 18 - 5 = 36.
TEST_F(SwatchTest, PlaceKeepsItsOwnHeight) {
    const struct {
        const char* what;
        vantle::dictionary_t params;
        vantle::place_data_t place;
        const char* frame;
        const char* label;
    } cases[] = {
        {"plain", Args({}), PlaceData(10, 10, 100, 50), "(10, 10, 100, 20)", nullptr},
        {"minHeight 0", Args({{"minHeight", Number(0)}}), PlaceData(10, 10, 100, 50), "(10, 10, 100, 0)", nullptr},
        {"minHeight 30", Args({{"minHeight", Number(30)}}), PlaceData(10, 10, 100, 20), "(10, 10, 100, 30)", nullptr},
        // The label ends at the guide 18, the swatch starts 5 after it.
        {"with the name as label", Args({{"name", Text("Red")}}), PlaceData(10, 10, 59, 50, {18}, {14}),
         "(33, 10, 36, 20)", "(10, 10, 18, 20)"},
    };
    for (const auto& c : cases) {
        UI_LumoSwatchAdapter a(c.params, BoxNode(), token);
        // The label and the swatch are placed after a measure, as in a real layout pass.
        Measure(a);
        a.place(c.place);
        EXPECT_EQ(Show(a.control->UI_GetLocalRectF()), c.frame) << c.what;
        if (c.label) {
            EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), c.label) << c.what;
        }
    }
}

// A value among the parameters is stored in the adapter without being sent to the control, which
// keeps its default colour.
TEST_F(SwatchTest, TheViewsValueIsKeptNotShown) {
    const vantle::any_regular_t red = Colour({{"r", Number(1)}, {"g", Number(0)}, {"b", Number(0)}});
    UI_LumoSwatchAdapter a(Args({{"value", red}}), BoxNode(), token);
    EXPECT_TRUE(a.value == red);
    EXPECT_TRUE(a.control->GetValue() == zunui::vizmo::UnManagedRGBA());
    // The same value again changes nothing.
    a.control->ClearCalls();
    // An equal value is recognised by comparison with the stored one, so the control receives no
    // call, even though it has not shown this colour so far.
    a.SetValue(red);
    EXPECT_TRUE(a.control->Calls().empty());

    // With no value parameter the stored value is an empty one, which differs from any colour
    // dictionary.
    UI_LumoSwatchAdapter none(Args({}), BoxNode(), token);
    EXPECT_TRUE(none.value == vantle::any_regular_t());
}

// Three calls lead to two changes, because the repeated colour is dropped. The control takes four
// numbers, and the fourth is 1 although the dictionary does not mention it.
TEST_F(SwatchTest, SetValueChangesTheControlOncePerNewValue) {
    UI_LumoSwatchAdapter a(Args({}), BoxNode(), token);
    a.control->ClearCalls();
    const vantle::any_regular_t colour = Colour({{"r", Number(1)}, {"g", Number(0.5)}, {"b", Number(0.25)}});
    a.SetValue(colour);
    a.SetValue(colour);
    // 1e300 is a valid double but lies beyond the range of a float, so it arrives at the control
    // as infinity.
    a.SetValue(Colour({{"r", Number(0)}, {"g", Number(0)}, {"b", Number(1e300)}}));
    EXPECT_THAT(a.control->Calls(), ElementsAre("SetValue(1, 0.5, 0.25, 1)", "SetValue(0, 0, inf, 1)"));
}

// The new value is stored before its components are read, so after an error the adapter holds the
// rejected value while the control still has its former colour. A colour must be a dictionary with
// all three components, each of them a number.
TEST_F(SwatchTest, SetValueOfTheWrongShapeRaisesAfterStoring) {
    const struct {
        const char* what;
        vantle::any_regular_t value;
        const char* error;
    } cases[] = {
        {"not a dictionary", Number(3), "bad_cast: double -> "
         "closed_hash_map:version_1:vantle<name_t:version_1:vantle,any_regular_t:version_1:vantle>"},
        {"all missing, b first", Colour({}), "dictionary_t: key 'b' not found"},
        {"g missing", Colour({{"r", Number(1)}, {"b", Number(1)}}), "dictionary_t: key 'g' not found"},
        {"r missing", Colour({{"g", Number(1)}, {"b", Number(1)}}), "dictionary_t: key 'r' not found"},
        {"a component not a number", Colour({{"r", Text("1")}, {"g", Number(1)}, {"b", Number(1)}}),
         "bad_cast: string_t:version_1:vantle -> double"},
    };
    for (const auto& c : cases) {
        UI_LumoSwatchAdapter a(Args({}), BoxNode(), token);
        // Removes the constructor's calls, so that the check at the end can show that the failed
        // attempt did not reach the control.
        a.control->ClearCalls();
        try {
            a.SetValue(c.value);
            // Reached when no error was raised, which would otherwise let the case pass without
            // checking a message.
            ADD_FAILURE() << c.what << ": nothing raised";
        } catch (const std::exception& e) {
            // Wrong types and missing keys are caught through their common base class and told
            // apart by their message.
            EXPECT_EQ(std::string(e.what()), c.error) << c.what;
        }
        EXPECT_TRUE(a.value == c.value) << c.what;
        EXPECT_TRUE(a.control->Calls().empty()) << c.what;
    }
}

// One name selects state 1 and the other names tried here select 0, including the empty one. A
// name built at run time equals the constant of the same spelling, and the comparison respects
// case.
TEST_F(SwatchTest, BorderStateByName) {
    const struct {
        const char* what;
        vantle::name_t state;
        int expected;
    } cases[] = {
        {"constant", vantle::name_t::constant("border_highlighted"), 1},
        {"interned at run time", vantle::name_t((std::string("border_") + "highlighted").c_str()), 1},
        {"another name", vantle::name_t("border_normal"), 0},
        {"capitals", vantle::name_t("Border_Highlighted"), 0},
        {"empty", vantle::name_t(), 0},
    };
    for (const auto& c : cases) {
        UI_LumoSwatchAdapter a(Args({}), BoxNode(), token);
        // The state is first set to a number that no case expects, so a result of 0 proves that it
        // was written and not merely left at its initial value.
        a.control->SetBorderState(7);
        a.SetBorderState(c.state);
        EXPECT_EQ(a.control->GetBorderState(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- whole builds --------------------------------------------------------------

namespace zunlumo_test {
namespace {

using ::testing::ElementsAre;

using GroupBuild = BuilderTest;

// The numbers add up from the inside. The first child lies at 7 + 15 = 22 and the second at 22 +
// 20 + 10 = 52. The box is 80 by 87, and the dialog's margin of 15 on each side makes the content
// 110 by 117. The header is a child of the box as well, but it takes no part in the spacing.
TEST_F(GroupBuild, ChildrenOfAGroupBoxStartBelowItsHeader) {
    TestHost host("dlg");
    host.Build(
        "layout x { view zun_dialog(identifier: 'dlg') {"
        "  zun_groupbox(identifier: 'g', name: 'Group') {"
        "    zun_subview(identifier: 'a', minWidth: 50); zun_subview(identifier: 'b', minWidth: 30); } } }");
    // The static cast does not check the type; it relies on the script above having zun_dialog as
    // its root view. The assertion below therefore catches a missing view, not one of another
    // class.
    const auto dialog = boost::static_pointer_cast<zunlumo::UI_LumoDialog>(host.GetView());
    ASSERT_TRUE(dialog);
    // Dialog margin 15. In the box: margin 15 from each edge, plus the top frame of 7;
    // 10 between the children. Box: 15 + 50 + 15 wide, 7 + 15 + 20 + 10 + 20 + 15 high.
    EXPECT_THAT(DescribeTree(*dialog->GetContentContainer()),
                ElementsAre("UI_Container '' 0,0 110x117", "  UI_OutlineBox 'g' 15,15 80x87",
                            "    UI_StaticText '' 9,0 40x15", "    UI_SubView 'a' 15,22 50x20",
                            "    UI_SubView 'b' 15,52 30x20"));
}

// Repeats the precedence of the container defaults through a parsed script: the default 3 gives
// way to groupSpacing, and groupSpacing gives way to spacing. The second child accordingly lies at
// 27, 30 or 33.
TEST_F(GroupBuild, RadioGroupSpacing) {
    const struct {
        const char* what;
        const char* parameters;
        int secondY;
    } cases[] = {
        // Margin 4; the second child follows the first 20-high one after the spacing.
        {"default spacing 3", "", 4 + 20 + 3},
        {"groupSpacing", ", groupSpacing: 6", 4 + 20 + 6},
        {"spacing wins", ", groupSpacing: 6, spacing: 9", 4 + 20 + 9},
    };
    for (const auto& c : cases) {
        // The identifiers are the same in each case, so each build gets a host of its own.
        TestHost host("dlg");
        // The case's parameters are inserted directly after the identifier. They therefore begin
        // with a comma, and an empty string leaves a valid argument list.
        host.Build(std::string("layout x { view zun_dialog(identifier: 'dlg') {"
                               "  zun_radio_button_group(identifier: 'rg'") +
                   c.parameters +
                   ") { zun_subview(identifier: 'a'); zun_subview(identifier: 'b'); } } }");
        const zunlumo::NodePtr a = host.GetUINodePtr("a", false);
        const zunlumo::NodePtr b = host.GetUINodePtr("b", false);
        // Both children are dereferenced below, so a failed lookup ends the test here.
        ASSERT_TRUE(a && b) << c.what;
        // The children belong directly to the radio group's control, so their positions are
        // relative to it and start at its margin of 4.
        EXPECT_EQ(a->Parent(), host.GetUINodePtr("rg", false).get()) << c.what;
        EXPECT_EQ(a->UI_GetLocalRectF().x, 4) << c.what;
        EXPECT_EQ(a->UI_GetLocalRectF().y, 4) << c.what;
        EXPECT_EQ(b->UI_GetLocalRectF().y, c.secondY) << c.what;
    }
}

}  // namespace
}  // namespace zunlumo_test
