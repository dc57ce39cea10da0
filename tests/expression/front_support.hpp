#ifndef ZUNLUMO_TESTS_EXPRESSION_FRONT_SUPPORT_HPP
#define ZUNLUMO_TESTS_EXPRESSION_FRONT_SUPPORT_HPP

// Renderings of values and programs as short texts, so that tables of cases can state the
// expected output exactly: names bare (operator names keep their point), strings in single
// quotes, numbers in their shortest round-trip form, <true>, <false> and <empty> for the
// other scalars, arrays in brackets and dictionaries in braces.

#include "expression/line_position.hpp"
#include "value/value.hpp"

#include <charconv>
#include <sstream>
#include <string>

namespace zunlumo_test {

inline std::string render(const vantle::any_regular_t& value);

inline std::string render_number(double x) {
    char text[32];
    const std::to_chars_result result = std::to_chars(text, text + sizeof text, x);
    return std::string(text, result.ptr);
}

inline std::string render_program(const vantle::array_t& program) {
    std::string text;
    for (const vantle::any_regular_t& element : program) {
        if (!text.empty()) text += ' ';
        text += render(element);
    }
    return text;
}

inline std::string render(const vantle::any_regular_t& value) {
    const vantle::type_info_t type = value.type_info();
    if (type == vantle::type_info<double>()) return render_number(value.cast<double>());
    if (type == vantle::type_info<bool>()) return value.cast<bool>() ? "<true>" : "<false>";
    if (type == vantle::type_info<vantle::name_t>()) return value.cast<vantle::name_t>().c_str();
    if (type == vantle::type_info<vantle::string_t>()) return "'" + value.cast<std::string>() + "'";
    if (type == vantle::type_info<vantle::array_t>())
        return "[" + render_program(value.cast<vantle::array_t>()) + "]";
    if (type == vantle::type_info<vantle::dictionary_t>()) {
        std::string text;
        for (const auto& entry : value.cast<vantle::dictionary_t>()) {
            text += text.empty() ? "" : ", ";
            text += std::string(entry.first.c_str()) + ": " + render(entry.second);
        }
        return "{" + text + "}";
    }
    return "<empty>";
}

// line:line_start:offset
inline std::string render(const vantle::line_position_t& p) {
    std::ostringstream out;
    out << p.line_number << ':' << std::streamoff(p.line_start) << ':' << std::streamoff(p.position);
    return out.str();
}

} // namespace zunlumo_test

#endif
