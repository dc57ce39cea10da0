#ifndef ZUNLUMO_BUILDER_BUILTIN_LAYOUTS_HPP
#define ZUNLUMO_BUILDER_BUILTIN_LAYOUTS_HPP

// Scripts read into the layout of another: nested scripts that the host supplies by
// identifier, and the library's own groups of OK and Cancel buttons. Each returns
// the empty node. Nested scripts may include one another nested_layout_limit deep, one
// build reads at most layout_read_limit nested and built-in layouts in all, and their
// texts count against layout_text_limit (build_limits.hpp); past a bound the build ends
// with its text. A nested script that the host does not supply (an empty array) is
// skipped and not counted.

#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"
#include "value/value.hpp"

namespace zunlumo {

WidgetNode CreateLayoutScript(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                              const FactoryToken& token);
WidgetNode CreateBuiltInLayout(const char* script, const vantle::dictionary_t& arguments,
                               const WidgetNode& parent, const FactoryToken& token);

WidgetNode CreateOkCancelRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                             const FactoryToken& token);
WidgetNode CreateOkRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                       const FactoryToken& token);
WidgetNode CreateCancelRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                           const FactoryToken& token);
WidgetNode CreateOkCancelColumn(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                                const FactoryToken& token);

}  // namespace zunlumo

#endif
