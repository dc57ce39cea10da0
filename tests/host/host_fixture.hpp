// A clean stand-in for every test, and a leak check after it.
#ifndef ZUNLUMO_TESTS_HOST_HOST_FIXTURE_HPP
#define ZUNLUMO_TESTS_HOST_HOST_FIXTURE_HPP

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zunui/testing.hpp"
#include "zunui/zunui.hpp"

namespace zunhost_test {

// Derived fixtures must call the base SetUp before creating nodes and the base TearDown after
// releasing them.
class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        zunui::testing::ResetRecording();
        // Leaks are judged against these starting counts, so nodes or fonts that were already
        // alive are not blamed on this test.
        liveAtStart_ = zunui::testing::LiveNodes();
        fontsAtStart_ = zunui::testing::LiveFonts();
    }
    void TearDown() override {
        EXPECT_EQ(zunui::testing::LiveNodes(), liveAtStart_) << "nodes leaked";
        EXPECT_EQ(zunui::testing::LiveFonts(), fontsAtStart_) << "fonts leaked";
        // Leaves no recorded state behind for the next test.
        zunui::testing::ResetRecording();
    }

    static const std::vector<std::string>& Events() { return zunui::testing::EventLog(); }

private:
    long liveAtStart_ = 0;
    long fontsAtStart_ = 0;
};

// Widens byte by byte, so literals outside ASCII would not be decoded.
inline zuncore::UTF16String U(const char* ascii) { return zuncore::utility::AsciiToUTF16(ascii); }

} // namespace zunhost_test

#endif
