/*
 * Feeds short texts to the lexer and compares the tokens, their positions and the errors with
 * expected strings. Most cases go through lex_all, which drains a lexer to eof and keeps a
 * rendering of each token and of its position. The tests for put-back, errors, repeated eof and
 * stream state drive a lexer by hand, because they need single calls or the exception itself.
 * Positions read line:line_start:offset, with lines counted from 1 and offsets from 0.
 */
#include "expression/lexer.hpp"

#include "front_support.hpp"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using vantle::lex_stream_t;
using vantle::lex_token_t;
using vantle::line_position_t;
using vantle::name_t;
using zunlumo_test::render;

// kind, or kind=value for the kinds that carry one
std::string render_token(const lex_token_t& token) {
    const std::string kind = token.kind.c_str();
    // The test is on the value's type, not its content: the text "//" gives trail_comment=''
    // because its value is an empty string, while a comma has no value and renders as its kind
    // alone.
    if (token.value.type_info() == vantle::type_info<vantle::empty_t>()) return kind;
    std::string value = render(token.value);
    return kind + "=" + value;
}

// The two vectors run in parallel: entry i of each belongs to the same token, and the last entry
// of each is eof, so empty input still gives one entry.
struct lexed_t {
    std::vector<std::string> tokens;    // up to and including eof
    std::vector<std::string> positions; // line:line_start:offset of each token
};

// Takes any stream, so a test can supply its own stream buffer. An error from the lexer passes
// through as an exception, and the tokens gathered so far are lost.
lexed_t lex_all(std::istream& in, const vantle::keyword_extension_lookup_t& lookup = vantle::keyword_extension_lookup_t()) {
    lex_stream_t lexer(in, line_position_t(nullptr, 0));
    // An empty function object tests false, so without a look-up the lexer is left as constructed.
    if (lookup) lexer.set_keyword_extension_lookup(lookup);
    lexed_t result;
    for (;;) {
        // The token is a reference into the lexer, so both renderings are made before the next
        // get().
        const lex_token_t& token = lexer.get();
        result.tokens.push_back(render_token(token));
        result.positions.push_back(render(token.position));
        if (token.kind == vantle::eof_k) return result;
    }
}

// String literals come here, since they convert to std::string but not to a stream. A const char*
// input ends at its first null character.
lexed_t lex_all(const std::string& input,
                const vantle::keyword_extension_lookup_t& lookup = vantle::keyword_extension_lookup_t()) {
    std::istringstream in(input);
    return lex_all(in, lookup);
}

typedef std::vector<std::string> texts;

struct token_case {
    const char* input;
    texts tokens;
};

