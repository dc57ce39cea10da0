#ifndef ZUNLUMO_EXPRESSION_EXPRESSION_PARSER_HPP
#define ZUNLUMO_EXPRESSION_EXPRESSION_PARSER_HPP

#include "expression/lexer.hpp"
#include "expression/line_position.hpp"
#include "expression/token_names.hpp"
#include "value/any_regular.hpp"
#include "value/name.hpp"
#include "value/vector.hpp"

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

namespace vantle {

// Compiles infix expressions into postfix programs (arrays of values and operator names).
// Every production appends to the caller's array and returns whether its construct was
// present; on false nothing was appended and every token read was put back.
class expression_parser {
public:
    // Deepest nesting accepted. A level is opened by every parenthesis, bracket or brace pair
    // (grouping, call, index, array, dictionary), every conditional branch and every unary
    // operator. Deeper input is a syntax error rather than a stack overflow of the recursive
    // descent (or of the machine, which recurses once per nested program).
    static constexpr int nesting_limit = 256;

    // Most named arguments in one list: a dictionary literal, or the arguments of a call or a
    // view. Keys that share one hash make every insert walk the whole chain, so an unbounded
    // list would cost the square of its length; one argument more is a syntax error at its
    // name.
    static constexpr std::size_t entry_limit = 4096;

    expression_parser(std::istream& in, const line_position_t& start);
    ~expression_parser();

    expression_parser(const expression_parser&) = delete;
    expression_parser& operator=(const expression_parser&) = delete;

    void set_keyword_extension_lookup(const keyword_extension_lookup_t& lookup);

    // productions
    bool is_expression(array_t& out);
    void require_expression(array_t& out);
    bool is_or_expression(array_t& out);
    bool is_and_expression(array_t& out);
    bool is_equality_expression(array_t& out);
    bool is_relational_expression(array_t& out);
    bool is_additive_expression(array_t& out);
    bool is_multiplicative_expression(array_t& out);
    bool is_unary_expression(array_t& out);
    bool is_postfix_expression(array_t& out);
    bool is_primary_expression(array_t& out);
    bool is_variable_or_function(array_t& out);
    bool is_argument_list(array_t& out);
    bool is_named_argument_list(array_t& out);
    bool is_named_argument(array_t& out);
    bool is_array(array_t& out);
    bool is_dictionary(array_t& out);

    // literal helpers: copy the literal's value out
    bool is_name(any_regular_t& out);
    bool is_boolean(any_regular_t& out);

    // operator helpers: copy the operator's kind out
    bool is_relational_operator(name_t& out);
    bool is_additive_operator(name_t& out);
    bool is_multiplicative_operator(name_t& out);
    bool is_unary_operator(name_t& out);

    // token helpers
    bool is_token(name_t kind);
    bool is_token(name_t kind, any_regular_t& value);
    void require_token(name_t kind);
    void require_token(name_t kind, any_regular_t& value);
    bool is_keyword(name_t keyword);
    void require_keyword(name_t keyword);
    bool is_identifier(name_t& out);
    bool is_lead_comment(std::string& out);
    bool is_trail_comment(std::string& out);

    // The position of the next token, which stays pending.
    line_position_t next_position();
    [[noreturn]] void throw_exception(const char* message);

protected:
    const lex_token_t& get_token();
    void putback();

private:
    class nesting_guard_t;
    typedef bool (expression_parser::*production_t)(array_t&);
    typedef bool (expression_parser::*operator_t)(name_t&);

    bool is_left_associative(array_t& out, production_t operand, operator_t op);
    bool is_short_circuit(array_t& out, production_t operand, name_t op, const char* missing);
    bool is_operator_of(const name_t* first, const name_t* last, name_t& out);
    bool is_equality_operator(name_t& out);
    bool is_comment(name_t kind, std::string& out);
    bool is_keyword_value(array_t& out);
    bool is_parenthesized(array_t& out);
    void append_counted(array_t& out, std::size_t count, name_t op);

    std::unique_ptr<lex_stream_t> lexer_m;
    int depth_m = 0;
};

} // namespace vantle

#endif
