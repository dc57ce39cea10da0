/*
    The expression parser: design notes

    The parser is a recursive descent with one member function per level of the grammar,
    loosest first. Each production appends its postfix form to the caller's array and
    answers whether its construct was there; a production that answers no has appended
    nothing and left the lexer where it found it. That contract is what lets the layout-script
    parser, built on this class, probe for optional constructs with the same helpers.

    The output is postfix with two refinements. Operands that the machine may skip (the right
    side of && and ||, both branches of ?:) are compiled into arrays of their own and appended
    as one value, so that skipping is a matter of not running a nested program. Variadic
    constructs (array and dictionary literals, argument lists) end in their element count as
    a number followed by the operator that gathers them, while empty ones are a single empty
    array or dictionary value with no operator at all.

    Errors are thrown at the position of the first token not yet taken. A production that
    finds a required piece missing therefore puts the offending token back before it throws,
    while an Expected/Found error, whose found token has already been taken, points one token
    further. All four binary levels from equality to multiplication share one left-associative
    loop, and && and || share one loop over nested operands; the levels themselves differ only
    in their operand and operator set.

    Nesting is bounded. Each level of parentheses, brackets or braces costs about twenty
    frames here (one or two per grammar level) and later one frame of the machine per nested
    program, so unbounded input would overflow the stack. A single depth counter counts every
    construct that opens a level: a parenthesis, bracket or brace pair of any kind (grouping,
    call, index, array, dictionary), a conditional branch and a unary operator. Opening one
    level more than nesting_limit is an ordinary syntax error at the opening token.
*/

#include "expression/expression_parser.hpp"

#include "value/dictionary.hpp"

#include <string>

namespace vantle {

namespace {

const char expression_required[] = "Expression required.";
const char primary_required[] = "Primary required.";

std::string nesting_message() {
    return "Expression nested deeper than " + std::to_string(expression_parser::nesting_limit) +
           " levels.";
}

std::string entry_limit_message() {
    return "More than " + std::to_string(expression_parser::entry_limit) + " entries in one dictionary.";
}

template <typename T>
void append(array_t& out, T value) {
    out.push_back(any_regular_t(std::move(value)));
}

} // namespace

// Counts one level of nesting while the construct opened by the token just taken is parsed.
// One level too many is reported at that opening token, which is put back first.
class expression_parser::nesting_guard_t {
public:
    explicit nesting_guard_t(expression_parser& parser) : parser_m(parser) {
        if (parser_m.depth_m == nesting_limit) {
            parser_m.putback();
            parser_m.throw_exception(nesting_message().c_str());
        }
        ++parser_m.depth_m;
    }
    ~nesting_guard_t() { --parser_m.depth_m; }

