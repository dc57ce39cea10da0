#ifndef ZUNLUMO_BUILDER_WIDGET_FACTORY_HPP
#define ZUNLUMO_BUILDER_WIDGET_FACTORY_HPP

#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"
#include "value/value.hpp"

namespace zunlumo {

// Picks the creator of a view by its class: the first keyword of the table in
// factory order whose text equals the class decides. A class that matches none, or
// whose keyword has no creator yet, yields the empty node at the top-level position.
WidgetNode DefaultWidgetFactory(vantle::name_t viewClass, const vantle::dictionary_t& arguments,
                                const WidgetNode& parent, const FactoryToken& token);

}  // namespace zunlumo

#endif
