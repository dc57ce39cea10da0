/*
 * Turns a stream of 8-bit characters into tokens, one for each get that finds none pending.
 * Characters come straight from the stream's buffer through a small put-back stack that keeps the
 * running character count. A token's first character picks a starting rule from process-wide
 * tables, and the rules are tried from there until one stores a token in a two-slot ring. Callers
 * receive references into that ring, so a put-back only makes an earlier slot pending again. The
 * tables have to exist before a character is classified, which the lexer's constructor ensures.
 */
#include "expression/lexer.hpp"

#include "value/vector.hpp"

#include <boost/bind/bind.hpp>
#include <boost/thread/once.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace vantle {

namespace {

/* ---------------------------------------------------------------------------------------- */
// Process-wide tables, built once on the first construction of a lexer

enum character_class_t : unsigned char {
    // The classes are separate bits so that has_class can test for a union, as is_word does with
    // letters or digits. A byte itself carries at most one of them.
    space_class = 1,
    digit_class = 2,
    word_start_class = 4, // letters and underscore
};

// Filled inside boost::call_once and only read afterwards, so lexers on several threads share it
// without a lock.
struct lexer_tables_t {
    // Slot 0 stands for no token.
    name_t token_names[28];
    // Indexed by the first character as an unsigned byte. '0' in second_character means that
    // no two-character operator starts with the character.
    char second_character[256];
    unsigned char two_character_slot[256];
    unsigned char one_character_slot[256];
    unsigned char character_class[256];
    // The first token rule that can accept the character; the rules before it reject it on
    // their first test.
    unsigned char first_rule[256];
    name_t keywords[3];
};

// The token rules in the order they are tried.
enum rule_index_t : unsigned char {
    // The order matters twice: parse_token's array of rules must list its members in this same
    // order, and a longer form must come before a shorter one. Comments precede operators so that
    // "//" is not two divisions, and two-character operators precede single ones so that "==" is
    // not two assignments.
    number_rule,
    word_rule,
    comment_rule,
    string_rule,
    two_character_rule,
    one_character_rule,
    rule_count,
};

lexer_tables_t lexer_tables;
boost::once_flag lexer_tables_once = BOOST_ONCE_INIT;

// A linear search, used only while the tables are built. The kind must be among token_names: a
// miss would give 28, one past the last slot.
unsigned char slot_of(const name_t& kind) {
    const name_t* names = lexer_tables.token_names;
    return static_cast<unsigned char>(std::find(names, names + 28, kind) - names);
}

void build_lexer_tables() {
    lexer_tables_t& t = lexer_tables;
    const name_t token_names[28] = {
        empty_k,        equal_k,           and_k,        or_k,       less_equal_k,
        greater_equal_k, not_equal_k,      add_k,        subtract_k, multiply_k,
        divide_k,       modulus_k,         question_k,   colon_k,    semicolon_k,
        assign_k,       not_k,             open_brace_k, close_brace_k, less_k,
        greater_k,      open_parenthesis_k, close_parenthesis_k, at_k, open_bracket_k,
        close_bracket_k, comma_k,          dot_k,
    };
    // Has to come before the operator loops, because slot_of searches this copy.
    std::copy(std::begin(token_names), std::end(token_names), t.token_names);

    static const struct {
        char first;
        char second;
        const name_t& kind;
    } two_character_operators[] = {
        {'=', '=', equal_k},      {'!', '=', not_equal_k}, {'<', '=', less_equal_k},
        {'>', '=', greater_equal_k}, {'&', '&', and_k},     {'|', '|', or_k},
    };
    static const struct {
        char character;
        const name_t& kind;
    } one_character_operators[] = {
        {'!', not_k},          {'%', modulus_k},           {'(', open_parenthesis_k},
        {')', close_parenthesis_k}, {'*', multiply_k},     {'+', add_k},
        {',', comma_k},        {'-', subtract_k},          {'.', dot_k},
        {'/', divide_k},       {';', semicolon_k},         {'<', less_k},
        {'=', assign_k},       {'>', greater_k},           {'?', question_k},
        {'@', at_k},           {'[', open_bracket_k},      {']', close_bracket_k},
        {'{', open_brace_k},   {'}', close_brace_k},       {':', colon_k},
    };

    std::fill(std::begin(t.second_character), std::end(t.second_character), '0');
    std::fill(std::begin(t.two_character_slot), std::end(t.two_character_slot), 0);
    std::fill(std::begin(t.one_character_slot), std::end(t.one_character_slot), 0);
    for (const auto& op : two_character_operators) {
        const unsigned char c = static_cast<unsigned char>(op.first);
        // For '<' this stores '=' here and the slot of less_equal_k beside it; is_two_character
        // compares the next character with the first and emits the second.
        t.second_character[c] = op.second;
        t.two_character_slot[c] = slot_of(op.kind);
    }
    for (const auto& op : one_character_operators) {
        t.one_character_slot[static_cast<unsigned char>(op.character)] = slot_of(op.kind);
    }

    // The classic locale's classes; bytes 128 to 255 belong to none.
    std::fill(std::begin(t.character_class), std::end(t.character_class), 0);
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) t.character_class[c] = space_class;
    for (int c = '0'; c <= '9'; ++c) t.character_class[c] = digit_class;
    for (int c = 'a'; c <= 'z'; ++c) t.character_class[c] = word_start_class;
    for (int c = 'A'; c <= 'Z'; ++c) t.character_class[c] = word_start_class;
    t.character_class[static_cast<unsigned char>('_')] = word_start_class;

