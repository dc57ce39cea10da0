// Group box, radio group and swatch.
//
// The group box and the radio group are containers whose children the engine lays
// out; the adapters only tell the engine how thick their frames are, so that the
// first child starts at frame plus margin from each edge. The group box's header (a
// static text, a checkbox or a radio button along the top edge) is the box's own
// child, not a view: the adapter sizes the box's clip rectangle to the header text
// and puts the header there, and the default top frame of 7 keeps the children
// below it.

#include "builder/adapters/group_adapters.hpp"

#include <algorithm>
#include <cmath>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

using zunui::controls::UI_ControlView;
using zunui::controls::UI_TextControlBase;

// Bits of a text control's flags.
constexpr std::uint32_t takes_label_text = 1;
constexpr std::uint32_t bold_text = 8;

// The header kinds as NormalizeHeaderType spells them.
constexpr const char16_t* header_static_text = u"static_text";
constexpr const char16_t* header_checkbox = u"checkbox";
constexpr const char16_t* header_radio_button = u"zun_radio_button";

struct HeaderMaker {
    const char16_t* kind;
    UI_ControlView* (*make)();
};
template <typename Control>
UI_ControlView* Make() {
    return new Control();
}
constexpr HeaderMaker header_makers[] = {
    {header_static_text, &Make<zunui::controls::UI_StaticText>},
    {header_checkbox, &Make<zunui::controls::UI_Checkbox>},
    {header_radio_button, &Make<zunui::controls::UI_RadioButton>},
};

boost::intrusive_ptr<UI_ControlView> MakeHeader(const UTF16String& kind) {
    for (const HeaderMaker& maker : header_makers)
        if (kind == maker.kind) return boost::intrusive_ptr<UI_ControlView>(maker.make());
    return boost::intrusive_ptr<UI_ControlView>();
}

// The header as a text control, when it is one whose flags carry `bit`.
UI_TextControlBase* TextWithFlag(const boost::intrusive_ptr<UI_ControlView>& header, std::uint32_t bit) {
    UI_TextControlBase* const text = dynamic_cast<UI_TextControlBase*>(header.get());
    return text && (text->GetTextControlFlags() & bit) ? text : nullptr;
}

// The width of a text in the plain font at the default size.
float PlainTextWidth(const zunui::vizmo::SupplierInterface* supplier, const UTF16String& text, bool bold) {
    const UTF16String fontName = zunui::ui::GetFontName(font_plain_text);
    const float size = UI_ControlView::DefaultTextSize();
    const zunui::vizmo::FontP font =
        bold ? supplier->MakeFont(fontName, UTF16String(u"Bold"), size) : supplier->MakeFont(fontName, 0, size);
    return font->GetTextWidth(text, -1);
}

// Frame thicknesses: read from the view, reported to the engine only when not 0.
template <typename Adapter>
void ReadFrames(const vantle::dictionary_t& params, Adapter& adapter) {
    ReadInt(params, "topFrame", adapter.topFrame);
    ReadInt(params, "bottomFrame", adapter.bottomFrame);
    ReadInt(params, "leftFrame", adapter.leftFrame);
    ReadInt(params, "rightFrame", adapter.rightFrame);
}

template <typename Adapter>
void WriteFrames(const Adapter& adapter, vantle::extents_t& extents) {
    const struct {
        std::int32_t value;
        std::int32_t& side;
    } sides[] = {
        {adapter.leftFrame, Horizontal(extents).frame.first},
        {adapter.rightFrame, Horizontal(extents).frame.last},
        {adapter.topFrame, Vertical(extents).frame.first},
        {adapter.bottomFrame, Vertical(extents).frame.last},
    };
    for (const auto& side : sides)
        if (side.value != 0) side.side = side.value;
}

void SetLengths(vantle::extents_t& extents, const RectF& r) {
    Horizontal(extents).length = ClampToInt(std::ceil(r.width));
    Vertical(extents).length = ClampToInt(std::ceil(r.height));
}

}  // namespace

// ---- group box ---------------------------------------------------------------

UI_LumoGroupBoxAdapter::UI_LumoGroupBoxAdapter(const vantle::dictionary_t& params,
                                               const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_groupbox) {
    control.reset(new zunui::controls::UI_OutlineBox());
    ReadFrames(params, *this);

    std::string type = "static_text";
    ReadString(params, "headerType", type);
    headerKind = NormalizeHeaderType(zuncore::utility::AsciiToUTF16(type));

    ReadFloat(params, "insetLeft", insetLeft);
    float top = 0;
    if (ReadFloat(params, "insetTop", top) && top != 0) insetTop = top;
    ReadFloat(params, "insetRight", insetRight);
    ReadFloat(params, "insetBottom", insetBottom);
    control->SetInset(insetLeft, insetTop, insetRight, insetBottom);

    header = MakeHeader(headerKind);
    if (header) {
        headerText = name;
        if (UI_TextControlBase* const text = TextWithFlag(header, takes_label_text)) {
            UTF16String shown = headerText;
            LocalizeString(shown);
            text->SetLabelText(shown);
        }
        header->UI_Show(true);
        control->ChildPushBack(header);
    }

    Attach(parent, token, control);
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    Register(token, control);
}

UI_LumoGroupBoxAdapter::~UI_LumoGroupBoxAdapter() {
    control.reset();
    headerText.clear();
    headerKind.clear();
    header.reset();
}

