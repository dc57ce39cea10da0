#include "layout/format_error.hpp"

#include <algorithm>
#include <cstdint>
#include <iomanip>
#include <ios>
#include <sstream>

namespace vantle {

namespace {

// Tabs become blanks, leading blanks go (their count is returned), trailing NULs go.
std::string::size_type clean_line(std::string& line) {
    std::replace(line.begin(), line.end(), '\t', ' ');
    const std::string::size_type removed = std::min(line.find_first_not_of(' '), line.size());
    line.erase(0, removed);
    line.erase(line.find_last_not_of('\0') + 1);
    return removed;
}

// A reader whose text does not match the lexer's offsets can put the token before the first
// kept character; the mark then goes to the start of the line.
std::uint64_t shown_column(const line_position_t& position, const std::string& line,
                           std::string::size_type removed) {
    const std::streamoff offset = position.position;
    const std::streamoff column =
        offset == -1 ? static_cast<std::streamoff>(line.size() + removed) : offset - std::streamoff(position.line_start);
    const std::streamoff shown = column - static_cast<std::streamoff>(removed);
    return shown < 0 ? 0 : static_cast<std::uint64_t>(shown);
}

void write_block(std::ostream& out, const line_position_t& position) {
    if (*position.stream_name.c_str() != '\0') out << "File: " << position.stream_name.c_str() << '\n';
    std::string line = position.file_snippet();
    const std::string::size_type removed = clean_line(line);
    const std::uint64_t column = shown_column(position, line, removed);

    out << "Line " << std::setw(5) << std::setfill('0') << position.line_number << ": " << line << "\nchar "
        << std::setw(5) << std::setfill('0') << column << ": ";
    out << (column < line.size() ? line.substr(0, static_cast<std::string::size_type>(column)) : line) << "^^^\n";
}

} // namespace

std::string format_stream_error(const stream_error_t& error) {
    std::ostringstream out;
    out << error.what() << '\n';
    for (const line_position_t& position : error.positions()) write_block(out, position);
    return out.str();
}

} // namespace vantle
