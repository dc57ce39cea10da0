// Label and units texts beside a control, and the shared measure and place helpers.
// Stand-in metrics: a text is 0.5 x size wide per code unit; a baseline lies at
// height / 2 + size / 3; the default text size is 12.

#include "adapter_fixture.hpp"
#include "builder/adapters/adapter_base.hpp"
#include "test_host.hpp"

namespace zunlumo {
namespace test {
namespace {

using LabelTest = AdapterFixture;

// Builds one axis of an extents value. The guide set comes in by value and is moved into the
// slice, so a braced list such as {14} at the call becomes its one guide, and {} leaves it without
// any.
vantle::extents_t::slice_t Slice(std::int32_t length, vantle::guide_set_t guides) {
    vantle::extents_t::slice_t s;
    s.length = length;
    s.guide_set = std::move(guides);
    return s;
}

// The merged baseline is the deeper of the two guides. Each slice is extended by the distance from
// its own guide to that baseline, and the longer one gives the merged length. For 22 with guide 12
// and 20 with guide 14, the baseline is 14, the lengths become 22 + 2 = 24 and 20 + 0 = 20, and 24
// wins.
TEST(MergeBaselineGuide, SharesOneBaseline) {
    const struct {
        const char* what;
        std::int32_t intoLength, intoGuide, otherLength, otherGuide;
        std::int32_t length, guide;
    } cases[] = {
        {"deeper control, taller label", 22, 12, 20, 14, 24, 14},
        {"label inside the control", 30, 15, 20, 14, 30, 15},
        {"equal", 20, 14, 20, 14, 20, 14},
        {"label deeper below", 10, 8, 40, 5, 43, 8},
    };
    for (const auto& c : cases) {
        // Both slices are built anew for each case because the merge changes both of its
        // arguments.
        vantle::extents_t::slice_t into = Slice(c.intoLength, {c.intoGuide});
        vantle::extents_t::slice_t other = Slice(c.otherLength, {c.otherGuide});
        MergeBaselineGuide(into, other);
        EXPECT_EQ(into.length, c.length) << c.what;
        EXPECT_EQ(Show(into.guide_set), "{" + std::to_string(c.guide) + "}") << c.what;
        // The second slice gives up its guide. The zero capacity checked next means that its
        // storage is gone too, which clear() on a standard vector would not achieve.
        EXPECT_TRUE(other.guide_set.empty()) << c.what;
        EXPECT_EQ(other.guide_set.capacity(), 0u) << c.what;
    }
}

// An empty guide set counts as a baseline at 0. Moving that baseline down to 14 makes the first
// slice 10 + 14 = 24 long, more than the other slice's 20, and the merged slice now has a guide.
TEST(MergeBaselineGuide, SliceWithoutGuidesReadsZero) {
    vantle::extents_t::slice_t into = Slice(10, {});
    vantle::extents_t::slice_t other = Slice(20, {14});
    MergeBaselineGuide(into, other);
    EXPECT_EQ(into.length, 24);
    EXPECT_EQ(Show(into.guide_set), "{14}");
}

// With neither text in the arguments, both create steps return false and add no child. PlaceLabel
// returns 0 although the placement carries a label guide at 40.
TEST_F(LabelTest, NoLabelMakesNothing) {
    UI_LumoNodeAdapterBase a(Args({{"identifier", Text("field")}}), token, keyword::zun_button);
    EXPECT_FALSE(a.CreateLabel(BoxNode(), token));
    EXPECT_FALSE(a.CreateUnits(BoxNode(), token));
    EXPECT_FALSE(a.labelControl);
    EXPECT_EQ(a.gap, 0);
    EXPECT_EQ(box->Children().size(), 0u);
    EXPECT_EQ(a.PlaceLabel(PlaceData(10, 10, 100, 20, {40}, {14})), 0);

    vantle::extents_t e;
    e.slice[0].length = 50;
    e.slice[1].length = 20;
    RectF rect(0, 0, 50, 20);
    // Measuring has an effect even without side texts: it records the control's own baseline, 20/2
    // + 12/3 = 14, and leaves the horizontal slice at 50 with no guide.
    a.MeasureLabelAndUnits(e, rect, 12, 20);
    EXPECT_EQ(e.slice[0].length, 50);
    EXPECT_TRUE(e.slice[0].guide_set.empty());
    EXPECT_EQ(Show(e.slice[1].guide_set), "{14}");
    // Without a label the control starts at the position plus the leading space.
    UI_LumoNodeAdapterBase spaced(Args({{"leftSpace", Number(3)}}), token, keyword::zun_button);
    EXPECT_EQ(Show(spaced.Place(PlaceData(10, 10, 100, 20))), "(13, 10, 97, 20)");
}

// Only the units' font size is given, so the other sizes and gaps checked here are defaults. The
// label is right-aligned and the units left-aligned, which puts both texts against the control
// between them.
TEST_F(LabelTest, CreateLabelAndUnitsWithDefaults) {
    UI_LumoNodeAdapterBase a(Args({{"identifier", Text("field")}, {"label", Text("Name:")}, {"units", Text("px")},
                                   {"unitsFontSize", Number(10)}}),
                             token, keyword::zun_button);
    EXPECT_TRUE(a.CreateLabel(BoxNode(), token));
    EXPECT_TRUE(a.CreateUnits(BoxNode(), token));
    EXPECT_TRUE(a.hasLabel);
    EXPECT_TRUE(a.hasUnits);
    EXPECT_EQ(a.minLabelWidth, 1);
    EXPECT_EQ(a.minLabelHeight, 20);
    EXPECT_EQ(a.gap, 5);
    EXPECT_EQ(a.minUnitsWidth, 1);
    EXPECT_EQ(a.minUnitsHeight, 20);
    EXPECT_EQ(a.unitsGap, 5);

    ASSERT_EQ(box->Children().size(), 2u);
    EXPECT_EQ(box->Children()[0], NodePtr(a.labelControl));
    EXPECT_EQ(box->Children()[1], NodePtr(a.unitsControl));
    // The context finds the two texts by the adapter's identifier plus a suffix. This registration
    // is separate from the node ID.
    EXPECT_EQ(context.FindControl(u"field_label"), NodePtr(a.labelControl));
    EXPECT_EQ(context.FindControl(u"field_units"), NodePtr(a.unitsControl));

    EXPECT_EQ(Narrow(a.labelControl->GetValue()), "Name:");
    EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), "(0, 0, 1, 20)");
    EXPECT_EQ(a.labelControl->GetFontSize(), 12.0f);
    EXPECT_EQ(a.labelControl->GetAlignment(), zunui::controls::kControlAlignRight);
    EXPECT_TRUE(a.labelControl->IsShown());
    EXPECT_EQ(a.unitsControl->GetFontSize(), 10.0f);
    EXPECT_EQ(a.unitsControl->GetAlignment(), zunui::controls::kControlAlignLeft);
    // Neither text is given a node ID of its own.
    EXPECT_EQ(a.labelControl->NodeID(), "");
}

// The label has a registered translation. The units text has none, so the part after its equals
// sign is used.
TEST_F(LabelTest, LabelTextIsLocalized) {
    zunui::testing::SetLocalizedText("Name:", u"Nom :");
    UI_LumoNodeAdapterBase a(Args({{"label", Text("Name:")}, {"units", Text("$$$/units/px=pixels")}}), token,
                             keyword::zun_button);
    a.CreateLabel(BoxNode(), token);
    a.CreateUnits(BoxNode(), token);
    EXPECT_EQ(Narrow(a.labelControl->GetValue()), "Nom :");
    EXPECT_EQ(Narrow(a.unitsControl->GetValue()), "pixels");
    // The field keeps the script's text.
    EXPECT_EQ(a.labelText, u"Name:");
}

TEST_F(LabelTest, MeasureAddsLabelGuideAndUnits) {
    UI_LumoNodeAdapterBase a(Args({{"label", Text("Name:")}, {"units", Text("px")}}), token, keyword::zun_button);
    a.CreateLabel(BoxNode(), token);
    a.CreateUnits(BoxNode(), token);
    // Clearing here makes the font list at the end hold just the requests that measuring makes.
    zunui::testing::ClearFontRequests();

    vantle::extents_t e;
    e.slice[0].length = 100;
    e.slice[1].length = 22;
    RectF rect(0, 0, 100, 30);
    a.MeasureLabelAndUnits(e, rect, 12, 20);

    // The caller's rectangle is cut to the greatest text height: baseline 20/2 + 4.
    EXPECT_EQ(rect.height, 20.0f);
    // Label 5 units x 6 = 30 wide; units 2 x 6 = 12.
    EXPECT_EQ(e.slice[0].length, 100 + 5 + 30 + 5 + 12);
    // The horizontal guide marks the right edge of the label, before the gap of 5.
    EXPECT_EQ(Show(e.slice[0].guide_set), "{30}");
    // Control, label and units all have their baseline at 14, so merging moves nothing and the
    // control's 22 stays the greatest height.
    EXPECT_EQ(e.slice[1].length, 22);
    EXPECT_EQ(Show(e.slice[1].guide_set), "{14}");
    EXPECT_EQ(a.labelBaseline, 14);
    EXPECT_EQ(a.labelHeight, 20);
    EXPECT_EQ(a.unitsWidth, 12);
    EXPECT_EQ(a.unitsBaseline, 14);
    EXPECT_EQ(a.unitsHeight, 20);
    // The first request serves the control's baseline, the other two the label and the units.
    const std::vector<std::string> fonts{"font7||12", "font0||12", "font0||12"};
    EXPECT_EQ(zunui::testing::FontRequests(), fonts);
    EXPECT_EQ(zunui::testing::LiveFonts(), 0);
}

// The label column is the larger of the minimum and the text's 30. The slice starts at length 0
// and there are no units, so its final length is just the gap of 5 plus that column.
TEST_F(LabelTest, MinimumLabelWidthWins) {
    const struct {
        const char* what;
        double minLabelWidth;
        std::int32_t guide;
    } cases[] = {
        {"narrower text", 80, 80},
        {"wider text", 10, 30},
        {"equal", 30, 30},
    };
    for (const auto& c : cases) {
        UI_LumoNodeAdapterBase a(Args({{"label", Text("Name:")}, {"minLabelWidth", Number(c.minLabelWidth)}}), token,
                                 keyword::zun_button);
        a.CreateLabel(BoxNode(), token);
        vantle::extents_t e;
        RectF rect(0, 0, 10, 20);
        a.MeasureLabelAndUnits(e, rect, 12, 20);
        EXPECT_EQ(Show(e.slice[0].guide_set), "{" + std::to_string(c.guide) + "}") << c.what;
        EXPECT_EQ(e.slice[0].length, 5 + c.guide) << c.what;
    }
}

TEST_F(LabelTest, PlaceLabelControlAndUnits) {
    UI_LumoNodeAdapterBase a(Args({{"label", Text("Name:")}, {"units", Text("px")}}), token, keyword::zun_button);
    a.CreateLabel(BoxNode(), token);
    a.CreateUnits(BoxNode(), token);
    vantle::extents_t e;
    RectF rect(0, 0, 100, 20);
    // Placing relies on the baselines and the units width that this call stores in the adapter, so
    // measuring has to come first.
    a.MeasureLabelAndUnits(e, rect, 12, 20);

    // The engine aligned the label guide at 40 and the baseline at 16.
    const RectF control = a.Place(PlaceData(10, 8, 200, 24, {40}, {16}));
    // The label's top is 8 + 16 - 14 = 10, and it takes the guide's 40 although its text needs
    // only 30. The control starts at 10 + 40 + 5 = 55 and is 200 - 45 - 17 = 138 wide. The units
    // start at 55 + 138 + 5 = 198 and end at 210, the end of the placement.
    EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), "(10, 10, 40, 20)");
    EXPECT_EQ(Show(control), "(55, 8, 138, 24)");
    EXPECT_EQ(Show(a.unitsControl->UI_GetLocalRectF()), "(198, 10, 12, 20)");
}

