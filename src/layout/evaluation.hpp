#ifndef VANTLE_LAYOUT_EVALUATION_HPP
#define VANTLE_LAYOUT_EVALUATION_HPP

// Turns the parser's raw declarations into evaluated ones: cell initializers go into the
// sheet, view argument lists become dictionaries for the client's view procedure. The sheet
// and the machine are held by reference, never copied.

#include <boost/any.hpp>
#include <boost/function.hpp>

#include "expression/virtual_machine.hpp"
#include "layout/lumo_parser.hpp"
#include "layout/sheet.hpp"
#include "value/any_regular.hpp"
#include "value/dictionary.hpp"
#include "value/name.hpp"
#include "value/vector.hpp"
#include "value/work_meter.hpp"

namespace vantle {

// (parent handle, class name, arguments) -> the new view's handle.
typedef boost::function<boost::any(const boost::any&, name_t, dictionary_t)> lumo_view_proc_t;

// Any kind other than the two cell kinds adds nothing.
void add_cell_to_sheet(basic_sheet_t& sheet, cell_type_t kind, name_t name, const any_regular_t& value);

// Both leave the machine's stack as they found it, except that a result of the wrong type
// stays on the stack when evaluate_arguments throws bad_cast.
any_regular_t evaluate_expression(virtual_machine_t& machine, const array_t& expression);
dictionary_t evaluate_arguments(virtual_machine_t& machine, const array_t& expression);

// The ten alignment and placement keywords evaluate to themselves as names; every other name
// is read from the sheet.
any_regular_t lookup_layout_variable(const basic_sheet_t& sheet, name_t name);

// Copies of values made while a declaration is evaluated and a cell is stored are charged to
// the copy meter when one is given (see value/work_meter.hpp). A failure of the standard
// exception family while a cell is evaluated or stored (a refused copy among them) is raised
// as a stream_error_t at the cell's initializer; other exceptions pass through unchanged.
lumo_callback_suite_t make_lumo_callback_suite(const lumo_view_proc_t& view_proc, basic_sheet_t& sheet,
                                               virtual_machine_t& machine, work_meter_t* copies = nullptr);

} // namespace vantle

#endif
