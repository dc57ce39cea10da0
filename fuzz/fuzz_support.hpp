#ifndef ZUNLUMO_FUZZ_FUZZ_SUPPORT_HPP
#define ZUNLUMO_FUZZ_FUZZ_SUPPORT_HPP

// What every fuzz target shares: the verdict on an exception that came out of the library,
// and a reader that turns the fuzzer's bytes into bounded choices for the structured targets.
//
// A bad script must end in one of the library's own errors with one of its own texts. The
// tables below list those texts per exception type; an exception of another type, or of a
// listed type with a text nobody wrote, means that something failed that should not have
// (a machine fed a malformed program, a lookup of a table key that cannot be missing), so
// the target aborts and the fuzzer keeps the input.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "expression/line_position.hpp"
#include "value/type_info.hpp"

namespace fuzz {

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "fuzz: %s: %s\n", what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

inline void require(bool condition, const char* what, const std::string& detail = std::string()) {
    if (!condition) fail(what, detail);
}

enum class match_t { exact, prefix, suffix };

struct text_rule_t {
    match_t match;
    const char* text;
};

struct text_rules_t {
    const text_rule_t* first;
    std::size_t count;
};

template <std::size_t N>
constexpr text_rules_t rules(const text_rule_t (&table)[N]) {
    return text_rules_t{table, N};
}

inline bool matches(const text_rule_t& rule, const char* text) {
    const std::size_t length = std::strlen(text), rule_length = std::strlen(rule.text);
    switch (rule.match) {
    case match_t::exact: return std::strcmp(text, rule.text) == 0;
    case match_t::prefix: return length >= rule_length && std::memcmp(text, rule.text, rule_length) == 0;
    case match_t::suffix:
        return length >= rule_length && std::memcmp(text + length - rule_length, rule.text, rule_length) == 0;
    }
    return false;
}

inline bool matches_any(text_rules_t table, const char* text) {
    for (std::size_t i = 0; i != table.count; ++i)
        if (matches(table.first[i], text)) return true;
    return false;
}

// The syntax errors of the lexer and the expression parser.
constexpr text_rule_t expression_syntax_texts[] = {
    {match_t::exact, "Syntax Error"},
    {match_t::exact, "Unexpected EOF in comment."},
    {match_t::exact, "Unexpected EOF in string."},
    {match_t::exact, "Name longer than 256 characters."},
    {match_t::exact, "Expression required."},
    {match_t::exact, "Primary required."},
    {match_t::exact, "and_expression required"},
    {match_t::exact, "equality_expression required"},
    {match_t::exact, "Unary expression required."},
    {match_t::exact, "identifier or keyword required."},
    {match_t::exact, "Named argument required."},
    {match_t::exact, "Expression nested deeper than 256 levels."},
    {match_t::exact, "More than 4096 entries in one dictionary."},
    {match_t::prefix, "Expected \""},
};

// The layout-script parser adds its own.
constexpr text_rule_t layout_syntax_texts[] = {
    {match_t::exact, "view definition required"},
    {match_t::exact, "initializer required"},
    {match_t::exact, "layout specifier required"},
    {match_t::exact, "View definitions nested deeper than 256 levels."},
};

// Failures of evaluating a well-formed program: operands of the wrong type, indexes,
// functions, the sheet's lookup.
constexpr text_rule_t evaluation_texts[] = {
    {match_t::exact, "index: array index out of range"},
    {match_t::exact, "modulus: division by zero"},
    {match_t::prefix, "dictionary_t: key '"},
    {match_t::prefix, "Function '"},
    {match_t::suffix, ": parameter error"},
    {match_t::exact, "entity name not found"},
    {match_t::exact, "code point not found"},
    {match_t::prefix, "basic_sheet_t variable cell does not exist: "},
};

// Failures that only a hand-made program can provoke.
constexpr text_rule_t malformed_program_texts[] = {
    {match_t::exact, "static_table key not found"},
    {match_t::prefix, "Operator '"},
    {match_t::exact, "virtual_machine_t: the value stack is empty."},
    {match_t::exact, "No variable lookup installed."},
};

// A failed typed read, once the layout-script parser has wrapped it as a syntax error.
constexpr text_rule_t cast_texts[] = {
    {match_t::prefix, "bad_cast: "},
    {match_t::exact, "bad cast"},
};

// What the layout engine and the layout parameter reader report.
constexpr text_rule_t layout_texts[] = {
    {match_t::exact, "Right align item before other item."},
    {match_t::exact, "margin array requires four items: top, left, bottom, right"},
};

// What a build's budget refuses (builder/build_limits.hpp), where a target meters the work
// as a build does.
constexpr text_rule_t budget_texts[] = {
    {match_t::exact, "The layout script copies or makes more than 1048576 values, characters, elements and entries."},
};

struct verdict_t {
    std::initializer_list<text_rules_t> syntax;   // stream_error_t
    std::initializer_list<text_rules_t> failure;  // the standard errors
};

inline bool matches_any(std::initializer_list<text_rules_t> tables, const char* text) {
    for (const text_rules_t& table : tables)
        if (matches_any(table, text)) return true;
    return false;
}

// Call inside a catch block: accepts the exception in flight or aborts.
inline void judge_exception(const verdict_t& verdict) {
    try {
        throw;
    } catch (const vantle::stream_error_t& e) {
        require(!e.positions().empty(), "syntax error without a position", e.what());
        require(matches_any(verdict.syntax, e.what()) || matches_any(verdict.failure, e.what()),
                "unexpected syntax error text", e.what());
    } catch (const vantle::bad_cast& e) {
        require(std::strncmp(e.what(), "bad_cast: ", 10) == 0, "unexpected bad_cast text", e.what());
    } catch (const std::bad_cast& e) {
        require(std::strcmp(e.what(), "bad cast") == 0, "unexpected std::bad_cast text", e.what());
    } catch (const std::logic_error& e) {
        require(matches_any(verdict.failure, e.what()), "unexpected logic error", e.what());
    } catch (const std::runtime_error& e) {
        require(matches_any(verdict.failure, e.what()), "unexpected runtime error", e.what());
    } catch (const std::exception& e) {
        fail("unexpected exception type", std::string(typeid(e).name()) + ": " + e.what());
    } catch (...) {
        fail("unexpected exception", "not derived from std::exception");
    }
}

// Bounded choices from the fuzzer's bytes; an exhausted input answers zeros, so every input
// decodes to something and small mutations make small changes.
class byte_reader_t {
public:
    byte_reader_t(const std::uint8_t* data, std::size_t size) : data_m(data), size_m(size) {}