    for (int c = 0; c < 256; ++c) {
        const unsigned char kind = t.character_class[c];
        // Equality works here because no byte has two classes. A '/' that opens no comment falls
        // through the later rules to the division operator. Bytes without any meaning, such as
        // '#', start at the operator rules too, are refused by both and end as a syntax error.
        t.first_rule[c] = kind == digit_class        ? number_rule
                          : kind == word_start_class ? word_rule
                          : c == '/'                 ? comment_rule
                          : c == '\'' || c == '"'    ? string_rule
                                                     : two_character_rule;
    }

    t.keywords[0] = true_k;
    t.keywords[1] = empty_k;
    t.keywords[2] = false_k;
    // is_builtin_keyword bisects this array, so it must be in the order of name_t's own operator<.
    std::sort(std::begin(t.keywords), std::end(t.keywords));
}

std::string name_length_message() {
    return "Name longer than " + std::to_string(name_length_limit) + " characters.";
}

// The cast keeps bytes from 128 up from becoming negative indexes where char is signed.
bool has_class(char c, unsigned char classes) {
    return (lexer_tables.character_class[static_cast<unsigned char>(c)] & classes) != 0;
}

bool is_builtin_keyword(const name_t& word) {
    const name_t* first = std::begin(lexer_tables.keywords);
    const name_t* last = std::end(lexer_tables.keywords);
    const name_t* found = std::lower_bound(first, last, word);
    return found != last && *found == word;
}

// The run holds digits and points and starts with a digit; it is read as digits, at most one
// point and more digits, and whatever follows is dropped. A run beyond the range of a double
// gives infinity, one too small for it zero.
double run_to_number(const char* first, const char* last) {
    double value = 0;
    // The end pointer in the result is ignored, which is what drops the rest: "1.2.3" gives 1.2
    // and "7." gives 7. The fixed format knows no exponent, and from_chars does not depend on the
    // locale.
    const std::from_chars_result result =
        std::from_chars(first, last, value, std::chars_format::fixed);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched for both overflow and underflow, so the digits before
        // the point decide. A 1 followed by 400 zeros has a nonzero digit there and becomes
        // infinity; "0." followed by 400 zeros and a 1 has none and becomes zero.
        const char* integral_end = std::find(first, last, '.');
        const bool large = std::find_if(first, integral_end, [](char c) { return c != '0'; }) !=
                           integral_end;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return value;
}

/* ---------------------------------------------------------------------------------------- */
// The token ring: lexing writes at the write index, taking reads at the read index, and a
// put-back steps the read index back over a token already lexed.

template <typename T, std::size_t S>
class circular_queue {
public:
    bool empty() const { return empty_m; }
    // The slot can be filled in steps, since it does not count as pending until push. If a rule
    // throws halfway, the ring's indexes are unchanged.
    T& slot_to_write() { return slots_m[write_m]; }
    void push() {
        write_m = (write_m + 1) % S;
        empty_m = false;
    }
    const T& pop() {
        const T& result = slots_m[read_m];
        read_m = (read_m + 1) % S;
        // Equal indexes mean either empty or full, so a flag tells them apart. With two slots,
        // after tokens A and B are lexed and taken, both indexes are 0 and the ring is empty; two
        // put-backs bring the read index through 1 back to 0 with the flag false, and the next two
        // pops give A, then B.
        empty_m = read_m == write_m;
        return result;
    }
    void putback() {
        read_m = (read_m + S - 1) % S;
        empty_m = false;
    }

private:
    T slots_m[S];
    std::size_t read_m = 0;
    std::size_t write_m = 0;
    bool empty_m = true;
};