    nesting_guard_t(const nesting_guard_t&) = delete;
    nesting_guard_t& operator=(const nesting_guard_t&) = delete;

private:
    expression_parser& parser_m;
};

expression_parser::expression_parser(std::istream& in, const line_position_t& start)
    : lexer_m(new lex_stream_t(in, start)) {}

expression_parser::~expression_parser() = default;

void expression_parser::set_keyword_extension_lookup(const keyword_extension_lookup_t& lookup) {
    lexer_m->set_keyword_extension_lookup(lookup);
}

/* ---------------------------------------------------------------------------------------- */
// Productions

// expression = or_expression ["?" expression ":" expression].
bool expression_parser::is_expression(array_t& out) {
    if (!is_or_expression(out)) return false;
    if (!is_token(question_k)) return true;

    array_t then_branch;
    array_t else_branch;
    {
        nesting_guard_t guard(*this);
        require_expression(then_branch);
    }
    require_token(colon_k);
    {
        nesting_guard_t guard(*this);
        require_expression(else_branch);
    }

    append(out, std::move(then_branch));
    append(out, std::move(else_branch));
    append(out, ifelse_k);
    return true;
}

void expression_parser::require_expression(array_t& out) {
    if (!is_expression(out)) throw_exception(expression_required);
}

// or_expression = and_expression {"||" and_expression}.
bool expression_parser::is_or_expression(array_t& out) {
    return is_short_circuit(out, &expression_parser::is_and_expression, or_k,
                            "and_expression required");
}

// and_expression = equality_expression {"&&" equality_expression}.
bool expression_parser::is_and_expression(array_t& out) {
    return is_short_circuit(out, &expression_parser::is_equality_expression, and_k,
                            "equality_expression required");
}

// equality_expression = relational_expression {("==" | "!=") relational_expression}.
bool expression_parser::is_equality_expression(array_t& out) {
    return is_left_associative(out, &expression_parser::is_relational_expression,
                               &expression_parser::is_equality_operator);
}

// relational_expression = additive_expression {("<" | ">" | "<=" | ">=") additive_expression}.
bool expression_parser::is_relational_expression(array_t& out) {
    return is_left_associative(out, &expression_parser::is_additive_expression,
                               &expression_parser::is_relational_operator);
}

// additive_expression = multiplicative_expression {("+" | "-") multiplicative_expression}.
bool expression_parser::is_additive_expression(array_t& out) {
    return is_left_associative(out, &expression_parser::is_multiplicative_expression,
                               &expression_parser::is_additive_operator);
}

// multiplicative_expression = unary_expression {("*" | "/" | "%") unary_expression}.
bool expression_parser::is_multiplicative_expression(array_t& out) {
    return is_left_associative(out, &expression_parser::is_unary_expression,
                               &expression_parser::is_multiplicative_operator);
}

// unary_expression = postfix_expression | ("-" | "!" | "+") unary_expression.
bool expression_parser::is_unary_expression(array_t& out) {
    // What each unary operator leaves behind its operand; unary plus leaves nothing.
    static const struct {
        const name_t& kind;
        const name_t* emitted;
    } unary_forms[] = {
        {subtract_k, &unary_negate_k},
        {not_k, &not_k},
        {add_k, nullptr},
    };

    if (is_postfix_expression(out)) return true;
    name_t op;
    if (!is_unary_operator(op)) return false;

    nesting_guard_t guard(*this);
    if (!is_unary_expression(out)) throw_exception("Unary expression required.");
    for (const auto& form : unary_forms) {
        if (form.kind == op) {
            if (form.emitted) append(out, *form.emitted);
            break;
        }
    }
    return true;
}

// postfix_expression = primary_expression {"[" expression "]" | "." identifier}.
bool expression_parser::is_postfix_expression(array_t& out) {
    if (!is_primary_expression(out)) return false;
    for (;;) {
        if (is_token(open_bracket_k)) {
            nesting_guard_t guard(*this);
            require_expression(out);
            require_token(close_bracket_k);
        } else if (is_token(dot_k)) {
            any_regular_t member;
            require_token(identifier_k, member);
            out.push_back(std::move(member));
        } else {
            return true;
        }
        append(out, index_k);
    }
}

// primary_expression = name | number | boolean | string | "empty" | array | dictionary
//                    | variable_or_function | "(" expression ")".
bool expression_parser::is_primary_expression(array_t& out) {
    any_regular_t literal;
    if (is_name(literal) || is_token(number_k, literal) || is_boolean(literal) ||
        is_token(string_k, literal)) {
        out.push_back(std::move(literal));
        return true;
    }
    return is_keyword_value(out) || is_array(out) || is_dictionary(out) ||
           is_variable_or_function(out) || is_parenthesized(out);
}

// variable_or_function = identifier ["(" [named_argument_list | argument_list] ")"].
bool expression_parser::is_variable_or_function(array_t& out) {
    name_t identifier;
    if (!is_identifier(identifier)) return false;
    if (!is_token(open_parenthesis_k)) {
        append(out, identifier);
        append(out, variable_k);
        return true;
    }
    {
        nesting_guard_t guard(*this);
        if (!is_named_argument_list(out) && !is_argument_list(out)) append(out, array_t());
        require_token(close_parenthesis_k);
    }
    append(out, identifier);
    append(out, function_k);
    return true;
}

// argument_list = expression {"," expression}.
bool expression_parser::is_argument_list(array_t& out) {
    if (!is_expression(out)) return false;
    std::size_t count = 1;
    for (; is_token(comma_k); ++count) require_expression(out);
    append_counted(out, count, array_k);
    return true;
}

// named_argument_list = named_argument {"," named_argument}.
bool expression_parser::is_named_argument_list(array_t& out) {
    if (!is_named_argument(out)) return false;
    std::size_t count = 1;
    for (; is_token(comma_k); ++count) {
        const line_position_t position = next_position();
        if (!is_named_argument(out)) throw_exception("Named argument required.");
        if (count == entry_limit) throw_parser_exception(entry_limit_message().c_str(), position);
    }
    append_counted(out, count, dictionary_k);
    return true;
}

// named_argument = identifier ":" expression.
bool expression_parser::is_named_argument(array_t& out) {
    name_t key;
    if (!is_identifier(key)) return false;
    if (!is_token(colon_k)) {
        putback(); // the identifier, behind the token that is_token already put back
        return false;
    }
    append(out, key);
    require_expression(out);
    return true;
}

// array = "[" [argument_list] "]".
bool expression_parser::is_array(array_t& out) {
    if (!is_token(open_bracket_k)) return false;
    nesting_guard_t guard(*this);
    if (!is_argument_list(out)) append(out, array_t());
    require_token(close_bracket_k);
    return true;
}

// dictionary = "{" [named_argument_list] "}".
bool expression_parser::is_dictionary(array_t& out) {
    if (!is_token(open_brace_k)) return false;
    nesting_guard_t guard(*this);
    if (!is_named_argument_list(out)) append(out, dictionary_t());
    require_token(close_brace_k);
    return true;
}

// "(" expression ")"
bool expression_parser::is_parenthesized(array_t& out) {
    if (!is_token(open_parenthesis_k)) return false;
    nesting_guard_t guard(*this);
    require_expression(out);
    require_token(close_parenthesis_k);
    return true;
}

// "empty"
bool expression_parser::is_keyword_value(array_t& out) {
    if (!is_keyword(empty_k)) return false;
    out.push_back(any_regular_t());
    return true;
}

/* ---------------------------------------------------------------------------------------- */
// Shared loops of the binary levels

bool expression_parser::is_left_associative(array_t& out, production_t operand, operator_t op) {
    if (!(this->*operand)(out)) return false;
    name_t kind;
    while ((this->*op)(kind)) {
        if (!(this->*operand)(out)) throw_exception(primary_required);
        append(out, kind);
    }
    return true;
}

bool expression_parser::is_short_circuit(array_t& out, production_t operand, name_t op,
                                         const char* missing) {
    if (!(this->*operand)(out)) return false;
    while (is_token(op)) {
        array_t right;
        if (!(this->*operand)(right)) throw_exception(missing);
        append(out, std::move(right));
        append(out, op);
    }
    return true;
}

void expression_parser::append_counted(array_t& out, std::size_t count, name_t op) {
    append(out, static_cast<double>(count));
    append(out, op);
}

/* ---------------------------------------------------------------------------------------- */
// Literal and operator helpers

// name = "@" (identifier | keyword).
bool expression_parser::is_name(any_regular_t& out) {
    if (!is_token(at_k)) return false;
    const lex_token_t& token = get_token();
    if (token.kind != identifier_k && token.kind != keyword_k) {
        putback();
        throw_exception("identifier or keyword required.");
    }
    out = token.value;
    return true;
}

// boolean = "true" | "false".
bool expression_parser::is_boolean(any_regular_t& out) {
    if (is_keyword(true_k)) {
        out = any_regular_t(true);
    } else if (is_keyword(false_k)) {
        out = any_regular_t(false);
    } else {
        return false;
    }
    return true;
}

bool expression_parser::is_operator_of(const name_t* first, const name_t* last, name_t& out) {
    const lex_token_t& token = get_token();
    for (; first != last; ++first) {
        if (token.kind == *first) {
            out = token.kind;
            return true;
        }
    }
    putback();
    return false;
}

bool expression_parser::is_equality_operator(name_t& out) {
    static const name_t kinds[] = {equal_k, not_equal_k};
    return is_operator_of(std::begin(kinds), std::end(kinds), out);
}

bool expression_parser::is_relational_operator(name_t& out) {
    static const name_t kinds[] = {less_k, greater_k, less_equal_k, greater_equal_k};
    return is_operator_of(std::begin(kinds), std::end(kinds), out);
}

bool expression_parser::is_additive_operator(name_t& out) {
    static const name_t kinds[] = {add_k, subtract_k};
    return is_operator_of(std::begin(kinds), std::end(kinds), out);
}

bool expression_parser::is_multiplicative_operator(name_t& out) {
    static const name_t kinds[] = {multiply_k, divide_k, modulus_k};
    return is_operator_of(std::begin(kinds), std::end(kinds), out);
}

bool expression_parser::is_unary_operator(name_t& out) {
    static const name_t kinds[] = {subtract_k, not_k, add_k};
    return is_operator_of(std::begin(kinds), std::end(kinds), out);
}

/* ---------------------------------------------------------------------------------------- */
// Token helpers

const lex_token_t& expression_parser::get_token() { return lexer_m->get(); }

void expression_parser::putback() { lexer_m->putback(); }

bool expression_parser::is_token(name_t kind) {
    if (get_token().kind == kind) return true;
    putback();
    return false;
}

bool expression_parser::is_token(name_t kind, any_regular_t& value) {
    const lex_token_t& token = get_token();
    if (token.kind != kind) {
        putback();
        return false;
    }
    value = token.value;
    return true;
}

void expression_parser::require_token(name_t kind) {
    const name_t found = get_token().kind;
    if (found != kind) throw_expected_found(kind.c_str(), found.c_str(), next_position());
}

void expression_parser::require_token(name_t kind, any_regular_t& value) {
    const lex_token_t& token = get_token();
    if (token.kind != kind) {
        const name_t found = token.kind;
        throw_expected_found(kind.c_str(), found.c_str(), next_position());
    }
    value = token.value;
}

bool expression_parser::is_keyword(name_t keyword) {
    const lex_token_t& token = get_token();
    if (token.kind == keyword_k && token.value.cast<name_t>() == keyword) return true;
    putback();
    return false;
}

void expression_parser::require_keyword(name_t keyword) {
    const lex_token_t& token = get_token();
    if (token.kind == keyword_k && token.value.cast<name_t>() == keyword) return;
    const bool is_word = token.kind == identifier_k || token.kind == keyword_k;
    const name_t found = is_word ? token.value.cast<name_t>() : token.kind;
    throw_expected_found(keyword.c_str(), found.c_str(), next_position());
}

bool expression_parser::is_identifier(name_t& out) {
    const lex_token_t& token = get_token();
    if (token.kind != identifier_k) {
        putback();
        return false;
    }
    out = token.value.cast<name_t>();
    return true;
}

bool expression_parser::is_comment(name_t kind, std::string& out) {
    const lex_token_t& token = get_token();
    if (token.kind != kind) {
        putback();
        return false;
    }
    out = token.value.cast<std::string>();
    return true;
}

bool expression_parser::is_lead_comment(std::string& out) { return is_comment(lead_comment_k, out); }

bool expression_parser::is_trail_comment(std::string& out) {
    return is_comment(trail_comment_k, out);
}

line_position_t expression_parser::next_position() { return lexer_m->next_position(); }

void expression_parser::throw_exception(const char* message) {
    throw_parser_exception(message, next_position());
}

} // namespace vantle
