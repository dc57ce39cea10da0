// The adapter base: common attributes, label and units texts, and the shared
// measure and place arithmetic.
//
// A widget view may carry a label on its left and a units text on its right. Both
// are ordinary host static texts, siblings of the control in the same parent
// container, so the layout engine never sees them as views: the adapter folds them
// into the one view it reports. That is what the two guides are for. Horizontally
// the label's width is reported as the view's first guide; the engine aligns that
// guide across sibling views and hands the aligned value back at place time, so
// the labels of a column end at one x and their controls start together.
// Vertically the control's text baseline is the first guide; the label's own
// baseline is merged into it (the taller ascent above, the deeper descent below),
// so that label, control and units text of a row sit on one line and rows in
// different group boxes line up by baseline as well.
//
// Measure fills the extents from the control's size and then widens them by the
// label and units; place reverses that: the label takes the start of the view up
// to the aligned guide, the control follows after the gap, and the units text ends
// at the view's end. The baselines and heights measured are kept in the adapter
// between the two passes (one measure always precedes a place in the same layout).
//
// Script numbers reach this arithmetic unchecked (a gap or a leading space can be
// any 32-bit value), so sums are formed in 64 bits and saturated where they go
// back into a 32-bit field, and host floats are clamped before they become
// integers: no script can make the arithmetic overflow.

#include "builder/adapters/adapter_base.hpp"

#include <algorithm>
#include <cmath>

#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/adapter_support.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

LayoutContext& ContextOf(const FactoryToken& token) { return *token.context; }

// Widget booleans that set one bit of the layout binding each.
struct BindKey {
    const char* key;
    std::uint8_t bit;
};
constexpr BindKey bind_keys[] = {
    {"bindLeft", 1},  {"bindTop", 2},           {"bindRight", 4},
    {"bindBottom", 8}, {"centerHorizontal", 16}, {"centerVertical", 32},
};

// The single-precision ceiling, then truncation.
std::int32_t RoundUp(float value) { return ClampToInt(std::ceil(value)); }

// The font of a text kind at a size, from the build's drawing supplier.
zunui::vizmo::FontP MakeFont(const zunui::vizmo::SupplierInterface* supplier, int textKind,
                             float size) {
    return supplier->MakeFont(zunui::ui::GetFontName(textKind), 0, size);
}

std::int32_t BaselineOf(const zunui::vizmo::FontP& font, const RectF& rect) {
    return RoundUp(zunui::GetFontBaseline(font, rect));
}

// The text's own width, unless the minimum is greater.
std::int32_t SideTextWidth(std::int32_t minimum, const zunui::controls::UI_StaticText& text) {
    const float width = text.GetTextWidth();
    return static_cast<float>(minimum) > width ? minimum : RoundUp(width);
}

// A place position gets the leading space only when it is positive.
std::int64_t Lead(std::int32_t position, std::int32_t space) {
    return position > 0 ? std::int64_t{position} + space : 0;
}

// The first guide of a place slice, or the view's own measured guide where the engine
// gave none.
std::int64_t GuideOr(const vantle::place_data_t::slice_t& slice, std::int32_t measured) {
    return slice.guide_set.empty() ? measured : slice.guide_set.front();
}

}  // namespace

