/*
 * Builds the number and text controls that a script asks for and answers the layout engine's
 * measuring and placing calls for them. A constructor makes the control, gives it the script's
 * attributes, attaches it to the parent and registers it as its last step. Afterwards `measure`
 * derives a size from fonts, attributes or the control's frame, and `place` hands the control the
 * rectangle that the base's `Place` returns. The counted `control` pointer links these stages: the
 * layout calls dereference it unchecked and rely on the constructor having set it.
 */
#include "builder/adapters/number_adapters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ios>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/adapters/text_adapters.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

using zunui::controls::UI_ControlView;
using zunui::controls::UI_HotTextNumber;
using zunui::controls::UI_NumberFieldBase;

// A text's box reaches at most this height when its baseline is looked for.
constexpr float max_text_height = 20;

// Room of a hot-text number whose maximum is 0 and so has no text to measure.
constexpr float zero_maximum_width = 20;

// A decimal place is measured as one wide letter. A script may ask for any number
// of places; past this many the text is already wider than any screen, so no more
// letters are made (an absurd count would otherwise allocate without bound).
constexpr std::int32_t max_place_letters = 1024;

// Rounds up so that part of a pixel still gets room, as 41.2 becomes 42; `ClampToInt` handles
// values beyond the integer range.
std::int32_t RoundUp(float value) { return ClampToInt(std::ceil(value)); }

void SetLengths(vantle::extents_t& extents, const RectF& size) {
    Horizontal(extents).length = RoundUp(size.width);
    Vertical(extents).length = RoundUp(size.height);
}

zunui::vizmo::FontP PlainFont(const zunui::vizmo::SupplierInterface* supplier, float size) {
    return supplier->MakeFont(zunui::ui::GetFontName(font_plain_text), 0, size);
}

bool ReadNumber(const vantle::dictionary_t& params, const char* key, double& out) {
    return ReadDouble(params, key, out);
}
// The two overloads let `ReadOver` choose the reader from the getter's type. They bind by
// reference without conversion, so a field whose getter returns, say, float would not compile.
bool ReadNumber(const vantle::dictionary_t& params, const char* key, std::int32_t& out) {
    return ReadInt(params, key, out);
}

// The control's current value, the attribute read over it, given back to the control.
template <typename Field, typename Value>
void ReadOver(const vantle::dictionary_t& params, const char* key, Field& field,
              Value (Field::*get)() const, void (Field::*set)(Value)) {
    // Starting from the getter's value means that an absent attribute writes back what the control
    // already had.
    Value value = (field.*get)();
    ReadNumber(params, key, value);
    (field.*set)(value);
}

// Value before range: the order in which a script's numbers reach the control.
void ReadNumberField(const vantle::dictionary_t& params, UI_NumberFieldBase& field) {
    // Each setter runs before the next getter, so whatever one setter changes in the control is
    // what the next read starts from.
    ReadOver(params, "value", field, &UI_NumberFieldBase::GetValue, &UI_NumberFieldBase::SetValue);
    ReadOver(params, "minValue", field, &UI_NumberFieldBase::GetMinValue, &UI_NumberFieldBase::SetMinValue);
    ReadOver(params, "maxValue", field, &UI_NumberFieldBase::GetMaxValue, &UI_NumberFieldBase::SetMaxValue);
    ReadOver(params, "decimalPlaces", field, &UI_NumberFieldBase::GetDecimalPlaces,
             &UI_NumberFieldBase::SetDecimalPlaces);
    ReadOver(params, "increment", field, &UI_NumberFieldBase::GetIncrement, &UI_NumberFieldBase::SetIncrement);
}

// The crawl's settings, each a number preset to 0, in the order they are given.
struct CrawlSetting {
    const char* key;
    void (zunui::controls::UI_TextCrawl::*set)(float);
};
constexpr CrawlSetting crawl_settings[] = {
    {"fontSize", &zunui::controls::UI_TextCrawl::SetFontSize},
    {"lineSpacing", &zunui::controls::UI_TextCrawl::SetLineSpacing},
    {"crawlRatePPS", &zunui::controls::UI_TextCrawl::SetCrawlRate},
    {"fadeInOutDist", &zunui::controls::UI_TextCrawl::SetFadeInOutDistance},
    {"initialOffset", &zunui::controls::UI_TextCrawl::SetInitialOffset},
    {"pauseBeforeStart", &zunui::controls::UI_TextCrawl::SetPauseBeforeStart},
    {"pauseBeforeRestart", &zunui::controls::UI_TextCrawl::SetPauseBeforeRestart},
};

}  // namespace

