/*
 * Overlays a dictionary of evaluated view arguments on existing layout attributes, field by field.
 * Keywords become integer codes through two tables that are built once, along with a sorted list
 * of all the keywords, and only read afterwards. The guide mask, guide balance and placement steps
 * touch the same suppress flags, so their order is part of the result. Fields are written as they
 * are read: a value of the wrong type throws and leaves the earlier changes in place.
 */
#include "layout/layout_parameters.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include <boost/thread/once.hpp>

#include "expression/static_table.hpp"
#include "value/any_regular.hpp"
#include "value/vector.hpp"

namespace vantle {

namespace {

// Dictionary keys, except the last two, which are the guide names listed inside guide_mask and
// guide_balance.
constexpr name_t indent_k = name_t::constant("indent");
constexpr name_t horizontal_k = name_t::constant("horizontal");
constexpr name_t vertical_k = name_t::constant("vertical");
constexpr name_t guide_mask_k = name_t::constant("guide_mask");
constexpr name_t guide_balance_k = name_t::constant("guide_balance");
constexpr name_t placement_k = name_t::constant("placement");
constexpr name_t child_horizontal_k = name_t::constant("child_horizontal");
constexpr name_t child_vertical_k = name_t::constant("child_vertical");
constexpr name_t spacing_k = name_t::constant("spacing");
constexpr name_t margin_k = name_t::constant("margin");
constexpr name_t guide_baseline_k = name_t::constant("guide_baseline");
constexpr name_t guide_label_k = name_t::constant("guide_label");

// Values rather than keys. Each one appears twice in build_tables, in a code table and in the
// keyword list, so a new keyword needs both entries and larger sizes below.
constexpr name_t align_left_k = name_t::constant("align_left");
constexpr name_t align_right_k = name_t::constant("align_right");
constexpr name_t align_top_k = name_t::constant("align_top");
constexpr name_t align_bottom_k = name_t::constant("align_bottom");
constexpr name_t align_center_k = name_t::constant("align_center");
constexpr name_t align_proportional_k = name_t::constant("align_proportional");
constexpr name_t align_fill_k = name_t::constant("align_fill");
constexpr name_t place_row_k = name_t::constant("place_row");
constexpr name_t place_column_k = name_t::constant("place_column");
constexpr name_t place_overlay_k = name_t::constant("place_overlay");

typedef static_table<name_t, std::int32_t, 7> alignment_table_t;
typedef static_table<name_t, std::int32_t, 3> placement_table_t;

// The 7 alignment names plus the 3 placement names.
constexpr std::size_t keyword_count = 10;

// keyword_range points into keywords of the same object, so a copy of this struct would still
// refer to the original's array.
struct tables_t {
    alignment_table_t alignment;
    placement_table_t placement;
    name_t keywords[keyword_count];
    layout_keyword_range_t keyword_range;
};

// Plain values only: nothing to tear down at exit. Made on first use, not at start-up.
tables_t& tables_storage() {
    static tables_t storage;
    return storage;
}
boost::once_flag tables_flag = BOOST_ONCE_INIT;

void build_tables() {
    tables_t& tables = tables_storage();
    // Left and top share one code, as do right and bottom, because a code means start or end of
    // whichever slice it is stored in. Nothing ties a name to an axis: align_top given for
    // horizontal stores align_forward, just as align_left does.
    tables.alignment = alignment_table_t{{{align_left_k, align_forward},
                                          {align_right_k, align_reverse},
                                          {align_top_k, align_forward},
                                          {align_bottom_k, align_reverse},
                                          {align_center_k, align_center},
                                          {align_proportional_k, align_proportional},
                                          {align_fill_k, align_fill}}};
    tables.placement = placement_table_t{{{place_row_k, place_row},
                                          {place_column_k, place_column},
                                          {place_overlay_k, place_overlay}}};
    // The entries above are grouped by meaning; lookups bisect by name, so sorting has to come
    // before the first read.
    tables.alignment.sort();
    tables.placement.sort();

    const name_t keywords[keyword_count] = {align_left_k,   align_right_k,          align_top_k,
                                            align_bottom_k, align_center_k,         align_proportional_k,
                                            align_fill_k,   place_row_k,            place_column_k,
                                            place_overlay_k};
    std::copy(keywords, keywords + keyword_count, tables.keywords);
    std::sort(tables.keywords, tables.keywords + keyword_count);
    tables.keyword_range = layout_keyword_range_t{tables.keywords, tables.keywords + keyword_count};
}

// A keyword that is not in the table leaves the field as it was.
template <typename Table>
void read_code(const dictionary_t& parameters, name_t key, const Table& table, std::int32_t& field) {
    dictionary_t::const_iterator found = parameters.find(key);
    if (found == parameters.end()) return;
    // A value that is not a name throws here, unlike an unknown name, which is passed over.
    table(found->second.cast<name_t>(), field);
}

// The slice flag that a guide name stands for: baselines are vertical, label guides horizontal.
bool* guide_flag(layout_attributes_t& attributes, name_t guide, bool layout_attributes_t::slice_t::*flag) {
    // The member pointer picks the flag, so one mapping serves both suppress and balance. An
    // unknown guide gives null, which read_guides skips.
    if (guide == guide_baseline_k) return &(attributes.slice[1].*flag);
    if (guide == guide_label_k) return &(attributes.slice[0].*flag);
    return nullptr;
}

// Clears the flag in both slices, then sets it, and the suppress flag, for every guide named.
// A balanced guide is always hidden from the parent as well.
bool read_guides(layout_attributes_t& attributes, const dictionary_t& parameters, name_t key,
                 bool layout_attributes_t::slice_t::*flag) {
    // The result tells whether the key was present, not whether a guide was set: an empty list
    // returns true.
    dictionary_t::const_iterator found = parameters.find(key);
    if (found == parameters.end()) return false;
    // Only the requested flag is cleared. Reading guide_balance therefore keeps the suppress flags
    // that guide_mask has just set.
    for (layout_attributes_t::slice_t& slice : attributes.slice) slice.*flag = false;
    const array_t guides = found->second.cast<array_t>();
    for (const any_regular_t& item : guides) {
        const name_t guide = item.cast<name_t>();
        if (bool* set = guide_flag(attributes, guide, flag)) *set = true;
        if (bool* hide = guide_flag(attributes, guide, &layout_attributes_t::slice_t::suppress)) *hide = true;
    }
    return true;
}

void read_spacing(layout_attributes_t& attributes, const dictionary_t& parameters) {
    dictionary_t::const_iterator found = parameters.find(spacing_k);
    if (found == parameters.end()) return;
    const any_regular_t& value = found->second;
    array_t items;
    double single = 0;
    // This form of cast reports a mismatch by returning false, so the value's type can be probed
    // without an exception.
    if (value.cast(items)) {
        // Entry 0, the space before the first child, is kept and the items follow it: {0, 10} with
        // the array [5, 8] becomes {0, 5, 8}, and 8 repeats for later children. An empty array
        // leaves entry 0 alone.
        attributes.spacing.resize(items.size() + 1);
        for (std::size_t i = 0; i != items.size(); ++i) attributes.spacing[i + 1] = items[i].cast<int>();
    } else if (value.cast(single)) {
        // The default vector has two entries, but a caller may have shrunk it.
        if (attributes.spacing.size() < 2) attributes.spacing.resize(2);
        // single serves only to test for a number; the stored value is read again as an integer.
        // With the default vector, 6 gives {0, 6}.
        attributes.spacing[1] = value.cast<int>();
    }
}

// Array order: top, left, bottom, right.
void read_margin(layout_attributes_t& attributes, const dictionary_t& parameters) {
    dictionary_t::const_iterator found = parameters.find(margin_k);
    if (found == parameters.end()) return;
    const any_regular_t& value = found->second;
    array_t items;
    if (!value.cast(items)) {
        // One number sets all four sides. A value that is neither array nor number throws, whereas
        // read_spacing ignores it.
        attributes.set_margin(value.cast<int>());
        return;
    }
    // Checked before any side is written, so a short array changes no margin; items after the
    // fourth are ignored.
    if (items.size() < 4) throw std::invalid_argument("margin array requires four items: top, left, bottom, right");
    // Slice 1 is vertical and slice 0 horizontal, so [1, 2, 3, 4] gives vertical margins 1 and 3
    // and horizontal margins 2 and 4.
    std::int32_t* const targets[4] = {&attributes.slice[1].margin.first, &attributes.slice[0].margin.first,
                                      &attributes.slice[1].margin.last, &attributes.slice[0].margin.last};
    for (std::size_t i = 0; i != 4; ++i) *targets[i] = items[i].cast<int>();
}

} // namespace

// Cheap to repeat, so each user of the tables calls it first; a thread that arrives during the
// build waits until it is finished.
void init_layout_keyword_tables() { boost::call_once(tables_flag, &build_tables); }

// The range lies in static storage, so callers may keep the pointers.
const layout_keyword_range_t& layout_keywords() {
    init_layout_keyword_tables();
    return tables_storage().keyword_range;
}

void apply_layout_parameters(layout_attributes_t& attributes, const dictionary_t& parameters) {
    init_layout_keyword_tables();
    const tables_t& tables = tables_storage();

    get_value(parameters, indent_k, attributes.indent);
    read_code(parameters, horizontal_k, tables.alignment, attributes.slice[0].alignment);
    read_code(parameters, vertical_k, tables.alignment, attributes.slice[1].alignment);
    // The mask has to be read before the balance. With guide_mask [guide_label] and guide_balance
    // [guide_baseline], both slices end up suppressed; in the reverse order, clearing for the mask
    // would lose the baseline's flag.
    const bool has_mask = read_guides(attributes, parameters, guide_mask_k, &layout_attributes_t::slice_t::suppress);
    read_guides(attributes, parameters, guide_balance_k, &layout_attributes_t::slice_t::balance);

    // A row shows its baselines to its parent unless the script masks them itself.
    if (parameters.count(placement_k)) {
        read_code(parameters, placement_k, tables.placement, attributes.placement);
        // Tests the resulting field, so an unknown placement keyword on attributes that already
        // describe a row also gets here. Without a placement key the flag stays as it was.
        if (attributes.placement == place_row && !has_mask) attributes.slice[1].suppress = false;
    }

    read_code(parameters, child_horizontal_k, tables.alignment, attributes.slice[0].child_alignment);
    read_code(parameters, child_vertical_k, tables.alignment, attributes.slice[1].child_alignment);
    read_spacing(attributes, parameters);
    read_margin(attributes, parameters);
}

} // namespace vantle
