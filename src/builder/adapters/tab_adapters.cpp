// Tab and panel containers and their pages.
//
// The engine lays the pages out (overlaid in a tab container, in a column in a panel
// container); the host decides which page shows. A page reaches its container
// through the view tree, not the host tree: it walks up past rows and columns to
// the nearest enclosing view and takes the control that view's node carries, the
// same way every other control finds the parent it is attached to. The
// node ID of a container is its identifier like any other control's, so a page
// never depends on the container having one particular name. A page whose nearest
// enclosing view is no container of its kind is added to nothing: it is registered,
// holds its own children, and never meets an AddTab of the wrong class.

#include "builder/adapters/tab_adapters.hpp"

#include <algorithm>
#include <cmath>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"

namespace zunlumo {

namespace {

using zunui::controls::UI_PanelContainer;
using zunui::controls::UI_TabContainer;
using zunui::controls::UI_TabView;
using PageP = boost::intrusive_ptr<UI_TabView>;

// The host rectangle's whole-pixel size, or what the extents already hold when that
// is greater.
void FrameMeasure(const zunui::ui::UI_Node& control, vantle::extents_t& extents) {
    const RectF r = control.UI_GetLocalRectF(false);
    Horizontal(extents).length = std::max(Horizontal(extents).length, CoveredSpan(r.x, r.width));
    Vertical(extents).length = std::max(Vertical(extents).length, CoveredSpan(r.y, r.height));
}

// The control of the nearest view above `parent` that is not a row or a column,
// when that view is a `containerKind` whose control is a `Container`. The node's own
// control: a look-up by identifier would find the first container of that name.
template <typename Container>
boost::intrusive_ptr<Container> FindEnclosing(const WidgetNode& parent, const vantle::name_t& containerKind) {
    const WidgetNode& node = parent.SkipLines();
    if (!(node.kind == containerKind)) return boost::intrusive_ptr<Container>();
    return boost::dynamic_pointer_cast<Container>(node.control);
}

template <typename Container>
PageP MakePage(const UTF16String& name, const vantle::name_t& containerKind, const WidgetNode& parent) {
    UTF16String shown = name;
    LocalizeString(shown);
    const boost::intrusive_ptr<Container> container = FindEnclosing<Container>(parent, containerKind);
    PageP page(new UI_TabView());
    page->SetName(shown);
    if (container) container->AddTab(page);
    return page;
}

}  // namespace

// ---- tab container -----------------------------------------------------------

UI_LumoTabContainerAdapter::UI_LumoTabContainerAdapter(const vantle::dictionary_t& params,
                                                       const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_tab_container) {
    control.reset(new UI_TabContainer());
    SetNode(*control);
    Attach(parent, token, control);
    Register(token, control);
}

UI_LumoTabContainerAdapter::~UI_LumoTabContainerAdapter() { control.reset(); }

void UI_LumoTabContainerAdapter::measure(vantle::extents_t& extents) { FrameMeasure(*control, extents); }

void UI_LumoTabContainerAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- panel container ---------------------------------------------------------

UI_LumoPanelContainerAdapter::UI_LumoPanelContainerAdapter(const vantle::dictionary_t& params,
                                                           const WidgetNode& parent,
                                                           const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_panel_container) {
    control.reset(new UI_PanelContainer());
    SetNode(*control);
    float controlWidth = 150;
    ReadFloat(params, "controlWidth", controlWidth);
    control->SetSelectionControlSize(zuncore::geom::PointT<float>(controlWidth, 0));
    Attach(parent, token, control);
    Register(token, control);
}

UI_LumoPanelContainerAdapter::~UI_LumoPanelContainerAdapter() { control.reset(); }

void UI_LumoPanelContainerAdapter::measure(vantle::extents_t& extents) {
    // The selection list only ever widens to what the host recommends.
    const zuncore::geom::PointT<float> recommended = control->GetRecommendedSelectionControlSize();
    const zuncore::geom::PointT<float> current = control->GetSelectionControlSize();
    if (recommended.x > current.x) control->SetSelectionControlSize(recommended);
    FrameMeasure(*control, extents);
}

void UI_LumoPanelContainerAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

// ---- pages -----------------------------------------------------------------

UI_LumoTabViewAdapter::UI_LumoTabViewAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                             const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_tab_view),
      control(MakePage<UI_TabContainer>(name, keyword::zun_tab_container, parent)) {
    Register(token, control);
}

UI_LumoTabViewAdapter::~UI_LumoTabViewAdapter() { control.reset(); }

void UI_LumoTabViewAdapter::measure(vantle::extents_t& extents) { FrameMeasure(*control, extents); }

void UI_LumoTabViewAdapter::place(const vantle::place_data_t& place) {
    // The tab container owns its pages' frames; the engine's rectangle is not applied.
    Place(place);
}

UI_LumoPanelViewAdapter::UI_LumoPanelViewAdapter(const vantle::dictionary_t& params,
                                                 const WidgetNode& parent, const FactoryToken& token)
    : UI_LumoNodeAdapterBase(params, token, keyword::zun_panel_view),
      control(MakePage<UI_PanelContainer>(name, keyword::zun_panel_container, parent)) {
    Register(token, control);
}

UI_LumoPanelViewAdapter::~UI_LumoPanelViewAdapter() { control.reset(); }

void UI_LumoPanelViewAdapter::measure(vantle::extents_t& extents) { FrameMeasure(*control, extents); }

void UI_LumoPanelViewAdapter::place(const vantle::place_data_t& place) {
    control->UI_SetLocalRectF(Place(place));
}

}  // namespace zunlumo