// In the classic locale 100 gives "100" and 1234567 gives "1.23457e+06". The badbit is added to
// the exception mask, so a broken stream throws instead of returning a cut text.
UTF16String DoubleToUTF16(double value) {
    zuncore::oUTF16StringStream stream;
    stream.exceptions(stream.exceptions() | std::ios_base::badbit);
    stream << value;
    return stream.str();
}

UTF16String ValueToUTF16(double value) { return DoubleToUTF16(value); }

// ---- number edit -----------------------------------------------------------

UI_LumoNumberEditAdapter::UI_LumoNumberEditAdapter(const vantle::dictionary_t& params,
                                                   const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_number_edit) {
    // A minimum of 0 counts as none and becomes 20, before `SetFrame` takes the value.
    if (minWidth == 0) minWidth = 20;
    control.reset(new zunui::controls::UI_NumberEdit(0));
    const NodePtr node(control);
    SetFrame(*control, minWidth, minHeight);
    SetFocus(*control);
    SetNode(*control);
    SetFirstFocus(token, node);
    ReadNumberField(params, *control);
    CreateLabel(parent, token);
    CreateUnits(parent, token);
    Attach(parent, token, node);
    Register(token, node);
}

// Gives up this adapter's counted reference; the control lives on as long as another holder has
// one.
UI_LumoNumberEditAdapter::~UI_LumoNumberEditAdapter() { control.reset(); }

void UI_LumoNumberEditAdapter::measure(vantle::extents_t& extents) { MeasureEdit(*this, *control, extents); }

void UI_LumoNumberEditAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- hot text --------------------------------------------------------------

UI_LumoHotTextAdapter::UI_LumoHotTextAdapter(const vantle::dictionary_t& params,
                                             const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_hot_text) {
    control.reset(new zunui::controls::UI_HotText());
    // Works on a copy because `LocalizeString` changes its argument; `name` keeps the original
    // text for `measure`, which localizes it again.
    UTF16String text = name;
    LocalizeString(text);
    control->SetText(text);
    ReadText(params, "postLabel", postLabel);
    LocalizeString(postLabel);
    control->SetTextLabel(postLabel);

    const NodePtr node(control);
    Attach(parent, token, node);
    SetFrame(*control, minWidth, minHeight);
    control->UI_Show(true);
    Register(token, node);
}

UI_LumoHotTextAdapter::~UI_LumoHotTextAdapter() {
    control.reset();
    postLabel.clear();
}

// The width is that of the name, plus the post label and 4 if there is one, rounded up and never
// below `minWidth`. With 50.3 for the name and 20 for the label it is 74.3, so 75; a `minWidth` of
// 100 would give 100. The height starts from `minHeight`, whatever the font.
void UI_LumoHotTextAdapter::measure(vantle::extents_t& extents) {
    const zunui::vizmo::FontP font = PlainFont(supplier, control->GetFontSize());
    float width = 0;
    UTF16String text = name;
    LocalizeString(text);
    if (!text.empty()) width = font->GetTextWidth(text, -1);
    LocalizeString(postLabel);
    if (!postLabel.empty()) width += font->GetTextWidth(postLabel, -1) + 4;

    RectF r = control->UI_GetLocalRectF(false);
    r.width = width > static_cast<float>(minWidth) ? std::ceil(width) : static_cast<float>(minWidth);
    r.height = static_cast<float>(minHeight);
    AddLeadingSpace(r);
    SetLengths(extents, r);
    MeasureLabelAndUnits(extents, r, control->GetFontSize(), max_text_height);
}

void UI_LumoHotTextAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- hot-text number -------------------------------------------------------