// The leading space shrinks all three boxes in both cases, but moves them only in the second.
// There the label gets x = 10 + 5 = 15, y = 8 + 16 - 14 + 4 = 14, width 40 - 5 = 35 and height 20
// - 4 = 16.
TEST_F(LabelTest, LeadingSpaceOnlyAtPositivePositions) {
    const struct {
        const char* what;
        std::int32_t x, y;
        const char* label;
        const char* control;
        const char* units;
    } cases[] = {
        // At the origin the units text still follows the control (which ends at 178),
        // without the leading space that the control did not get either.
        {"at the origin", 0, 0, "(0, 2, 35, 16)", "(45, 0, 133, 20)", "(183, 2, 7, 16)"},
        {"inside", 10, 8, "(15, 14, 35, 16)", "(60, 12, 133, 20)", "(203, 14, 7, 16)"},
    };
    for (const auto& c : cases) {
        UI_LumoNodeAdapterBase a(Args({{"label", Text("Name:")}, {"units", Text("px")}, {"leftSpace", Number(5)},
                                       {"topSpace", Number(4)}}),
                                 token, keyword::zun_button);
        a.CreateLabel(BoxNode(), token);
        a.CreateUnits(BoxNode(), token);
        vantle::extents_t e;
        RectF rect(0, 0, 100, 20);
        a.MeasureLabelAndUnits(e, rect, 12, 20);
        const RectF control = a.Place(PlaceData(c.x, c.y, 200, 24, {40}, {16}));
        EXPECT_EQ(Show(a.labelControl->UI_GetLocalRectF()), c.label) << c.what;
        EXPECT_EQ(Show(control), c.control) << c.what;
        EXPECT_EQ(Show(a.unitsControl->UI_GetLocalRectF()), c.units) << c.what;
    }
}

