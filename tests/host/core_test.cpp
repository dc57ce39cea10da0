/*
 * Checks the text, number, id, localization, stream and flag helpers against fixed expected
 * values, mostly in tables of input and result. UTF-16 results are turned back with UTF16to8
 * before comparison, so a fault in that conversion can also fail the number, guid, localizer and
 * stream tests. The fixture resets the recorded state around each test, which the exact
 * comparisons of the event log and the localizer keys rely on.
 */
#include <ios>
#include <limits>
#include <set>
#include <stdexcept>

#include "host_fixture.hpp"

using namespace zunhost_test;
using zuncore::UTF16String;
namespace utility = zuncore::utility;

using CoreTest = HostTest;

TEST_F(CoreTest, AsciiToUTF16MakesOneCodeUnitPerByteWithoutDecoding) {
    // "é" in UTF-8 is two bytes: they stay two code units.
    UTF16String wide = utility::AsciiToUTF16(std::string("a\xC3\xA9\x7F\xFF", 5));
    // 0xFF must widen to 0x00FF. A plain char that is signed would sign-extend to 0xFFFF and fail
    // here.
    EXPECT_EQ(wide, (UTF16String{u'a', 0xC3, 0xA9, 0x7F, 0xFF}));
    // The explicit length keeps the embedded zero, so the std::string overload has to go by size
    // and not stop at a terminator.
    EXPECT_EQ(utility::AsciiToUTF16(std::string("a\0b", 3)), (UTF16String{u'a', 0, u'b'}));
    EXPECT_EQ(utility::AsciiToUTF16(static_cast<const char*>(nullptr)), UTF16String());
}

TEST_F(CoreTest, UTF16to8EncodesEveryRange) {
    struct Case {
        UTF16String in;
        std::string out;
    };
    // The pair D83D DE00 joins into U+1F600 and gives four bytes. In the last row the high
    // surrogate has no partner, and the x after it must survive instead of being swallowed as the
    // second half.
    const Case cases[] = {
        {u"", ""},
        {u"ok", "ok"},
        {UTF16String{0xE9}, "\xC3\xA9"},
        {UTF16String{0x20AC}, "\xE2\x82\xAC"},
        {UTF16String{0xD83D, 0xDE00}, "\xF0\x9F\x98\x80"},
        // Unpaired surrogates cannot be encoded: each becomes U+FFFD.
        {UTF16String{0xD83D}, "\xEF\xBF\xBD"},
        {UTF16String{0xDE00, u'x'}, "\xEF\xBF\xBD" "x"},
        {UTF16String{0xD83D, u'x'}, "\xEF\xBF\xBD" "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utility::UTF16to8(c.in), c.out);
    }
}

TEST_F(CoreTest, NumberToStringIsPlainDecimal) {
    struct Case {
        std::int32_t in;
        const char* out;
    };
    // The minimum has no positive counterpart in 32 bits, so a conversion that negates first would
    // overflow on the last row.
    const Case cases[] = {
        {0, "0"}, {7, "7"}, {-1, "-1"}, {2147483647, "2147483647"}, {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utility::UTF16to8(utility::NumberToString(c.in)), c.out);
    }
}

TEST_F(CoreTest, GuidTextsAreCountedAndUnique) {
    // The counter outlives single guids, so the exact texts below hold only after this reset.
    zunui::testing::ResetGuidCounter();
    EXPECT_EQ(utility::UTF16to8(utility::Guid::CreateUnique().AsString()), "{guid-1}");
    EXPECT_EQ(utility::UTF16to8(utility::Guid::CreateUnique().AsString()), "{guid-2}");
    std::set<UTF16String> seen;
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(seen.insert(utility::Guid::CreateUnique().AsString()).second);
    }
}

