#ifndef ZUNLUMO_BUILDER_ADAPTERS_ADAPTER_BASE_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_ADAPTER_BASE_HPP

// The base of every widget adapter.
//
// An adapter turns one widget view into one host control (plus an optional label
// left of it and an optional units text right of it) and answers the layout
// engine's measure and place requests for that view. The fields below are read
// directly by the derived adapters and by the generic creator; the protected
// step helpers are the construction steps that the adapters share ("Frame",
// "Node", "Focus", "First focus", "Attach", "Register"), so that each adapter
// lists its own order of steps and nothing else.

#include <cstdint>
#include <string>

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/host_types.hpp"
#include "layout/layout_attributes.hpp"
#include "value/value.hpp"

namespace zunlumo {

class WidgetNode;
struct FactoryToken;
class LayoutContext;

class UI_LumoNodeAdapterBase {
public:
    UI_LumoNodeAdapterBase(const vantle::dictionary_t& params, const FactoryToken& token,
                           const vantle::name_t& kind);
    virtual ~UI_LumoNodeAdapterBase();

    UI_LumoNodeAdapterBase(const UI_LumoNodeAdapterBase&) = delete;
    UI_LumoNodeAdapterBase& operator=(const UI_LumoNodeAdapterBase&) = delete;

    // Label and units texts beside the control.
    bool CreateLabel(const WidgetNode& parent, const FactoryToken& token);
    bool CreateUnits(const WidgetNode& parent, const FactoryToken& token);

    // Shared measure and place helpers.
    void AddLeadingSpace(RectF& size) const;
    void MeasureLabelAndUnits(vantle::extents_t& extents, RectF& controlRect, float textSize,
                              float maxTextHeight);
    std::int32_t PlaceLabel(const vantle::place_data_t& place);
    void PlaceUnits(const vantle::place_data_t& place, float controlRight);
    RectF Place(const vantle::place_data_t& place);

    const vantle::name_t& kind;
    UTF16String name;
    UTF16String identifier;
    std::int32_t minWidth = 0;
    std::int32_t minHeight = 20;
    std::int32_t maxWidth = 0;
    bool wantsFocus = true;
    bool isDefault = false;
    bool setAsFocused = false;
    std::int32_t leftSpace = 0;
    std::int32_t topSpace = 0;
    const zunui::vizmo::SupplierInterface* supplier = nullptr;
    UTF16String labelText;
    boost::intrusive_ptr<zunui::controls::UI_StaticText> labelControl;
    std::int32_t minLabelWidth = 0;
    std::int32_t minLabelHeight = 0;
    std::int32_t gap = 0;
    std::int32_t labelBaseline = 0;
    std::int32_t labelHeight = 0;
    float fontSize = 0;
    bool hasLabel = false;
    UTF16String unitsText;
    boost::intrusive_ptr<zunui::controls::UI_StaticText> unitsControl;
    std::int32_t minUnitsWidth = 0;
    std::int32_t minUnitsHeight = 0;
    std::int32_t unitsGap = 0;
    std::int32_t unitsBaseline = 0;
    std::int32_t unitsWidth = 0;
    std::int32_t unitsHeight = 0;
    float unitsFontSize = 0;
    bool hasUnits = false;
    bool layoutChildren = false;
    std::uint8_t bindFlags = 0;

protected:
    // Frame: the rectangle (0, 0, w, h).
    static void SetFrame(zunui::ui::UI_Node& control, std::int32_t w, std::int32_t h);
    // Node ID: the identifier as UTF-8.
    void SetNodeID(zunui::ui::UI_Node& control) const;
    // Layout flags: layout-children flag, then the bind flags.
    void SetLayoutFlags(zunui::ui::UI_Node& control) const;
    // Node: node ID, shown, layout flags.
    void SetNode(zunui::ui::UI_Node& control) const;
    // Focus: whether the control takes keyboard focus.
    void SetFocus(zunui::controls::UI_ControlView& control) const;
    // First focus: offered to the context when the view is marked setAsFocused.
    void SetFirstFocus(const FactoryToken& token, const NodePtr& control) const;
    // Attach: child of the nearest enclosing control.
    static void Attach(const WidgetNode& parent, const FactoryToken& token, const NodePtr& control);
    // Register: under the full identifier; the first registration wins.
    void Register(const FactoryToken& token, const NodePtr& control) const;

private:
    // The label guide and the baseline that the last measure reported. The engine
    // hands a view no guide in a slice where it lays out children that have none
    // (a swatch is a container, and rarely has children); the label and units texts
    // are then placed on the view's own guides.
    std::int32_t measuredLabelGuide_ = 0;
    std::int32_t measuredBaseline_ = 0;

    boost::intrusive_ptr<zunui::controls::UI_StaticText> MakeSideText(
        const WidgetNode& parent, const FactoryToken& token, const UTF16String& text,
        std::int32_t width, std::int32_t height, float size, int alignment, const char* suffix);
};

// Passes a text through the host localizer; the translation replaces the text when
// it is not empty. Returns whether it was replaced.
bool LocalizeString(UTF16String& text);

// Folds the spellings of a group box header kind to one of three texts.
UTF16String NormalizeHeaderType(const UTF16String& type);

// Makes a label and a control share one baseline: the larger ascent above, the
// larger descent below. `other` loses its guides.
void MergeBaselineGuide(vantle::extents_t::slice_t& into, vantle::extents_t::slice_t& other);

}  // namespace zunlumo

#endif