// This helper changes the size and leaves the position alone. A negative space is accepted and
// shrinks the box: 20 - 3 = 17.
TEST_F(LabelTest, AddLeadingSpace) {
    UI_LumoNodeAdapterBase a(Args({{"leftSpace", Number(5)}, {"topSpace", Number(-3)}}), token, keyword::zun_button);
    RectF r(1, 2, 10, 20);
    a.AddLeadingSpace(r);
    EXPECT_EQ(Show(r), "(1, 2, 15, 17)");
}

TEST_F(LabelTest, HugeScriptNumbersDoNotOverflow) {
    UI_LumoNodeAdapterBase a(Args({{"label", Text("L")}, {"gap", Number(2147483647)}, {"leftSpace", Number(2147483647)},
                                   {"units", Text("u")}, {"unitsGap", Number(2147483647)}}),
                             token, keyword::zun_button);
    a.CreateLabel(BoxNode(), token);
    a.CreateUnits(BoxNode(), token);
    vantle::extents_t e;
    e.slice[0].length = 2147483647;
    RectF rect(0, 0, 10, 20);
    a.MeasureLabelAndUnits(e, rect, 12, 20);
    // The slice is already at the largest 32-bit value, so adding gaps and texts has to leave it
    // there.
    EXPECT_EQ(e.slice[0].length, 2147483647);
    const RectF control = a.Place(PlaceData(2147483647, 1, 2147483647, 20, {2147483647}, {0}));
    // A sum that wrapped around would come out negative. The exact position is left open.
    EXPECT_GT(control.x, 0.0f);
}

