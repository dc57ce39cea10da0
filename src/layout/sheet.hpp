#ifndef VANTLE_LAYOUT_SHEET_HPP
#define VANTLE_LAYOUT_SHEET_HPP

// The cells that a layout script declares in its constant and interface sections. Cells are
// only ever appended, and the double-ended queues keep every element in place, so the value
// pointers held by the two indexes stay valid for the sheet's lifetime. Names are keyed by
// text: a name made at run time and a library constant of the same text are one key. The
// first cell of a name is the one the indexes keep.

#include <cstddef>
#include <deque>
#include <map>

#include <boost/function.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include "value/any_regular.hpp"
#include "value/dictionary.hpp"
#include "value/name.hpp"

namespace vantle {

class basic_sheet_t {
public:
    typedef boost::function<void(const any_regular_t&)> monitor_value_t;
    typedef boost::signals2::signal<void(const any_regular_t&)> monitor_signal_t;

    struct cell_t {
        explicit cell_t(const any_regular_t& x) : value(x) {}
        any_regular_t value;
    };

    struct interface_cell_t {
        explicit interface_cell_t(const any_regular_t& x) : value(x) {}
        // A copy watches nothing: it gets a fresh signal.
        interface_cell_t(const interface_cell_t& x) : value(x.value) {}
        interface_cell_t& operator=(const interface_cell_t&) = delete;

        any_regular_t value;
        monitor_signal_t monitor;
    };

    basic_sheet_t() = default;
    basic_sheet_t(const basic_sheet_t&) = delete;
    basic_sheet_t& operator=(const basic_sheet_t&) = delete;

    void add_constant(name_t name, const any_regular_t& value);
    void add_interface(name_t name, const any_regular_t& value);

    // Any cell, constant or interface.
    const any_regular_t& operator[](name_t name) const;

    interface_cell_t& lookup_interface(name_t name);
    std::size_t count_interface(name_t name) const;

    // Calls the monitor with the current value before connecting it.
    boost::signals2::connection monitor_value(name_t name, const monitor_value_t& monitor);

    // Fires the cell's signal even when the value does not change.
    void set(name_t name, const any_regular_t& value);
    // Sets every entry in the dictionary's order; an unknown name stops there.
    void set(const dictionary_t& values);

    dictionary_t interface_values() const;

private:
    typedef std::map<name_t, any_regular_t*> variable_index_t;
    typedef std::map<name_t, interface_cell_t*> interface_index_t;

    variable_index_t variable_index_m;
    interface_index_t interface_index_m;
    std::deque<cell_t> constant_cell_set_m;
    std::deque<interface_cell_t> interface_cell_set_m;
};

} // namespace vantle

#endif
