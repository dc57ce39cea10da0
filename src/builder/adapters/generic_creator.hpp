#ifndef ZUNLUMO_BUILDER_ADAPTERS_GENERIC_CREATOR_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_GENERIC_CREATOR_HPP

// The one creator behind every keyword that has an adapter. It is instantiated once
// per adapter class, next to the keyword list (keyword_table.cpp); callers only see
// this declaration.

#include "layout/layout_attributes.hpp"
#include "value/value.hpp"

namespace zunlumo {

class WidgetNode;
struct FactoryToken;

template <typename Adapter>
WidgetNode CreateAdapterNode(const vantle::dictionary_t& params, const WidgetNode& parent,
                             const FactoryToken& token, bool isContainer);

// The container defaults that the keyword's adapter class gives its layout
// attributes before the script's layout parameters; false for a keyword without an
// adapter row.
bool ApplyKeywordContainerDefaults(const vantle::name_t& keyword,
                                   vantle::layout_attributes_t& attributes,
                                   const vantle::dictionary_t& params);

class UI_LumoDialogAdapter;
class UI_LumoSubViewAdapter;
class UI_LumoArrangementAdapter;

extern template WidgetNode CreateAdapterNode<UI_LumoDialogAdapter>(
    const vantle::dictionary_t&, const WidgetNode&, const FactoryToken&, bool);
extern template WidgetNode CreateAdapterNode<UI_LumoSubViewAdapter>(
    const vantle::dictionary_t&, const WidgetNode&, const FactoryToken&, bool);
extern template WidgetNode CreateAdapterNode<UI_LumoArrangementAdapter>(
    const vantle::dictionary_t&, const WidgetNode&, const FactoryToken&, bool);

}  // namespace zunlumo

#endif