/* ---------------------------------------------------------------------------------------- */
// The character source: a stream's characters read straight from its buffer, without the
// sentry that every extraction of a character builds. It ends where extraction would: at once
// when the stream is not good at the start (which marks it failed, as an extraction does),
// and at the end of the buffer's input, which marks the stream at its end and failed.

class stream_buffer_source {
public:
    explicit stream_buffer_source(std::istream& in) : stream_m(&in) {
        const std::istream::sentry good(in, true);
        if (good) buffer_m = in.rdbuf();
    }

    // The current character, taken or left in place; false at the end of input.
    bool take(char& c) { return buffer_m && read(buffer_m->sbumpc(), c); }
    // Looking ahead may make the buffer fetch more input, and at the end of input it changes the
    // stream's state just as taking does.
    bool peek(char& c) { return buffer_m && read(buffer_m->sgetc(), c); }

private:
    typedef std::istream::traits_type traits_t;

    bool read(traits_t::int_type i, char& c) {
        if (traits_t::eq_int_type(i, traits_t::eof())) {
            // Dropped before setstate, which throws if the stream has exceptions enabled; later
            // reads then report the end without touching the buffer again.
            buffer_m = nullptr;
            stream_m->setstate(std::ios_base::eofbit | std::ios_base::failbit);
            return false;
        }
        c = traits_t::to_char_type(i);
        return true;
    }

    std::istream* stream_m;
    std::streambuf* buffer_m = nullptr;
};

} // namespace

/* ---------------------------------------------------------------------------------------- */
// Characters, lines and the token ring over a character source

template <std::size_t S, typename I>
class stream_lex_base_t {
public:
    typedef boost::function<void(char)> parse_token_proc_t;

    stream_lex_base_t(const I& source, const line_position_t& start)
        : source_m(source), count_m(0), line_m(start) {
        buffer_m.reserve(128);
    }
    virtual ~stream_lex_base_t() = default;

    // Lexes only when nothing is pending. The position is recorded after white space is skipped
    // and before the rule runs, so it marks the token's first character even when the rule reads
    // across several lines.
    const lex_token_t& get() {
        if (!tokens_m.empty()) return tokens_m.pop();
        if (skip_white_m) skip_white_space();

        lex_token_t& next = tokens_m.slot_to_write();
        next.position = line_m;
        next.position.position = count_m;

        char c;
        if (get_char(c)) {
            // The rule must push exactly one token or throw, because the pop below relies on there
            // being one.
            parse_token_m(c);
        } else {
            // Asking again at the end gives another eof_k token, as the source keeps reporting the
            // end.
            put_token(eof_k, any_regular_t());
        }
        return tokens_m.pop();
    }

    void putback() { tokens_m.putback(); }

    void set_parse_token_proc(const parse_token_proc_t& proc) { parse_token_m = proc; }

protected:
    // The count rises for put-back characters as well, since putback_char lowered it; it therefore
    // equals the offset of the next character to be read.
    bool get_char(char& c) {
        if (putback_count_m != 0) {
            c = putback_m[--putback_count_m];
        } else if (!source_m.take(c)) {
            return false;
        }
        count_m += 1;
        return true;
    }

    // Last in, first out, and without a bounds check: at most two characters may be waiting. The
    // count is corrected but the line is not, so a character that line_end has counted must not be
    // put back.
    void putback_char(char c) {
        putback_m[putback_count_m++] = c;
        count_m -= 1;
    }

    bool peek_char(char& c) {
        if (putback_count_m != 0) {
            c = putback_m[putback_count_m - 1];
            return true;
        }
        return source_m.peek(c);
    }