// Operators take the longest match: "a<==b" holds one .is, "===" splits into .equal and assign,
// and a blank inside "< =" separates two tokens. A point never starts a number, so ".5" is dot and
// then 5, but "1.2.3" is consumed whole and yields 1.2.
TEST(Lexer, TokenKindsAndValues) {
    const std::string quote = "\"";
    // Neighbouring strings become one token even across a line end, which is why 'It''s' gives
    // Its. Line ends inside a string are kept as written, whereas in a block comment both "\r\n"
    // and a lone "\r" become "\n".
    const token_case cases[] = {
        {"", {"eof"}},
        {"a<==b", {"identifier=a", ".is", "identifier=b", "eof"}},
        {"a<=b", {"identifier=a", ".less_equal", "identifier=b", "eof"}},
        {"a< =b", {"identifier=a", ".less", "assign", "identifier=b", "eof"}},
        {"a<b", {"identifier=a", ".less", "identifier=b", "eof"}},
        {"===", {".equal", "assign", "eof"}},
        {"== != <= >= && || <==",
         {".equal", ".not_equal", ".less_equal", ".greater_equal", ".and", ".or", ".is", "eof"}},
        {"!%()*+,-./;<=>?@[]{}:",
         {".not", ".modulus", "open_parenthesis", "close_parenthesis", ".multiply", ".add", "comma",
          ".subtract", "dot", ".divide", "semicolon", ".less_equal", ".greater", "question", ".at",
          "open_bracket", "close_bracket", "open_brace", "close_brace", "colon", "eof"}},
        // numbers: digits and points, no sign, no exponent
        {"x.5", {"identifier=x", "dot", "number=5", "eof"}},
        {"1.2.3", {"number=1.2", "eof"}},
        {"7.", {"number=7", "eof"}},
        {"0012", {"number=12", "eof"}},
        {"2e3", {"number=2", "identifier=e3", "eof"}},
        {"-1", {".subtract", "number=1", "eof"}},
        {".5", {"dot", "number=5", "eof"}},
        {"0.1 42 3.25", {"number=0.1", "number=42", "number=3.25", "eof"}},
        // words
        {"_a1 b_2 Z9", {"identifier=_a1", "identifier=b_2", "identifier=Z9", "eof"}},
        {"empty true false True", {"keyword=empty", "keyword=true", "keyword=false", "identifier=True", "eof"}},
        {"view", {"identifier=view", "eof"}},
        // strings: joined, no escapes, the other quote is text
        {"'abc'\n'def'", {"string='abcdef'", "eof"}},
        {"'a' \"b\"", {"string='ab'", "eof"}},
        {"'It''s'", {"string='Its'", "eof"}},
        {"'x\"y'", {"string='x" + quote + "y'", "eof"}},
        {"''", {"string=''", "eof"}},
        {"'a'b", {"string='a'", "identifier=b", "eof"}},
        {"'\xe9'", {"string='\xe9'", "eof"}},
        {"'a\r\nb'", {"string='a\r\nb'", "eof"}},
        // comments
        {"// note\nx", {"trail_comment=' note'", "identifier=x", "eof"}},
        {"//", {"trail_comment=''", "eof"}},
        {"x // tail", {"identifier=x", "trail_comment=' tail'", "eof"}},
        {"/* a\r\nb */", {"lead_comment=' a\nb '", "eof"}},
        {"/* a\rb\nc */", {"lead_comment=' a\nb\nc '", "eof"}},
        {"/**/", {"lead_comment=''", "eof"}},
        {"/***/", {"lead_comment='*'", "eof"}},
        {"/* a * b **/", {"lead_comment=' a * b *'", "eof"}},
        {"a/b /", {"identifier=a", ".divide", "identifier=b", ".divide", "eof"}},
    };
    for (const token_case& c : cases) {
        EXPECT_EQ(lex_all(c.input).tokens, c.tokens) << "input: " << c.input;
    }
}

TEST(Lexer, KeywordExtensionLookup) {
    std::vector<std::string> asked;
    // Records each word it is asked about, so the test can check which words reach the look-up as
    // well as what it answers.
    const auto lookup = [&asked](name_t word) {
        asked.push_back(word.c_str());
        return word == name_t("view");
    };
    // The parentheses around texts{...} keep the preprocessor from taking the commas in the braces
    // as separators of macro arguments.
    EXPECT_EQ(lex_all("view layout true", lookup).tokens,
              (texts{"keyword=view", "identifier=layout", "keyword=true", "eof"}));
    // The built-in keywords are found without asking.
    EXPECT_EQ(asked, (texts{"view", "layout"}));
}

struct position_case {
    const char* input;
    texts positions; // line:line_start:offset of every token, eof included
};

TEST(Lexer, LineAndOffsetCounting) {
    const position_case cases[] = {
        {"", {"1:0:0"}},
        {"\n\nx", {"3:2:2", "3:2:3"}},
        {"  ab\n c", {"1:0:2", "2:5:6", "2:5:7"}},
        {"a\r\nb", {"1:0:0", "2:3:3", "2:3:4"}},
        {"a\rb", {"1:0:0", "2:2:2", "2:2:3"}},
        {"a\n\r\n\rb", {"1:0:0", "4:5:5", "4:5:6"}},
        {"'abc'\n'def' x", {"1:0:0", "2:6:12", "2:6:13"}},
        {"// note\nx", {"1:0:0", "2:8:8", "2:8:9"}},
        {"/* a\r\nb */ x", {"1:0:0", "2:6:11", "2:6:12"}},
        {"'a\nb' c", {"1:0:0", "2:3:6", "2:3:7"}},
        {"a<==b", {"1:0:0", "1:0:1", "1:0:4", "1:0:5"}},
        {"12.5.6 x", {"1:0:0", "1:0:7", "1:0:8"}},
        {"x \t\v\f y", {"1:0:0", "1:0:6", "1:0:7"}},
    };
    for (const position_case& c : cases) {
        EXPECT_EQ(lex_all(c.input).positions, c.positions) << "input: " << c.input;
    }
}

