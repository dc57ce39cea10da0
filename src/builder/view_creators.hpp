#ifndef ZUNLUMO_BUILDER_VIEW_CREATORS_HPP
#define ZUNLUMO_BUILDER_VIEW_CREATORS_HPP

// The five keywords that do something of their own before, or instead of, the
// generic adapter creator.

#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"
#include "value/value.hpp"

namespace zunlumo {

// Pure layout containers: no control, children along one slice.
WidgetNode CreateRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                     const FactoryToken& token);
WidgetNode CreateColumn(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                        const FactoryToken& token);
// Renames the context after the dialog's identifier, then makes the dialog.
WidgetNode CreateDialog(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                        const FactoryToken& token);
// A sub-view with a label or units text is laid out as a leaf.
WidgetNode CreateSubView(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                         const FactoryToken& token);
// An item of the enclosing popup; no control and no layout view.
WidgetNode CreatePopupItem(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                           const FactoryToken& token);

}  // namespace zunlumo

#endif
