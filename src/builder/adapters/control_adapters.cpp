/*
 * Builds the controls that show or set a quantity, a line or a picture, none of which measures a
 * text of its own here. Each constructor starts from preset values, lets the attributes overwrite
 * them, configures a new control, attaches it and registers it. Sliders, scroll bars and dividers
 * share one direction table that decides which side of the frame is the long one. Measuring is
 * left to MeasureFrame, and placing replaces the frame set at construction.
 */
#include "builder/adapters/control_adapters.hpp"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/adapters/picture_adapters.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

using zunui::controls::SliderDirection;

// A progress bar narrower than this would not show its progress.
constexpr std::int32_t progress_bar_min_width = 60;

// A count of steps from a script number: truncated, and saturated at both ends of
// the unsigned range, where the plain conversion would be undefined (NaN gives 0).
bool ReadCount(const vantle::dictionary_t& params, const char* key, std::uint32_t& out) {
    // Read as a double so that the range can be checked before narrowing; an absent key returns
    // false with `out` untouched.
    double value = 0;
    if (!ReadDouble(params, key, value)) return false;
    // Written as a negated comparison so that NaN lands here together with zero and negatives.
    // Thus -3 gives 0, 2.9 gives 2 and 5000000000 gives 4294967295; the last branch only sees
    // values that the cast can represent.
    if (!(value > 0))
        out = 0;
    else if (value >= 4294967295.0)
        out = std::numeric_limits<std::uint32_t>::max();
    else
        out = static_cast<std::uint32_t>(value);
    return true;
}

// What a "direction" word selects: the slider's direction, the scroll bar's option
// flags and which side of the frame the length lies along.
struct Direction {
    // Matched exactly, including case.
    const char* word;
    SliderDirection slider;
    unsigned long scrollBarOptions;
    bool alongWidth;
};
// The table has static storage, so the pointer that ReadDirection returns stays valid and can be
// kept.
constexpr Direction directions[] = {
    {"horizontal", zunui::controls::kSliderHorizontal, 2, true},
    {"vertical", zunui::controls::kSliderVertical, 4, false},
};

// The entry of the view's "direction"; null for any other word or none.
const Direction* ReadDirection(const vantle::dictionary_t& params) {
    // The result of the read can be ignored: a failed read leaves `word` empty, which matches no
    // row and ends in null.
    std::string word;
    ReadString(params, "direction", word);
    for (const Direction& direction : directions)
        if (word == direction.word) return &direction;
    return nullptr;
}

// The frame of a control that lies along a direction; without one, empty.
RectF DirectionalFrame(const Direction* direction, float length, float thickness) {
    // Callers may pass null straight from ReadDirection. For length 100 and thickness 16,
    // horizontal gives 100 by 16 and vertical 16 by 100.
    if (!direction) return RectF(0, 0, 0, 0);
    return direction->alongWidth ? RectF(0, 0, length, thickness) : RectF(0, 0, thickness, length);
}

}  // namespace

// ---- progress bar ----------------------------------------------------------

UI_LumoProgressBarAdapter::UI_LumoProgressBarAdapter(const vantle::dictionary_t& params,
                                                     const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_progress_bar) {
    // Only a width of 0 is replaced; a script width of 40 stays 40.
    if (minWidth == 0) minWidth = progress_bar_min_width;
    control.reset(new zunui::controls::UI_ProgressBar());
    const NodePtr node(control);
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    // The control's own amount and total serve as presets, so a missing attribute keeps the value
    // the control was created with. Both are passed on together once they are final.
    std::uint32_t amount = control->GetAmount();
    ReadCount(params, "startValue", amount);
    std::uint32_t total = control->GetTotal();
    ReadCount(params, "totalValue", total);
    control->SetProgress(amount, total);
    Attach(parent, token, node);
    Register(token, node);
}

// Gives up the adapter's own reference; the control survives while another node pointer holds it.
UI_LumoProgressBarAdapter::~UI_LumoProgressBarAdapter() { control.reset(); }

void UI_LumoProgressBarAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, true);
}

// Replaces the whole frame, so the size set in the constructor holds only until the layout places
// the view.
void UI_LumoProgressBarAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- slider ----------------------------------------------------------------

UI_LumoSliderAdapter::UI_LumoSliderAdapter(const vantle::dictionary_t& params,
                                           const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_slider) {
    // Zero stands for each missing attribute, so without any of them the slider gets the range 0
    // to 0 and the value 0.
    float value = 0;
    float minValue = 0;
    float maxValue = 0;
    ReadFloat(params, "value", value);
    ReadFloat(params, "minValue", minValue);
    ReadFloat(params, "maxValue", maxValue);
    const Direction* direction = ReadDirection(params);
    float minLength = 0;
    ReadFloat(params, "minLength", minLength);

    // Without a direction word the slider is made horizontal, but its frame stays empty.
    const SliderDirection sliderDirection = direction ? direction->slider : zunui::controls::kSliderHorizontal;
    // The script supplies only the length; the thickness is the toolkit's size for that direction.
    // A vertical slider with minLength 120 is therefore 120 high and as wide as the toolkit says.
    // Without a direction the toolkit is not asked and both sides are 0, whatever minLength holds.
    const RectF frame = DirectionalFrame(
        direction, minLength,
        direction ? zunui::controls::UI_Slider::GetDefaultDoublePointerSize(sliderDirection, false) : 0);

    control.reset(new zunui::controls::UI_Slider(sliderDirection, false));
    const NodePtr node(control);
    control->UI_SetLocalRectF(frame);
    // The range goes in before the value, so the value is never set against the range the control
    // was created with.
    control->SetExtent(std::pair<double, double>(minValue, maxValue));
    control->SetValue(value);
    Attach(parent, token, node);
    // Of the controls built here, the slider alone goes through the focus steps, both this one and
    // SetFirstFocus below.
    SetFocus(*control);
    SetNode(*control);
    SetFirstFocus(token, node);
    Register(token, node);
}

