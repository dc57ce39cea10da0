#ifndef ZUNLUMO_BUILDER_ADAPTERS_TAB_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_TAB_ADAPTERS_HPP

// Tabbed pages: a tab container (pages chosen by tabs), a panel container (pages
// chosen from a list at its side) and the pages of each. A page is not attached
// like other controls: it is handed to the AddTab of its nearest enclosing container.

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui {
namespace controls {
class UI_TabContainer;
class UI_PanelContainer;
class UI_TabView;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

class UI_LumoTabContainerAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoTabContainerAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                               const FactoryToken& token);
    ~UI_LumoTabContainerAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_TabContainer> control;
};

class UI_LumoPanelContainerAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoPanelContainerAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                 const FactoryToken& token);
    ~UI_LumoPanelContainerAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_PanelContainer> control;
};

class UI_LumoTabViewAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoTabViewAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                          const FactoryToken& token);
    ~UI_LumoTabViewAdapter() override;

    void measure(vantle::extents_t& extents);
    // Leaves the page where its tab container puts it.
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_TabView> control;
};

class UI_LumoPanelViewAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoPanelViewAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                            const FactoryToken& token);
    ~UI_LumoPanelViewAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_TabView> control;
};

}  // namespace zunlumo

#endif