// The argument is rewritten in place, and the result tells whether that happened. A registered
// text wins, a "$$$" key falls back to what follows its equals sign, and anything else stays as it
// was.
TEST(LocalizeString, ReplacesOnlyWithANonEmptyText) {
    // There is no fixture here, so earlier recordings are cleared by hand. The key list at the end
    // is compared as a whole.
    zunui::testing::ResetRecording();
    zunui::testing::SetLocalizedText("Hello", u"Bonjour");
    const struct {
        const char16_t* text;
        bool replaced;
        const char* result;
    } cases[] = {
        {u"Hello", true, "Bonjour"},
        {u"$$$/zunlumo/OkRow/OKButton=OK", true, "OK"},
        {u"plain", false, "plain"},
        {u"$$$/no/default", false, "$$$/no/default"},
        {u"", false, ""},
    };
    for (const auto& c : cases) {
        UTF16String text = c.text;
        EXPECT_EQ(LocalizeString(text), c.replaced) << Narrow(c.text);
        EXPECT_EQ(Narrow(text), c.result);
    }
    // Each text is looked up once and in order, even the empty one and those that stay unchanged.
    const std::vector<std::string> keys{"Hello", "$$$/zunlumo/OkRow/OKButton=OK", "plain", "$$$/no/default", ""};
    EXPECT_EQ(zunui::testing::LocalizerKeys(), keys);
}

