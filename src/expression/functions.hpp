#ifndef ZUNLUMO_EXPRESSION_FUNCTIONS_HPP
#define ZUNLUMO_EXPRESSION_FUNCTIONS_HPP

// The built-in functions of the expression language. Seven take their arguments as a list,
// one (scale) by name; the machine chooses its table by the form of the call, so a list
// function called with named arguments is as undefined as an unknown name.

#include "value/any_regular.hpp"
#include "value/dictionary.hpp"
#include "value/name.hpp"
#include "value/type_info.hpp"
#include "value/vector.hpp"

namespace vantle {

any_regular_t round_function(const array_t& arguments);
any_regular_t min_function(const array_t& arguments);
any_regular_t max_function(const array_t& arguments);
any_regular_t typeof_function(const array_t& arguments);
any_regular_t localize_function(const array_t& arguments);
any_regular_t xml_escape_function(const array_t& arguments);
any_regular_t xml_unescape_function(const array_t& arguments);

any_regular_t scale_function(const dictionary_t& arguments);

// The script's name of a value type: number, boolean, empty, string, array, dictionary or
// name; unknown for any other descriptor.
name_t typeof_name(type_info_t type);

} // namespace vantle

#endif
