// The keyword list expanded: the dispatch table, the container defaults of each
// adapter class, the generic creator's instances and the keyword entries.

#include "builder/adapters/keyword_table.hpp"

#include <memory>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/button_adapters.hpp"
#include "builder/adapters/control_adapters.hpp"
#include "builder/adapters/dialog_adapters.hpp"
#include "builder/adapters/group_adapters.hpp"
#include "builder/adapters/number_adapters.hpp"
#include "builder/adapters/picture_adapters.hpp"
#include "builder/adapters/popup_adapters.hpp"
#include "builder/adapters/tab_adapters.hpp"
#include "builder/adapters/text_adapters.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/adapters/placeable.hpp"
#include "builder/builtin_layouts.hpp"
#include "builder/layout_context.hpp"
#include "builder/view_creators.hpp"
#include "builder/widget_node.hpp"
#include "layout/layout_parameters.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/ui/UI_ArrangementView.hpp"

namespace zunlumo {

namespace {

// How a container lays out its children before the script's own layout parameters
// are applied. Applied to fresh attributes, `no_defaults` changes nothing.
struct ContainerDefaults {
    std::int32_t placement;
    std::int32_t margin;
    // Read over `margin` when the view has it as a number.
    const char* marginKey;
    // Added to the top margin only.
    std::int32_t extraTopMargin;
    // Tells an explicit spacing of 0 from no setting: the tab container writes 0, while a page
    // leaves `spacing[1]` as it was.
    bool setsSpacing;
    std::int32_t spacing;
    // Read over `spacing` when the view has it as a number.
    const char* spacingKey;
};

constexpr ContainerDefaults no_defaults{vantle::place_leaf, 0, nullptr, 0, false, 0, nullptr};
constexpr ContainerDefaults dialog_defaults{vantle::place_column, 15, "margin", 0, true, 20, nullptr};
constexpr ContainerDefaults radio_group_defaults{vantle::place_column, 4, nullptr, 0, true, 3, "groupSpacing"};
constexpr ContainerDefaults group_defaults{vantle::place_column, 15, nullptr, 0, true, 10, nullptr};
// The top margin becomes 2 + 19 = 21; the 19 touches no other side.
constexpr ContainerDefaults tab_container_defaults{vantle::place_overlay, 2, nullptr, 19, true, 0, nullptr};
constexpr ContainerDefaults panel_container_defaults{vantle::place_column, 2, nullptr, 0, true, 0, nullptr};
constexpr ContainerDefaults page_defaults{vantle::place_column, 10, nullptr, 0, false, 0, nullptr};
constexpr ContainerDefaults subview_defaults{vantle::place_column, 0, nullptr, 0, false, 0, nullptr};

// The defaults are written first and a number from the view is read over them, so an absent key
// keeps the default. A dialog without "margin" gets 15, one with "margin" 8 gets 8, and
// `spacing[1]` is 20 in both cases.
void ApplyContainerDefaults(const ContainerDefaults& d, vantle::layout_attributes_t& attributes,
                            const vantle::dictionary_t& params) {
    attributes.placement = d.placement;
    std::int32_t margin = d.margin;
    if (d.marginKey) ReadInt(params, d.marginKey, margin);
    attributes.set_margin(margin);
    // Has to follow `set_margin`, which would otherwise overwrite the sum. The addition runs in 64
    // bits and `Saturate` narrows the result, so a large margin cannot overflow the 32-bit type.
    attributes.vertical().margin.first = Saturate(std::int64_t{attributes.vertical().margin.first} + d.extraTopMargin);
    if (d.setsSpacing) attributes.spacing[1] = d.spacing;
    if (d.spacingKey) ReadInt(params, d.spacingKey, attributes.spacing[1]);
}

// Has no general definition, so instantiating the generic creator for an adapter without a row
// fails to compile. Two rows naming the same adapter would define one specialization twice and
// fail too.
template <typename Adapter>
struct AdapterRow;

#define SPECIAL(keyword, creator)
#define CUSTOM(keyword, creator, adapter, defaults)                                   \
    template <>                                                                       \
    struct AdapterRow<adapter> {                                                      \
        static constexpr const ContainerDefaults& container_defaults = defaults;      \
    };
#define ADAPTER(keyword, entry, adapter, container, defaults) CUSTOM(keyword, entry, adapter, defaults)
#include "builder/adapters/keyword_rows.hpp"
#undef SPECIAL
#undef CUSTOM
#undef ADAPTER

}  // namespace

// Builds the adapter, whose constructor makes the control, wraps it for the layout engine and
// enters it under the parent's position. `token.context` is dereferenced unchecked and must be
// set. The returned node carries the new position, so children created with it as parent land
// beneath this widget.
template <typename Adapter>
WidgetNode CreateAdapterNode(const vantle::dictionary_t& params, const WidgetNode& parent,
                             const FactoryToken& token, bool isContainer) {
    LayoutContext& context = *token.context;
    // Owned here until the context has taken both, so that no failure on the way
    // leaks the adapter or its wrapper.
    std::unique_ptr<Adapter> adapter(new Adapter(params, parent, token));
    // The wrapper points at the adapter without owning it. Declared second, it is destroyed first
    // when an exception unwinds, so it does not outlast its adapter here.
    std::unique_ptr<AdapterPlaceable<Adapter>> placeable(new AdapterPlaceable<Adapter>(adapter.get()));
    context.AddAdapter(adapter.get(), placeable.get());
    Adapter* const made = adapter.release();
    vantle::poly_placeable_interface* const wrapper = placeable.release();

    vantle::layout_attributes_t attributes;
    // Swapping this call with the next would let the defaults overwrite the placement, margin and
    // spacing that the script asks for.
    ApplyContainerDefaults(AdapterRow<Adapter>::container_defaults, attributes, params);
    vantle::apply_layout_parameters(attributes, params);
    const vantle::lumo_t::iterator position =
        context.GetEngine().add_placeable(parent.position, attributes, isContainer, wrapper, false);
    return WidgetNode(position, WidgetTag{made->kind, made->identifier}, parent.CopyAsParent(),
                      NodePtr(made->control));
}

#define SPECIAL(keyword, creator)
// The template's body is in this file, so an adapter needs an explicit instance here for creators
// defined elsewhere to link.
#define CUSTOM(keyword, creator, adapter, defaults)                                   \
    template WidgetNode CreateAdapterNode<adapter>(const vantle::dictionary_t&,       \
                                                   const WidgetNode&, const FactoryToken&, bool);
// The nested CUSTOM makes the instance, then `entry` is defined on top of it. The zun_button row
// yields `CreateButton`, which calls `CreateAdapterNode<UI_LumoButtonAdapter>` with the flag
// false.
#define ADAPTER(keyword, entry, adapter, container, defaults)                         \
    CUSTOM(keyword, entry, adapter, defaults)                                         \
    WidgetNode entry(const vantle::dictionary_t& params, const WidgetNode& parent,    \
                     const FactoryToken& token) {                                     \
        return CreateAdapterNode<adapter>(params, parent, token, container);          \
    }
#include "builder/adapters/keyword_rows.hpp"
#undef SPECIAL
#undef CUSTOM
#undef ADAPTER

// Finds the keyword by a linear search. A SPECIAL or unknown keyword returns false with the
// attributes untouched; a row with `no_defaults` returns true and still sets place_leaf and margin
// 0.
bool ApplyKeywordContainerDefaults(const vantle::name_t& keyword,
                                   vantle::layout_attributes_t& attributes,
                                   const vantle::dictionary_t& params) {
    struct Row {
        vantle::name_t keyword;
        const ContainerDefaults* defaults;
    };
    // A macro parameter named `keyword` would also replace the namespace name before `::`, hence
    // `keyword_`. The function's own parameter `keyword` does no harm there, since lookup before
    // `::` skips variables.
    static constexpr Row rows[] = {
#define SPECIAL(keyword_, creator)
#define CUSTOM(keyword_, creator, adapter, defaults) {keyword::keyword_, &defaults},
#define ADAPTER(keyword_, entry, adapter, container, defaults) {keyword::keyword_, &defaults},
#include "builder/adapters/keyword_rows.hpp"
#undef SPECIAL
#undef CUSTOM
#undef ADAPTER
    };
    for (const Row& row : rows) {
        if (row.keyword == keyword) {
            ApplyContainerDefaults(*row.defaults, attributes, params);
            return true;
        }
    }
    return false;
}

WidgetNode CreateNumberData(const vantle::dictionary_t&, const WidgetNode&, const FactoryToken&) {
    return WidgetNode();
}

// `keyword_count` has to change with the list: a 46th row does not fit the array of 45 and fails
// to compile. The reference stays valid for the rest of the program.
const std::array<KeywordEntry, keyword_count>& GetKeywordTable() {
    static constexpr std::array<KeywordEntry, keyword_count> table{{
#define SPECIAL(keyword_, creator) {keyword::keyword_, &creator},
#define CUSTOM(keyword_, creator, adapter, defaults) {keyword::keyword_, &creator},
#define ADAPTER(keyword_, entry, adapter, container, defaults) {keyword::keyword_, &entry},
#include "builder/adapters/keyword_rows.hpp"
#undef SPECIAL
#undef CUSTOM
#undef ADAPTER
    }};
    return table;
}

}  // namespace zunlumo
