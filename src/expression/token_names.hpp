#ifndef ZUNLUMO_EXPRESSION_TOKEN_NAMES_HPP
#define ZUNLUMO_EXPRESSION_TOKEN_NAMES_HPP

// The names of token kinds, of the three built-in keywords and of the operators that the
// expression parser writes into postfix programs. The operator kinds that begin with a point
// are the very names the machine dispatches on, so a program needs no translation table.
// All are constants pointing at their literals: comparing them with names made at run time
// falls back to the text when the pointers differ.

#include "value/name.hpp"

namespace vantle {

// kinds that carry a value (and eof)
inline constexpr name_t number_k = name_t::constant("number");
inline constexpr name_t identifier_k = name_t::constant("identifier");
inline constexpr name_t keyword_k = name_t::constant("keyword");
inline constexpr name_t string_k = name_t::constant("string");
inline constexpr name_t lead_comment_k = name_t::constant("lead_comment");
inline constexpr name_t trail_comment_k = name_t::constant("trail_comment");
inline constexpr name_t eof_k = name_t::constant("eof");

// two-character operators
inline constexpr name_t equal_k = name_t::constant(".equal");
inline constexpr name_t not_equal_k = name_t::constant(".not_equal");
inline constexpr name_t less_equal_k = name_t::constant(".less_equal");
inline constexpr name_t greater_equal_k = name_t::constant(".greater_equal");
inline constexpr name_t and_k = name_t::constant(".and");
inline constexpr name_t or_k = name_t::constant(".or");
inline constexpr name_t is_k = name_t::constant(".is");

// one-character operators and punctuation
inline constexpr name_t not_k = name_t::constant(".not");
inline constexpr name_t modulus_k = name_t::constant(".modulus");
inline constexpr name_t open_parenthesis_k = name_t::constant("open_parenthesis");
inline constexpr name_t close_parenthesis_k = name_t::constant("close_parenthesis");
inline constexpr name_t multiply_k = name_t::constant(".multiply");
inline constexpr name_t add_k = name_t::constant(".add");
inline constexpr name_t comma_k = name_t::constant("comma");
inline constexpr name_t subtract_k = name_t::constant(".subtract");
inline constexpr name_t dot_k = name_t::constant("dot");
inline constexpr name_t divide_k = name_t::constant(".divide");
inline constexpr name_t semicolon_k = name_t::constant("semicolon");
inline constexpr name_t less_k = name_t::constant(".less");
inline constexpr name_t assign_k = name_t::constant("assign");
inline constexpr name_t greater_k = name_t::constant(".greater");
inline constexpr name_t question_k = name_t::constant("question");
inline constexpr name_t at_k = name_t::constant(".at");
inline constexpr name_t open_bracket_k = name_t::constant("open_bracket");
inline constexpr name_t close_bracket_k = name_t::constant("close_bracket");
inline constexpr name_t open_brace_k = name_t::constant("open_brace");
inline constexpr name_t close_brace_k = name_t::constant("close_brace");
inline constexpr name_t colon_k = name_t::constant("colon");

// built-in keywords
inline constexpr name_t empty_k = name_t::constant("empty");
inline constexpr name_t true_k = name_t::constant("true");
inline constexpr name_t false_k = name_t::constant("false");

// operators that only the parser writes
inline constexpr name_t unary_negate_k = name_t::constant(".unary_negate");
inline constexpr name_t ifelse_k = name_t::constant(".ifelse");
inline constexpr name_t index_k = name_t::constant(".index");
inline constexpr name_t function_k = name_t::constant(".function");
inline constexpr name_t variable_k = name_t::constant(".variable");
inline constexpr name_t array_k = name_t::constant(".array");
inline constexpr name_t dictionary_k = name_t::constant(".dictionary");

} // namespace vantle

#endif
