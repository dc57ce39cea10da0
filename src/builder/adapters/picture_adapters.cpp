/*
 * Builds the picture, link, lock and disclosure buttons of a script and reports their sizes to the
 * layout engine. The constructors make the control, give it a frame and register it last; the lock
 * button and the disclosure triangle share one routine that takes the frame from the picture,
 * while the other two take it from the script's minimum size. `MeasureFrame` reads that frame back
 * for all four, so it has to be set before the first measuring. `place` then overwrites it with
 * the rectangle chosen by the layout.
 */
#include "builder/adapters/picture_adapters.hpp"

#include <cmath>
#include <cstdint>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

// The greatest box height in which a picture control's baseline is looked for.
constexpr float max_text_height = 20;
// A link button narrower than this could not show its rounded corners.
constexpr std::int32_t link_button_min_width = 14;

// Part of a pixel still gets a whole one: 16.25 becomes 17.
std::int32_t RoundUp(float value) { return ClampToInt(std::ceil(value)); }

// The border shows always for the exact text "true" and never otherwise.
bool ReadShowBorder(const vantle::dictionary_t& params) { return ReadIsText(params, "showBorder"); }

RectF ToFloats(const zuncore::geom::RectT<std::int32_t>& r) {
    return MakeRect(r.x, r.y, r.width, r.height);
}

}  // namespace

// Starts from the rectangle the control has now. `AddLeadingSpace` works on the copy `r` and
// leaves the control alone. Without `withBaseline` just the two lengths are written, and the rest
// of `extents` stays as it was.
void MeasureFrame(UI_LumoNodeAdapterBase& adapter, const zunui::ui::UI_Node& control,
                  vantle::extents_t& extents, bool withBaseline) {
    RectF r = control.UI_GetLocalRectF(false);
    adapter.AddLeadingSpace(r);
    Horizontal(extents).length = RoundUp(r.width);
    Vertical(extents).length = RoundUp(r.height);
    if (withBaseline)
        adapter.MeasureLabelAndUnits(extents, r, zunui::controls::UI_ControlView::DefaultTextSize(),
                                     max_text_height);
}

// The control's type must offer `GetImageRect`, and the constructor has to fill `adapter.control`
// before the call, since it is dereferenced here. A picture of 13 by 11 gives a frame of 13 by 11,
// which `MeasureFrame` later reads back.
template <typename Adapter>
void BuildImageSizedButton(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token) {
    const NodePtr node(adapter.control);
    Adapter::Attach(parent, token, node);
    // The picture decides the size; "minWidth" and "minHeight" do not apply.
    adapter.control->UI_SetLocalRectF(ToFloats(adapter.control->GetImageRect()));
    adapter.SetNode(*adapter.control);
    adapter.Register(token, node);
}

// ---- picture button --------------------------------------------------------

UI_LumoPictureButtonAdapter::UI_LumoPictureButtonAdapter(const vantle::dictionary_t& params,
                                                         const WidgetNode& parent,
                                                         const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_picture_button) {
    const bool showBorder = ReadShowBorder(params);
    control.reset(new zunui::controls::UI_PictureButton());
    const NodePtr node(control);
    if (showBorder)
        control->SetDisplayBorderAlways(true);
    else
        control->SetDisplayBorderNever(true);
    Attach(parent, token, node);
    SetFocus(*control);
    // Here the script's minimum sizes the button, not the picture as in `BuildImageSizedButton`;
    // `measure` starts from this frame.
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    CreateLabel(parent, token);
    SetFirstFocus(token, node);
    Register(token, node);
}

UI_LumoPictureButtonAdapter::~UI_LumoPictureButtonAdapter() { control.reset(); }

void UI_LumoPictureButtonAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, true);
}

void UI_LumoPictureButtonAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- link button -----------------------------------------------------------

UI_LumoLinkButtonAdapter::UI_LumoLinkButtonAdapter(const vantle::dictionary_t& params,
                                                   const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_link_button) {
    control.reset(new zunui::controls::UI_LinkButton());
    const NodePtr node(control);
    // Both settings are made, the chosen one first, so that the other never stays on
    // from the host's own defaults.
    if (ReadShowBorder(params)) {
        control->SetDisplayBorderAlways(true);
        control->SetDisplayBorderNever(false);
    } else {
        control->SetDisplayBorderNever(true);
        control->SetDisplayBorderAlways(false);
    }
    // Just 0 is replaced: a script that asks for 8 keeps 8. The change must precede `SetFrame`,
    // which uses the value.
    if (minWidth == 0) minWidth = link_button_min_width;
    // Preset to the host's default radius, so a view without "cornerRadius" hands that same number
    // to the control.
    float cornerRadius = zunui::controls::UI_Button::GetDefaultCornerRadius();
    ReadFloat(params, "cornerRadius", cornerRadius);
    control->SetCornerRadius(cornerRadius);
    CreateLabel(parent, token);
    Attach(parent, token, node);
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    Register(token, node);
}

UI_LumoLinkButtonAdapter::~UI_LumoLinkButtonAdapter() { control.reset(); }

void UI_LumoLinkButtonAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, true);
}

void UI_LumoLinkButtonAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- lock button -----------------------------------------------------------

UI_LumoLockButtonAdapter::UI_LumoLockButtonAdapter(const vantle::dictionary_t& params,
                                                   const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_lock_button) {
    control.reset(new zunui::controls::UI_LockButton());
    BuildImageSizedButton(*this, parent, token);
}

UI_LumoLockButtonAdapter::~UI_LumoLockButtonAdapter() { control.reset(); }

// The lengths come from the picture's rectangle set at construction, plus the leading space, until
// `place` gives the control another.
void UI_LumoLockButtonAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, true);
}

void UI_LumoLockButtonAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- disclosure triangle ---------------------------------------------------

UI_LumoDisclosureTriangleAdapter::UI_LumoDisclosureTriangleAdapter(const vantle::dictionary_t& params,
                                                                   const WidgetNode& parent,
                                                                   const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_disclosure_triangle) {
    control.reset(new zunui::controls::UI_DisclosureTriangleButton());
    // Beyond what the base constructor reads from `params`, no attribute is used: as with the lock
    // button, the picture settles the frame.
    BuildImageSizedButton(*this, parent, token);
}

UI_LumoDisclosureTriangleAdapter::~UI_LumoDisclosureTriangleAdapter() { control.reset(); }

void UI_LumoDisclosureTriangleAdapter::measure(vantle::extents_t& extents) {
    MeasureFrame(*this, *control, extents, true);
}

// Replaces the picture's own size with the laid-out rectangle; a later `measure` starts from this
// one.
void UI_LumoDisclosureTriangleAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

}  // namespace zunlumo
