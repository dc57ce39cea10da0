#include "builder/view_creators.hpp"

#include <string>

#include "builder/adapters/adapter_base.hpp"
#include "builder/adapters/attribute_readers.hpp"
#include "builder/adapters/generic_creator.hpp"
#include "builder/adapters/placeable.hpp"
#include "layout/layout_parameters.hpp"
#include "zunui/controls/controls.hpp"

namespace zunlumo {

namespace {

constexpr vantle::name_t row_kind = vantle::name_t::constant("row");
constexpr vantle::name_t column_kind = vantle::name_t::constant("column");
constexpr vantle::name_t popup_item_kind = vantle::name_t::constant("zun_popup_item");

// What tells a row from a column; everything else about them is shared.
struct LineOfViews {
    vantle::name_t kind;
    std::int32_t placement;
    bool suppressHorizontal;
    bool suppressVertical;
};

// The two differ in placement and in one flag: only the column suppresses its vertical slice.
constexpr LineOfViews row_line{row_kind, vantle::place_row, false, false};
constexpr LineOfViews column_line{column_kind, vantle::place_column, false, true};

// The text starts out empty, so a key for which ReadText writes nothing gives an empty string.
UTF16String TextOf(const vantle::dictionary_t& arguments, const char* key) {
    UTF16String text;
    ReadText(arguments, key, text);
    return text;
}

WidgetNode CreateLine(const LineOfViews& line, const vantle::dictionary_t& arguments,
                      const WidgetNode& parent, const FactoryToken& token) {
    vantle::layout_attributes_t attributes;
    attributes.placement = line.placement;
    std::int32_t margin = 0;
    ReadInt(arguments, "margin", margin);
    attributes.set_margin(margin);
    attributes.horizontal().suppress = line.suppressHorizontal;
    attributes.vertical().suppress = line.suppressVertical;
    // No control of its own: the children's positions stay relative to the control
    // that encloses the line.
    attributes.creates_control = false;
    vantle::apply_layout_parameters(attributes, arguments);

    const vantle::lumo_t::iterator position = token.context->GetEngine().add_placeable(
        parent.position, attributes, true, GetNilPlaceable(), false);
    return WidgetNode(position, WidgetTag{line.kind, UTF16String()}, parent.CopyAsParent(), NodePtr());
}

}  // namespace

WidgetNode CreateRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                     const FactoryToken& token) {
    return CreateLine(row_line, arguments, parent, token);
}

WidgetNode CreateColumn(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                        const FactoryToken& token) {
    return CreateLine(column_line, arguments, parent, token);
}

// The rename comes before the adapter is made. A look-up that happens while the dialog is being
// built must already use the identifier; the name the context had before no longer finds it.
WidgetNode CreateDialog(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                        const FactoryToken& token) {
    // From here on the manager knows the context by the dialog's identifier.
    token.context->SetViewName(TextOf(arguments, "identifier"));
    return CreateAdapterNode<UI_LumoDialogAdapter>(arguments, parent, token, true);
}

WidgetNode CreateSubView(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                         const FactoryToken& token) {
    // Both texts must be empty for a container; a label alone, or units alone, makes a leaf.
    const bool isContainer = TextOf(arguments, "label").empty() && TextOf(arguments, "units").empty();
    return CreateAdapterNode<UI_LumoSubViewAdapter>(arguments, parent, token, isContainer);
}

WidgetNode CreatePopupItem(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                           const FactoryToken& /*token*/) {
    const UTF16String identifier = TextOf(arguments, "identifier");
    UTF16String text = TextOf(arguments, "name");
    LocalizeString(text);

    // The enclosing view's own popup: another popup may have been registered first
    // under the same identifier.
    if (auto* popup = dynamic_cast<zunui::controls::UI_Popup*>(parent.control.get())) popup->AddItem(text);

    // An item is an entry of the popup's list, with no control of its own.
    return WidgetNode(parent.position, WidgetTag{popup_item_kind, identifier}, parent.CopyAsParent(), NodePtr());
}

}  // namespace zunlumo