    // Called after a character is taken in white space, a comment or a string literal: 0 when
    // it ends no line, else the number of characters of the line end (a carriage return takes
    // a line feed that follows it along).
    int line_end(char c) {
        int length = 0;
        if (c == '\n') {
            length = 1;
        } else if (c == '\r') {
            char next;
            length = peek_char(next) && next == '\n' ? 2 : 1;
            // The line feed is consumed here so that "\r\n" counts as one line.
            if (length == 2) get_char(next);
        }
        if (length != 0) {
            if (line_m.line_number != INT_MAX) ++line_m.line_number;
            // Set after the whole line end is taken, so it is the offset of the next line's first
            // character: in "ab\ncd" it becomes 3, which is also the position of the token cd.
            line_m.line_start = count_m;
        }
        return length;
    }

    void skip_white_space() {
        char c;
        while (get_char(c)) {
            if (line_end(c) == 0 && !has_class(c, space_class)) {
                putback_char(c);
                return;
            }
        }
    }

    // Leaves the position as get stored it, and completes the token by making it pending.
    void put_token(name_t kind, any_regular_t value) {
        lex_token_t& next = tokens_m.slot_to_write();
        next.kind = kind;
        next.value = std::move(value);
        tokens_m.push();
    }

    // The position of the token being lexed.
    const line_position_t& token_position() { return tokens_m.slot_to_write().position; }

    // Shared scratch text for the rules; clearing it keeps its capacity from one token to the
    // next.
    std::vector<char> buffer_m;

private:
    I source_m;
    std::streampos count_m;
    line_position_t line_m;
    parse_token_proc_t parse_token_m;
    bool skip_white_m = true;
    char putback_m[2];
    std::size_t putback_count_m = 0;
    circular_queue<lex_token_t, S> tokens_m;
};

/* ---------------------------------------------------------------------------------------- */
// The token rules of both script grammars

struct lex_stream_t::implementation_t : stream_lex_base_t<2, stream_buffer_source> {
    typedef stream_lex_base_t<2, stream_buffer_source> base_t;

    implementation_t(std::istream& in, const line_position_t& start) : base_t(stream_buffer_source(in), start) {
        boost::call_once(lexer_tables_once, &build_lexer_tables);
        // The bound procedure holds this object's address, so the object must stay where it was
        // created.
        set_parse_token_proc(boost::bind(&implementation_t::parse_token, this, boost::placeholders::_1));
    }

    // A rule that declines has at most peeked, so the next one starts from the same input. A lone
    // '&' shows the path to the error: it lacks its second '&' and has no one-character slot.
    void parse_token(char c) {
        typedef bool (implementation_t::*rule_t)(char);
        static const rule_t rules[rule_count] = {
            &implementation_t::is_number,        &implementation_t::is_word,
            &implementation_t::is_comment,       &implementation_t::is_string,
            &implementation_t::is_two_character, &implementation_t::is_one_character,
        };
        const rule_t* const end = rules + rule_count;
        for (const rule_t* rule = rules + lexer_tables.first_rule[static_cast<unsigned char>(c)]; rule != end; ++rule) {
            if ((this->**rule)(c)) return;
        }
        throw_parser_exception("Syntax Error", token_position());
    }

    bool is_number(char c) {
        if (!has_class(c, digit_class)) return false;
        // Put back so that the loop below collects the first digit along with the rest.
        putback_char(c);
        buffer_m.clear();
        while (get_char(c)) {
            if (!has_class(c, digit_class) && c != '.') {
                putback_char(c);
                break;
            }
            buffer_m.push_back(c);
        }
        const char* first = buffer_m.data();
        put_token(number_k, any_regular_t(run_to_number(first, first + buffer_m.size())));
        return true;
    }

    bool is_word(char c) {
        if (!has_class(c, word_start_class)) return false;
        buffer_m.clear();
        buffer_m.push_back(c);
        while (get_char(c)) {
            if (!has_class(c, word_start_class | digit_class)) {
                putback_char(c);
                break;
            }
            // Tested before the push, so a word of exactly name_length_limit characters passes and
            // one more throws. The terminator added later is not counted.
            if (buffer_m.size() == name_length_limit)
                throw_parser_exception(name_length_message().c_str(), token_position());
            buffer_m.push_back(c);
        }
        buffer_m.push_back('\0');
        const name_t word(buffer_m.data());
        // The installed lookup is asked only about words that are not built in. Either way the
        // token's value is the word's name, so true arrives as a keyword whose value is that name,
        // not as a boolean.
        const bool keyword = is_builtin_keyword(word) || (keyword_lookup_m && keyword_lookup_m(word));
        put_token(keyword ? keyword_k : identifier_k, any_regular_t(word));
        return true;
    }