// A stream buffer that holds one character at a time: every peek and every take of the lexer
// meets a refill, also between the two characters of a line end or of a comment's closer.
class trickle_buffer_t : public std::streambuf {
public:
    explicit trickle_buffer_t(const std::string& text) : text_(text) {}

protected:
    // Called when the get area is used up; it exposes the next character of text_ as a new area of
    // length one. For "a\r\nb" that makes four refills, with "\r" and "\n" in separate ones, and
    // every later call returns eof.
    int_type underflow() override {
        if (gptr() != egptr()) return traits_type::to_int_type(*gptr());
        if (next_ == text_.size()) return traits_type::eof();
        char* c = &text_[next_++];
        // The area begins at the current character, so right after a refill there is no earlier
        // character to step back to.
        setg(c, c, c + 1);
        return traits_type::to_int_type(*c);
    }

private:
    // The get area points straight into this copy, so the string must not change while a stream
    // reads from the buffer.
    std::string text_;
    std::size_t next_ = 0;
};

TEST(Lexer, ReadsAcrossRefillsOfTheStreamBuffer) {
    const char* inputs[] = {
        "a\r\nb", "a\rb",      "a\n\r\n\rb",   "/* a\r\nb */ x", "/* * / **/y", "// note\r\nx",
        "'ab' \r\n \"c\"d", "a<==b<=c", "12.5.6 x", "x.5",          "'It''s'",     "\n\nx ",
    };
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        trickle_buffer_t buffer(input);
        std::istream in(&buffer);
        // The same text is lexed twice: here through the one-character buffer, then from a string
        // stream that holds it whole. Any difference comes from the refills alone.
        const lexed_t trickled = lex_all(in);
        const lexed_t whole = lex_all(input);
        EXPECT_EQ(trickled.tokens, whole.tokens);
        EXPECT_EQ(trickled.positions, whole.positions);
    }
}

TEST(Lexer, PositionsCarryTheStreamNameAndReader) {
    // What the reader returns is not checked here; the test only compares its pointer, to see that
    // tokens carry the very object passed in.
    auto reader = boost::make_shared<vantle::line_reader_t>(
        [](name_t, std::streampos) { return std::string("line"); });
    std::istringstream in("a\n b");
    lex_stream_t lexer(in, line_position_t(name_t("main"), reader, 7, 0, -1));
    lexer.get();
    const lex_token_t& b = lexer.get();
    EXPECT_EQ(render(b.position), "8:2:3");
    EXPECT_STREQ(b.position.stream_name.c_str(), "main");
    EXPECT_EQ(b.position.line_reader.get(), reader.get());
}

// The input is a std::string rather than a const char* so that one case can consist of a single
// null character.
struct error_case {
    std::string input;
    const char* message;
    const char* position;
};

TEST(Lexer, Errors) {
    const error_case cases[] = {
        {"\"", "Unexpected EOF in string.", "1:0:0"},
        {"x 'abc", "Unexpected EOF in string.", "1:0:2"},
        {"'a' 'b", "Unexpected EOF in string.", "1:0:0"},
        {"\n 'a\nb", "Unexpected EOF in string.", "2:1:2"},
        {"/* x", "Unexpected EOF in comment.", "1:0:0"},
        {"/*/", "Unexpected EOF in comment.", "1:0:0"},
        {"a\n  /* x\n*", "Unexpected EOF in comment.", "2:2:4"},
        {"#", "Syntax Error", "1:0:0"},
        {"a\n  #", "Syntax Error", "2:2:4"},
        {"$", "Syntax Error", "1:0:0"},
        {"\\", "Syntax Error", "1:0:0"},
        {"`", "Syntax Error", "1:0:0"},
        {"^", "Syntax Error", "1:0:0"},
        {"~", "Syntax Error", "1:0:0"},
        {"a & b", "Syntax Error", "1:0:2"},
        {"a | b", "Syntax Error", "1:0:2"},
        {"\x80", "Syntax Error", "1:0:0"},
        {"x\xff", "Syntax Error", "1:0:1"},
        {std::string("\0", 1), "Syntax Error", "1:0:0"},
    };
    for (const error_case& c : cases) {
        std::istringstream in(c.input);
        lex_stream_t lexer(in, line_position_t(nullptr, 0));
        try {
            // Valid tokens may come before the bad one, so the loop reads on until the lexer
            // throws; reaching eof means the error was missed.
            while (lexer.get().kind != vantle::eof_k) {
            }
            ADD_FAILURE() << "no error for: " << c.input;
        } catch (const vantle::stream_error_t& e) {
            EXPECT_STREQ(e.what(), c.message) << c.input;
            // A fatal assertion, because the next line indexes the first position.
            ASSERT_EQ(e.positions().size(), 1u);
            EXPECT_EQ(render(e.positions()[0]), c.position) << c.input;
        }
    }
}

