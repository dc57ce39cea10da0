/*
 * Creates the script's popups, list box and tree, and answers the layout engine for them: measure
 * reports a size, then place hands the resulting rectangle to the control. Each constructor makes
 * its control, takes a NodePtr to it for the shared steps of the base class, gives it a frame,
 * attaches it to the parent and ends with Register. The two text popups ask the host for a size
 * that fits their items, while the others report the frame their control has at that moment.
 * Content added after a measure therefore counts only from the next one.
 */
#include "builder/adapters/popup_adapters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

using zunui::controls::UI_ControlView;
using zunui::controls::UI_PicturePopup;
using zunui::controls::UI_Popup;
using PointF = zuncore::geom::PointT<float>;

// A popup is never narrower than this unless the script asks for another minimum.
constexpr std::int32_t popup_min_width = 60;
// A popup list box's list, unless the script sizes it.
constexpr std::int32_t list_default_width = 40;
constexpr std::int32_t list_default_height = 200;
// The tree's column count and row height; the host fills in the rest.
constexpr unsigned long tree_columns = 1;
constexpr float tree_row_height = 18.0f;
// A picture popup's baseline is looked for within this height.
constexpr float max_text_height = 20;

// Rounds up so that a fractional size keeps its last partial pixel: 61.2 gives 62.
std::int32_t RoundUp(float value) { return ClampToInt(std::ceil(value)); }

// Overwrites both lengths, so anything that adds to them has to run afterwards.
void SetLengths(vantle::extents_t& extents, const RectF& size) {
    Horizontal(extents).length = RoundUp(size.width);
    Vertical(extents).length = RoundUp(size.height);
}

// The control's current frame widened by the leading spaces, as the view's lengths.
RectF MeasureFrame(const UI_LumoNodeAdapterBase& adapter, const zunui::ui::UI_Node& control,
                   vantle::extents_t& extents) {
    RectF r = control.UI_GetLocalRectF(false);
    adapter.AddLeadingSpace(r);
    SetLengths(extents, r);
    // The picture popup passes this widened rectangle on to its label measure; the list box
    // ignores it.
    return r;
}

// The measure of the two text popups: the host's size for the items present now,
// at least minWidth and then at most maxWidth, so that a maximum below the minimum
// wins.
void MeasurePopup(UI_LumoNodeAdapterBase& adapter, const UI_Popup& control, vantle::extents_t& extents) {
    RectF r = control.UI_GetLocalRectF(false);
    const PointF offset = control.GetContentOffset();
    const float size = control.GetFontSize();
    const UI_Popup::ItemList& items = control.GetItems();
    PointF s = UI_Popup::UI_GetRecommendedSize(adapter.supplier, items, size,
                                               static_cast<float>(adapter.minWidth), r.height, offset, false);
    // A bound of 0 means no bound. With a minimum of 60, a maximum of 50 and a recommended width
    // of 45, the width goes from 45 to 60 and then down to 50.
    if (adapter.minWidth != 0 && static_cast<float>(adapter.minWidth) > s.x)
        s.x = static_cast<float>(adapter.minWidth);
    if (adapter.maxWidth != 0 && s.x > static_cast<float>(adapter.maxWidth))
        s.x = static_cast<float>(adapter.maxWidth);
    // Only the size is replaced; the origin stays that of the current frame.
    r.width = s.x;
    r.height = s.y;
    // The leading spaces come after the limits, so maxWidth bounds the popup itself and the
    // reported length may exceed it.
    adapter.AddLeadingSpace(r);
    SetLengths(extents, r);
    // Has to follow SetLengths, which would overwrite whatever this writes to the lengths. The
    // height passed is the popup's own, s.y, not that of the widened rectangle.
    adapter.MeasureLabelAndUnits(extents, r, control.GetFontSize(), s.y);
}

// "displayBorder": the first word that matches sets its border; any other text
// leaves the host's setting.
struct BorderChoice {
    // Compared as a whole and with case, so "Never" does not match.
    const char* word;
    void (UI_PicturePopup::*set)(bool);
};
constexpr BorderChoice border_choices[] = {
    {"never", &UI_PicturePopup::SetDisplayBorderNever},
    {"always", &UI_PicturePopup::SetDisplayBorderAlways},
};

}  // namespace

// ---- popup -------------------------------------------------------------------

UI_LumoPopupAdapter::UI_LumoPopupAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                         const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_popup) {
    // Set before SetFrame and any measure, since both read minWidth. A script that asks for 0 gets
    // 60 as well.
    if (minWidth == 0) minWidth = popup_min_width;
    control.reset(new UI_Popup(zunui::controls::kPopupMenu, false));
    const NodePtr node(control);
    SetFrame(*control, minWidth, minHeight);
    SetFocus(*control);
    SetNode(*control);
    SetFirstFocus(token, node);
    CreateLabel(parent, token);
    CreateUnits(parent, token);
    Attach(parent, token, node);
    // The child item views look this popup up by identifier, so it has to be registered by the
    // time the constructor returns.
    Register(token, node);
}

// Drops this adapter's reference only; the control lives on while another holder keeps one.
UI_LumoPopupAdapter::~UI_LumoPopupAdapter() { control.reset(); }

void UI_LumoPopupAdapter::measure(vantle::extents_t& extents) { MeasurePopup(*this, *control, extents); }

void UI_LumoPopupAdapter::place(const vantle::place_data_t& place) { control->UI_SetLocalRectF(Place(place)); }

// ---- popup list box ----------------------------------------------------------