    bool is_comment(char c) {
        char second;
        // Only peeks at the second character, so that a plain '/' can still become the division
        // operator.
        if (c != '/' || !peek_char(second) || (second != '/' && second != '*')) return false;
        get_char(second);
        buffer_m.clear();
        if (second == '/') {
            while (get_char(c) && line_end(c) == 0) buffer_m.push_back(c);
            // Reached at a line end, which is consumed and left out of the text, or at the end of
            // input, which is no error here.
            put_text_token(trail_comment_k);
            return true;
        }
        for (;;) {
            if (!get_char(c)) throw_parser_exception("Unexpected EOF in comment.", token_position());
            char next;
            if (c == '*' && peek_char(next) && next == '/') {
                get_char(next);
                break;
            }
            // Each line end becomes a single '\n' in the text, unlike in string literals, where
            // "\r\n" stays two characters.
            buffer_m.push_back(line_end(c) != 0 ? '\n' : c);
        }
        put_text_token(lead_comment_k);
        return true;
    }

    // Adjacent literals join into one token, even across lines and with different quotes: "ab"
    // 'cd' gives abcd. Finding out whether another follows consumes the white space behind the
    // literal; a comment in between ends the joining.
    bool is_string(char c) {
        if (!is_quote(c)) return false;
        buffer_m.clear();
        for (;;) {
            read_literal(c);
            skip_white_space();
            if (!peek_char(c) || !is_quote(c)) break;
            get_char(c);
        }
        put_text_token(string_k);
        return true;
    }

    bool is_two_character(char c) {
        const unsigned char index = static_cast<unsigned char>(c);
        const char wanted = lexer_tables.second_character[index];
        char next;
        // The test for '0' must come first: without it "+0" would match the marker itself and be
        // taken for an operator.
        if (wanted == '0' || !peek_char(next) || next != wanted) return false;
        get_char(next);
        // Three characters are tried before two, so "<==" is one is_k token and never less_equal_k
        // followed by an assignment.
        if (c == '<' && peek_char(next) && next == '=') {
            get_char(next);
            put_token(is_k, any_regular_t());
        } else {
            put_token(lexer_tables.token_names[lexer_tables.two_character_slot[index]],
                      any_regular_t());
        }
        return true;
    }

    bool is_one_character(char c) {
        const unsigned char slot = lexer_tables.one_character_slot[static_cast<unsigned char>(c)];
        if (slot == 0) return false;
        put_token(lexer_tables.token_names[slot], any_regular_t());
        return true;
    }

    static bool is_quote(char c) { return c == '\'' || c == '"'; }

    // Appends the text up to the closing quote, line ends included as they stand.
    void read_literal(char quote) {
        char c;
        for (;;) {
            if (!get_char(c)) throw_parser_exception("Unexpected EOF in string.", token_position());
            if (c == quote) return;
            buffer_m.push_back(c);
            if (line_end(c) == 2) buffer_m.push_back('\n');
        }
    }

    void put_text_token(name_t kind) {
        // Built from a range rather than a terminated string, so zero bytes in the text are kept.
        put_token(kind, any_regular_t(string_t(buffer_m.begin(), buffer_m.end())));
    }

    keyword_extension_lookup_t keyword_lookup_m;
};

/* ---------------------------------------------------------------------------------------- */

lex_stream_t::lex_stream_t(std::istream& in, const line_position_t& start) {
    // Before the source reads its first character.
    in.unsetf(std::ios_base::skipws);
    object_m = new implementation_t(in, start);
}

lex_stream_t::~lex_stream_t() { delete object_m; }

const lex_token_t& lex_stream_t::get() { return object_m->get(); }

void lex_stream_t::putback() { object_m->putback(); }

const line_position_t& lex_stream_t::next_position() {
    const lex_token_t& token = object_m->get();
    object_m->putback();
    // Still valid after the put-back, which moves an index and leaves the slot's contents alone.
    return token.position;
}

// Applies to words lexed from now on; a token already in the ring, including one that
// next_position looked at, keeps its kind.
void lex_stream_t::set_keyword_extension_lookup(const keyword_extension_lookup_t& lookup) {
    object_m->keyword_lookup_m = lookup;
}

} // namespace vantle
