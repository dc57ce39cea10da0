/*
 * Builds, measures and places the controls that carry their own text. Each constructor settles the
 * minimum size first, creates the control, configures it, attaches it to the parent and registers
 * it. Measuring then combines that minimum with what the text needs and writes whole-pixel lengths
 * before the baseline is looked for, and placing overwrites the control's frame with the rectangle
 * computed from the layout's result. The adapter and the node pointers made during construction
 * share one reference-counted control.
 */
#include "builder/adapters/button_adapters.hpp"

#include <cmath>
#include <cstdint>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/adapters/text_adapters.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

using zunui::controls::UI_ControlView;
using PointF = zuncore::geom::PointT<float>;

// Checkboxes and radio buttons have the toolkit's one height, whatever the script says.
constexpr std::int32_t check_mark_height = 14;
// The check mark and the space between it and the text.
constexpr float check_mark_width = 14;
constexpr float check_mark_spacing = 4;
// The box in which a baseline is looked for, where the recommended height does not say.
constexpr float max_text_height = 20;

// Rounds up so that a fractional size never loses its last pixel: 70.2 becomes 71. ClampToInt
// keeps an out-of-range size defined.
std::int32_t RoundUp(float value) { return ClampToInt(std::ceil(value)); }

// Localizes a copy, so `adapter.name` keeps its own value and each call starts again from it.
UTF16String LocalizedName(const UI_LumoNodeAdapterBase& adapter) {
    UTF16String text = adapter.name;
    LocalizeString(text);
    return text;
}

// A checked state only for the exact text "checked".
bool ReadChecked(const vantle::dictionary_t& params) { return ReadIsText(params, "state", "checked"); }

// Writes the two lengths only; guides already in the slices are left alone.
void SetLengths(vantle::extents_t& extents, const RectF& size) {
    Horizontal(extents).length = RoundUp(size.width);
    Vertical(extents).length = RoundUp(size.height);
}

// The frame raised to the host's recommended size, widened by the leading spaces; the
// baseline is looked for within `maxTextHeight`.
void MeasureRecommended(UI_LumoNodeAdapterBase& adapter, RectF frame, const PointF& recommended,
                        float fontSize, float maxTextHeight, vantle::extents_t& extents) {
    // The script's minimum is a lower bound for each side separately. With minWidth 90, a
    // recommended width of 72.5 gives 90, while 101.3 stays 101.3 and is rounded up only in
    // SetLengths.
    const float minWidth = static_cast<float>(adapter.minWidth);
    const float minHeight = static_cast<float>(adapter.minHeight);
    frame.width = minWidth > recommended.x ? minWidth : recommended.x;
    frame.height = minHeight > recommended.y ? minHeight : recommended.y;
    // The leading space has to go in before SetLengths, or the reported width would lack it.
    // Rounding then happens once, on the sum, and the label and units are measured with the
    // widened frame.
    adapter.AddLeadingSpace(frame);
    SetLengths(extents, frame);
    adapter.MeasureLabelAndUnits(extents, frame, fontSize, maxTextHeight);
}

}  // namespace

// Expects `adapter.control` to hold a new control and `minWidth` to be final, since both are used
// at once. The template is defined in this source file, so code that includes only the header
// cannot instantiate it implicitly. The adapters declare it a friend, which lets it use members
// that they do not offer publicly.
template <typename Adapter>
void BuildPushButton(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token) {
    // A second counted pointer to the same control, in the type that the focus, attach and
    // register steps are given.
    const NodePtr node(adapter.control);
    adapter.control->SetText(LocalizedName(adapter));
    adapter.control->SetFontSize(adapter.fontSize);
    Adapter::SetFrame(*adapter.control, adapter.minWidth, adapter.minHeight);
    adapter.SetFocus(*adapter.control);
    // Only true is passed on; otherwise the control keeps the appearance it was created with.
    if (adapter.isDefault) adapter.control->SetDefaultAppearance(true);
    adapter.SetFirstFocus(token, node);
    adapter.SetNode(*adapter.control);
    adapter.CreateLabel(parent, token);
    Adapter::Attach(parent, token, node);
    adapter.Register(token, node);
}

// ---- button ----------------------------------------------------------------

UI_LumoButtonAdapter::UI_LumoButtonAdapter(const vantle::dictionary_t& params,
                                           const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_button) {
    // The base has read "fontSize" over the default text size already.
    if (minWidth == 0) minWidth = 90;
    // The width is settled before the control exists because BuildPushButton passes it to
    // SetFrame, and measure uses it again as the lower bound. A width of 0 counts as not given.
    control.reset(new zunui::controls::UI_TextButton());
    BuildPushButton(*this, parent, token);
}

// The header only forward-declares the control class, so the destructor, which releases the
// reference, must be defined where that class is complete. The control itself lives on while
// another pointer holds it.
UI_LumoButtonAdapter::~UI_LumoButtonAdapter() { control.reset(); }

void UI_LumoButtonAdapter::measure(vantle::extents_t& extents) {
    // At the default text size, not the button's own: the host's buttons are sized
    // for their standard text.
    const PointF recommended = zunui::controls::UI_TextButton::UI_GetRecommendedSize(
        supplier, LocalizedName(*this), UI_ControlView::DefaultTextSize());
    // The baseline uses the control's own font size, although the recommended size was asked for
    // at the default one. It is looked for within the recommended height, not within a taller
    // minimum from the script.
    MeasureRecommended(*this, control->UI_GetLocalRectF(false), recommended, control->GetFontSize(),
                       recommended.y, extents);
}

