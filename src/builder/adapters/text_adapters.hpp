#ifndef ZUNLUMO_BUILDER_ADAPTERS_TEXT_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_TEXT_ADAPTERS_HPP

// Read-only texts and editable text fields. The readers and the edit measure and
// place below are shared with the other adapters whose control is an edit field or
// that read a text alignment.

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"
#include "zuncore/zuncore.hpp"

namespace zunui {
namespace controls {
class UI_StaticText;
class UI_TextEdit;
class UI_ClearButtonTextEdit;
class UI_SearchBox;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

// "textAlignment": 0 for "left", 1 for "center", 2 for "right", 0 for anything else.
int ReadTextAlignment(const vantle::dictionary_t& params);

// The option bits of an edit field: 1 "multiLine", 2 "horizontal_scroll",
// 4 "vertical_scroll", 8 "allowTab", 16 "dont_advance_on_tab", 32 "password",
// 64 "read_only", each set by the text "true".
zuncore::utility::Flags<unsigned long> ReadTextEditOptions(const vantle::dictionary_t& params);

// The measure of an edit field: its frame plus the leading spaces, then the label
// and units contributions at the edit's own font size.
void MeasureEdit(UI_LumoNodeAdapterBase& adapter, const zunui::controls::UI_TextEdit& control,
                 vantle::extents_t& extents);

// The rectangle of an edit field: after the label, the rest of the view (no units room).
RectF PlaceEdit(UI_LumoNodeAdapterBase& adapter, const vantle::place_data_t& place);

// The construction steps that the three edit fields share once their control exists.
template <typename Adapter>
void BuildEditField(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);

class UI_LumoStaticTextAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoStaticTextAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                             const FactoryToken& token);
    ~UI_LumoStaticTextAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_StaticText> control;
};

class UI_LumoTextEditAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoTextEditAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                           const FactoryToken& token);
    ~UI_LumoTextEditAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_TextEdit> control;

private:
    template <typename Adapter>
    friend void BuildEditField(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);
};

class UI_LumoClearButtonTextEditAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoClearButtonTextEditAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                      const FactoryToken& token);
    ~UI_LumoClearButtonTextEditAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_ClearButtonTextEdit> control;

private:
    template <typename Adapter>
    friend void BuildEditField(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);
};

class UI_LumoSearchBoxAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoSearchBoxAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                            const FactoryToken& token);
    ~UI_LumoSearchBoxAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_SearchBox> control;

private:
    template <typename Adapter>
    friend void BuildEditField(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);
};

}  // namespace zunlumo

#endif
