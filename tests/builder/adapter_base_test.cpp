// The attributes that every adapter reads, their defaults and the identifier rule.

#include <set>

#include "adapter_fixture.hpp"
#include "builder/adapters/adapter_base.hpp"
#include "builder/adapters/attribute_readers.hpp"

namespace zunlumo {
namespace test {
namespace {

using AdapterBaseTest = AdapterFixture;

// An empty dictionary exercises every fallback at once: numbers become 0 apart from minHeight and
// the two font sizes, and flags become false apart from wantsFocus.
TEST_F(AdapterBaseTest, DefaultsWithoutAttributes) {
    const vantle::dictionary_t none;
    UI_LumoNodeAdapterBase a(none, token, keyword::zun_button);
    // Addresses are compared, not values, so the adapter must refer to the keyword object it was
    // given and not to a copy of it.
    EXPECT_EQ(&a.kind, &keyword::zun_button);
    EXPECT_EQ(a.name, u"");
    EXPECT_EQ(a.minWidth, 0);
    EXPECT_EQ(a.minHeight, 20);
    EXPECT_EQ(a.maxWidth, 0);
    EXPECT_TRUE(a.wantsFocus);
    EXPECT_FALSE(a.isDefault);
    EXPECT_FALSE(a.setAsFocused);
    EXPECT_EQ(a.leftSpace, 0);
    EXPECT_EQ(a.topSpace, 0);
    // The supplier is no constructor argument; the adapter has to end up with the very pointer the
    // fixture holds.
    EXPECT_EQ(a.supplier, &supplier);
    // Both font sizes are checked against the host's default and not a literal, so the expectation
    // follows the host if that size changes.
    EXPECT_EQ(a.fontSize, zunui::controls::UI_ControlView::DefaultTextSize());
    EXPECT_EQ(a.unitsFontSize, zunui::controls::UI_ControlView::DefaultTextSize());
    EXPECT_EQ(a.minLabelWidth, 0);
    EXPECT_EQ(a.minLabelHeight, 0);
    EXPECT_EQ(a.gap, 0);
    EXPECT_EQ(a.minUnitsWidth, 0);
    EXPECT_EQ(a.minUnitsHeight, 0);
    EXPECT_EQ(a.unitsGap, 0);
    EXPECT_FALSE(a.hasLabel);
    EXPECT_FALSE(a.hasUnits);
    EXPECT_FALSE(a.labelControl);
    EXPECT_FALSE(a.unitsControl);
    EXPECT_FALSE(a.layoutChildren);
    EXPECT_EQ(a.bindFlags, 0);
    // Nothing is made or registered by the base alone.
    EXPECT_EQ(context.ControlIdentifiers().size(), 1u);
}

// One row: the attributes given and the three sizes expected from them. The text in what is
// printed on failure, since all rows share the same assertions.
struct SizeCase {
    const char* what;
    vantle::dictionary_t params;
    std::int32_t minWidth, minHeight, maxWidth;
};

TEST_F(AdapterBaseTest, SizeAttributes) {
    // The 20 is a fallback for minHeight, not a lower bound: 7.9 is accepted and cut to 7, while 0
    // counts as not given and yields 20. Fractions are dropped toward zero, so -2.9 becomes -2 and
    // negative widths are kept. Values that aren't numbers, even text such as "80", leave the
    // default.
    const SizeCase cases[] = {
        {"absent", Args({}), 0, 20, 0},
        {"minHeight 0 keeps 20", Args({{"minHeight", Number(0)}}), 0, 20, 0},
        {"truncated", Args({{"minHeight", Number(7.9)}, {"minWidth", Number(80.5)}}), 80, 7, 0},
        {"negative truncates toward zero", Args({{"minWidth", Number(-2.9)}}), -2, 20, 0},
        {"maxWidth", Args({{"maxWidth", Number(300)}}), 0, 20, 300},
        {"text values are absent", Args({{"minWidth", Text("80")}, {"minHeight", Text("9")}}), 0, 20, 0},
        {"a boolean is absent", Args({{"minHeight", vantle::any_regular_t(true)}}), 0, 20, 0},
    };
    for (const SizeCase& c : cases) {
        UI_LumoNodeAdapterBase a(c.params, token, keyword::zun_button);
        EXPECT_EQ(a.minWidth, c.minWidth) << c.what;
        EXPECT_EQ(a.minHeight, c.minHeight) << c.what;
        EXPECT_EQ(a.maxWidth, c.maxWidth) << c.what;
    }
}

// layoutChildren is expected in each row as well, so a text meant for one flag can't change
// another unnoticed.
struct FlagCase {
    const char* what;
    vantle::dictionary_t params;
    bool wantsFocus, isDefault, setAsFocused, layoutChildren;
};

TEST_F(AdapterBaseTest, StringBooleans) {
    // Only the exact lower-case texts count. The flags that start false need "true", and
    // wantsFocus is cleared only when focus and wantsFocus both read "false"; one of them alone,
    // or "False" in either, leaves it true. Real booleans and numbers are treated like missing
    // attributes.
    const FlagCase cases[] = {
        {"absent", Args({}), true, false, false, false},
        {"focus false alone", Args({{"focus", Text("false")}}), true, false, false, false},
        {"wantsFocus false alone", Args({{"wantsFocus", Text("false")}}), true, false, false, false},
        {"both false", Args({{"focus", Text("false")}, {"wantsFocus", Text("false")}}), false, false, false, false},
        {"False in capitals", Args({{"focus", Text("False")}, {"wantsFocus", Text("false")}}), true, false, false, false},
        {"true texts", Args({{"default", Text("true")}, {"setAsFocused", Text("true")}, {"layoutChildren", Text("true")}}),
         true, true, true, true},
        {"value booleans count as absent",
         Args({{"default", vantle::any_regular_t(true)}, {"setAsFocused", vantle::any_regular_t(true)},
               {"focus", vantle::any_regular_t(false)}, {"wantsFocus", vantle::any_regular_t(false)}}),
         true, false, false, false},
        {"True in capitals", Args({{"default", Text("True")}, {"layoutChildren", Text("TRUE")}}), true, false, false, false},
        {"a number", Args({{"default", Number(1)}}), true, false, false, false},
    };
    for (const FlagCase& c : cases) {
        UI_LumoNodeAdapterBase a(c.params, token, keyword::zun_button);
        EXPECT_EQ(a.wantsFocus, c.wantsFocus) << c.what;
        EXPECT_EQ(a.isDefault, c.isDefault) << c.what;
        EXPECT_EQ(a.setAsFocused, c.setAsFocused) << c.what;
        EXPECT_EQ(a.layoutChildren, c.layoutChildren) << c.what;
    }
}

TEST_F(AdapterBaseTest, BindFlags) {
    // The flags add up as bits: left with bottom gives 9 = 1 + 8, the two centres give 48 = 16 +
    // 32, and all six give 63, which leaves 6 = 2 + 4 for top and right. A text other than "true"
    // adds nothing.
    const struct {
        const char* what;
        vantle::dictionary_t params;
        unsigned flags;
    } cases[] = {
        {"left and bottom", Args({{"bindLeft", Text("true")}, {"bindBottom", Text("true")}}), 9},
        {"all six",
         Args({{"bindLeft", Text("true")}, {"bindTop", Text("true")}, {"bindRight", Text("true")},
               {"bindBottom", Text("true")}, {"centerHorizontal", Text("true")}, {"centerVertical", Text("true")}}),
         63},
        {"centres only", Args({{"centerHorizontal", Text("true")}, {"centerVertical", Text("true")}}), 48},
        {"other texts clear", Args({{"bindTop", Text("yes")}, {"bindRight", Text("True")}}), 0},
    };
    for (const auto& c : cases) {
        UI_LumoNodeAdapterBase a(c.params, token, keyword::zun_button);
        EXPECT_EQ(a.bindFlags, c.flags) << c.what;
    }
}

TEST_F(AdapterBaseTest, TextAndSideAttributes) {
    // Every number here is different, so an attribute read into the wrong field fails an assertion
    // instead of passing by chance.
    const vantle::dictionary_t params = Args({
        {"name", Text("Title")},
        {"label", Text("Name:")},
        {"units", Text("px")},
        {"fontSize", Number(14.5)},
        {"unitsFontSize", Number(9)},
        {"minLabelWidth", Number(80)},
        {"minLabelHeight", Number(22)},
        {"gap", Number(3)},
        {"minUnitsWidth", Number(30)},
        {"minUnitsHeight", Number(18)},
        {"unitsGap", Number(4)},
        {"leftSpace", Number(5)},
        {"topSpace", Number(6)},
    });
    UI_LumoNodeAdapterBase a(params, token, keyword::zun_button);
    EXPECT_EQ(a.name, u"Title");
    EXPECT_EQ(a.labelText, u"Name:");
    EXPECT_EQ(a.unitsText, u"px");
    // Font sizes keep their fraction, unlike the integer sizes, where 7.9 is cut to 7. Both 14.5
    // and 9 are exact in binary, so plain equality is enough.
    EXPECT_EQ(a.fontSize, 14.5f);
    EXPECT_EQ(a.unitsFontSize, 9.0f);
    EXPECT_EQ(a.minLabelWidth, 80);
    EXPECT_EQ(a.minLabelHeight, 22);
    EXPECT_EQ(a.gap, 3);
    EXPECT_EQ(a.minUnitsWidth, 30);
    EXPECT_EQ(a.minUnitsHeight, 18);
    EXPECT_EQ(a.unitsGap, 4);
    EXPECT_EQ(a.leftSpace, 5);
    EXPECT_EQ(a.topSpace, 6);
}

TEST_F(AdapterBaseTest, OddlyTypedSideAttributesKeepDefaults) {
    // "fontSize" as a string is ignored; "minUnitsHeight" touches only the units.
    UI_LumoNodeAdapterBase a(Args({{"fontSize", Text("12")}, {"minUnitsHeight", Number(30)}, {"label", Number(3)}}),
                             token, keyword::zun_button);
    EXPECT_EQ(a.fontSize, zunui::controls::UI_ControlView::DefaultTextSize());
    EXPECT_EQ(a.minUnitsHeight, 30);
    EXPECT_EQ(a.minLabelHeight, 0);
    // A number under "label" is not turned into the text "3"; the label text stays empty.
    EXPECT_EQ(a.labelText, u"");
}

TEST_F(AdapterBaseTest, IdentifierTakesTheScope) {
    // Scopes are listed outermost first and joined to the given identifier with underscores, so a,
    // b and ok make a_b_ok. A generated identifier is used as it is, even inside a scope.
    const struct {
        const char* what;
        std::vector<UTF16String> scopes;
        vantle::dictionary_t params;
        const char16_t* identifier;
    } cases[] = {
        {"top level", {}, Args({{"identifier", Text("ok")}}), u"ok"},
        {"nested", {u"outer"}, Args({{"identifier", Text("ok")}}), u"outer_ok"},
        {"nested twice", {u"a", u"b"}, Args({{"identifier", Text("ok")}}), u"a_b_ok"},
        {"empty text gets a fresh one", {}, Args({{"identifier", Text("")}}), u"{guid-1}"},
        {"a number gets a fresh one", {}, Args({{"identifier", Number(4)}}), u"{guid-1}"},
        {"fresh ones take no scope", {u"outer"}, Args({}), u"{guid-1}"},
    };
    for (const auto& c : cases) {
        // Three rows expect {guid-1}, so the counter has to start over for each row; otherwise the
        // second of them would get a later number.
        zunui::testing::ResetGuidCounter();
        // The scopes must be in place before the adapter is made, because the identifier is
        // settled during construction.
        for (const UTF16String& scope : c.scopes) context.PushScope(scope);
        UI_LumoNodeAdapterBase a(c.params, token, keyword::zun_button);
        EXPECT_EQ(Narrow(a.identifier), Narrow(c.identifier)) << c.what;
        // All rows share one context, so each push needs its pop. A leftover "outer" would turn
        // the next row's a_b_ok into outer_a_b_ok. The check above doesn't stop the test on a
        // mismatch, so the pops still run.
        for (std::size_t i = 0; i < c.scopes.size(); ++i) context.PopScope();
    }
}

TEST_F(AdapterBaseTest, FreshIdentifiersDiffer) {
    std::set<UTF16String> seen;
    // Each adapter is a temporary that is gone before the next one is made, so an identifier must
    // not be reused after its adapter is destroyed. The set drops duplicates, and one repeat would
    // leave its size below 5.
    for (int i = 0; i < 5; ++i) seen.insert(UI_LumoNodeAdapterBase(Args({}), token, keyword::zun_button).identifier);
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace test
}  // namespace zunlumo