UI_LumoHotTextNumberAdapter::UI_LumoHotTextNumberAdapter(const vantle::dictionary_t& params,
                                                         const WidgetNode& parent,
                                                         const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_hot_text_number) {
    if (minWidth == 0) minWidth = 40;
    control.reset(new UI_HotTextNumber());
    // The text "false" reserves 10 more; the amount counts in the frame below and again in
    // `measure`.
    if (ReadIsText(params, "overwritePostLabel", "false")) {
        extraWidth = 10;
        control->SetOverwritePostLabel(false);
    }
    // A nonzero `maxWidth` is preferred for the first frame: 120 with `extraWidth` 10 gives 130,
    // even if `minWidth` is 40. The sum is formed in 64 bits so that it cannot overflow.
    const std::int32_t frameWidth = maxWidth != 0 ? maxWidth : minWidth;
    SetFrame(*control, Saturate(std::int64_t{frameWidth} + extraWidth), minHeight);

    const NodePtr node(control);
    SetFocus(*control);
    SetNode(*control);
    SetFirstFocus(token, node);

    // A local is enough: the control keeps the label, and `measure` gets it back through
    // `GetTextLabel`.
    UTF16String postLabel;
    ReadText(params, "postLabel", postLabel);
    LocalizeString(postLabel);
    control->SetTextLabel(postLabel);

    ReadNumberField(params, *control);
    ReadOver(params, "cmdIncrement", *control, &UI_HotTextNumber::GetCmdModifierIncrement,
             &UI_HotTextNumber::SetCmdModifierIncrement);
    ReadOver(params, "shiftIncrement", *control, &UI_HotTextNumber::GetShiftModifierIncrement,
             &UI_HotTextNumber::SetShiftModifierIncrement);

    CreateLabel(parent, token);
    CreateUnits(parent, token);
    Attach(parent, token, node);
    Register(token, node);
}

UI_LumoHotTextNumberAdapter::~UI_LumoHotTextNumberAdapter() { control.reset(); }

// Adds the gap, the post label, the widest number, `extraWidth` and 10, then applies the limits.
// With gap 5, label 20, number 45 and `extraWidth` 10 the total is 90; a `maxWidth` of 80 cuts it
// to 80, while 0 means no upper limit. `minWidth` is tested first, so it wins when it exceeds the
// total.
void UI_LumoHotTextNumberAdapter::measure(vantle::extents_t& extents) {
    RectF r = control->UI_GetLocalRectF(false);
    // Measured at the default size whatever the control's own: the room of the
    // widest number the field can show, followed by its post label.
    const zunui::vizmo::FontP font = PlainFont(supplier, UI_ControlView::DefaultTextSize());
    float width = font->GetTextWidth(control->GetTextLabel(), -1);

    const double maximum = control->GetMaxValue();
    const std::int32_t places = control->GetDecimalPlaces();
    if (maximum == 0.0) {
        width += zero_maximum_width;
    } else {
        UTF16String widest = DoubleToUTF16(maximum);
        // Maximum 100 with 2 places is measured as "100MM". The lower bound of 0 matters because a
        // negative count would turn into a huge size in the cast.
        widest.append(static_cast<std::size_t>(std::clamp(places, 0, max_place_letters)), u'M');
        width += font->GetTextWidth(widest, -1);
    }

    const float total = static_cast<float>(gap) + width + static_cast<float>(extraWidth) + 10;
    if (static_cast<float>(minWidth) > total)
        r.width = static_cast<float>(minWidth);
    else if (maxWidth != 0 && total > static_cast<float>(maxWidth))
        r.width = static_cast<float>(maxWidth);
    else
        r.width = total;
    AddLeadingSpace(r);
    SetLengths(extents, r);
    // Reads the control's rectangle afresh, without the computed width and leading space in `r`,
    // so label and units are measured against the frame as it stands.
    RectF own = control->UI_GetLocalRectF(false);
    MeasureLabelAndUnits(extents, own, control->GetFontSize(), max_text_height);
}

void UI_LumoHotTextNumberAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- text crawl ------------------------------------------------------------

UI_LumoTextCrawlAdapter::UI_LumoTextCrawlAdapter(const vantle::dictionary_t& params,
                                                 const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_text_crawl) {
    UTF16String text;
    ReadText(params, "text", text);
    control.reset(new zunui::controls::UI_TextCrawl());
    // The crawl text is shown as written: it is not a localization key.
    control->SetCrawlText(text);
    for (const CrawlSetting& setting : crawl_settings) {
        // Set to 0 anew on every pass, so a missing attribute hands the setter 0, not the previous
        // setting's number or the control's own value.
        float value = 0;
        ReadFloat(params, setting.key, value);
        ((*control).*setting.set)(value);
    }

    const NodePtr node(control);
    Attach(parent, token, node);
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    Register(token, node);
}

UI_LumoTextCrawlAdapter::~UI_LumoTextCrawlAdapter() { control.reset(); }

// Measures no crawl text: the size is the control's present rectangle with the leading space, at
// first the frame built from `minWidth` and `minHeight`.
void UI_LumoTextCrawlAdapter::measure(vantle::extents_t& extents) {
    RectF r = control->UI_GetLocalRectF(false);
    AddLeadingSpace(r);
    SetLengths(extents, r);
    MeasureLabelAndUnits(extents, r, UI_ControlView::DefaultTextSize(), max_text_height);
}

void UI_LumoTextCrawlAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

}  // namespace zunlumo