// Matching is case-sensitive, and a name that is not recognized comes back unchanged. The folded
// names do not share one pattern: static text and checkbox lose the "zun_" prefix, while the radio
// button gains it.
TEST(NormalizeHeaderType, FoldsSpellings) {
    const struct {
        const char16_t* input;
        const char* result;
    } cases[] = {
        {u"statictext", "static_text"},     {u"static_text", "static_text"},
        {u"zun_static_text", "static_text"}, {u"checkbox", "checkbox"},
        {u"check_box", "checkbox"},          {u"zun_checkbox", "checkbox"},
        {u"radiobutton", "zun_radio_button"}, {u"radio_button", "zun_radio_button"},
        {u"zun_radio_button", "zun_radio_button"}, {u"CheckBox", "CheckBox"},
        {u"Static_Text", "Static_Text"},     {u"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Narrow(NormalizeHeaderType(c.input)), c.result) << Narrow(c.input);
}

}  // namespace
}  // namespace test
}  // namespace zunlumo

// ---- through a script ------------------------------------------------------

namespace zunlumo_test {
namespace {

using LabelsEndToEnd = BuilderTest;

// A view whose parent the engine does not lay out (an arrangement without a placement, a
// sub-view with a label, any widget given a body) keeps what it measured: its position is 0
// in its parent's control and its lengths are its own. With an alignment of its own that
// takes a side (left, right, top, bottom, fill) the engine hands it no guide in that
// slice, since no parent made its guides, and label and units sit on the guides the view
// measured; without one the engine hands back the measured guides themselves.
//
// A text edit is 20 x 20 with its baseline at 20 / 2 + 12 / 3 = 14; "Name:" is 30 wide
// and 20 high with the same baseline, the gap 5: the view is 30 + 5 + 20 = 55 wide, the
// label 0..30 and the edit from 35. The static text "10" is 12 wide; with "Width:" (36)
// and the units "px" (12) after a units gap of 5 its view is 36 + 5 + 12 + 5 + 12 = 70
// wide: label 0..36, text 41..53, units from 53 + 5 = 58, all three on the baseline 14.
TEST_F(LabelsEndToEnd, SideTextsOfAViewItsParentDoesNotLayOutSitOnItsOwnGuides) {
    const FrameCase cases[] = {
        {"in an arrangement, aligned left",
         ") { zun_arrangement() { zun_text_edit(identifier: 'e', label: 'Name:', horizontal: align_left); } }",
         {{"e_label", "(0, 0, 30, 20)"}, {"e", "(35, 0, 20, 20)"}}},
        {"in an arrangement, no alignment of its own",
         ") { zun_arrangement() { zun_text_edit(identifier: 'e', label: 'Name:'); } }",
         {{"e_label", "(0, 0, 30, 20)"}, {"e", "(35, 0, 20, 20)"}}},
        {"in a labelled sub-view, aligned right and bottom",
         ") { zun_subview(identifier: 's', label: 'Box:') {"
         " zun_text_edit(identifier: 'e', label: 'Name:', horizontal: align_right, vertical: align_bottom); } }",
         {{"e_label", "(0, 0, 30, 20)"}, {"e", "(35, 0, 20, 20)"}}},
        {"in the body of a static text, filling and aligned top, with units",
         ") { zun_static_text(identifier: 'host', name: 'Host') {"
         " zun_static_text(identifier: 'w', name: '10', label: 'Width:', units: 'px', horizontal: align_fill,"
         " vertical: align_top); } }",
         {{"w_label", "(0, 0, 36, 20)"}, {"w", "(41, 0, 12, 20)"}, {"w_units", "(58, 0, 12, 20)"}}},
    };
    for (const FrameCase& c : cases) ExpectFrames(c);
}

}  // namespace
}  // namespace zunlumo_test
