#ifndef VANTLE_LAYOUT_FORMAT_ERROR_HPP
#define VANTLE_LAYOUT_FORMAT_ERROR_HPP

#include <string>

#include "expression/line_position.hpp"

namespace vantle {

// The message, then per position (innermost first) an optional "File: " line, the line text
// and a caret mark under the token.
std::string format_stream_error(const stream_error_t& error);

} // namespace vantle

#endif
