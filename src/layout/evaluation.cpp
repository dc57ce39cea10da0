#include "layout/evaluation.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include <boost/bind/bind.hpp>
#include <boost/ref.hpp>

#include "expression/line_position.hpp"
#include "layout/layout_parameters.hpp"

namespace vantle {

namespace {

// The copies made while a declaration is evaluated are paid to the meter; a refusal raised in
// a view is given the view's place by the parser. The view procedure runs unmetered: what it
// reads in turn (a nested script) meters its own declarations, each at its own place.
dictionary_t metered_arguments(virtual_machine_t& machine, work_meter_t* copies, const array_t& arguments) {
    const scoped_copy_meter metered(copies);
    return evaluate_arguments(machine, arguments);
}

boost::any add_view(const lumo_view_proc_t& view_proc, virtual_machine_t& machine, work_meter_t* copies,
                    const boost::any& parent, const line_position_t&, name_t class_name, const array_t& arguments,
                    const std::string&, const std::string&) {
    return view_proc(parent, class_name, metered_arguments(machine, copies, arguments));
}

// The parser lets a cell's failures through as they are; they are given the place of the
// initializer here, as the parser gives a view's failures the view's place, so that the
// script's author learns which cell failed (an unknown or later cell, a value of the wrong
// type, a refused copy). Exceptions of other families pass on unchanged.
void add_cell(basic_sheet_t& sheet, virtual_machine_t& machine, work_meter_t* copies, cell_type_t kind,
              name_t name, const line_position_t& position, const array_t& initializer, const std::string&,
              const std::string&) {
    const scoped_copy_meter metered(copies);
    try {
        add_cell_to_sheet(sheet, kind, name, evaluate_expression(machine, initializer));
    } catch (const std::exception& error) {
        throw stream_error_t(error, position);
    }
}

} // namespace

void add_cell_to_sheet(basic_sheet_t& sheet, cell_type_t kind, name_t name, const any_regular_t& value) {
    switch (kind) {
    case lumo_callback_suite_t::constant_cell:
        sheet.add_constant(name, value);
        break;
    case lumo_callback_suite_t::interface_cell:
        sheet.add_interface(name, value);
        break;
    }
}

// The top value is popped right after it is read, so it is moved out rather than copied.
any_regular_t evaluate_expression(virtual_machine_t& machine, const array_t& expression) {
    // The program must leave a value: an empty one on an empty stack makes back throw
    // std::logic_error.
    machine.evaluate(expression);
    any_regular_t result(std::move(machine.back()));
    machine.pop_back();
    return result;
}

dictionary_t evaluate_arguments(virtual_machine_t& machine, const array_t& expression) {
    machine.evaluate(expression);
    dictionary_t result(std::move(machine.back().cast<dictionary_t>()));
    machine.pop_back();
    return result;
}

any_regular_t lookup_layout_variable(const basic_sheet_t& sheet, name_t name) {
    // Entering the guard here keeps the answer independent of which call came first.
    const layout_keyword_range_t& keywords = layout_keywords();
    // Bisection relies on build_tables having sorted the range. It yields the first keyword not
    // less than name, which may be a different one, hence the equality test.
    const name_t* found = std::lower_bound(keywords.first, keywords.last, name);
    if (found != keywords.last && *found == name) return any_regular_t(name);
    return sheet[name];
}

lumo_callback_suite_t make_lumo_callback_suite(const lumo_view_proc_t& view_proc, basic_sheet_t& sheet,
                                               virtual_machine_t& machine, work_meter_t* copies) {
    using namespace boost::placeholders;
    init_layout_keyword_tables();
    lumo_callback_suite_t suite;
    suite.add_view_proc = boost::bind(&add_view, view_proc, boost::ref(machine), copies, _1, _2, _3, _4, _5, _6);
    suite.add_cell_proc =
        boost::bind(&add_cell, boost::ref(sheet), boost::ref(machine), copies, _1, _2, _3, _4, _5, _6);
    return suite;
}

} // namespace vantle
