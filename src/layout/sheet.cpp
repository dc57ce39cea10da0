/*
 * Stores named cells and tells monitors when an interface cell is set. Adding a cell appends it to
 * a queue, then indexes its address. Reads use the index of both kinds; setting and monitoring use
 * the interface index alone, so a name that is only a constant throws std::logic_error there, as
 * an unknown one does.
 */
#include "layout/sheet.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace vantle {

namespace {

[[noreturn]] void throw_missing(const char* what, name_t name) {
    throw std::logic_error(std::string(what) + name.c_str());
}

} // namespace

void basic_sheet_t::add_constant(name_t name, const any_regular_t& value) {
    constant_cell_set_m.emplace_back(value);
    variable_index_m.insert(variable_index_t::value_type(name, &constant_cell_set_m.back().value));
}

void basic_sheet_t::add_interface(name_t name, const any_regular_t& value) {
    interface_cell_set_m.emplace_back(value);
    interface_cell_t& cell = interface_cell_set_m.back();
    // If a constant already has this name, insert keeps it: operator[] goes on reading the
    // constant, while set and monitor_value reach this cell.
    variable_index_m.insert(variable_index_t::value_type(name, &cell.value));
    interface_index_m.insert(interface_index_t::value_type(name, &cell));
}

const any_regular_t& basic_sheet_t::operator[](name_t name) const {
    variable_index_t::const_iterator found = variable_index_m.find(name);
    if (found == variable_index_m.end()) throw_missing("basic_sheet_t variable cell does not exist: ", name);
    return *found->second;
}

basic_sheet_t::interface_cell_t& basic_sheet_t::lookup_interface(name_t name) {
    interface_index_t::iterator found = interface_index_m.find(name);
    if (found == interface_index_m.end()) throw_missing("basic_sheet_t interface cell does not exist: ", name);
    return *found->second;
}

std::size_t basic_sheet_t::count_interface(name_t name) const { return interface_index_m.count(name); }

boost::signals2::connection basic_sheet_t::monitor_value(name_t name, const monitor_value_t& monitor) {
    interface_cell_t& cell = lookup_interface(name);
    // If this call throws, the monitor is not connected.
    monitor(cell.value);
    return cell.monitor.connect(monitor);
}

void basic_sheet_t::set(name_t name, const any_regular_t& value) {
    interface_cell_t& cell = lookup_interface(name);
    // Copied first, so a copy that throws leaves the old value in place and no monitor called.
    any_regular_t copy(value);
    cell.value = std::move(copy);
    // Fired after the store, so a monitor that reads the cell sees the new value.
    cell.monitor(value);
}

void basic_sheet_t::set(const dictionary_t& values) {
    // Entries set before an unknown name keep their new values; nothing is rolled back.
    for (const dictionary_t::value_type& entry : values) set(entry.first, entry.second);
}

dictionary_t basic_sheet_t::interface_values() const {
    dictionary_t result;
    for (const interface_index_t::value_type& entry : interface_index_m)
        result.insert(dictionary_t::value_type(entry.first, entry.second->value));
    return result;
}

} // namespace vantle
