#ifndef VANTLE_LAYOUT_LUMO_PARSER_HPP
#define VANTLE_LAYOUT_LUMO_PARSER_HPP

// The parser of layout scripts: a layout with its interface and constant cells and one tree
// of views. It evaluates and builds nothing: each declaration goes, compiled to postfix and in
// the order of the text, to one of the two callbacks of the client's suite.

#include <istream>
#include <string>

#include <boost/any.hpp>
#include <boost/function.hpp>

#include "expression/expression_parser.hpp"
#include "expression/line_position.hpp"
#include "value/name.hpp"
#include "value/vector.hpp"

namespace vantle {

struct lumo_callback_suite_t {
    // A fixed underlying type keeps a kind outside the two a defined value.
    enum cell_type_t : int { constant_cell = 0, interface_cell = 1 };

    // (parent handle, position of the class name, class name, arguments program, brief
    // comment, detailed comment) -> the new view's handle, parent of its children.
    typedef boost::function<boost::any(const boost::any&, const line_position_t&, name_t, const array_t&,
                                       const std::string&, const std::string&)>
        add_view_proc_t;
    // (kind, name, position of the initializer, initializer program, brief, detailed)
    typedef boost::function<void(cell_type_t, name_t, const line_position_t&, const array_t&, const std::string&,
                                 const std::string&)>
        add_cell_proc_t;

    add_view_proc_t add_view_proc;
    add_cell_proc_t add_cell_proc;
};

typedef lumo_callback_suite_t::cell_type_t cell_type_t;

// Whether the name is one of the four layout keywords: constant, interface, layout, view.
bool keyword_lookup(name_t name);

class lumo_parser : public expression_parser {
public:
    // Deepest nesting of view definitions accepted on one thread, nested scripts included;
    // one more is a syntax error at that view rather than a stack overflow.
    static constexpr int view_nesting_limit = 256;

    lumo_parser(std::istream& in, const line_position_t& start, const lumo_callback_suite_t& suite);

    bool is_layout_specifier(const boost::any& parent);
    bool is_qualified_cell_decl();
    bool is_cell_decl(cell_type_t kind);
    bool is_view_definition(const boost::any& parent);

    bool is_initializer(line_position_t& position, array_t& expression);
    bool is_view_class_decl(name_t& class_name, array_t& arguments);

private:
    lumo_callback_suite_t suite_m;
};

// Parses one layout; returns the position of the first token after it (normally eof), which
// is not consumed beyond lexing it.
line_position_t parse_layout(std::istream& in, const line_position_t& start, const boost::any& parent,
                             const lumo_callback_suite_t& suite);

} // namespace vantle

#endif
