#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <boost/container_hash/hash.hpp>
#include <gtest/gtest.h>

#include "value/name.hpp"

using vantle::name_t;
using vantle::string_pool_t;
using vantle::unique_string_pool_t;

namespace {

TEST(name, empty_names_share_one_text) {
    const name_t from_null(static_cast<const char*>(nullptr));
    const name_t from_empty("");
    const name_t made;
    EXPECT_EQ(from_null.c_str(), made.c_str());
    EXPECT_EQ(from_empty.c_str(), made.c_str());
    EXPECT_STREQ(made.c_str(), "");
    EXPECT_EQ(name_t::intern(nullptr), made.c_str());
}

TEST(name, interning_shares_the_pointer_and_constants_compare_by_text) {
    static const char literal[] = "interning_shares_the_pointer";
    const name_t constant = name_t::constant(literal);
    const name_t first(std::string(literal).c_str());
    const name_t second(std::string(literal).c_str());

    EXPECT_EQ(first.c_str(), second.c_str());
    EXPECT_EQ(constant.c_str(), literal);
    EXPECT_NE(first.c_str(), constant.c_str());
    EXPECT_TRUE(first == constant);
    EXPECT_FALSE(first != constant);
    EXPECT_FALSE(first < constant);
    EXPECT_FALSE(constant < first);
    EXPECT_EQ(hash_value(first), hash_value(constant));
    EXPECT_EQ(boost::hash<name_t>()(first), hash_value(constant));
}

TEST(name, order_is_by_signed_bytes) {
    struct case_t {
        const char* a;
        const char* b;
        bool less;
    };
    const case_t cases[] = {
        {"\xE9", "a", true},  {"a", "\xE9", false}, {"a", "ab", true},   {"ab", "a", false},
        {"ab\xE9", "ab", true}, {"ab", "ab\xE9", false}, {"a", "a", false}, {"Z", "a", true},
        {"", "a", true},      {"", "\x80", false},  {"abd", "abc", false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " < " + c.b);
        EXPECT_EQ(name_t(c.a) < name_t(c.b), c.less);
        EXPECT_EQ(name_t::constant(c.a) < name_t(c.b), c.less);
    }
}

TEST(name, equality_is_by_text) {
    struct case_t {
        const char* a;
        const char* b;
        bool equal;
    };
    const case_t cases[] = {
        {"abc", "abc", true}, {"abc", "abd", false}, {"ab", "abc", false}, {"abc", "ab", false},
        {"", "", true},       {"\xE9", "\xE9", true}, {"a", "", false},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " == " + c.b);
        EXPECT_EQ(name_t::constant(c.a) == name_t(c.b), c.equal);
        EXPECT_EQ(name_t(c.a) != name_t::constant(c.b), !c.equal);
    }
}

TEST(name, hash_is_times_five_plus_signed_byte) {
    struct case_t {
        const char* text;
        std::uint64_t hash;
    };
    const case_t cases[] = {
        {"", 0},
        {"a", 97},
        {"ab", 5 * 97 + 98},
        {"\xFF", UINT64_MAX},
        {"\xFF\xFF", UINT64_MAX * 5 + UINT64_MAX},
        {"a\x80", 97 * 5 - 128},
        // across the groups of four bytes the hash is taken in
        {"abc", (97 * 5 + 98) * 5 + 99},
        {"abcd", 3014 * 5 + 100},
        {"abcde", 15170 * 5 + 101},
        {"abc\xFF", 3014 * 5 - 1},
        {"abcd\x80", 15170 * 5 - 128},
        {"\x80" "bcd", 0 - 12955ull},
        {"abcdefgh", ((75951 * 5 + 102) * 5 + 103) * 5 + 104},
        {"abcdefghi", 9497044 * 5 + 105},
        // wraps modulo 2^64
        {"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz", 0xDB42BB4193B96184ull},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hash_value(name_t(c.text)), c.hash);
    }
}