// A word of name_length_limit characters is one token; one character more is refused at the
// word's first character, before any keyword look-up. {W} stands for the word.
struct name_length_case {
    const char* what;
    const char* before;
    char fill;
    const char* after;
    texts tokens;           // at the limit
    const char* refused_at; // one character more
    bool keywords;          // every word longer than one letter is a keyword
};

TEST(Lexer, NamesUpToTheLengthLimit) {
    // Pins the limit, because the expected message further down spells out 256.
    ASSERT_EQ(vantle::name_length_limit, 256u);
    const name_length_case cases[] = {
        {"identifier", "", 'a', "", {"identifier={W}", "eof"}, "1:0:0", false},
        {"name literal", "x = @", 'b', ";", {"identifier=x", "assign", ".at", "identifier={W}", "semicolon", "eof"}, "1:0:5", false},
        {"cell name", "constant:\n  ", '_', ": 1;",
         {"identifier=constant", "colon", "identifier={W}", "colon", "number=1", "semicolon", "eof"}, "2:10:12", false},
        {"argument name", "view v(a: 1, ", 'c', ": 2)",
         {"identifier=view", "identifier=v", "open_parenthesis", "identifier=a", "colon", "number=1", "comma",
          "identifier={W}", "colon", "number=2", "close_parenthesis", "eof"},
         "1:0:13", false},
        {"variable", "a: 1 +\n\t", 'Z', ";", {"identifier=a", "colon", "number=1", ".add", "identifier={W}", "semicolon", "eof"},
         "2:7:8", false},
        {"keyword", "x ", 'k', "", {"identifier=x", "keyword={W}", "eof"}, "1:0:2", true},
    };
    // Every long word is a keyword: the refusal must come before the look-up is asked.
    std::vector<std::string> asked;
    // Words of one letter are turned down, so the x before the long word stays an identifier.
    // Testing the first character before the second keeps the check inside an empty word.
    const auto long_words_are_keywords = [&asked](name_t word) {
        asked.push_back(word.c_str());
        return word.c_str()[0] != '\0' && word.c_str()[1] != '\0';
    };
    for (const name_length_case& c : cases) {
        // 255 fill characters and a digit make exactly 256; the refused word below appends one
        // more digit.
        SCOPED_TRACE(c.what);
        // Digits count as the word's letters do.
        const std::string at_limit = std::string(vantle::name_length_limit - 1, c.fill) + "9";
        texts expected;
        for (const std::string& token : c.tokens) {
            const std::size_t at = token.find("{W}");
            // Everything from the marker on is replaced, so {W} has to end its token text.
            expected.push_back(at == std::string::npos ? token : token.substr(0, at) + at_limit);
        }
        asked.clear();
        const bool keyword = c.keywords;
        const vantle::keyword_extension_lookup_t lookup =
            keyword ? vantle::keyword_extension_lookup_t(long_words_are_keywords) : vantle::keyword_extension_lookup_t();
        EXPECT_EQ(lex_all(c.before + at_limit + c.after, lookup).tokens, expected);

        std::istringstream in(c.before + at_limit + "9" + c.after);
        lex_stream_t lexer(in, line_position_t(nullptr, 0));
        if (keyword) lexer.set_keyword_extension_lookup(lookup);
        // Drops the words asked about in the accepted run, so the final check sees only the
        // refused one.
        asked.clear();
        try {
            while (lexer.get().kind != vantle::eof_k) {
            }
            ADD_FAILURE() << "no error";
        } catch (const vantle::stream_error_t& e) {
            EXPECT_STREQ(e.what(), "Name longer than 256 characters.");
            ASSERT_EQ(e.positions().size(), 1u);
            EXPECT_EQ(render(e.positions()[0]), c.refused_at);
        }
        // With the look-up set, x was asked about and the overlong word was not; without it
        // nothing is recorded.
        EXPECT_EQ(asked, keyword ? texts{"x"} : texts{});
    }
}

