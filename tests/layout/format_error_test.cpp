/*
 * Checks the text that format_stream_error builds from a stream_error_t: the message comes first,
 * then for each position an optional File line, a Line entry padded to five digits and a char
 * entry that ends in ^^^. The helpers reader_of and at build the positions, so a table row gives
 * only the line number, the offsets and, where it matters, the line text or stream name. Nested
 * errors and a reader whose call throws follow the table.
 */
#include "layout/format_error.hpp"

#include <string>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using vantle::line_position_t;
using vantle::name_t;
using vantle::stream_error_t;

// The reader ignores the name and stream position it is called with and returns its captured copy
// of line, so no real stream is needed.
line_position_t::line_reader_ptr_t reader_of(const std::string& line) {
    return boost::make_shared<vantle::line_reader_t>([line](name_t, std::streampos) { return line; });
}

// The reported column is offset minus line_start, so at(3, 20, 24) gives char 00004. An empty
// stream name leaves out the File line.
line_position_t at(int line, std::streamoff line_start, std::streamoff offset,
                   line_position_t::line_reader_ptr_t reader = nullptr, const char* stream = "") {
    return line_position_t(name_t(stream), reader, line, std::streampos(line_start), std::streampos(offset));
}

TEST(FormatStreamError, OneBlockPerPosition) {
    // With a reader, blanks removed from the front also come off the column: 17 - 10 = 7, less one
    // tab and two spaces, gives 4 and the text "abc " before the marker. A column inside the
    // removed blanks stops at 0, while one past the end keeps its number, 40, and shows the whole
    // line.
    const struct {
        const char* case_name;
        stream_error_t error;
        const char* text;
    } cases[] = {
        {"no reader", stream_error_t("Syntax Error", at(12, 100, 100)),
         "Syntax Error\nLine 00012: \nchar 00000: ^^^\n"},
        {"column 4 of line 3", stream_error_t("view definition required", at(3, 20, 24)),
         "view definition required\nLine 00003: \nchar 00004: ^^^\n"},
        {"stream name", stream_error_t("Syntax Error", at(1, 0, 2, nullptr, "main")),
         "Syntax Error\nFile: main\nLine 00001: \nchar 00002: ^^^\n"},
        {"reader: tab and blanks removed", stream_error_t("Syntax Error", at(2, 10, 17, reader_of("\t  abc def"))),
         "Syntax Error\nLine 00002: abc def\nchar 00004: abc ^^^\n"},
        {"reader: no offset marks the end", stream_error_t("Syntax Error", at(5, 0, -1, reader_of("x = 1;"))),
         "Syntax Error\nLine 00005: x = 1;\nchar 00006: x = 1;^^^\n"},
        {"reader: inner tabs and trailing NULs",
         stream_error_t("Syntax Error", at(7, 0, 2, reader_of(std::string("a\tb", 3) + std::string(2, '\0')))),
         "Syntax Error\nLine 00007: a b\nchar 00002: a ^^^\n"},
        {"reader: column beyond the line", stream_error_t("Syntax Error", at(1, 0, 40, reader_of("ab"))),
         "Syntax Error\nLine 00001: ab\nchar 00040: ab^^^\n"},
        {"reader: column inside the removed blanks", stream_error_t("Syntax Error", at(1, 0, 1, reader_of("    ab"))),
         "Syntax Error\nLine 00001: ab\nchar 00000: ^^^\n"},
        {"line of six digits", stream_error_t("Syntax Error", at(123456, 500, 500)),
         "Syntax Error\nLine 123456: \nchar 00000: ^^^\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(vantle::format_stream_error(c.error), c.text) << c.case_name;
}

TEST(FormatStreamError, InnerPositionFirst) {
    const stream_error_t inner("Expected \"semicolon\", Found \"eof\"", at(2, 5, 9, nullptr, "nested"));
    // Wrapping keeps the inner message and adds a position after the inner one. The column here is
    // 32 - 30 = 2, less the two leading blanks, hence char 00000.
    const stream_error_t outer(inner, at(4, 30, 32, reader_of("  sub(name: 'x');")));
    EXPECT_EQ(vantle::format_stream_error(outer),
              "Expected \"semicolon\", Found \"eof\"\n"
              "File: nested\nLine 00002: \nchar 00004: ^^^\n"
              "Line 00004: sub(name: 'x');\nchar 00000: ^^^\n");
}

TEST(FormatStreamError, EmptyReaderFunctionPassesItsFailureThrough) {
    // The pointer is set but the function in it is empty, unlike the null reader above, which just
    // gives blank line text. Calling it throws, and the formatter must not swallow that.
    const stream_error_t error("Syntax Error",
                               at(1, 0, 0, boost::make_shared<vantle::line_reader_t>(), ""));
    EXPECT_THROW(vantle::format_stream_error(error), boost::bad_function_call);
}

} // namespace
