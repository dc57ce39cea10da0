#ifndef ZUNLUMO_VALUE_NAME_HPP
#define ZUNLUMO_VALUE_NAME_HPP

// Names are pointers to immutable texts. Texts made at run time are interned so that equal
// texts share one pointer, but the library's constants point at their own literals; every
// comparison therefore tries the pointer first and falls back to the text.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>

#include "value/forward.hpp"

namespace vantle {
inline namespace version_1 {

namespace implementation {

// The one empty text shared by every empty name.
extern const char empty_text[1];

// Three-way comparison of two texts by signed bytes, the terminating NUL taking part.
inline int compare_text(const char* a, const char* b) noexcept {
    while (*a == *b && *a != '\0') {
        ++a;
        ++b;
    }
    return static_cast<int>(static_cast<signed char>(*a)) - static_cast<int>(static_cast<signed char>(*b));
}

inline std::uint64_t signed_byte_value(char c) noexcept {
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
}

// h = h * 5 + c over the signed bytes, modulo 2^64. Four bytes at a time it is
// h * 625 + c0 * 125 + c1 * 25 + c2 * 5 + c3, the same sum: the products of the bytes do not
// wait for h, so the chain from one group to the next is one multiply and one add.
inline std::uint64_t hash_text(const char* text) noexcept {
    std::uint64_t h = 0;
    for (;; text += 4) {
        if (text[0] == '\0') return h;
        const std::uint64_t c0 = signed_byte_value(text[0]);
        if (text[1] == '\0') return h * 5 + c0;
        const std::uint64_t c1 = signed_byte_value(text[1]);
        if (text[2] == '\0') return h * 25 + c0 * 5 + c1;
        const std::uint64_t c2 = signed_byte_value(text[2]);
        if (text[3] == '\0') return h * 125 + c0 * 25 + c1 * 5 + c2;
        h = h * 625 + c0 * 125 + c1 * 25 + c2 * 5 + signed_byte_value(text[3]);
    }
}

} // namespace implementation

class name_t {
public:
    name_t() noexcept : text_(implementation::empty_text) {}
    // Interns the text; null and empty texts give the shared empty text without locking.
    name_t(const char* text);

    // A name pointing straight at a literal that lives as long as the program, without the pool.
    static constexpr name_t constant(const char* literal) noexcept { return name_t(literal, 0); }

    // The pooled pointer for the text.
    static const char* intern(const char* text);

    const char* c_str() const noexcept { return text_; }

    // Equality needs no order, so the library's string compare serves, many bytes a step: a
    // dictionary's chain of keys that share one hash and a long prefix is walked key by key.
    friend bool operator==(const name_t& a, const name_t& b) noexcept {
        return a.text_ == b.text_ || std::strcmp(a.text_, b.text_) == 0;
    }
    friend bool operator!=(const name_t& a, const name_t& b) noexcept { return !(a == b); }
    friend bool operator<(const name_t& a, const name_t& b) noexcept {
        return implementation::compare_text(a.text_, b.text_) < 0;
    }

private:
    constexpr name_t(const char* literal, int) noexcept : text_(literal) {}

    const char* text_;
};

// Found by boost::hash<name_t>; pointers play no part.
inline std::size_t hash_value(const name_t& name) noexcept {
    return static_cast<std::size_t>(implementation::hash_text(name.c_str()));
}

// The arena: texts packed one after another into blocks that are never freed before the
// arena is destroyed.
class string_pool_t {
public:
    static constexpr std::uint64_t default_block_size = 4096;

    string_pool_t() = default;
    string_pool_t(const string_pool_t&) = delete;
    string_pool_t& operator=(const string_pool_t&) = delete;
    ~string_pool_t();

    // Room for length + 1 bytes, the last of them already NUL.
    char* allocate(std::uint64_t length);
    // A copy of the text in the arena.
    const char* add(const char* text);

    std::size_t block_count() const noexcept { return blocks_.size(); }

private:
    std::uint64_t block_size_ = default_block_size;
    std::list<char*> blocks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The index of stored texts over an arena; the process-wide one sits behind name_t.
class unique_string_pool_t {
public:
    unique_string_pool_t();
    unique_string_pool_t(const unique_string_pool_t&) = delete;
    unique_string_pool_t& operator=(const unique_string_pool_t&) = delete;
    ~unique_string_pool_t();

    const char* add(const char* text);

private:
    struct implementation_t;
    std::unique_ptr<implementation_t> object_;
};

// Exit routine that destroys the process-wide pool.
void destroy_name_pool();

} // namespace version_1
} // namespace vantle

#endif
