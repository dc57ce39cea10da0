/*
 * Builds the positions attached to tokens and the exceptions that report syntax errors at them.
 * The throw helpers start an error with one position; a caller that catches it can wrap it in a
 * new stream_error_t, which keeps the message and extends the position list outward.
 */
#include "expression/line_position.hpp"

#include <typeinfo>

namespace vantle {

line_position_t::line_position_t(name_t stream_name, line_reader_ptr_t line_reader,
                                 int line_number, std::streampos line_start,
                                 std::streampos position)
    : line_number(line_number), line_start(line_start), position(position),
      stream_name(stream_name), line_reader(std::move(line_reader)) {}

// Installs no reader, so file_snippet gives an empty string. The index must be below INT_MAX, or
// the addition overflows.
line_position_t::line_position_t(const char* stream_name, int line_index)
    : line_number(line_index + 1), line_start(0), position(-1), stream_name(stream_name) {}

line_position_t::line_position_t() : line_number(1), line_start(0), position(-1) {}

std::string line_position_t::file_snippet() const {
    // An installed but empty function is a client fault and reports itself by throwing.
    return line_reader ? (*line_reader)(stream_name, line_start) : std::string();
}

stream_error_t::stream_error_t(const char* message, const line_position_t& position)
    : std::logic_error(message), positions_m(1, position) {}

stream_error_t::stream_error_t(const std::string& message, const line_position_t& position)
    : std::logic_error(message), positions_m(1, position) {}

stream_error_t::stream_error_t(const std::exception& inner, const line_position_t& position)
    : std::logic_error(inner.what()) {
    try {
        // The cast looks at the dynamic type: an inner error holding A, wrapped at B, gives A, B,
        // while another exception type contributes only its message and leaves B alone.
        if (const stream_error_t* error = dynamic_cast<const stream_error_t*>(&inner)) {
            positions_m = error->positions_m;
        }
        positions_m.push_back(position);
    } catch (...) {
        // Whatever positions were stored stay; the error being reported must not be lost.
    }
}

void throw_parser_exception(const char* message, const line_position_t& position) {
    throw stream_error_t(message, position);
}

void throw_expected_found(const char* expected, const char* found,
                          const line_position_t& position) {
    std::string message;
    // The fixed text takes 10 + 10 + 1 = 21 characters. Both arguments must be non-null,
    // terminated strings.
    message.reserve(21 + std::char_traits<char>::length(expected) +
                    std::char_traits<char>::length(found));
    message.append("Expected \"").append(expected).append("\", Found \"").append(found).append("\"");
    throw stream_error_t(message, position);
}

} // namespace vantle