UI_LumoPopupListBoxAdapter::UI_LumoPopupListBoxAdapter(const vantle::dictionary_t& params,
                                                       const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_popup_listbox) {
    if (minWidth == 0) minWidth = popup_min_width;
    // These sizes belong to the list and go to the control's constructor; the minimum width of 60
    // applies to the popup's frame instead.
    std::int32_t listWidth = list_default_width;
    std::int32_t listHeight = list_default_height;
    ReadInt(params, "popupListBoxWidth", listWidth);
    ReadInt(params, "popupListBoxHeight", listHeight);
    control.reset(new zunui::controls::UI_PopupListBox(listWidth, listHeight));
    const NodePtr node(control);
    SetFrame(*control, minWidth, minHeight);
    SetFocus(*control);
    // The Node step, with the popup type set between showing and the layout flags.
    SetNodeID(*control);
    control->UI_Show(true);
    control->SetPopupType(zunui::controls::kPopupListBox);
    SetLayoutFlags(*control);
    SetFirstFocus(token, node);
    CreateLabel(parent, token);
    CreateUnits(parent, token);
    Attach(parent, token, node);
    Register(token, node);
}

UI_LumoPopupListBoxAdapter::~UI_LumoPopupListBoxAdapter() { control.reset(); }

// Sized by its items under the same limits as the plain popup; the list's own width and height are
// not passed to that calculation.
void UI_LumoPopupListBoxAdapter::measure(vantle::extents_t& extents) { MeasurePopup(*this, *control, extents); }

void UI_LumoPopupListBoxAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- picture popup -----------------------------------------------------------

UI_LumoPicturePopupAdapter::UI_LumoPicturePopupAdapter(const vantle::dictionary_t& params,
                                                       const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_picture_popup) {
    // No default minimum is filled in here, so minWidth reaches SetFrame as the base class left
    // it.
    control.reset(new UI_PicturePopup());
    const NodePtr node(control);
    Attach(parent, token, node);
    SetFrame(*control, minWidth, minHeight);
    // Stays empty when the script gives no border, which matches neither word and so keeps the
    // host's setting.
    std::string border;
    ReadString(params, "displayBorder", border);
    for (const BorderChoice& choice : border_choices) {
        if (border == choice.word) {
            ((*control).*choice.set)(true);
            break;
        }
    }
    SetNode(*control);
    Register(token, node);
}

UI_LumoPicturePopupAdapter::~UI_LumoPicturePopupAdapter() { control.reset(); }

void UI_LumoPicturePopupAdapter::measure(vantle::extents_t& extents) {
    RectF r = MeasureFrame(*this, *control, extents);
    // Uses the default text size, where the text popups use their control's own font size.
    MeasureLabelAndUnits(extents, r, UI_ControlView::DefaultTextSize(), max_text_height);
}

void UI_LumoPicturePopupAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- list box ----------------------------------------------------------------

UI_LumoListBoxAdapter::UI_LumoListBoxAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                             const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_listbox) {
    // Only the exact words "horizontal" and "true" switch these options on; any other text, such
    // as "True", counts as off.
    std::string direction = "horizontal";
    std::string useCheckboxes = "false";
    ReadString(params, "direction", direction);
    ReadString(params, "useCheckboxes", useCheckboxes);
    control.reset(new zunui::controls::UI_ListBox(direction == "horizontal", useCheckboxes == "true", false, false));
    const NodePtr node(control);
    // The steps of SetNode are spelled out here, because attaching, the frame and Init have to
    // come between setting the ID and showing the control.
    SetNodeID(*control);
    Attach(parent, token, node);
    SetFrame(*control, minWidth, minHeight);
    control->Init();
    control->UI_Show(true);
    SetLayoutFlags(*control);
    Register(token, node);
}

UI_LumoListBoxAdapter::~UI_LumoListBoxAdapter() { control.reset(); }

// Label and units add nothing here: the frame with its leading spaces is the whole measure.
void UI_LumoListBoxAdapter::measure(vantle::extents_t& extents) { MeasureFrame(*this, *control, extents); }

void UI_LumoListBoxAdapter::place(const vantle::place_data_t& place) { control->UI_SetLocalRectF(Place(place)); }

// ---- multi-column tree -------------------------------------------------------

UI_LumoMultiColumnTreeAdapter::UI_LumoMultiColumnTreeAdapter(const vantle::dictionary_t& params,
                                                             const WidgetNode& parent,
                                                             const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_multi_column_tree) {
    control.reset(new zunui::controls::UI_MultiColumnTree(tree_columns, tree_row_height));
    const NodePtr node(control);
    Attach(parent, token, node);
    SetFrame(*control, minWidth, minHeight);
    SetNode(*control);
    Register(token, node);
}

UI_LumoMultiColumnTreeAdapter::~UI_LumoMultiColumnTreeAdapter() { control.reset(); }

void UI_LumoMultiColumnTreeAdapter::measure(vantle::extents_t& extents) {
    // The whole pixels the frame covers; a length the engine already holds is kept
    // when it is larger.
    const RectF r = control->UI_GetLocalRectF(false);
    // With a frame that covers 100 pixels, a held length of 120 stays and one of 80 becomes 100.
    // Unlike the other measures here, this one adds no leading spaces and never lowers a length.
    Horizontal(extents).length = std::max(Horizontal(extents).length, CoveredSpan(r.x, r.width));
    Vertical(extents).length = std::max(Vertical(extents).length, CoveredSpan(r.y, r.height));
}

void UI_LumoMultiColumnTreeAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

}  // namespace zunlumo
