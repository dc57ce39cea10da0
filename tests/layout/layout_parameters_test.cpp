/*
 * Runs apply_layout_parameters on dictionaries written as script text and compares the resulting
 * record with a short rendering of it. The rendering names just the fields that differ from the
 * defaults, so an expected string also states that nothing else changed. Parameters are laid over
 * whatever record the caller passes in, which is why the tests start from default, suppressed and
 * customised records. The failure tests also fix what the record holds after an exception, because
 * steps already applied are not undone.
 */
#include "layout/layout_parameters.hpp"

#include <string>

#include <gtest/gtest.h>

#include "layout/script_support.hpp"

namespace {

using vantle::layout_attributes_t;
using zunlumo_test::dictionary_of;
using zunlumo_test::failure_of;
using zunlumo_test::render;

// The record is taken by value, so the parameters change a local copy and a caller can reuse the
// same starting record for several dictionaries.
std::string applied(const std::string& parameters, layout_attributes_t attributes = layout_attributes_t()) {
    vantle::apply_layout_parameters(attributes, dictionary_of(parameters));
    return render(attributes);
}

// Slice 1 carries the baseline flags, as the masks below show, so this record begins with
// v.suppress=1.
layout_attributes_t with_suppressed_baselines() {
    layout_attributes_t a;
    a.slice[1].suppress = true;
    return a;
}

TEST(LayoutParameters, DictionariesToAttributes) {
    // Fractions are cut toward zero, so -7.9 gives -7, and 3000000000, too large for a signed
    // 32-bit integer, gives -2147483648. A spacing array goes in after the first entry: [3, 6, 9]
    // yields {0,3,6,9}. A margin array is read as top, left, bottom, right, so [1, 2, 3, 4]
    // becomes h 2,4 and v 1,3, and a fifth item is ignored. A balance list also suppresses the
    // guides it names.
    const struct {
        const char* parameters;
        const char* attributes;
    } cases[] = {
        {"{}", "default"},
        {"{name: 'OK', identifier: @ok, width: 30}", "default"},
        // the keywords carry no direction of their own
        {"{horizontal: @align_top, vertical: @align_right}", "h.align=0 v.align=1"},
        {"{horizontal: @align_center, vertical: @align_fill}", "h.align=2 v.align=4"},
        {"{horizontal: @align_proportional, vertical: @align_bottom}", "h.align=3 v.align=1"},
        {"{horizontal: @align_left}", "h.align=0"},
        // an unknown keyword leaves the field as it was
        {"{horizontal: @align_sideways, placement: @place_nowhere}", "default"},
        {"{horizontal: @place_row}", "default"},
        {"{child_horizontal: @align_right, child_vertical: @align_center}", "h.child=1 v.child=2"},
        {"{placement: @place_row}", "placement=2"},
        {"{placement: @place_column}", "placement=1"},
        {"{placement: @place_overlay}", "placement=3"},
        {"{indent: 12}", "indent=12"},
        {"{indent: -7.9}", "indent=-7"},
        {"{indent: 'far'}", "default"},
        {"{indent: 3000000000}", "indent=-2147483648"},
        {"{spacing: 4}", "spacing={0,4}"},
        {"{spacing: -2.9}", "spacing={0,-2}"},
        {"{spacing: [3, 6, 9]}", "spacing={0,3,6,9}"},
        {"{spacing: [2.9]}", "spacing={0,2}"},
        {"{spacing: []}", "spacing={0}"},
        {"{spacing: 'wide'}", "default"},
        {"{margin: 8}", "h.margin=8,8 v.margin=8,8"},
        {"{margin: [1, 2, 3, 4]}", "h.margin=2,4 v.margin=1,3"},
        {"{margin: [1, 2, 3, 4, 5]}", "h.margin=2,4 v.margin=1,3"},
        {"{margin: [-1.5, 0, 0, 0]}", "v.margin=-1,0"},
        {"{guide_mask: [@guide_baseline]}", "v.suppress=1"},
        {"{guide_mask: [@guide_label, @guide_other]}", "h.suppress=1"},
        {"{guide_balance: [@guide_label]}", "h.suppress=1 h.balance=1"},
        {"{guide_balance: [@guide_baseline, @guide_label]}",
         "h.suppress=1 h.balance=1 v.suppress=1 v.balance=1"},
        {"{guide_mask: [@guide_baseline], guide_balance: [@guide_label]}",
         "h.suppress=1 h.balance=1 v.suppress=1"},
        // a row shows its baselines unless the script masks them; the balance flag stays
        {"{placement: @place_row, guide_balance: [@guide_baseline]}", "placement=2 v.balance=1"},
        {"{placement: @place_row, guide_mask: [@guide_baseline], guide_balance: [@guide_baseline]}",
         "placement=2 v.suppress=1 v.balance=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(applied(c.parameters), c.attributes) << c.parameters;
}

TEST(LayoutParameters, ParametersStartFromTheCallersRecord) {
    // Choosing a row clears the inherited baseline suppression, while choosing a column keeps it.
    // An absent key differs from an empty list: {} leaves the flag alone, but an empty guide_mask
    // resets it.
    const struct {
        const char* parameters;
        const char* attributes;
    } cases[] = {
        {"{}", "v.suppress=1"},
        {"{placement: @place_row}", "placement=2"},
        {"{placement: @place_row, guide_mask: [@guide_baseline]}", "placement=2 v.suppress=1"},
        {"{placement: @place_column}", "placement=1 v.suppress=1"},
        // an empty mask clears both flags
        {"{guide_mask: []}", "default"},
        // an empty balance list clears only the balance flags
        {"{guide_balance: []}", "v.suppress=1"},
    };
    for (const auto& c : cases) EXPECT_EQ(applied(c.parameters, with_suppressed_baselines()), c.attributes)
        << c.parameters;

    layout_attributes_t custom;
    custom.set_margin(5);
    // Four distinct entries make it visible which ones a spacing parameter replaces.
    custom.spacing = {3, 4, 5, 6};
    custom.slice[0].balance = true;
    // An array keeps the first entry and replaces all the rest, so {3,4,5,6} with [7] becomes
    // {3,7}. A single number replaces only the second entry and leaves 5 and 6 in place.
    EXPECT_EQ(applied("{spacing: [7]}", custom), "spacing={3,7} h.balance=1 h.margin=5,5 v.margin=5,5");
    EXPECT_EQ(applied("{spacing: 8}", custom), "spacing={3,8,5,6} h.balance=1 h.margin=5,5 v.margin=5,5");
    // A balance list replaces the earlier balance flags instead of adding to them: h.balance goes
    // out and the baseline flags of slice 1 come on.
    EXPECT_EQ(applied("{guide_balance: [@guide_baseline]}", custom),
              "spacing={3,4,5,6} h.margin=5,5 v.suppress=1 v.balance=1 v.margin=5,5");
}

TEST(LayoutParameters, SpacingNumberOnAShortVectorGrowsIt) {
    layout_attributes_t a;
    // The number is stored at index 1, so an empty vector must first grow to two entries; the new
    // first one is 0.
    a.spacing = {};
    vantle::apply_layout_parameters(a, dictionary_of("{spacing: 6}"));
    EXPECT_EQ(a.spacing, (std::vector<std::int32_t>{0, 6}));
}

TEST(LayoutParameters, ValuesOfTheWrongTypeFail) {
    const std::string name = "name_t:version_1:vantle";
    const std::string str = "string_t:version_1:vantle";
    const std::string number = "double";
    const std::string array = "vector:version_1:vantle<any_regular_t:version_1:vantle>";
    // The last column records how far the work got. For [1, '2'] the spacing vector already has
    // its final three entries and the first number when the string fails, leaving {0,1,0}. For [1,
    // 2, @x, 4] top and left are stored, bottom and right are still 0.
    const struct {
        const char* parameters;
        std::string message;
        const char* attributes_after;
    } cases[] = {
        {"{horizontal: 'align_right'}", "bad_cast: " + str + " -> " + name, "default"},
        {"{vertical: 1}", "bad_cast: " + number + " -> " + name, "default"},
        {"{placement: true}", "bad_cast: bool -> " + name, "default"},
        {"{child_horizontal: [@align_left]}", "bad_cast: " + array + " -> " + name, "default"},
        {"{child_vertical: empty}", "bad_cast: empty_t:version_1:vantle -> " + name, "default"},
        {"{guide_mask: @guide_label}", "bad_cast: " + name + " -> " + array, "default"},
        {"{guide_balance: [@guide_label, 'guide_baseline']}", "bad_cast: " + str + " -> " + name,
         "h.suppress=1 h.balance=1"},
        {"{spacing: [1, '2']}", "bad_cast: " + str + " -> " + number, "spacing={0,1,0}"},
        {"{margin: 'wide'}", "bad_cast: " + str + " -> " + number, "default"},
        {"{margin: [1, 2, @x, 4]}", "bad_cast: " + name + " -> " + number, "h.margin=2,0 v.margin=1,0"},
        // earlier steps stay done
        {"{indent: 3, horizontal: @align_fill, vertical: 'top'}", "bad_cast: " + str + " -> " + name,
         "indent=3 h.align=4"},
    };
    for (const auto& c : cases) {
        layout_attributes_t a;
        const vantle::dictionary_t parameters = dictionary_of(c.parameters);
        EXPECT_EQ(failure_of([&] { vantle::apply_layout_parameters(a, parameters); }), c.message)
            << c.parameters;
        // The second call runs on the record the first one left behind. It fails at the same
        // value, so the rendering below holds after one failed call or two.
        EXPECT_THROW(vantle::apply_layout_parameters(a, parameters), vantle::bad_cast) << c.parameters;
        EXPECT_EQ(render(a), c.attributes_after) << c.parameters;
    }
}

TEST(LayoutParameters, ShortMarginArraysAreRejectedBeforeAnyMarginChanges) {
    const char* const cases[] = {"{margin: []}", "{margin: [1]}", "{margin: [1, 2, 3]}"};
    for (const char* c : cases) {
        layout_attributes_t a;
        // Nonzero margins are needed here: with the default 0 a margin reset before the length
        // check would go unnoticed. A short array leaves all four at 9, unlike a wrong type inside
        // a full array, which fails halfway.
        a.set_margin(9);
        EXPECT_EQ(failure_of([&] { vantle::apply_layout_parameters(a, dictionary_of(c)); }),
                  "margin array requires four items: top, left, bottom, right")
            << c;
        EXPECT_THROW(vantle::apply_layout_parameters(a, dictionary_of(c)), std::invalid_argument);
        EXPECT_EQ(render(a), "h.margin=9,9 v.margin=9,9") << c;
    }
}

TEST(LayoutParameters, KeywordListIsSortedAndComplete) {
    const vantle::layout_keyword_range_t& keywords = vantle::layout_keywords();
    std::string text;
    // The keywords form a half-open range, so last is never read. Joining them in stored order
    // tests the content and the sorting with one comparison.
    for (const vantle::name_t* k = keywords.first; k != keywords.last; ++k) text += std::string(k->c_str()) + " ";
    EXPECT_EQ(text,
              "align_bottom align_center align_fill align_left align_proportional align_right align_top "
              "place_column place_overlay place_row ");
}

} // namespace
