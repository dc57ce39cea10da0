#ifndef VANTLE_LAYOUT_LAYOUT_PARAMETERS_HPP
#define VANTLE_LAYOUT_LAYOUT_PARAMETERS_HPP

// A view's layout wishes arrive as named arguments among the widget's own attributes. The
// alignment and placement words are names (the variable lookup of layout expressions makes
// each of them evaluate to itself), which this reader turns into codes.

#include "layout/layout_attributes.hpp"
#include "value/dictionary.hpp"
#include "value/name.hpp"

namespace vantle {

// Reads the layout keys of the dictionary into the attributes; missing keys leave their
// fields as the caller set them. A value of the wrong type throws bad_cast, and a margin
// array of fewer than four items throws std::invalid_argument; fields changed before the
// failure stay changed.
void apply_layout_parameters(layout_attributes_t& attributes, const dictionary_t& parameters);

// The ten alignment and placement keywords sorted by name order.
struct layout_keyword_range_t {
    const name_t* first;
    const name_t* last;
};

// Builds the keyword tables and the keyword list once per process; every path that reads
// them calls it first.
void init_layout_keyword_tables();

// The keyword list, built first if need be.
const layout_keyword_range_t& layout_keywords();

} // namespace vantle

#endif
