/*
 * Builds, measures and places four text controls for a layout: a static text and three edit
 * fields. Each constructor reads its attributes, creates the control and then attaches and
 * registers it; measure later derives the view's lengths from that control, and place turns the
 * view's final position and lengths into the control's rectangle. The edit fields share one
 * routine for each of these stages, while the static text has its own because its size depends on
 * the text and may wrap. Leading space is added in measuring and taken off again in placing, so
 * the two sides must change together.
 */
#include "builder/adapters/text_adapters.hpp"

#include <cmath>
#include <cstdint>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

// A text's box reaches at most this height when its baseline is looked for.
constexpr float max_text_height = 20;

// Rounding to nearest would give a width of 41.2 only 41 and cut the text short; rounding up gives
// 42.
std::int32_t RoundUp(float value) { return ClampToInt(std::ceil(value)); }

// The view's lengths from the control's measured size.
void SetLengths(vantle::extents_t& extents, const RectF& size) {
    Horizontal(extents).length = RoundUp(size.width);
    Vertical(extents).length = RoundUp(size.height);
}

// A place position gets the leading space only when it is positive.
std::int64_t Lead(std::int32_t position, std::int32_t space) {
    // Widened before the addition, so a position near the 32-bit maximum cannot overflow. With a
    // space of 10, position 5 gives 15 and position -3 gives 0, not 7.
    return position > 0 ? std::int64_t{position} + space : 0;
}

// The bits are distinct powers of two, so options combine without touching one another:
// "multiLine" with "password" gives 1 + 32 = 33. A new entry needs an unused power of two.
struct EditOption {
    const char* key;
    unsigned long bit;
};
constexpr EditOption edit_options[] = {
    {"multiLine", 1},           {"horizontal_scroll", 2}, {"vertical_scroll", 4}, {"allowTab", 8},
    {"dont_advance_on_tab", 16}, {"password", 32},        {"read_only", 64},
};

}  // namespace

// Callers cast the result straight to ControlAlignment or EditTextAlignment, so these numbers have
// to suit both enumerations.
int ReadTextAlignment(const vantle::dictionary_t& params) {
    return ReadChoice(params, "textAlignment", {{"left", 0}, {"center", 1}, {"right", 2}}, 0);
}

zuncore::utility::Flags<unsigned long> ReadTextEditOptions(const vantle::dictionary_t& params) {
    zuncore::utility::Flags<unsigned long> options(0);
    for (const EditOption& option : edit_options)
        if (ReadIsText(params, option.key)) options.Set(option.bit);
    return options;
}

void MeasureEdit(UI_LumoNodeAdapterBase& adapter, const zunui::controls::UI_TextEdit& control,
                 vantle::extents_t& extents) {
    RectF r = control.UI_GetLocalRectF(false);
    adapter.AddLeadingSpace(r);
    // Set before the label and units are measured, because assigning the lengths afterwards would
    // overwrite whatever that step wrote to them.
    SetLengths(extents, r);
    UTF16String fontName;
    UTF16String styleName;
    float size = 0;
    control.GetFont(fontName, styleName, size);
    // Read afresh because r has been through AddLeadingSpace; the label step gets the field's own
    // rectangle.
    RectF own = control.UI_GetLocalRectF(false);
    adapter.MeasureLabelAndUnits(extents, own, size, max_text_height);
}

// For position 5, length 200, a leading space of 10 and a label offset of 60, x is 15 + 60 = 75
// and the width is 200 - 10 - 60 = 130. The right edge stays at 205, where the view ends.
RectF PlaceEdit(UI_LumoNodeAdapterBase& adapter, const vantle::place_data_t& place) {
    const std::int64_t x = Lead(Horizontal(place).position, adapter.leftSpace);
    const std::int64_t y = Lead(Vertical(place).position, adapter.topSpace);
    const std::int64_t offset = adapter.PlaceLabel(place);
    return MakeRect64(x + offset, y, std::int64_t{Horizontal(place).length} - adapter.leftSpace - offset,
                      std::int64_t{Vertical(place).length} - adapter.topSpace);
}

// The adapter's control must already exist, since it is dereferenced from the first steps on, and
// minWidth must have its default because the frame is made from it. The body is in this source
// file, so the header alone cannot instantiate it for another adapter type.
template <typename Adapter>
void BuildEditField(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token) {
    const NodePtr node(adapter.control);
    Adapter::SetFrame(*adapter.control, adapter.minWidth, adapter.minHeight);
    adapter.SetFocus(*adapter.control);
    adapter.SetNode(*adapter.control);
    adapter.SetFirstFocus(token, node);
    adapter.CreateLabel(parent, token);
    Adapter::Attach(parent, token, node);
    adapter.Register(token, node);
}

// ---- static text -----------------------------------------------------------

UI_LumoStaticTextAdapter::UI_LumoStaticTextAdapter(const vantle::dictionary_t& params,
                                                   const WidgetNode& parent,
                                                   const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_static_text) {
    // The base has read "fontSize" over the default text size already.
    UTF16String text = name;
    // Localizes a copy, leaving name as it was read; measure starts from name again.
    LocalizeString(text);
    if (minWidth == 0) minWidth = 1;

    control.reset(new zunui::controls::UI_StaticText());
    control->SetValue(text);
    control->SetAlignment(static_cast<zunui::controls::ControlAlignment>(ReadTextAlignment(params)));
    control->SetIsMultiline(ReadIsText(params, "multiLine"));
    SetFrame(*control, maxWidth != 0 ? maxWidth : minWidth, minHeight);
    control->SetFontSize(fontSize);

    const NodePtr node(control);
    SetNode(*control);
    CreateLabel(parent, token);
    CreateUnits(parent, token);
    Attach(parent, token, node);
    Register(token, node);
}

