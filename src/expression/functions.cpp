#include "expression/functions.hpp"

#include "expression/entities.hpp"
#include "expression/localization.hpp"
#include "expression/static_table.hpp"
#include "value/work_meter.hpp"

#include <boost/thread/once.hpp>

#include <cmath>
#include <stdexcept>
#include <string>

namespace vantle {

namespace {

// The 7 is the number of rows in fill_type_names, so adding a type means changing both.
typedef static_table<type_info_t, name_t, 7> type_name_table_t;

boost::once_flag type_names_once = BOOST_ONCE_INIT;
const type_name_table_t* type_names = nullptr;

void fill_type_names() {
    static type_name_table_t table = {{{type_info<double>(), name_t::constant("number")},
                                       {type_info<bool>(), name_t::constant("boolean")},
                                       {type_info<empty_t>(), name_t::constant("empty")},
                                       {type_info<string_t>(), name_t::constant("string")},
                                       {type_info<array_t>(), name_t::constant("array")},
                                       {type_info<dictionary_t>(), name_t::constant("dictionary")},
                                       {type_info<name_t>(), name_t::constant("name")}}};
    table.sort();
    // Published only after sorting, so a non-null pointer means the table is ready for lookups.
    type_names = &table;
}

void require_arguments(bool ok, const char* function) {
    if (!ok) throw std::runtime_error(std::string(function) + ": parameter error");
}

const string_t& string_argument(const array_t& arguments, const char* function) {
    // Testing the type before the cast makes a non-string argument report the same "parameter
    // error" as a wrong count.
    require_arguments(arguments.size() == 1 && arguments[0].type_info() == type_info<string_t>(), function);
    return arguments[0].cast<string_t>();
}

// The order of the two reads decides which type a failure names: min reads the current
// choice first, max the new argument.
bool min_takes(const any_regular_t& choice, const any_regular_t& candidate) {
    const double current = choice.cast<double>();
    return current > candidate.cast<double>();
}

bool max_takes(const any_regular_t& choice, const any_regular_t& candidate) {
    const double next = candidate.cast<double>();
    return next > choice.cast<double>();
}

// Ties keep the earlier argument; a NaN compares false, so it wins only as the first.
any_regular_t extremum(const array_t& arguments, const char* function,
                       bool (*takes)(const any_regular_t&, const any_regular_t&)) {
    require_arguments(!arguments.empty(), function);
    const any_regular_t* choice = arguments.begin();
    // A lone argument comes back without any cast, so it may be of any type: min("a") gives "a".
    if (arguments.size() == 1) return *choice;
    for (const any_regular_t* candidate = choice + 1; candidate != arguments.end(); ++candidate)
        if (takes(*choice, *candidate)) choice = candidate;
    return *choice;
}

} // namespace

name_t typeof_name(type_info_t type) {
    // Must precede the dereference below, since type_names is null until the fill has run; threads
    // arriving during the first call wait for it to finish.
    boost::call_once(type_names_once, &fill_type_names);
    // Stays the answer when the lookup stores nothing for the type.
    name_t result = name_t::constant("unknown");
    (*type_names)(type, result);
    return result;
}

any_regular_t round_function(const array_t& arguments) {
    require_arguments(!arguments.empty(), "round");
    const double x = arguments[0].cast<double>();
    // Halves round away from zero: 2.5 becomes 3.0 and floors to 3, -2.5 becomes -3.0 and ceils to
    // -3. Arguments after the first are ignored.
    const double y = x < 0 ? x - 0.5 : x + 0.5;
    return any_regular_t(y < 0 ? std::ceil(y) : std::floor(y));
}

any_regular_t min_function(const array_t& arguments) { return extremum(arguments, "min", &min_takes); }

any_regular_t max_function(const array_t& arguments) { return extremum(arguments, "max", &max_takes); }

any_regular_t typeof_function(const array_t& arguments) {
    // An empty value still counts as an argument, so it passes this check and is named "empty";
    // only an argument-less call fails.
    require_arguments(!arguments.empty(), "typeof");
    return any_regular_t(typeof_name(arguments[0].type_info()));
}

// The text is made, and paid for like a copy: before it is made when it is the argument's,
// and, since the host's routine gives no size in advance, as soon as its answer is back and
// before it becomes a value.
any_regular_t localize_function(const array_t& arguments) {
    require_arguments(arguments.size() == 1, "localize");
    const string_t& text = arguments[0].cast<string_t>();
    if (localization_ready()) {
        const std::string localized = localization_invoke(std::string(text));
        charge_value(localized.size());
        return any_regular_t(localized);
    }
    charge_value(text.size());
    return any_regular_t(string_t(text));
}

any_regular_t xml_escape_function(const array_t& arguments) {
    return any_regular_t(entity_escape(string_argument(arguments, "xml_escape")));
}

// An unknown entity name in the text makes the whole call throw std::range_error from
// entity_unescape.
any_regular_t xml_unescape_function(const array_t& arguments) {
    return any_regular_t(entity_unescape(string_argument(arguments, "xml_unescape")));
}

// No entry is required: x = 3 with m = 2 gives 6, x = 3 alone gives 3, and an empty dictionary
// gives 0.
any_regular_t scale_function(const dictionary_t& arguments) {
    double m = 1;
    double x = 0;
    double b = 0;
    // Entries of another type keep the defaults.
    get_value(arguments, name_t::constant("m"), m);
    get_value(arguments, name_t::constant("x"), x);
    get_value(arguments, name_t::constant("b"), b);
    return any_regular_t(x * m + b);
}

} // namespace vantle
