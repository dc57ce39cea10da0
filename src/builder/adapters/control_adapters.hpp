/*
 * Declares five adapters that each tie one script keyword's parameters to one toolkit control. The
 * constructor takes the script's dictionary, the parent node and the factory token. After that the
 * layout engine talks to the adapter through two calls: measure writes the wanted size into the
 * extents it is given, and place receives the position and length decided for each direction. The
 * adapters differ in their control type and share their remaining state through the common base.
 */
#ifndef ZUNLUMO_BUILDER_ADAPTERS_CONTROL_ADAPTERS_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_CONTROL_ADAPTERS_HPP

// Controls that show a quantity or decorate the dialog: progress bars, sliders,
// scroll bars, dividing lines and images. None of them has a label or a units text.

#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/adapter_base.hpp"

namespace zunui {
namespace controls {
// Forward declarations are enough here because the classes below only hold pointers to these
// controls. Code that creates or releases a control needs its full type, so the constructors and
// destructors must stay out of line.
class UI_ProgressBar;
class UI_Slider;
class UI_ScrollBar;
class UI_Divider;
class UI_StaticImage;
}  // namespace controls
}  // namespace zunui

namespace zunlumo {

class UI_LumoProgressBarAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoProgressBarAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                              const FactoryToken& token);
    ~UI_LumoProgressBarAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    // An intrusive pointer keeps its count inside the control, so the adapter owns one reference
    // and the control can outlive it while another owner holds one.
    boost::intrusive_ptr<zunui::controls::UI_ProgressBar> control;
};

class UI_LumoSliderAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoSliderAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                         const FactoryToken& token);
    ~UI_LumoSliderAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_Slider> control;
};

class UI_LumoScrollBarAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoScrollBarAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                            const FactoryToken& token);
    ~UI_LumoScrollBarAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_ScrollBar> control;
};

class UI_LumoDividerAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoDividerAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                          const FactoryToken& token);
    ~UI_LumoDividerAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_Divider> control;
};

class UI_LumoStaticImageAdapter : public UI_LumoNodeAdapterBase {
public:
    UI_LumoStaticImageAdapter(const vantle::dictionary_t& params, const WidgetNode& parent,
                              const FactoryToken& token);
    ~UI_LumoStaticImageAdapter() override;

    void measure(vantle::extents_t& extents);
    void place(const vantle::place_data_t& place);

    boost::intrusive_ptr<zunui::controls::UI_StaticImage> control;
};

}  // namespace zunlumo

#endif