TEST(name, concurrent_interning_gives_one_pointer_per_text) {
    constexpr int threads = 8;
    constexpr int texts = 300;
    std::vector<std::vector<const char*>> seen(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([t, &seen] {
            for (int i = 0; i < texts; ++i) seen[t].push_back(name_t(("concurrent_" + std::to_string(i)).c_str()).c_str());
        });
    for (std::thread& w : workers) w.join();
    for (int t = 1; t < threads; ++t) EXPECT_EQ(seen[t], seen[0]);
    EXPECT_STREQ(seen[0][17], "concurrent_17");
}

TEST(unique_string_pool, adds_each_text_once) {
    unique_string_pool_t pool;
    const std::string text = "pooled \xE9 text";
    const char* first = pool.add(text.c_str());
    EXPECT_NE(first, text.c_str());
    EXPECT_EQ(pool.add(std::string(text).c_str()), first);
    EXPECT_STREQ(first, text.c_str());
    EXPECT_NE(pool.add("pooled"), first);
    EXPECT_EQ(pool.add(nullptr), name_t().c_str());
    EXPECT_EQ(pool.add(""), name_t().c_str());
}

// The index compares a looked-up text with stored ones a word at a time, reading stored texts in
// words aligned on the arena: every text here is stored at every offset within a word (a filler
// text shifts the arena), next to neighbours whose NUL falls into the same word, with bytes that
// break word tricks (0x01 after a borrow, 0x80 and 0xFF that sort below NUL).
TEST(unique_string_pool, finds_every_text_at_every_offset_in_a_word) {
    const std::string alphabet = {'\x01', 'a', '\x7F', '\x80', '\xFF'};
    std::vector<std::string> texts;
    for (char a : alphabet) {
        texts.push_back({a});
        for (char b : alphabet) {
            texts.push_back({a, b});
            for (char c : alphabet) texts.push_back({a, b, c});
        }
    }
    // Longer texts that part at every position, in every direction, and their prefixes.
    for (std::size_t length = 4; length <= 24; ++length)
        for (std::size_t at = 0; at < length; ++at)
            for (char c : alphabet) {
                std::string text(length, 'a');
                text[at] = c;
                texts.push_back(text);
                texts.push_back(text.substr(0, at + 1));
            }
    // Beyond the longest probe copied for word reads, and in blocks of their own.
    for (std::size_t length : {239, 240, 241, 4095, 4096, 5000}) {
        texts.push_back(std::string(length, 'L'));
        texts.push_back(std::string(length, 'L') + "\x01");
        texts.push_back(std::string(length - 1, 'L') + "\x80");
    }
    std::vector<std::string> distinct = texts;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());

    for (std::size_t shift = 0; shift < 8; ++shift) {
        SCOPED_TRACE("arena shifted by " + std::to_string(shift));
        unique_string_pool_t pool;
        // A filler of shift + 7 bytes and its NUL.
        if (shift != 0) pool.add(std::string(shift + 7, 'f').c_str());
        std::map<std::string, const char*> stored;
        for (const std::string& text : texts) {
            const char* p = pool.add(text.c_str());
            ASSERT_EQ(std::string(p), text);
            const auto known = stored.emplace(text, p);
            ASSERT_EQ(known.first->second, p) << "a second copy of a text";
        }
        // Again in the other direction, from fresh copies: every text is found, none is taken
        // for another.
        for (auto t = texts.rbegin(); t != texts.rend(); ++t) ASSERT_EQ(pool.add(std::string(*t).c_str()), stored[*t]);
        std::set<const char*> pointers;
        for (const auto& entry : stored) pointers.insert(entry.second);
        EXPECT_EQ(pointers.size(), distinct.size());
    }
}

TEST(string_pool, texts_are_packed_into_blocks) {
    string_pool_t arena;
    EXPECT_EQ(arena.block_count(), 0u);
    const char* first = arena.add("x");
    for (int i = 1; i < 2048; ++i) {
        const char* p = arena.add("y");
        ASSERT_EQ(p, first + 2 * i);
        ASSERT_EQ(p[1], '\0');
    }
    EXPECT_EQ(arena.block_count(), 1u);
    arena.add("z");
    EXPECT_EQ(arena.block_count(), 2u);
}

TEST(string_pool, a_text_that_does_not_fit_opens_a_block) {
    struct case_t {
        std::size_t used;      // bytes taken before, in one-byte texts
        std::size_t length;    // then this text
        std::size_t blocks;    // blocks afterwards
    };
    const case_t cases[] = {
        {4094, 1, 1},     // exactly fills the block
        {4094, 2, 2},     // one byte short
        {0, 4095, 1},     // the longest text a shared block takes
        {0, 4096, 1},     // a block of its own, 4097 bytes
        {2, 5000, 2},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(std::to_string(c.used) + " then " + std::to_string(c.length));
        string_pool_t arena;
        for (std::size_t i = 0; i < c.used / 2; ++i) arena.add("a");
        const std::string text(c.length, 't');
        const char* copy = arena.add(text.c_str());
        EXPECT_EQ(std::string(copy), text);
        EXPECT_EQ(arena.block_count(), c.blocks);
    }
}

TEST(string_pool, a_long_text_gets_its_own_block_and_the_next_short_one_a_fresh_block) {
    string_pool_t arena;
    const std::string long_text(5000, 'L');
    const char* copy = arena.add(long_text.c_str());
    EXPECT_EQ(arena.block_count(), 1u);
    EXPECT_EQ(copy[5000], '\0');
    const char* short_text = arena.add("s");
    EXPECT_EQ(arena.block_count(), 2u);
    // The remainder of the fresh block takes the texts that follow.
    EXPECT_EQ(arena.add("t"), short_text + 2);
    EXPECT_EQ(arena.block_count(), 2u);
}

TEST(string_pool, allocate_writes_the_terminator) {
    string_pool_t arena;
    char* room = arena.allocate(3);
    EXPECT_EQ(room[3], '\0');
    char* empty = arena.allocate(0);
    EXPECT_EQ(empty, room + 4);
    EXPECT_EQ(*empty, '\0');
}

} // namespace