UI_LumoNodeAdapterBase::UI_LumoNodeAdapterBase(const vantle::dictionary_t& params,
                                               const FactoryToken& token,
                                               const vantle::name_t& kind_)
    : kind(kind_),
      fontSize(zunui::controls::UI_ControlView::DefaultTextSize()),
      unitsFontSize(zunui::controls::UI_ControlView::DefaultTextSize()) {
    LayoutContext& context = ContextOf(token);
    supplier = context.GetDrawSupplier();

    ReadText(params, "name", name);
    UTF16String raw;
    ReadText(params, "identifier", raw);
    if (raw.empty())
        identifier = zuncore::utility::Guid::CreateUnique().AsString();
    else
        identifier = context.ScopedIdentifier(raw);

    ReadInt(params, "minWidth", minWidth);
    std::int32_t height = 0;
    if (ReadInt(params, "minHeight", height) && height != 0) minHeight = height;
    ReadInt(params, "maxWidth", maxWidth);

    wantsFocus = !ReadIsText(params, "focus", "false") || !ReadIsText(params, "wantsFocus", "false");
    isDefault = ReadIsText(params, "default");
    setAsFocused = ReadIsText(params, "setAsFocused");

    ReadInt(params, "leftSpace", leftSpace);
    ReadInt(params, "topSpace", topSpace);

    ReadText(params, "label", labelText);
    ReadFloat(params, "fontSize", fontSize);
    ReadInt(params, "minLabelWidth", minLabelWidth);
    ReadInt(params, "minLabelHeight", minLabelHeight);
    ReadInt(params, "gap", gap);

    ReadText(params, "units", unitsText);
    ReadFloat(params, "unitsFontSize", unitsFontSize);
    ReadInt(params, "minUnitsWidth", minUnitsWidth);
    ReadInt(params, "minUnitsHeight", minUnitsHeight);
    ReadInt(params, "unitsGap", unitsGap);

    layoutChildren = ReadIsText(params, "layoutChildren");

    for (const BindKey& bind : bind_keys) {
        if (ReadIsText(params, bind.key))
            bindFlags = static_cast<std::uint8_t>(bindFlags | bind.bit);
        else
            bindFlags = static_cast<std::uint8_t>(bindFlags & ~bind.bit);
    }
}

UI_LumoNodeAdapterBase::~UI_LumoNodeAdapterBase() {
    unitsControl.reset();
    unitsText.clear();
    labelControl.reset();
    labelText.clear();
}

boost::intrusive_ptr<zunui::controls::UI_StaticText> UI_LumoNodeAdapterBase::MakeSideText(
    const WidgetNode& parent, const FactoryToken& token, const UTF16String& text,
    std::int32_t width, std::int32_t height, float size, int alignment, const char* suffix) {
    boost::intrusive_ptr<zunui::controls::UI_StaticText> control(new zunui::controls::UI_StaticText());
    UTF16String shown = text;
    LocalizeString(shown);
    control->SetValue(shown);
    control->UI_SetLocalRectF(MakeRect(0, 0, width, height));
    control->SetFontSize(size);
    control->UI_Show(true);
    control->SetAlignment(static_cast<zunui::controls::ControlAlignment>(alignment));
    LayoutContext& context = ContextOf(token);
    context.AddToParent(parent, control);
    context.RegisterControl(identifier + zuncore::utility::AsciiToUTF16(suffix), control);
    return control;
}

bool UI_LumoNodeAdapterBase::CreateLabel(const WidgetNode& parent, const FactoryToken& token) {
    if (labelText.empty()) return hasLabel;
    if (minLabelWidth == 0) minLabelWidth = 1;
    if (minLabelHeight == 0) minLabelHeight = 20;
    if (gap == 0) gap = 5;
    labelControl.reset();
    labelControl = MakeSideText(parent, token, labelText, minLabelWidth, minLabelHeight, fontSize,
                                text_align_right, "_label");
    hasLabel = true;
    return true;
}

bool UI_LumoNodeAdapterBase::CreateUnits(const WidgetNode& parent, const FactoryToken& token) {
    if (unitsText.empty()) return hasUnits;
    if (minUnitsWidth == 0) minUnitsWidth = 1;
    if (minUnitsHeight == 0) minUnitsHeight = 20;
    if (unitsGap == 0) unitsGap = 5;
    unitsControl.reset();
    unitsControl = MakeSideText(parent, token, unitsText, minUnitsWidth, minUnitsHeight,
                                unitsFontSize, text_align_left, "_units");
    hasUnits = true;
    return true;
}

void UI_LumoNodeAdapterBase::AddLeadingSpace(RectF& size) const {
    if (leftSpace != 0) size.width += static_cast<float>(leftSpace);
    if (topSpace != 0) size.height += static_cast<float>(topSpace);
}

