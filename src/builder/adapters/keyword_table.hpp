#ifndef ZUNLUMO_BUILDER_ADAPTERS_KEYWORD_TABLE_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_KEYWORD_TABLE_HPP

// The widget keywords in dispatch order, with the creator that each reaches.
//
// The rows live in one list (keyword_rows.hpp) that also yields the keyword
// entries of the adapters, their container defaults and the instances of the
// generic creator, so a keyword is described in exactly one place.

#include <array>
#include <cstddef>

#include "value/value.hpp"

namespace zunlumo {

class WidgetNode;
struct FactoryToken;

// The signature shared by the widget factory's creators.
using WidgetCreator = WidgetNode (*)(const vantle::dictionary_t& params, const WidgetNode& parent,
                                     const FactoryToken& token);

struct KeywordEntry {
    vantle::name_t keyword;
    WidgetCreator creator;
};

constexpr std::size_t keyword_count = 45;

// Built on first use and read-only afterwards.
const std::array<KeywordEntry, keyword_count>& GetKeywordTable();

// The keyword entries of the adapters.
#define SPECIAL(keyword, creator)
#define CUSTOM(keyword, creator, adapter, defaults)
#define ADAPTER(keyword, entry, adapter, container, defaults)                          \
    WidgetNode entry(const vantle::dictionary_t& params, const WidgetNode& parent,     \
                     const FactoryToken& token);
#include "builder/adapters/keyword_rows.hpp"
#undef SPECIAL
#undef CUSTOM
#undef ADAPTER

// The creator of `zun_number_data`: the empty node at the top-level position.
WidgetNode CreateNumberData(const vantle::dictionary_t& params, const WidgetNode& parent,
                            const FactoryToken& token);

}  // namespace zunlumo

#endif