    bool empty() const { return at_m == size_m; }

    std::uint8_t byte() { return at_m == size_m ? 0 : data_m[at_m++]; }

    // A value in [0, bound); bound must be positive.
    std::uint32_t below(std::uint32_t bound) {
        std::uint32_t x = byte();
        if (bound > 256) x = (x << 8) | byte();
        if (bound > 65536) x = (x << 16) | (std::uint32_t(byte()) << 8) | byte();
        return x % bound;
    }

    bool flag() { return byte() & 1; }

    std::int32_t int32() {
        std::uint32_t x = 0;
        for (int i = 0; i != 4; ++i) x = (x << 8) | byte();
        return static_cast<std::int32_t>(x);
    }

    // Mostly small numbers, now and then any 32-bit value, so that both the ordinary paths
    // and the wrap-around corners are reached.
    std::int32_t length() {
        const std::uint8_t kind = byte();
        if (kind < 200) return kind;
        if (kind < 240) return -static_cast<std::int32_t>(byte());
        return int32();
    }

    double number() {
        const std::uint8_t kind = byte();
        if (kind < 160) return kind % 16;
        if (kind < 200) return -static_cast<double>(byte()) / 4;
        using limits = std::numeric_limits<double>;
        static const double special[] = {0.5,          -0.5,           1e300,      -1e300,
                                         2147483648.0, -2147483649.0,  4294967296.0, limits::infinity(),
                                         -limits::infinity(), limits::quiet_NaN(), -0.0, 1e-300};
        if (kind < 240) return special[kind % (sizeof special / sizeof *special)];
        std::uint64_t bits = 0;
        for (int i = 0; i != 8; ++i) bits = (bits << 8) | byte();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        return x;
    }

    // Up to max_length bytes, stopping at a zero byte.
    std::string text(std::size_t max_length) {
        std::string out;
        while (out.size() < max_length) {
            const std::uint8_t c = byte();
            if (c == 0) break;
            out += static_cast<char>(c);
        }
        return out;
    }

private:
    const std::uint8_t* data_m;
    std::size_t size_m;
    std::size_t at_m = 0;
};

} // namespace fuzz

#endif