UI_LumoSliderAdapter::~UI_LumoSliderAdapter() { control.reset(); }

void UI_LumoSliderAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, true);
}

void UI_LumoSliderAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- scroll bar ------------------------------------------------------------

UI_LumoScrollBarAdapter::UI_LumoScrollBarAdapter(const vantle::dictionary_t& params,
                                                 const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_scroll_bar) {
    // May be null, which is handled twice below: the frame becomes empty and the option flags
    // become 0. Unlike the slider, no direction is substituted.
    const Direction* direction = ReadDirection(params);
    float minValue = 0;
    float maxValue = 0;
    ReadFloat(params, "minValue", minValue);
    ReadFloat(params, "maxValue", maxValue);
    float minLength = 0;
    ReadFloat(params, "minLength", minLength);
    float minThickness = 0;
    ReadFloat(params, "minThickness", minThickness);
    float pageSize = 0;
    ReadFloat(params, "pageSize", pageSize);
    float lineSize = 0;
    ReadFloat(params, "lineSize", lineSize);
    // Only the exact text "true" turns this on; it selects behavior 0 below, and an absent key or
    // any other text selects 1.
    const bool clickPages = ReadIsText(params, "clickBehavior_page");

    const RectF frame = DirectionalFrame(direction, minLength, minThickness);
    control.reset(new zunui::controls::UI_ScrollBar(
        zuncore::utility::Flags<unsigned long>(direction ? direction->scrollBarOptions : 0)));
    const NodePtr node(control);
    control->SetValue(std::pair<float, float>(minValue, maxValue));
    // The extent starts at 0 and ends one below the length, so a minLength of 200 gives 0 to 199.
    // It follows minLength, not minValue or maxValue.
    control->SetExtent(std::pair<float, float>(0.0f, minLength - 1));
    control->SetPageSize(pageSize);
    control->SetLineSize(lineSize);
    control->SetBackgroundClickBehavior(clickPages ? 0 : 1);
    Attach(parent, token, node);
    control->UI_SetLocalRectF(frame);
    SetNode(*control);
    Register(token, node);
}

UI_LumoScrollBarAdapter::~UI_LumoScrollBarAdapter() { control.reset(); }

void UI_LumoScrollBarAdapter::measure(vantle::extents_t& extents) {
    // The last argument is false for the scroll bar and the divider, and true for the progress
    // bar, the slider and the static image.
    MeasureFrame(*this, *control, extents, false);
}

void UI_LumoScrollBarAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- divider ---------------------------------------------------------------

UI_LumoDividerAdapter::UI_LumoDividerAdapter(const vantle::dictionary_t& params,
                                             const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_divider) {
    const Direction* direction = ReadDirection(params);
    // Both sides start at 0, so a missing length or thickness leaves that side of the frame at 0
    // even when the direction is known.
    float minLength = 0;
    ReadFloat(params, "minLength", minLength);
    float minThickness = 0;
    ReadFloat(params, "minThickness", minThickness);
    // The line's direction is only its frame's shape; the control is not told.
    const RectF frame = DirectionalFrame(direction, minLength, minThickness);

    control.reset(new zunui::controls::UI_Divider());
    const NodePtr node(control);
    Attach(parent, token, node);
    // The frame comes from the length and thickness alone; `minWidth` and `minHeight` are not used
    // for it, unlike in the progress bar and the static image.
    control->UI_SetLocalRectF(frame);
    SetNode(*control);
    Register(token, node);
}

UI_LumoDividerAdapter::~UI_LumoDividerAdapter() { control.reset(); }

void UI_LumoDividerAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, false);
}

void UI_LumoDividerAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- static image ----------------------------------------------------------

UI_LumoStaticImageAdapter::UI_LumoStaticImageAdapter(const vantle::dictionary_t& params,
                                                     const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_static_image) {
    control.reset(new zunui::controls::UI_StaticImage());
    const NodePtr node(control);
    // Starts from the control's own alpha, so without the attribute the same value is written
    // back. A value that is read is passed on without a range check here.
    float alpha = control->GetAlpha();
    ReadFloat(params, "alpha", alpha);
    control->SetAlpha(alpha);
    Attach(parent, token, node);
    // There is no fallback size as in the progress bar: a minimum of 0 is passed on as 0.
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    Register(token, node);
}

UI_LumoStaticImageAdapter::~UI_LumoStaticImageAdapter() { control.reset(); }

void UI_LumoStaticImageAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, true);
}

void UI_LumoStaticImageAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

}  // namespace zunlumo
