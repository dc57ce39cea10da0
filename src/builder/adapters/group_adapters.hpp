#ifndef ZUNLUMO_BUILDER_ADAPTERS_GROUP_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_GROUP_ADAPTERS_HPP

// Framed containers and the colour swatch: a group box (an outline box with a header
// along its top edge), a radio group, and a swatch. The two framed containers report
// their frame thicknesses so that the engine lays their children out inside them.

#include <cstdint>

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui {
namespace controls {
class UI_OutlineBox;
class UI_RadioGroup;
class UI_Swatch;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

class UI_LumoGroupBoxAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoGroupBoxAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                           const FactoryToken& token);
    ~UI_LumoGroupBoxAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_OutlineBox> control;
    // A child of the outline box, not registered; null when the kind names no header.
    boost::intrusive_ptr<zunui::controls::UI_ControlView> header;
    UTF16String headerText;
    UTF16String headerKind;
    std::int32_t leftFrame = 0;
    std::int32_t rightFrame = 0;
    std::int32_t topFrame = 7;
    std::int32_t bottomFrame = 0;
    float insetLeft = 0;
    float insetTop = 7;
    float insetRight = 0;
    float insetBottom = 0;
};

class UI_LumoRadioGroupAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoRadioGroupAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                             const FactoryToken& token);
    ~UI_LumoRadioGroupAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_RadioGroup> control;
    std::int32_t leftFrame = 0;
    std::int32_t rightFrame = 0;
    std::int32_t topFrame = 0;
    std::int32_t bottomFrame = 0;
};

class UI_LumoSwatchAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoSwatchAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                         const FactoryToken& token);
    ~UI_LumoSwatchAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    // For the application after the build: a dictionary of the numbers "r", "g", "b".
    // Raises vantle::bad_cast or std::out_of_range for a value of another shape, with
    // the stored value already replaced.
    void SetValue(const vantle::any_regular_t& value);
    void SetBorderState(vantle::name_t state);

    boost::intrusive_ptr<zunui::controls::UI_Swatch> control;
    // The colour the view was given; shown only once SetValue passes it on.
    vantle::any_regular_t value;
};

}  // namespace zunlumo

#endif
