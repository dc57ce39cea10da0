// Names made from many threads at once. CTest runs every test in a process of its own, so
// the first interning of the process (which creates the pool's mutex under the once-only
// guard, then the pool under the mutex) happens here with all threads racing for it.

#include "value/name.hpp"

#include "run_together.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using vantle::name_t;

const std::size_t thread_count = 8;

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
    zunlumo_test::run_together(thread_count, [&](std::size_t t) {
        for (const std::string& text : texts[t]) pointers[t].push_back(name_t(text.c_str()).c_str());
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