void UI_LumoNodeAdapterBase::MeasureLabelAndUnits(vantle::extents_t& extents, RectF& controlRect,
                                                  float textSize, float maxTextHeight) {
    const zunui::vizmo::FontP font = MakeFont(supplier, font_control_text, textSize);
    if (controlRect.height > maxTextHeight) controlRect.height = maxTextHeight;
    Vertical(extents).guide_set.push_back(BaselineOf(font, controlRect));
    measuredLabelGuide_ = 0;

    if (hasLabel) {
        const std::int32_t width = SideTextWidth(minLabelWidth, *labelControl);
        vantle::extents_t label;
        Horizontal(label).length = width;
        Vertical(label).length = minLabelHeight;
        const zunui::vizmo::FontP labelFont =
            MakeFont(supplier, font_plain_text, labelControl->GetFontSize());
        labelBaseline = BaselineOf(labelFont, labelControl->UI_GetLocalRectF(false));
        Vertical(label).guide_set.push_back(labelBaseline);
        labelHeight = Vertical(label).length;
        MergeBaselineGuide(Vertical(extents), Vertical(label));
        Horizontal(extents).length =
            Saturate(std::int64_t{Horizontal(extents).length} + gap + width);
        Horizontal(extents).guide_set.push_back(width);
        measuredLabelGuide_ = width;
    }
    measuredBaseline_ = FirstGuide(Vertical(extents));

    if (hasUnits) {
        unitsWidth = SideTextWidth(minUnitsWidth, *unitsControl);
        const zunui::vizmo::FontP unitsFont =
            MakeFont(supplier, font_plain_text, unitsControl->GetFontSize());
        unitsBaseline = BaselineOf(unitsFont, unitsControl->UI_GetLocalRectF(false));
        unitsHeight = minUnitsHeight;
        Horizontal(extents).length =
            Saturate(std::int64_t{Horizontal(extents).length} + unitsGap + unitsWidth);
    }
}

std::int32_t UI_LumoNodeAdapterBase::PlaceLabel(const vantle::place_data_t& place) {
    if (!hasLabel) return 0;
    const std::int64_t x = Lead(Horizontal(place).position, leftSpace);
    const std::int64_t y = Lead(Vertical(place).position, topSpace);
    const std::int64_t guide = GuideOr(Horizontal(place), measuredLabelGuide_);
    const std::int64_t baseline = GuideOr(Vertical(place), measuredBaseline_);
    labelControl->UI_SetLocalRectF(
        MakeRect64(x, y + baseline - labelBaseline, guide - leftSpace, std::int64_t{labelHeight} - topSpace));
    return Saturate(guide + gap);
}

void UI_LumoNodeAdapterBase::PlaceUnits(const vantle::place_data_t& place, float controlRight) {
    if (!hasUnits) return;
    // The units text follows the control wherever the view starts; at position 0 the
    // control got no leading space, so neither does the units text.
    const std::int64_t lead = Horizontal(place).position > 0 ? leftSpace : 0;
    const std::int64_t x = std::int64_t{unitsGap} + lead + ClampToInt(controlRight);
    const std::int64_t y = Lead(Vertical(place).position, topSpace);
    const std::int64_t baseline = GuideOr(Vertical(place), measuredBaseline_);
    unitsControl->UI_SetLocalRectF(
        MakeRect64(x, y + baseline - unitsBaseline, std::int64_t{unitsWidth} - leftSpace,
                   std::int64_t{unitsHeight} - topSpace));
}

RectF UI_LumoNodeAdapterBase::Place(const vantle::place_data_t& place) {
    const std::int64_t x = Lead(Horizontal(place).position, leftSpace);
    const std::int64_t y = Lead(Vertical(place).position, topSpace);
    const std::int64_t offset = PlaceLabel(place);
    const std::int64_t unitsPart = hasUnits ? std::int64_t{unitsWidth} + unitsGap : 0;
    const RectF rect = MakeRect64(x + offset, y,
                                  std::int64_t{Horizontal(place).length} - leftSpace - unitsPart - offset,
                                  std::int64_t{Vertical(place).length} - topSpace);
    PlaceUnits(place, rect.x + rect.width);
    return rect;
}

