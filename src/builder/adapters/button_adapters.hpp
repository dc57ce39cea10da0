#ifndef ZUNLUMO_BUILDER_ADAPTERS_BUTTON_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_BUTTON_ADAPTERS_HPP

// The controls that carry a text of their own and act when pressed: push buttons,
// buttons drawn as a hot text, checkboxes and radio buttons. The built-in OK and
// Cancel groups are made of the first.

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui {
namespace controls {
class UI_TextButton;
class UI_HotTextButton;
class UI_Checkbox;
class UI_RadioButton;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

// The construction steps that the two push buttons share once their control exists.
template <typename Adapter>
void BuildPushButton(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);

class UI_LumoButtonAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoButtonAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                         const FactoryToken& token);
    ~UI_LumoButtonAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_TextButton> control;

private:
    template <typename Adapter>
    friend void BuildPushButton(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);
};

// A view of this keyword counts as a button: its node has the kind `zun_button`.
class UI_LumoHotTextButtonAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoHotTextButtonAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                const FactoryToken& token);
    ~UI_LumoHotTextButtonAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_HotTextButton> control;

private:
    template <typename Adapter>
    friend void BuildPushButton(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);
};

class UI_LumoCheckboxAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoCheckboxAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                           const FactoryToken& token);
    ~UI_LumoCheckboxAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_Checkbox> control;
};

// A radio button has no label of its own: its text is the label.
class UI_LumoRadioButtonAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoRadioButtonAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                              const FactoryToken& token);
    ~UI_LumoRadioButtonAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_RadioButton> control;
};

}  // namespace zunlumo

#endif