void UI_LumoGroupBoxAdapter::measure(vantle::extents_t& extents) {
    UTF16String text = name;
    LocalizeString(text);
    RectF r = control->UI_GetLocalRectF(false);
    if (!text.empty()) {
        const float width = PlainTextWidth(supplier, text, TextWithFlag(header, bold_text) != nullptr);
        if (!(static_cast<float>(minWidth) > width + 8)) r.width = std::ceil(width + 8);
        r.height = static_cast<float>(minHeight);

        // A checkbox or radio button header needs room for its mark before the text.
        RectF clip(4, 0, static_cast<float>(std::int64_t{ClampToInt(width)} + 10), 15);
        if (headerKind == header_checkbox || headerKind == header_radio_button) {
            clip.x += 2;
            clip.width += 16;
        }
        control->SetLocalClipRect(clip);
    }
    if (header) {
        RectF c = control->GetLocalClipRect();
        c.x += 5;
        header->UI_SetLocalRectF(c);
    }
    WriteFrames(*this, extents);
    AddLeadingSpace(r);
    SetLengths(extents, r);
}

void UI_LumoGroupBoxAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- radio group -------------------------------------------------------------

UI_LumoRadioGroupAdapter::UI_LumoRadioGroupAdapter(const vantle::dictionary_t& params,
                                                   const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_radio_button_group) {
    std::string showBorder = "true";
    ReadString(params, "showBorder", showBorder);
    ReadFrames(params, *this);
    control.reset(new zunui::controls::UI_RadioGroup(showBorder != "false"));
    Attach(parent, token, control);
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    Register(token, control);
}

UI_LumoRadioGroupAdapter::~UI_LumoRadioGroupAdapter() { control.reset(); }

void UI_LumoRadioGroupAdapter::measure(vantle::extents_t& extents) {
    const RectF r = control->UI_GetLocalRectF(false);
    const std::int32_t w = std::max(CoveredSpan(r.x, r.width), Horizontal(extents).length);
    const std::int32_t h = std::max(CoveredSpan(r.y, r.height), Vertical(extents).length);
    Horizontal(extents).length = Saturate(std::int64_t{w} + leftSpace);
    Vertical(extents).length = Saturate(std::int64_t{h} + topSpace);
    WriteFrames(*this, extents);
    RectF box = MakeRect(0, 0, w, h);
    MeasureLabelAndUnits(extents, box, UI_ControlView::DefaultTextSize(), 20);
}

void UI_LumoRadioGroupAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- swatch ----------------------------------------------------------------

UI_LumoSwatchAdapter::UI_LumoSwatchAdapter(const vantle::dictionary_t& params,
                                           const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_swatch) {
    // A swatch is small and stays out of the focus chain unless the script asks for
    // it with a value boolean; "focus" and the base's reading do not apply.
    minWidth = 20;
    minHeight = 20;
    wantsFocus = false;
    ReadInt(params, "minWidth", minWidth);
    ReadInt(params, "minHeight", minHeight);
    ReadValue(params, "value", value);
    ReadBool(params, "wantsFocus", wantsFocus);

    control.reset(new zunui::controls::UI_Swatch());
    SetFrame(*control, maxWidth != 0 ? maxWidth : minWidth, minHeight);
    SetNodeID(*control);
    SetFocus(*control);
    control->SetDisplayInset(true);
    control->SetSwatchCursor(17);
    if (labelText.empty()) labelText = name;

    Attach(parent, token, control);
    Register(token, control);
    CreateLabel(parent, token);
    control->UI_Show(true);
}

UI_LumoSwatchAdapter::~UI_LumoSwatchAdapter() { control.reset(); }

void UI_LumoSwatchAdapter::measure(vantle::extents_t& extents) {
    UTF16String text = name;
    LocalizeString(text);
    const float size = UI_ControlView::DefaultTextSize();
    RectF r = control->UI_GetLocalRectF(false);
    if (!text.empty()) {
        const float wanted = PlainTextWidth(supplier, text, false) + 4 + 14;
        r.width = static_cast<float>(minWidth) > wanted ? static_cast<float>(minWidth) : std::ceil(wanted);
    }
    AddLeadingSpace(r);
    SetLengths(extents, r);
    RectF own = control->UI_GetLocalRectF(false);
    MeasureLabelAndUnits(extents, own, size, 20);
}

void UI_LumoSwatchAdapter::place(const vantle::place_data_t& place) {
    // The swatch keeps its own height whatever the engine gives it.
    RectF rect = Place(place);
    rect.height = static_cast<float>(minHeight);
    control->UI_SetLocalRectF(rect);
}

void UI_LumoSwatchAdapter::SetValue(const vantle::any_regular_t& colour) {
    if (colour == value) return;
    value = colour;
    const vantle::dictionary_t& components = value.cast<vantle::dictionary_t>();
    const float b = vantle::get_value(components, vantle::name_t::constant("b")).cast<float>();
    const float g = vantle::get_value(components, vantle::name_t::constant("g")).cast<float>();
    const float r = vantle::get_value(components, vantle::name_t::constant("r")).cast<float>();
    control->SetValue(zunui::vizmo::UnManagedRGBA(r, g, b, 1.0f));
}

void UI_LumoSwatchAdapter::SetBorderState(vantle::name_t state) {
    control->SetBorderState(state == vantle::name_t::constant("border_highlighted") ? 1 : 0);
}

}  // namespace zunlumo
