/*
 * Declares the adapters for the containers that hold other widgets: each creates its view when
 * constructed, reports a size in measure and applies the result in place. Measure has to run
 * before place, because the arrangement adapter turns its group on there.
 */
#ifndef ZUNLUMO_BUILDER_ADAPTERS_DIALOG_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_DIALOG_ADAPTERS_HPP

// The outer containers of a script: the dialog window itself, a plain sub-view and
// an arrangement view that arranges its children by a rule of the toolkit.

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui { namespace ui { class UI_SubView; class UI_ArrangementView; } }

namespace zunlumo {

class UI_LumoDialog;

class UI_LumoDialogAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoDialogAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                         const FactoryToken& token);
    ~UI_LumoDialogAdapter() override;

    // Raises the incoming lengths where the dialog is larger, so the extents are input as well as
    // output.
    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    // The destructor empties the dialog's content container before releasing this reference.
    boost::intrusive_ptr<UI_LumoDialog> control;
};

class UI_LumoSubViewAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoSubViewAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                          const FactoryToken& token);
    ~UI_LumoSubViewAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::ui::UI_SubView> control;
};

class UI_LumoArrangementAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoArrangementAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                              const FactoryToken& token);
    ~UI_LumoArrangementAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    // Held by its full type, since the adapter uses it both as a sub-view and as a group.
    boost::intrusive_ptr<zunui::ui::UI_ArrangementView> control;
};

}  // namespace zunlumo

#endif
