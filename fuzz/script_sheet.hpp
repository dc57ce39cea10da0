#ifndef ZUNLUMO_FUZZ_SCRIPT_SHEET_HPP
#define ZUNLUMO_FUZZ_SCRIPT_SHEET_HPP

// A sheet with a few cells of every value type, and a machine that reads it the way a
// dialog build does, for the targets that evaluate expressions.

#include <boost/bind/bind.hpp>

#include "expression/virtual_machine.hpp"
#include "layout/evaluation.hpp"
#include "layout/sheet.hpp"
#include "value/value.hpp"

namespace fuzz {

inline void fill_sheet(vantle::basic_sheet_t& sheet) {
    using vantle::any_regular_t;
    using vantle::name_t;
    vantle::array_t list;
    for (int i = 1; i <= 3; ++i) list.push_back(any_regular_t(i));
    vantle::dictionary_t record;
    record.insert(vantle::dictionary_t::value_type(name_t("a"), any_regular_t(1)));
    record.insert(vantle::dictionary_t::value_type(name_t("b"), any_regular_t(list)));
    sheet.add_constant(name_t("n"), any_regular_t(2));
    sheet.add_constant(name_t("t"), any_regular_t(true));
    sheet.add_constant(name_t("s"), any_regular_t(std::string("a<b&c")));
    sheet.add_constant(name_t("k"), any_regular_t(name_t("key")));
    sheet.add_constant(name_t("e"), any_regular_t());
    sheet.add_constant(name_t("l"), any_regular_t(list));
    sheet.add_constant(name_t("d"), any_regular_t(record));
    sheet.add_interface(name_t("x"), any_regular_t(5));
}

struct sheet_machine_t {
    sheet_machine_t() {
        fill_sheet(sheet);
        machine.set_variable_lookup(boost::bind(&vantle::lookup_layout_variable, boost::cref(sheet),
                                                boost::placeholders::_1));
    }
    vantle::basic_sheet_t sheet;
    vantle::virtual_machine_t machine;
};

// After a complete evaluation and the pop of its result the stack must be as it was.
inline void require_empty_stack(const vantle::virtual_machine_t& machine) {
    try {
        machine.back();
    } catch (const std::logic_error&) {
        return;
    }
    fail("evaluation left more than its result on the stack", "");
}

} // namespace fuzz

#endif
