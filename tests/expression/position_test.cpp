/*
 * Checks line_position_t, which names a place in a stream and can fetch the text of its line
 * through a shared reader, and stream_error_t, which carries a message and a list of such places.
 * Positions are compared through render as line, line start and offset, so 2:5:7 comes from at(2,
 * 5, 7). An error built from another stream_error_t keeps the inner positions and adds its own at
 * the end. The last test fails single allocations while such an error is built, by means of the
 * replaced global operator new, whose countdown is shared by the whole process and has to be off
 * while the test framework itself allocates.
 */
#include "expression/line_position.hpp"

#include "front_support.hpp"

#include <gtest/gtest.h>

#include <boost/function.hpp>
#include <boost/make_shared.hpp>

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

// Allocation failure on demand: the countdown, when armed, lets that many allocations through
// and fails the next one.
namespace {
// A value of -1 means off. At 0 the next allocation fails, and a positive value n lets n
// allocations pass first.
std::atomic<int> allocations_before_failure{-1};
}

// Armed with 2, the counter goes 2, 1, 0 over two successful calls, and the third call throws.
void* operator new(std::size_t size) {
    int left = allocations_before_failure.load();
    if (left == 0) {
        // Switched off before the throw, so one arming gives one failure and the code that handles
        // the exception can allocate again.
        allocations_before_failure = -1;
        throw std::bad_alloc();
    }
    if (left > 0) allocations_before_failure = left - 1;
    // malloc(0) may return null without being out of memory, so an empty request asks for one byte
    // and null is left to mean failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Kept out of line so that the compiler does not pair the inlined free with new expressions.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// Blocks come from malloc, so the sized form has to end in free just as the unsized one does.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using vantle::line_position_t;
using vantle::name_t;
using vantle::stream_error_t;
using zunlumo_test::render;

struct start_case {
    const char* stream_name;
    int line_index;
    const char* position;
    const char* name;
};

// A null stream name and an empty one must both give an empty stream_name, never a null text.
TEST(LinePosition, StartOfAStream) {
    const start_case cases[] = {
        {nullptr, 0, "1:0:-1", ""},
        {"", 0, "1:0:-1", ""},
        {"x", 4, "5:0:-1", "x"},
        {"main", 0, "1:0:-1", "main"},
    };
    for (const start_case& c : cases) {
        const line_position_t p(c.stream_name, c.line_index);
        EXPECT_EQ(render(p), c.position) << c.line_index;
        EXPECT_STREQ(p.stream_name.c_str(), c.name);
        EXPECT_FALSE(p.line_reader);
    }
    // The default constructor must agree with a null name at line index 0.
    const line_position_t fresh;
    EXPECT_EQ(render(fresh), "1:0:-1");
    EXPECT_STREQ(fresh.stream_name.c_str(), "");
    EXPECT_FALSE(fresh.line_reader);
}

TEST(LinePosition, FullConstructorAndSnippet) {
    std::vector<std::string> calls;
    // The lambda holds a reference to calls, which is declared first and so outlives the reader.
    auto reader = boost::make_shared<vantle::line_reader_t>(
        [&calls](name_t stream, std::streampos start) {
            calls.push_back(std::string(stream.c_str()) + "@" + std::to_string(std::streamoff(start)));
            return std::string("x = 1;");
        });
    const line_position_t p(name_t("main"), reader, 3, 10, 14);
    EXPECT_EQ(render(p), "3:10:14");
    // The reader is given the line start, 10, and not the offset, 14, as the recorded main@10
    // shows.
    EXPECT_EQ(p.file_snippet(), "x = 1;");

    const line_position_t copy = p; // shares the reader rather than copying it
    EXPECT_EQ(copy.line_reader.get(), reader.get());
    EXPECT_EQ(copy.file_snippet(), "x = 1;");
    // Two entries for two snippets: the text is read again on each call and is not cached in the
    // position or its reader.
    EXPECT_EQ(calls, (std::vector<std::string>{"main@10", "main@10"}));

    // With no reader at all the snippet is empty and nothing is thrown, unlike a reader that holds
    // an empty function.
    EXPECT_EQ(line_position_t().file_snippet(), "");
}

// Here the shared pointer is set but the function inside it is empty, so the call is made and
// boost::function itself throws.
TEST(LinePosition, EmptyReaderFunctionThrows) {
    const line_position_t p(name_t(), boost::make_shared<vantle::line_reader_t>(), 1, 0, 0);
    try {
        p.file_snippet();
        FAIL() << "no exception";
    } catch (const boost::bad_function_call& e) {
        EXPECT_STREQ(e.what(), "call to empty boost::function");
    }
}

// The null reader is enough here because these tests compare numbers and never ask for a snippet.
line_position_t at(int line, std::streamoff start, std::streamoff offset) {
    return line_position_t(name_t(), line_position_t::line_reader_ptr_t(), line, start, offset);
}

// Joins the positions in stored order, innermost first, with one space between them.
std::string rendered_positions(const stream_error_t& e) {
    std::string text;
    for (const line_position_t& p : e.positions()) text += (text.empty() ? "" : " ") + render(p);
    return text;
}

// A plain std::runtime_error brings no positions, so the result has just the one passed in, while
// a stream_error_t brings its whole list.
TEST(StreamError, MessagesAndPositions) {
    const stream_error_t from_text("Syntax Error", at(2, 5, 7));
    EXPECT_STREQ(from_text.what(), "Syntax Error");
    EXPECT_EQ(rendered_positions(from_text), "2:5:7");

    const stream_error_t from_string(std::string("layout specifier required"), at(1, 0, 0));
    EXPECT_STREQ(from_string.what(), "layout specifier required");
    EXPECT_EQ(rendered_positions(from_string), "1:0:0");

    const stream_error_t from_runtime(std::runtime_error("index: array index out of range"), at(4, 9, 12));
    EXPECT_STREQ(from_runtime.what(), "index: array index out of range");
    EXPECT_EQ(rendered_positions(from_runtime), "4:9:12");

    stream_error_t inner("Expression required.", at(1, 0, 3));
    // The right side is complete before the assignment, so inner can safely be its own source; it
    // then holds 1:0:3 and 2:4:6.
    inner = stream_error_t(inner, at(2, 4, 6));
    const std::exception& as_exception = inner; // the type test looks through the reference
    const stream_error_t outer(as_exception, at(3, 8, 9));
    EXPECT_STREQ(outer.what(), "Expression required.");
    EXPECT_EQ(rendered_positions(outer), "1:0:3 2:4:6 3:8:9");
}

TEST(StreamError, CaughtAsItsBases) {
    // A throw that never came would skip both handlers without a failure, so the count is what
    // proves that each of them ran.
    int caught = 0;
    try {
        vantle::throw_parser_exception("Syntax Error", at(1, 0, 0));
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Syntax Error");
        ++caught;
    }
    try {
        vantle::throw_parser_exception("Syntax Error", at(1, 0, 0));
    } catch (const std::exception& e) {
        // Caught by reference, the object keeps its full type and the cast back to stream_error_t
        // succeeds.
        EXPECT_NE(dynamic_cast<const stream_error_t*>(&e), nullptr);
        ++caught;
    }
    EXPECT_EQ(caught, 2);
}

TEST(StreamError, ExpectedFoundText) {
    struct {
        const char* expected;
        const char* found;
        const char* message;
    } const cases[] = {
        {"close_parenthesis", "semicolon", "Expected \"close_parenthesis\", Found \"semicolon\""},
        {"colon", "eof", "Expected \"colon\", Found \"eof\""},
        {"", "", "Expected \"\", Found \"\""},
    };
    for (const auto& c : cases) {
        try {
            vantle::throw_expected_found(c.expected, c.found, at(1, 0, 5));
            FAIL() << "no exception";
        } catch (const stream_error_t& e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(rendered_positions(e), "1:0:5");
        }
    }
    try {
        vantle::throw_expected_found("close_parenthesis", "semicolon", at(1, 0, 0));
    } catch (const stream_error_t& e) {
        // 9 characters for the first word and its space, 19 for the quoted close_parenthesis, 2
        // for the comma and space, 6 for the second word and its space, 11 for the quoted
        // semicolon: 47.
        EXPECT_EQ(std::string(e.what()).size(), 47u);
    }
}

// Wrapping must never replace the error it reports: whichever allocation fails, the outer
// error is built with the inner message and a prefix of the positions, unless copying the
// message itself failed.
TEST(StreamError, WrappingSurvivesAllocationFailure) {
    stream_error_t inner("Syntax Error", at(1, 0, 1));
    inner = stream_error_t(inner, at(2, 3, 4));
    // Built before the countdown is armed, since its own allocations would otherwise use it up.
    const std::vector<std::string> full = {"1:0:1", "2:3:4", "3:5:6"};

    bool completed_with_all = false;
    bool completed_with_fewer = false;
    int message_failures = 0;
    // Each round moves the failure one allocation later, until n is large enough for the whole
    // construction to pass. The bound of 12 ends the loop if that never happens.
    for (int n = 0; n < 12 && !completed_with_all; ++n) {
        allocations_before_failure = n;
        try {
            const stream_error_t outer(inner, at(3, 5, 6));
            // Has to come before the checks, whose own allocations could otherwise meet the
            // failure.
            allocations_before_failure = -1;
            EXPECT_STREQ(outer.what(), "Syntax Error") << n;
            // Stops the test if there are too many positions, because the loop below uses the same
            // index into full.
            ASSERT_LE(outer.positions().size(), full.size()) << n;
            for (std::size_t i = 0; i < outer.positions().size(); ++i)
                EXPECT_EQ(render(outer.positions()[i]), full[i]) << n;
            completed_with_all = outer.positions().size() == full.size();
            completed_with_fewer = completed_with_fewer || !completed_with_all;
        } catch (const std::bad_alloc&) {
            allocations_before_failure = -1;
            ++message_failures;
        }
    }
    allocations_before_failure = -1;
    EXPECT_TRUE(completed_with_all);
    EXPECT_TRUE(completed_with_fewer); // the failure paths were reached
    EXPECT_LE(message_failures, 1); // only the message copy may let the failure out
}

} // namespace
