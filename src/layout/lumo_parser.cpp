/*
    The layout-script parser rides on the expression parser: it is one, so it shares the
    lexer, the token helpers and the error routines, and every cell initializer and view
    argument list is compiled by the expression grammar unchanged. Only the four layout words
    are added to the lexer, as keywords, through its extension lookup; they are therefore
    keywords everywhere in a script, inside expressions too.

    The parser keeps nothing of what it reads. Each declaration is handed to the client the
    moment its text has been read, so a container reaches the client before its children and
    the client's handle for it can be passed down as their parent. This is also why a failed
    parse leaves the client with everything declared before the failure.

    Errors: syntax errors are stream_error_t with the one position of the token at fault.
    A failure of the standard family inside the client's add-view step is wrapped with the
    view's position appended, so an error raised while a nested script is parsed from there
    carries the inner position first and the outer view's after it. Nothing else is caught.

    View definitions nest by recursion, like expressions; the nesting is bounded the same way,
    so a hostile script fails with a syntax error at the first view that is too deep instead
    of exhausting the stack. The depth is counted per thread, not per parser: a client's
    add-view step may parse a nested script with a parser of its own on the same stack, and
    the stack is what the bound protects, so the views of every script on it count together.
*/

#include "layout/lumo_parser.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include <boost/thread/once.hpp>

#include "expression/token_names.hpp"
#include "value/any_regular.hpp"
#include "value/dictionary.hpp"

namespace vantle {

namespace {

constexpr name_t interface_k = name_t::constant("interface");
constexpr name_t constant_k = name_t::constant("constant");
constexpr name_t layout_k = name_t::constant("layout");
constexpr name_t view_k = name_t::constant("view");

constexpr std::size_t keyword_count = 4;

name_t* keyword_table() {
    static name_t table[keyword_count];
    return table;
}
boost::once_flag keyword_table_flag = BOOST_ONCE_INIT;

void build_keyword_table() {
    name_t* table = keyword_table();
    const name_t words[keyword_count] = {interface_k, constant_k, layout_k, view_k};
    std::copy(words, words + keyword_count, table);
    std::sort(table, table + keyword_count);
}

void init_keyword_table() { boost::call_once(keyword_table_flag, &build_keyword_table); }

std::string view_nesting_message() {
    return "View definitions nested deeper than " + std::to_string(lumo_parser::view_nesting_limit) + " levels.";
}

// Open containers on this thread's stack, over every parser running on it.
thread_local int view_depth = 0;

// Counts one open container while its children are read.
class view_nesting_t {
public:
    view_nesting_t() { ++view_depth; }
    ~view_nesting_t() { --view_depth; }
    view_nesting_t(const view_nesting_t&) = delete;
    view_nesting_t& operator=(const view_nesting_t&) = delete;
};

} // namespace

bool keyword_lookup(name_t name) {
    // The guard costs one atomic load; it spares callers that use no parser an unbuilt table.
    init_keyword_table();
    const name_t* first = keyword_table();
    const name_t* last = first + keyword_count;
    const name_t* found = std::lower_bound(first, last, name);
    return found != last && *found == name;
}

lumo_parser::lumo_parser(std::istream& in, const line_position_t& start, const lumo_callback_suite_t& suite)
    : expression_parser(in, start), suite_m(suite) {
    init_keyword_table();
    set_keyword_extension_lookup(&keyword_lookup);
}

// layout_specifier = [lead_comment] "layout" identifier "{" {qualified_cell_decl}
//                    "view" view_definition "}" [trail_comment].
bool lumo_parser::is_layout_specifier(const boost::any& parent) {
    std::string comment;
    is_lead_comment(comment);
    if (!is_keyword(layout_k)) return false;
    require_token(identifier_k);
    require_token(open_brace_k);
    while (is_qualified_cell_decl()) {
    }
    require_keyword(view_k);
    if (!is_view_definition(parent)) throw_exception("view definition required");
    require_token(close_brace_k);
    is_trail_comment(comment);
    return true;
}

// qualified_cell_decl = ("interface" | "constant") ":" {cell_decl}.
bool lumo_parser::is_qualified_cell_decl() {
    cell_type_t kind;
    if (is_keyword(interface_k))
        kind = lumo_callback_suite_t::interface_cell;
    else if (is_keyword(constant_k))
        kind = lumo_callback_suite_t::constant_cell;
    else
        return false;
    require_token(colon_k);
    while (is_cell_decl(kind)) {
    }
    return true;
}

// cell_decl = [lead_comment] identifier initializer ";" [trail_comment].
bool lumo_parser::is_cell_decl(cell_type_t kind) {
    std::string detailed;
    is_lead_comment(detailed);
    name_t name;
    if (!is_identifier(name)) return false;
    line_position_t position;
    array_t initializer;
    if (!is_initializer(position, initializer)) throw_exception("initializer required");
    require_token(semicolon_k);
    std::string brief;
    is_trail_comment(brief);
    suite_m.add_cell_proc(kind, name, position, initializer, brief, detailed);
    return true;
}

// initializer = ":" expression.
bool lumo_parser::is_initializer(line_position_t& position, array_t& expression) {
    if (!is_token(colon_k)) return false;
    position = next_position();
    require_expression(expression);
    return true;
}

// view_definition = [lead_comment] view_class_decl
//                   (";" [trail_comment] | [trail_comment] "{" {view_definition} "}").
bool lumo_parser::is_view_definition(const boost::any& parent) {
    std::string detailed;
    is_lead_comment(detailed);
    const line_position_t position = next_position();
    name_t class_name;
    array_t arguments;
    if (!is_view_class_decl(class_name, arguments)) return false;
    if (view_depth >= view_nesting_limit) throw_parser_exception(view_nesting_message().c_str(), position);

    const bool leaf = is_token(semicolon_k);
    std::string brief;
    is_trail_comment(brief);

    boost::any handle;
    try {
        handle = suite_m.add_view_proc(parent, position, class_name, arguments, brief, detailed);
    } catch (const std::exception& error) {
        throw stream_error_t(error, position);
    }

    if (leaf) return true;
    require_token(open_brace_k);
    {
        const view_nesting_t nesting;
        while (is_view_definition(handle)) {
        }
    }
    require_token(close_brace_k);
    return true;
}

// view_class_decl = identifier "(" [named_argument_list] ")".
bool lumo_parser::is_view_class_decl(name_t& class_name, array_t& arguments) {
    if (!is_identifier(class_name)) return false;
    require_token(open_parenthesis_k);
    // The arguments program always yields one dictionary.
    if (!is_named_argument_list(arguments)) arguments.push_back(any_regular_t(dictionary_t()));
    require_token(close_parenthesis_k);
    return true;
}

line_position_t parse_layout(std::istream& in, const line_position_t& start, const boost::any& parent,
                             const lumo_callback_suite_t& suite) {
    lumo_parser parser(in, start, suite);
    if (!parser.is_layout_specifier(parent)) parser.throw_exception("layout specifier required");
    return parser.next_position();
}

} // namespace vantle
