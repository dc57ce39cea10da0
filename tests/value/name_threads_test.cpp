// Names made from many threads at once. CTest runs every test in a process of its own, so
// the first interning of the process (which creates the pool's mutex under the once-only
// guard, then the pool under the mutex) happens here, with three threads racing for it. The
// five others start once a name exists, so that their first interning skips the once-only
// guard: the mutex they lock is then ordered for them by nothing but the pool's release and
// acquire of its pointer, which ThreadSanitizer checks (this test runs without
// tests/tsan.supp).

#include "value/name.hpp"

#include "run_together.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using vantle::name_t;

const std::size_t thread_count = 8;
// Threads 0 to 2 race for the first interning; threads 3 to 7 come later. No more than three:
// ThreadSanitizer keeps four accesses of a word, and the racers' first locks can push out the
// write that made the mutex before a late thread locks it (with the pool's orders relaxed, a
// late thread's lock went unreported in 5 of 100 runs with four racers, none with three).
const std::size_t racing_count = 3;

// What thread t interns, in its order: texts that every thread interns in the same order
// (all of them race to insert the same text), a window of texts shared with its neighbours
// walked forward by even threads and backward by odd ones, texts longer than the index's
// word-wise probe, one that needs an arena block of its own, and the empty text, which
// takes no lock.
std::vector<std::string> texts_of_thread(std::size_t t) {
    std::vector<std::string> texts;
    for (int i = 0; i != 300; ++i) texts.push_back("shared " + std::to_string(i));
    std::vector<std::string> window;
    for (std::size_t j = t * 100; j != t * 100 + 300; ++j) window.push_back("window " + std::to_string(j));
    if (t % 2 == 1) window.assign(window.rbegin(), window.rend());
    texts.insert(texts.end(), window.begin(), window.end());
    for (char c = 'a'; c != 'e'; ++c) texts.push_back(std::string(300, c));
    texts.push_back(std::string(5000, 'z'));
    texts.push_back("");
    return texts;
}

TEST(NameThreads, EqualTextsInternedAtOnceShareOnePointer) {
    std::vector<std::vector<std::string>> texts(thread_count);
    for (std::size_t t = 0; t != thread_count; ++t) texts[t] = texts_of_thread(t);
    std::vector<std::vector<const char*>> pointers(thread_count);
    // Set by a racing thread once it holds a name. Read and written relaxed, it orders nothing,
    // for ThreadSanitizer too: a late thread that finds it set has synchronised with no other
    // thread, and finds the mutex through the pool's pointer, past the once-only guard.
    std::atomic<bool> named{false};
    zunlumo_test::run_together(thread_count, [&](std::size_t t) {
        if (t >= racing_count)
            while (!named.load(std::memory_order_relaxed)) std::this_thread::yield();
        for (const std::string& text : texts[t]) {
            pointers[t].push_back(name_t(text.c_str()).c_str());
            if (t < racing_count) named.store(true, std::memory_order_relaxed);
        }
    });

    std::map<std::string, const char*> pointer_of_text;
    for (std::size_t t = 0; t != thread_count; ++t) {
        ASSERT_EQ(pointers[t].size(), texts[t].size());
        for (std::size_t i = 0; i != texts[t].size(); ++i) {
            const std::string& text = texts[t][i];
            const char* pointer = pointers[t][i];
            SCOPED_TRACE("thread " + std::to_string(t) + ", text " + text.substr(0, 20));
            EXPECT_EQ(std::strcmp(pointer, text.c_str()), 0);
            EXPECT_NE(pointer, text.c_str());
            const auto known = pointer_of_text.emplace(text, pointer);
            EXPECT_EQ(known.first->second, pointer);
        }
    }
    // 300 shared texts, windows 0 to 999, four texts of 300 bytes, one of 5000, the empty one.
    EXPECT_EQ(pointer_of_text.size(), 300u + 1000u + 4u + 1u + 1u);
    std::set<const char*> distinct;
    for (const auto& entry : pointer_of_text) distinct.insert(entry.second);
    EXPECT_EQ(distinct.size(), pointer_of_text.size());
    EXPECT_EQ(pointer_of_text.at(""), name_t().c_str());
    // The pool is still consistent for a thread that comes afterwards.
    EXPECT_EQ(name_t("window 999").c_str(), pointer_of_text.at("window 999"));
    EXPECT_EQ(name_t(std::string(5000, 'z').c_str()).c_str(), pointer_of_text.at(std::string(5000, 'z')));
}

} // namespace
