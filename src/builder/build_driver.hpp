#ifndef ZUNLUMO_BUILDER_BUILD_DRIVER_HPP
#define ZUNLUMO_BUILDER_BUILD_DRIVER_HPP

#include <istream>

#include <boost/any.hpp>

#include "builder/layout_context.hpp"
#include "builder/manager.hpp"
#include "builder/widget_node.hpp"
#include "expression/virtual_machine.hpp"
#include "value/value.hpp"

namespace zunlumo {

// The view procedure of a parse: the factory's node for the view, as the parent
// handle of the view's children. Every handle of a parse holds a WidgetNodeParent, so
// that the children of a view share their parent (WidgetNode::CopyAsParent).
boost::any AssembleWidget(const FactoryToken& token, const boost::any& parentHandle,
                          vantle::name_t viewClass, const vantle::dictionary_t& arguments,
                          WidgetFactory factory);

// Makes the machine read the context's sheet, with the layout keywords as themselves.
void InstallSheetLookup(vantle::virtual_machine_t& machine, const vantle::basic_sheet_t& sheet);

// Reads one script into the token's context: its cells into the sheet, its views
// through the factory under `parent`.
void ParseIntoContext(std::istream& script, const WidgetNode& parent, const FactoryToken& token,
                      vantle::virtual_machine_t& machine);

}  // namespace zunlumo

#endif
