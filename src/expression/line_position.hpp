#ifndef ZUNLUMO_EXPRESSION_LINE_POSITION_HPP
#define ZUNLUMO_EXPRESSION_LINE_POSITION_HPP

#include "value/name.hpp"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <exception>
#include <ios>
#include <stdexcept>
#include <string>
#include <vector>

namespace vantle {

// Returns the text of the line that begins at line_start in the named stream. The library
// only stores and calls it; how the line is found is the client's business.
typedef boost::function<std::string(name_t stream_name, std::streampos line_start)> line_reader_t;

// Where a token began. Offsets are on the lexer's own character count, which starts at 0;
// a position of -1 holds no offset (a stream's start before any token was read).
struct line_position_t {
    typedef boost::shared_ptr<line_reader_t> line_reader_ptr_t;

    line_position_t(name_t stream_name, line_reader_ptr_t line_reader, int line_number,
                    std::streampos line_start, std::streampos position);
    // The start of a named stream: line index 0 is line 1. A null or empty name gives the
    // empty name.
    line_position_t(const char* stream_name, int line_index);
    line_position_t();

    // The text of this position's line when a reader is installed, else the empty string.
    std::string file_snippet() const;

    int line_number;
    std::streampos line_start;
    std::streampos position;
    name_t stream_name;
    line_reader_ptr_t line_reader; // copies share the one reader
};

// A syntax error of either script grammar. Positions are innermost first: every enclosing
// construct that passes the error on appends its own place behind the ones already there.
class stream_error_t : public std::logic_error {
public:
    stream_error_t(const char* message, const line_position_t& position);
    stream_error_t(const std::string& message, const line_position_t& position);
    // Re-throws an inner failure with an outer place added. Storing the positions may fail;
    // that failure is dropped so that building this error never replaces the one reported.
    stream_error_t(const std::exception& inner, const line_position_t& position);

    const std::vector<line_position_t>& positions() const { return positions_m; }

private:
    std::vector<line_position_t> positions_m;
};

[[noreturn]] void throw_parser_exception(const char* message, const line_position_t& position);

// The message reads: Expected "<expected>", Found "<found>".
[[noreturn]] void throw_expected_found(const char* expected, const char* found,
                                       const line_position_t& position);

} // namespace vantle

#endif
