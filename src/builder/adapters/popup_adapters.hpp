#ifndef ZUNLUMO_BUILDER_ADAPTERS_POPUP_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_POPUP_ADAPTERS_HPP

// Choice and list controls. The three popups are created empty and registered
// before their child views are read, so that each `zun_popup_item` child finds its
// popup by identifier and appends its text; the list box and the tree stay empty
// until the host fills them after the build.

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui {
namespace controls {
class UI_Popup;
class UI_PopupListBox;
class UI_PicturePopup;
class UI_ListBox;
class UI_MultiColumnTree;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

class UI_LumoPopupAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoPopupAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                        const FactoryToken& token);
    ~UI_LumoPopupAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_Popup> control;
};

class UI_LumoPopupListBoxAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoPopupListBoxAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                               const FactoryToken& token);
    ~UI_LumoPopupListBoxAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_PopupListBox> control;
};

// Shown as a picture: no keyboard-focus setting, no label and no units text.
class UI_LumoPicturePopupAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoPicturePopupAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                               const FactoryToken& token);
    ~UI_LumoPicturePopupAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_PicturePopup> control;
};

class UI_LumoListBoxAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoListBoxAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                          const FactoryToken& token);
    ~UI_LumoListBoxAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_ListBox> control;
};

class UI_LumoMultiColumnTreeAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoMultiColumnTreeAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                  const FactoryToken& token);
    ~UI_LumoMultiColumnTreeAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_MultiColumnTree> control;
};

}  // namespace zunlumo

#endif
