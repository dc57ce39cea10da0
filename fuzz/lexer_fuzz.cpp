// The lexer over arbitrary bytes: every input ends in eof or in one of the lexer's three
// errors, tokens come out in text order with values of their kind's type, and putting back
// two tokens gives the same two again.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "expression/lexer.hpp"
#include "fuzz_support.hpp"
#include "value/value.hpp"

namespace {

using namespace vantle;

// Compared in full by judge_exception, so an error text that only the expression parser raises,
// such as "Primary required.", aborts this target.
constexpr fuzz::text_rule_t lexer_texts[] = {
    {fuzz::match_t::exact, "Syntax Error"},
    {fuzz::match_t::exact, "Unexpected EOF in comment."},
    {fuzz::match_t::exact, "Unexpected EOF in string."},
};

// check_value handles numbers, identifiers and keywords before it looks here, so in practice this
// table decides only for strings and the two comment kinds.
const name_t value_kinds[] = {number_k, identifier_k, keyword_k, string_k, lead_comment_k, trail_comment_k};

// Kinds whose token must carry an empty value. eof_k is among them, so the closing token is
// checked too, and a kind in neither table aborts.
const name_t empty_kinds[] = {
    eof_k,        equal_k,       not_equal_k,   less_equal_k,       greater_equal_k,    and_k,
    or_k,         is_k,          not_k,         modulus_k,          open_parenthesis_k, close_parenthesis_k,
    multiply_k,   add_k,         comma_k,       subtract_k,         dot_k,              divide_k,
    semicolon_k,  less_k,        assign_k,      greater_k,          question_k,         at_k,
    open_bracket_k, close_bracket_k, open_brace_k, close_brace_k,  colon_k};

template <std::size_t N>
bool one_of(const name_t (&kinds)[N], name_t kind) {
    for (name_t k : kinds)
        if (k == kind) return true;
    return false;
}

void check_value(const lex_token_t& token) {
    const type_info_t type = token.value.type_info();
    if (token.kind == number_k) {
        fuzz::require(type == type_info<double>(), "number token without a number", token.kind.c_str());
    } else if (token.kind == identifier_k || token.kind == keyword_k) {
        fuzz::require(type == type_info<name_t>(), "word token without a name", token.kind.c_str());
        // The cast is reached only once the type check above has passed, since a failed require
        // aborts.
        fuzz::require(token.value.cast<name_t>().c_str()[0] != '\0', "empty word");
    } else if (one_of(value_kinds, token.kind)) {
        fuzz::require(type == type_info<string_t>(), "text token without a string", token.kind.c_str());
    } else {
        fuzz::require(one_of(empty_kinds, token.kind), "unknown token kind", token.kind.c_str());
        fuzz::require(type == type_info<empty_t>(), "punctuation with a value", token.kind.c_str());
    }
}

// Holds copies, because get() returns a reference and the comparison must not depend on what later
// reads do to that token.
struct seen_t {
    name_t kind;
    any_regular_t value;
    std::streamoff offset;
};

void lex(const std::string& text, bool extended) {
    std::istringstream in(text);
    lex_stream_t lexer(in, line_position_t("fuzz", 0));
    if (extended) lexer.set_keyword_extension_lookup([](name_t word) { return word == name_t("view"); });

    // One below the first possible offset, so that a token at offset 0 passes the strict
    // comparison below.
    std::streamoff last_offset = -1;
    int last_line = 1;
    for (std::size_t count = 0;; ++count) {
        const lex_token_t& token = lexer.get();
        check_value(token);
        const line_position_t& at = token.position;
        const std::streamoff offset = at.position, line_start = at.line_start;
        fuzz::require(offset > last_offset, "tokens out of order");
        fuzz::require(at.line_number >= last_line && line_start <= offset, "line count went wrong");
        // Equality is allowed because eof may sit just past the last byte: for a three-byte text,
        // offset 3 passes and 4 aborts.
        fuzz::require(offset <= static_cast<std::streamoff>(text.size()), "offset past the input");
        last_offset = offset;
        last_line = at.line_number;
        if (token.kind == eof_k) {
            fuzz::require(lexer.get().kind == eof_k, "eof not repeated");
            return;
        }
        // Now and then read one more, put both back and read them again.
        if (count % 3 == 2) {
            // Reached at counts 2, 5, 8 and so on, and never with eof as the first token, since
            // that has returned above.
            const seen_t first{token.kind, token.value, offset};
            const lex_token_t& second = lexer.get();
            const seen_t again{second.kind, second.value, second.position.position};
            lexer.putback();
            lexer.putback();
            const lex_token_t& a = lexer.get();
            // Checked before the next get(), while the reference still belongs to this read.
            fuzz::require(a.kind == first.kind && a.value == first.value && a.position.position == first.offset,
                          "first put-back token changed");
            const lex_token_t& b = lexer.get();
            fuzz::require(b.kind == again.kind && b.value == again.value && b.position.position == again.offset,
                          "second put-back token changed");
            // Hands the second token back to the loop, which then gives it the value and order
            // checks it has not had yet. At count 2 the pair is tokens 2 and 3, and count 3 reads
            // token 3 again. If it is eof, the loop ends there.
            lexer.putback();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (bool extended : {false, true}) {
        try {
            lex(text, extended);
        } catch (...) {
            // The try sits inside the loop, so an accepted error in the plain run still lets the
            // extended one follow. The empty second list leaves no accepted text for an ordinary
            // logic or runtime error.
            fuzz::judge_exception({{fuzz::rules(lexer_texts)}, {}});
        }
    }
    return 0;
}