TEST_F(CoreTest, LocalizerAnswersFromTheTableThenTheKeyDefault) {
    zunui::testing::SetLocalizedText("$$$/zunlumo/OkRow/OKButton=OK", U("Okay"));
    zunui::testing::SetLocalizedText("plain", U("translated"));
    struct Case {
        const char* key;
        const char* answer;
    };
    // The whole key is looked up first, with or without the $$$/ prefix. Failing that, a key with
    // the prefix answers with what follows its first equals sign, so $$$/a=b=c gives b=c. Two
    // dollar signs are not the prefix and give empty text.
    const Case cases[] = {
        {"$$$/zunlumo/OkRow/OKButton=OK", "Okay"},
        {"plain", "translated"},
        {"$$$/zunlumo/OkRow/CancelButton=Cancel", "Cancel"},
        {"$$$/a=b=c", "b=c"},
        {"$$$/a=", ""},
        {"$$$/no/default", ""},
        {"$$/x=y", ""},
        {"Name:", ""},
        {"", ""},
    };
    const auto& localizer = zuncore::config::Localizer::Get();
    std::vector<std::string> asked;
    for (const auto& c : cases) {
        EXPECT_EQ(utility::UTF16to8(localizer.Localize(c.key)), c.answer) << c.key;
        asked.push_back(c.key);
    }
    // Requests are recorded in order whether the table, the default or nothing answered them.
    EXPECT_EQ(zunui::testing::LocalizerKeys(), asked);
}

TEST_F(CoreTest, StringStreamFormatsDoublesLikeTheStandardStream) {
    struct Case {
        double in;
        const char* out;
    };
    // These follow the default precision of six significant digits: 123456 fits and stays plain,
    // while 1234567 is rounded and switches to an exponent.
    const Case cases[] = {
        {100, "100"}, {1234567, "1.23457e+06"}, {0.5, "0.5"}, {-2.25, "-2.25"}, {0.1, "0.1"},
        {1e-5, "1e-05"}, {123456, "123456"}, {0, "0"},
    };
    for (const auto& c : cases) {
        zuncore::oUTF16StringStream stream;
        stream.exceptions(std::ios_base::badbit);
        stream << c.in;
        EXPECT_EQ(utility::UTF16to8(stream.str()), c.out);
    }
    zuncore::oUTF16StringStream mixed;
    mixed << 1.5 << U(" px ") << 3;
    EXPECT_EQ(utility::UTF16to8(mixed.str()), "1.5 px 3");
}

TEST_F(CoreTest, StringStreamBadbitThrowsOnlyWhenTheMaskAsksForIt) {
    zunui::testing::FailNext("oUTF16StringStream<<");
    zuncore::oUTF16StringStream masked;
    masked.exceptions(std::ios_base::badbit);
    EXPECT_THROW(masked << 1.0, std::ios_base::failure);
    EXPECT_TRUE(masked.bad());

    // An injected failure is used up by one insertion, so it has to be armed again for the second
    // stream.
    zunui::testing::FailNext("oUTF16StringStream<<");
    zuncore::oUTF16StringStream unmasked;
    unmasked << 1.0;
    // With badbit already set this insertion writes nothing and logs nothing, which is why the
    // text stays empty and the log holds one failure per stream.
    unmasked << 2.0;
    EXPECT_TRUE(unmasked.bad());
    EXPECT_EQ(unmasked.str(), UTF16String());
    EXPECT_EQ(Events(), std::vector<std::string>({"fail oUTF16StringStream<<", "fail oUTF16StringStream<<"}));
}

TEST_F(CoreTest, FlagsKeepTheirBits) {
    utility::Flags<unsigned char> binding(9);
    EXPECT_EQ(binding.Get(), 9);
    EXPECT_TRUE(binding.Test(8));
    EXPECT_FALSE(binding.Test(2));
    // Set and Clear chain on the same object: 9 gains 32 to make 41, then loses 1 to make 40.
    binding.Set(32).Clear(1);
    EXPECT_EQ(binding.Get(), 40);
    utility::Flags<unsigned long> options;
    options |= 1;
    options |= 64;
    EXPECT_EQ(options.Get(), 65ul);
    EXPECT_EQ(options | utility::Flags<unsigned long>(2), utility::Flags<unsigned long>(67));
}