// Gives up this adapter's reference; the control lives on while another counted reference holds
// it. Defined here because the header only forward-declares the control type, and releasing it
// needs the full one.
UI_LumoStaticTextAdapter::~UI_LumoStaticTextAdapter() { control.reset(); }

// An empty text keeps the control's current frame size. Otherwise, with minWidth 50 and maxWidth
// 200, a text 30 wide gets 50, one 120.3 wide gets 121, and one 260 wide gets 200 and a wrapped
// height.
void UI_LumoStaticTextAdapter::measure(vantle::extents_t& extents) {
    UTF16String text = name;
    LocalizeString(text);
    RectF r = control->UI_GetLocalRectF(false);
    if (!text.empty()) {
        r.height = static_cast<float>(minHeight);
        const float textWidth = control->GetTextWidth();
        // Tested first, so minWidth wins even over a smaller maxWidth. A maxWidth of 0 means no
        // upper limit.
        if (static_cast<float>(minWidth) > textWidth) {
            r.width = static_cast<float>(minWidth);
        } else if (maxWidth != 0 && textWidth > static_cast<float>(maxWidth)) {
            // Too wide for one line: wrapped at the widest the view may be.
            r.width = static_cast<float>(maxWidth);
            // Uses the control's own font size, so the wrapped height matches the text as shown;
            // it replaces the minHeight set above.
            const zunui::vizmo::FontP font = supplier->MakeFont(
                zunui::ui::GetFontName(font_plain_text), 0, control->GetFontSize());
            r.height = font->GetTextHeight(text, static_cast<float>(maxWidth), -1);
        } else {
            r.width = std::ceil(textWidth);
        }
    }
    // Has to follow the choice of size, which assigns width and height outright and would discard
    // the added space.
    AddLeadingSpace(r);
    SetLengths(extents, r);
    MeasureLabelAndUnits(extents, r, control->GetFontSize(), max_text_height);
}

void UI_LumoStaticTextAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- text edit -------------------------------------------------------------

UI_LumoTextEditAdapter::UI_LumoTextEditAdapter(const vantle::dictionary_t& params,
                                               const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_text_edit) {
    if (minWidth == 0) minWidth = 20;
    // Options and alignment go in through the control's constructor, so both are read before it is
    // made.
    const zuncore::utility::Flags<unsigned long> options = ReadTextEditOptions(params);
    const auto alignment = static_cast<zunui::controls::EditTextAlignment>(ReadTextAlignment(params));
    control.reset(new zunui::controls::UI_TextEdit(options, alignment));
    BuildEditField(*this, parent, token);
}

UI_LumoTextEditAdapter::~UI_LumoTextEditAdapter() { control.reset(); }

void UI_LumoTextEditAdapter::measure(vantle::extents_t& extents) { MeasureEdit(*this, *control, extents); }

void UI_LumoTextEditAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(PlaceEdit(*this, place));
}

// ---- clear-button text edit -----------------------------------------------

UI_LumoClearButtonTextEditAdapter::UI_LumoClearButtonTextEditAdapter(const vantle::dictionary_t& params,
                                                                     const WidgetNode& parent,
                                                                     const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_text_edit) {
    if (minWidth == 0) minWidth = 20;
    const zuncore::utility::Flags<unsigned long> options = ReadTextEditOptions(params);
    const auto alignment = static_cast<zunui::controls::EditTextAlignment>(ReadTextAlignment(params));
    control.reset(new zunui::controls::UI_ClearButtonTextEdit(options, alignment));
    BuildEditField(*this, parent, token);
}

UI_LumoClearButtonTextEditAdapter::~UI_LumoClearButtonTextEditAdapter() { control.reset(); }

void UI_LumoClearButtonTextEditAdapter::measure(vantle::extents_t& extents) {
    // Relies on the clear-button control converting to a UI_TextEdit reference, as the search box
    // does below.
    MeasureEdit(*this, *control, extents);
}

void UI_LumoClearButtonTextEditAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(PlaceEdit(*this, place));
}

// ---- search box ------------------------------------------------------------

UI_LumoSearchBoxAdapter::UI_LumoSearchBoxAdapter(const vantle::dictionary_t& params,
                                                 const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_text_edit) {
    // Alignment is not read here either, so "textAlignment" has no effect in this constructor.
    if (minWidth == 0) minWidth = 20;
    // A search box takes none of the edit options.
    control.reset(new zunui::controls::UI_SearchBox(false, false));
    BuildEditField(*this, parent, token);
}

UI_LumoSearchBoxAdapter::~UI_LumoSearchBoxAdapter() { control.reset(); }

void UI_LumoSearchBoxAdapter::measure(vantle::extents_t& extents) { MeasureEdit(*this, *control, extents); }

void UI_LumoSearchBoxAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(PlaceEdit(*this, place));
}

}  // namespace zunlumo
