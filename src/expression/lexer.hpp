#ifndef ZUNLUMO_EXPRESSION_LEXER_HPP
#define ZUNLUMO_EXPRESSION_LEXER_HPP

#include "expression/line_position.hpp"
#include "expression/token_names.hpp"
#include "value/any_regular.hpp"
#include "value/name.hpp"

#include <boost/function.hpp>

#include <cstddef>
#include <istream>

namespace vantle {

// The most characters of one word (an identifier, a keyword, the word of a name literal).
// Comparing two names and hashing one walk their texts, and a script can make either happen
// as often as it copies or reads a value: the bound keeps each walk a constant. Real
// identifiers are tens of letters.
constexpr std::size_t name_length_limit = 256;

// Words for which the lookup returns true are lexed as keywords.
typedef boost::function<bool(name_t)> keyword_extension_lookup_t;

// One token: its kind (one of the kind names of token_names.hpp), its value (a number, a
// name, a string or empty, by kind) and the position of its first character.
struct lex_token_t {
    name_t kind;
    any_regular_t value;
    line_position_t position;
};

// The token stream over an 8-bit character stream, shared by both script grammars.
class lex_stream_t {
public:
    // Clears the stream's skip-white-space flag; it stays cleared after the lexer is gone.
    lex_stream_t(std::istream& in, const line_position_t& start);
    ~lex_stream_t();

    lex_stream_t(const lex_stream_t&) = delete;
    lex_stream_t& operator=(const lex_stream_t&) = delete;

    // The oldest put-back token, else a freshly lexed one. The record stays valid until two
    // more tokens have been lexed.
    const lex_token_t& get();
    // Makes the token last returned by get pending again; at most two in a row.
    void putback();
    // get then putback: the position of the token now pending.
    const line_position_t& next_position();

    void set_keyword_extension_lookup(const keyword_extension_lookup_t& lookup);

    struct implementation_t;

private:
    implementation_t* object_m;
};

} // namespace vantle

#endif
