// The widget attribute readers: an absent key or a value of another type leaves the
// target as it was.

#include "adapter_fixture.hpp"
#include "builder/adapters/attribute_readers.hpp"

namespace zunlumo {
namespace test {
namespace {

// The static initialiser builds the dictionary once and every test here reads it through the same
// reference. Each kind of value has its own key, and "yes" and "Yes" are separate entries because
// keys differ by case.
const vantle::dictionary_t& Values() {
    static const vantle::dictionary_t values = [] {
        vantle::array_t items;
        items.push_back(vantle::any_regular_t(1.0));
        return Args({{"text", Text("Hello")},
                     {"empty", Text("")},
                     {"number", Number(7.9)},
                     {"negative", Number(-2.9)},
                     {"flag", vantle::any_regular_t(true)},
                     {"word", vantle::any_regular_t(vantle::name_t("true"))},
                     {"list", vantle::any_regular_t(items)},
                     {"yes", Text("true")},
                     {"Yes", Text("True")}});
    }();
    return values;
}

TEST(AttributeReaders, TextsAndNumbers) {
    // For a read that must fail, the expected values repeat the start values set in the loop, so
    // one comparison covers both a stored result and an untouched target. Integers drop the
    // fraction toward zero: 7.9 gives 7 and -2.9 gives -2, where rounding down would give -3.
    const struct {
        const char* key;
        bool isText;
        const char* text;
        bool isNumber;
        std::int32_t integer;
        float real;
    } cases[] = {
        {"text", true, "Hello", false, -1, -1},
        {"empty", true, "", false, -1, -1},
        {"number", false, "unchanged", true, 7, 7.9f},
        {"negative", false, "unchanged", true, -2, -2.9f},
        {"flag", false, "unchanged", false, -1, -1},
        {"word", false, "unchanged", false, -1, -1},
        {"list", false, "unchanged", false, -1, -1},
        {"missing", false, "unchanged", false, -1, -1},
    };
    for (const auto& c : cases) {
        // Fresh targets for each row, since a value left by the row before would blur what this
        // read stored.
        UTF16String text = u"unchanged";
        std::string narrow = "unchanged";
        std::int32_t integer = -1;
        float real = -1;
        EXPECT_EQ(ReadText(Values(), c.key, text), c.isText) << c.key;
        EXPECT_EQ(ReadString(Values(), c.key, narrow), c.isText) << c.key;
        EXPECT_EQ(ReadInt(Values(), c.key, integer), c.isNumber) << c.key;
        EXPECT_EQ(ReadFloat(Values(), c.key, real), c.isNumber) << c.key;
        EXPECT_EQ(Narrow(text), c.text) << c.key;
        EXPECT_EQ(narrow, c.text) << c.key;
        EXPECT_EQ(integer, c.integer) << c.key;
        EXPECT_EQ(real, c.real) << c.key;
    }
}

TEST(AttributeReaders, TextWidensEachByte) {
    // The byte 0xE9 on its own is not valid UTF-8, so a reader that decoded UTF-8 could not give
    // the two units expected below.
    const vantle::dictionary_t params = Args({{"t", vantle::any_regular_t(std::string("a\xE9"))}});
    UTF16String text;
    ASSERT_TRUE(ReadText(params, "t", text));
    ASSERT_EQ(text.size(), 2u);
    // Where char is signed, the byte must pass through an unsigned type: sign extension would give
    // 0xFFE9.
    EXPECT_EQ(text[1], char16_t(0xE9));
}

TEST(AttributeReaders, BooleansAreExactTexts) {
    // "flag" holds a boolean and "word" a name that spells true; neither is a string, so both
    // answer false. An empty string does match an empty word.
    const struct {
        const char* key;
        const char* word;
        bool result;
    } cases[] = {
        {"yes", "true", true}, {"Yes", "true", false}, {"flag", "true", false}, {"word", "true", false},
        {"number", "true", false}, {"missing", "true", false}, {"text", "Hello", true}, {"empty", "", true},
    };
    for (const auto& c : cases) EXPECT_EQ(ReadIsText(Values(), c.key, c.word), c.result) << c.key << " " << c.word;
}

TEST(AttributeReaders, Choices) {
    // The fallback 9 is none of the listed codes, so it can only mean that no choice matched. The
    // empty string is a choice of its own here and gives 3.
    const auto read = [](const char* key) {
        return ReadChoice(Values(), key, {{"Hello", 1}, {"true", 2}, {"", 3}}, 9);
    };
    const struct {
        const char* key;
        int code;
    } cases[] = {{"text", 1}, {"yes", 2}, {"empty", 3}, {"Yes", 9}, {"word", 9}, {"number", 9}, {"missing", 9}};
    for (const auto& c : cases) EXPECT_EQ(read(c.key), c.code) << c.key;
}

}  // namespace
}  // namespace test
}  // namespace zunlumo
