#ifndef ZUNLUMO_BUILDER_ADAPTERS_PICTURE_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_PICTURE_ADAPTERS_HPP

// Buttons that show a picture instead of a text: plain picture buttons, link
// buttons, lock toggles and disclosure triangles. The script gives them no picture
// and no text; the application reaches each by its identifier and sets its picture.

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui {
namespace controls {
class UI_PictureButton;
class UI_LinkButton;
class UI_LockButton;
class UI_DisclosureTriangleButton;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

// The measure of a view whose size is its control's current frame: the frame plus
// the leading spaces and, when `withBaseline`, the baseline guide (looked for within
// a box of 20 at the default text size) and the label's contribution.
void MeasureFrame(UI_LumoNodeAdapterBase& adapter, const zunui::ui::UI_Node& control,
                  vantle::extents_t& extents, bool withBaseline);

// The construction steps of the two toggles whose size is their picture's.
template <typename Adapter>
void BuildImageSizedButton(Adapter& adapter, const WidgetNode& parent, const FactoryToken& token);

class UI_LumoPictureButtonAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoPictureButtonAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                const FactoryToken& token);
    ~UI_LumoPictureButtonAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_PictureButton> control;
};

class UI_LumoLinkButtonAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoLinkButtonAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                             const FactoryToken& token);
    ~UI_LumoLinkButtonAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_LinkButton> control;
};

class UI_LumoLockButtonAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoLockButtonAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                             const FactoryToken& token);
    ~UI_LumoLockButtonAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_LockButton> control;

private:
    template <typename Adapter>
    friend void BuildImageSizedButton(Adapter& adapter, const WidgetNode& parent,
                                      const FactoryToken& token);
};

class UI_LumoDisclosureTriangleAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoDisclosureTriangleAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                                     const FactoryToken& token);
    ~UI_LumoDisclosureTriangleAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_DisclosureTriangleButton> control;

private:
    template <typename Adapter>
    friend void BuildImageSizedButton(Adapter& adapter, const WidgetNode& parent,
                                      const FactoryToken& token);
};

}  // namespace zunlumo

#endif