void UI_LumoButtonAdapter::place(const vantle::place_data_t& place) {
    // The rest of the view after the label; a button has no units text.
    control->UI_SetLocalRectF(PlaceEdit(*this, place));
}

// ---- hot-text button -------------------------------------------------------

UI_LumoHotTextButtonAdapter::UI_LumoHotTextButtonAdapter(const vantle::dictionary_t& params,
                                                         const WidgetNode& parent,
                                                         const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_button) {
    // A fallback of 1 merely avoids a zero width at construction; in measure any greater
    // recommended width replaces it.
    if (minWidth == 0) minWidth = 1;
    control.reset(new zunui::controls::UI_HotTextButton());
    BuildPushButton(*this, parent, token);
}

UI_LumoHotTextButtonAdapter::~UI_LumoHotTextButtonAdapter() { control.reset(); }

void UI_LumoHotTextButtonAdapter::measure(vantle::extents_t& extents) {
    // Asked of the control itself, with no text or size passed in, unlike the text button's call.
    const PointF recommended = control->UI_GetRecommendedSize(supplier);
    MeasureRecommended(*this, control->UI_GetLocalRectF(false), recommended, control->GetFontSize(),
                       max_text_height, extents);
}

void UI_LumoHotTextButtonAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(PlaceEdit(*this, place));
}

// ---- checkbox --------------------------------------------------------------

UI_LumoCheckboxAdapter::UI_LumoCheckboxAdapter(const vantle::dictionary_t& params,
                                               const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_checkbox) {
    const bool checked = ReadChecked(params);
    if (minWidth == 0) minWidth = 90;
    // Overwrites whatever the base read, so the field agrees with the height given to SetFrame
    // below.
    minHeight = check_mark_height;

    control.reset(new zunui::controls::UI_Checkbox());
    const NodePtr node(control);
    control->SetValue(checked ? zunui::controls::kCheckboxChecked : zunui::controls::kCheckboxUnchecked);
    control->SetText(LocalizedName(*this));
    SetFrame(*control, minWidth, check_mark_height);
    SetFocus(*control);
    SetNodeID(*control);
    control->SetFontSize(fontSize);
    control->UI_Show(true);
    SetLayoutFlags(*control);
    SetFirstFocus(token, node);
    CreateLabel(parent, token);
    Attach(parent, token, node);
    Register(token, node);
}

UI_LumoCheckboxAdapter::~UI_LumoCheckboxAdapter() { control.reset(); }

void UI_LumoCheckboxAdapter::measure(vantle::extents_t& extents) {
    const UTF16String text = LocalizedName(*this);
    // If the text is empty, the width stays that of the control's current frame, and the minimum
    // width is not applied again here.
    RectF r = control->UI_GetLocalRectF(false);
    if (!text.empty()) {
        const zunui::vizmo::FontP font = supplier->MakeFont(zunui::ui::GetFontName(font_plain_text), 0,
                                                            control->GetFontSize());
        // A text 61.3 wide needs 61.3 + 4 + 14 = 79.3. With minWidth 90 the result is 90; with
        // minWidth 50 it is rounded up to 80.
        const float wanted = font->GetTextWidth(text, -1) + check_mark_spacing + check_mark_width;
        const float minimum = static_cast<float>(minWidth);
        r.width = minimum > wanted ? minimum : std::ceil(wanted);
    }
    AddLeadingSpace(r);
    SetLengths(extents, r);
    // A fresh copy of the control's frame, not `r`: the text width and the leading space count in
    // the lengths but not in the frame used for the label and units.
    RectF own = control->UI_GetLocalRectF(false);
    MeasureLabelAndUnits(extents, own, control->GetFontSize(), max_text_height);
}

void UI_LumoCheckboxAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- radio button ----------------------------------------------------------

UI_LumoRadioButtonAdapter::UI_LumoRadioButtonAdapter(const vantle::dictionary_t& params,
                                                     const WidgetNode& parent,
                                                     const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_radio_button) {
    const bool checked = ReadChecked(params);
    // Needed before the control exists, both to decide on the width fallback and as a constructor
    // argument. With neither text nor width, `minWidth` stays 0 and a positive recommended width
    // is taken as it is.
    const UTF16String text = LocalizedName(*this);
    // Without a text the button is only its mark, as narrow as the script allows.
    if (minWidth == 0 && !text.empty()) minWidth = 13;
    // The construction height, but only a lower bound in measure: a recommended height of 18 would
    // give 18.
    minHeight = check_mark_height;

    control.reset(new zunui::controls::UI_RadioButton(
        text, checked ? zunui::controls::kRadioOn : zunui::controls::kRadioOff));
    const NodePtr node(control);
    control->SetFontSize(fontSize);
    Attach(parent, token, node);
    SetFrame(*control, minWidth, minHeight);
    SetFocus(*control);
    SetNodeID(*control);
    control->UI_Show(true);
    SetFirstFocus(token, node);
    SetLayoutFlags(*control);
    Register(token, node);
}

UI_LumoRadioButtonAdapter::~UI_LumoRadioButtonAdapter() { control.reset(); }

void UI_LumoRadioButtonAdapter::measure(vantle::extents_t& extents) {
    // The recommended size is taken at the default text size, so the control's own font size
    // affects the baseline search but not this request.
    const PointF recommended = zunui::controls::UI_RadioButton::UI_GetRecommendedSize(
        supplier, LocalizedName(*this), UI_ControlView::DefaultTextSize());
    MeasureRecommended(*this, control->UI_GetLocalRectF(false), recommended, control->GetFontSize(),
                       max_text_height, extents);
}

void UI_LumoRadioButtonAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

}  // namespace zunlumo