void UI_LumoNodeAdapterBase::SetFrame(zunui::ui::UI_Node& control, std::int32_t w, std::int32_t h) {
    control.UI_SetLocalRectF(MakeRect(0, 0, w, h));
}

void UI_LumoNodeAdapterBase::SetNodeID(zunui::ui::UI_Node& control) const {
    control.UI_SetNodeID(zuncore::utility::UTF16to8(identifier));
}

void UI_LumoNodeAdapterBase::SetLayoutFlags(zunui::ui::UI_Node& control) const {
    control.UI_SetLayoutsChildren(layoutChildren);
    control.UI_SetLayoutBinding(zuncore::utility::Flags<unsigned char>(bindFlags));
}

void UI_LumoNodeAdapterBase::SetNode(zunui::ui::UI_Node& control) const {
    SetNodeID(control);
    control.UI_Show(true);
    SetLayoutFlags(control);
}

void UI_LumoNodeAdapterBase::SetFocus(zunui::controls::UI_ControlView& control) const {
    control.SetWantsKeyboardFocus(wantsFocus);
}

void UI_LumoNodeAdapterBase::SetFirstFocus(const FactoryToken& token, const NodePtr& control) const {
    if (setAsFocused) ContextOf(token).SetFocusControl(control);
}

void UI_LumoNodeAdapterBase::Attach(const WidgetNode& parent, const FactoryToken& token,
                                    const NodePtr& control) {
    ContextOf(token).AddToParent(parent, control);
}

void UI_LumoNodeAdapterBase::Register(const FactoryToken& token, const NodePtr& control) const {
    ContextOf(token).RegisterControl(identifier, control);
}

bool LocalizeString(UTF16String& text) {
    const UTF16String translated =
        zuncore::config::Localizer::Get().Localize(zuncore::utility::UTF16to8(text));
    if (translated.empty()) return false;
    text = translated;
    return true;
}

namespace {

// The three kinds a header can be, made once on first use.
struct HeaderKinds {
    UTF16String staticText = zuncore::utility::AsciiToUTF16("static_text");
    UTF16String checkbox = zuncore::utility::AsciiToUTF16("checkbox");
    UTF16String radioButton = zuncore::utility::AsciiToUTF16("zun_radio_button");
};

const HeaderKinds& GetHeaderKinds() {
    static const HeaderKinds kinds;
    return kinds;
}

}  // namespace

UTF16String NormalizeHeaderType(const UTF16String& type) {
    const HeaderKinds& kinds = GetHeaderKinds();
    struct Spelling {
        const char16_t* text;
        const UTF16String* result;
    };
    const Spelling spellings[] = {
        {u"statictext", &kinds.staticText},   {u"static_text", &kinds.staticText},
        {u"zun_static_text", &kinds.staticText}, {u"checkbox", &kinds.checkbox},
        {u"check_box", &kinds.checkbox},      {u"zun_checkbox", &kinds.checkbox},
        {u"radiobutton", &kinds.radioButton}, {u"radio_button", &kinds.radioButton},
        {u"zun_radio_button", &kinds.radioButton},
    };
    for (const Spelling& spelling : spellings)
        if (type == spelling.text) return *spelling.result;
    return type;
}

void MergeBaselineGuide(vantle::extents_t::slice_t& into, vantle::extents_t::slice_t& other) {
    const std::int64_t guide = std::max(FirstGuide(into), FirstGuide(other));
    const std::int64_t below = std::max(std::int64_t{into.length} - FirstGuide(into),
                                        std::int64_t{other.length} - FirstGuide(other));
    SetFirstGuide(into, static_cast<std::int32_t>(guide));
    into.length = Saturate(guide + below);
    vantle::guide_set_t().swap(other.guide_set);
}

}  // namespace zunlumo