// Reading past the end is allowed: each further get() returns eof again at the same offset, here
// 2, after the skipped blanks.
TEST(Lexer, EofRepeats) {
    std::istringstream in("  ");
    lex_stream_t lexer(in, line_position_t(nullptr, 0));
    for (int i = 0; i < 3; ++i) {
        const lex_token_t& token = lexer.get();
        EXPECT_EQ(render_token(token), "eof");
        EXPECT_EQ(render(token.position), "1:0:2");
    }
}

// Two put-backs in a row must be possible, and the tokens read again keep their first positions: b
// is still at 2:2:4 although the lexer had already moved past it.
TEST(Lexer, TwoTokensPutBackAndReadAgain) {
    std::istringstream in("a\n  b c");
    lex_stream_t lexer(in, line_position_t(nullptr, 0));
    lexer.get();
    lexer.get();
    lexer.putback();
    lexer.putback();
    texts seen;
    for (int i = 0; i < 4; ++i) {
        const lex_token_t& token = lexer.get();
        seen.push_back(render_token(token) + "@" + render(token.position));
    }
    EXPECT_EQ(seen, (texts{"identifier=a@1:0:0", "identifier=b@2:2:4", "identifier=c@2:2:6", "eof@2:2:7"}));

    // One put back after a look-ahead, as the parsers do.
    std::istringstream in2("x y");
    lex_stream_t lexer2(in2, line_position_t(nullptr, 0));
    const lex_token_t& x = lexer2.get();
    // Asking for the next position looks ahead to y without consuming it, so the get() below still
    // returns y.
    EXPECT_EQ(render(lexer2.next_position()), "1:0:2");
    EXPECT_EQ(render_token(x), "identifier=x"); // still valid: only one more token was lexed
    EXPECT_EQ(render_token(lexer2.get()), "identifier=y");
}

// Out-of-range numbers are not errors: 400 nines exceed the largest double and give infinity, and
// 1e-401 is below the smallest one and gives zero. A 1 with 30 zeros is long but in range, so it
// must convert exactly to the double 1e30.
TEST(Lexer, NumbersBeyondTheRangeOfADouble) {
    const std::string huge(400, '9');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    std::istringstream in(huge + " " + tiny + " 1" + std::string(30, '0'));
    lex_stream_t lexer(in, line_position_t(nullptr, 0));
    EXPECT_EQ(lexer.get().value.cast<double>(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(lexer.get().value.cast<double>(), 0.0);
    EXPECT_EQ(lexer.get().value.cast<double>(), 1e30);
}

TEST(Lexer, StreamState) {
    std::istringstream in("a b");
    ASSERT_TRUE(in.flags() & std::ios_base::skipws);
    {
        lex_stream_t lexer(in, line_position_t(nullptr, 0));
        EXPECT_FALSE(in.flags() & std::ios_base::skipws);
    }
    // The lexer clears skipws and does not restore it when destroyed, so code that goes on using
    // the stream with >> must set the flag again itself.
    EXPECT_FALSE(in.flags() & std::ios_base::skipws);

    // Reading up to the end leaves the stream as extracting its characters would.
    std::istringstream read("a");
    {
        lex_stream_t lexer(read, line_position_t(nullptr, 0));
        EXPECT_EQ(render_token(lexer.get()), "identifier=a");
        EXPECT_EQ(render_token(lexer.get()), "eof");
    }
    // Running into the end sets eofbit and failbit, just as a failed extraction does, but not
    // badbit.
    EXPECT_TRUE(read.eof());
    EXPECT_TRUE(read.fail());
    EXPECT_FALSE(read.bad());

    // A failing stream is simply the end of the input.
    std::istringstream bad("a b");
    // Set before the lexer is made, so no character can be extracted: the first token is eof
    // although the text holds two names, and nothing is thrown.
    bad.setstate(std::ios_base::badbit);
    lex_stream_t lexer(bad, line_position_t(nullptr, 0));
    EXPECT_EQ(render_token(lexer.get()), "eof");
}

} // namespace
