#ifndef ZUNLUMO_TESTS_BUILDER_ADAPTER_FIXTURE_HPP
#define ZUNLUMO_TESTS_BUILDER_ADAPTER_FIXTURE_HPP

// A layout context with one registered host container ("box") to build adapters
// into, and small makers of argument dictionaries.

#include <initializer_list>
#include <string>
#include <vector>
#include <utility>

#include <gtest/gtest.h>

#include "builder/adapters/adapter_support.hpp"
#include "builder/adapters/keyword_names.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"
#include "value/value.hpp"
#include "zunui/testing.hpp"
#include "zunui/ui/UI_Node.hpp"

namespace zunlumo {
namespace test {

using Arg = std::pair<const char*, vantle::any_regular_t>;

inline vantle::dictionary_t Args(std::initializer_list<Arg> args) {
    vantle::dictionary_t d;
    for (const Arg& arg : args)
        d.insert(vantle::pair<vantle::name_t, vantle::any_regular_t>(vantle::name_t(arg.first), arg.second));
    return d;
}

inline vantle::any_regular_t Text(const char* text) { return vantle::any_regular_t(std::string(text)); }
inline vantle::any_regular_t Number(double n) { return vantle::any_regular_t(n); }

inline std::string Narrow(const UTF16String& text) { return zuncore::utility::UTF16to8(text); }

inline std::string Show(const RectF& r) {
    auto n = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    };
    return "(" + n(r.x) + ", " + n(r.y) + ", " + n(r.width) + ", " + n(r.height) + ")";
}

inline std::string Show(const vantle::guide_set_t& guides) {
    std::string s = "{";
    for (std::size_t i = 0; i < guides.size(); ++i) s += (i ? ", " : "") + std::to_string(guides[i]);
    return s + "}";
}

// What a measure reported, as one text: "<width>x<height> h<guides> v<guides>".
inline std::string ShowMeasure(const vantle::extents_t& e) {
    return std::to_string(e.slice[0].length) + "x" + std::to_string(e.slice[1].length) + " h" +
           Show(e.slice[0].guide_set) + " v" + Show(e.slice[1].guide_set);
}

// What an adapter's measure reported: lengths, guides and frames of both slices.
struct Measured {
    std::int32_t width, height;
    std::string hGuides, vGuides;
    vantle::int_pair_t hFrame{}, vFrame{};  // compared only where a case names them
};

template <typename Adapter>
Measured Measure(Adapter& adapter) {
    vantle::extents_t e;
    adapter.measure(e);
    return {e.slice[0].length, e.slice[1].length, Show(e.slice[0].guide_set), Show(e.slice[1].guide_set),
            e.slice[0].frame, e.slice[1].frame};
}

class AdapterFixture : public ::testing::Test {
public:
    // The host calls of an adapter's construction under the registered box, in order.
    template <typename Adapter>
    std::vector<std::string> Calls(const vantle::dictionary_t& params) {
        Adapter a(params, BoxNode(), token);
        return a.control->Calls();
    }

protected:
    AdapterFixture() {
        zunui::testing::ResetRecording();
        zunui::testing::ResetGuidCounter();
        box.reset(new zunui::ui::UI_SubView());
        context.RegisterControl(u"box", box);
    }

    // The node of a view whose control is the registered box.
    WidgetNode BoxNode() const {
        return WidgetNode(vantle::lumo_t::iterator(), WidgetTag{keyword::zun_subview, u"box"}, nullptr, box);
    }

    // A place record with lengths, positions and first guides per slice.
    static vantle::place_data_t PlaceData(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                          vantle::guide_set_t hGuides = {}, vantle::guide_set_t vGuides = {}) {
        vantle::place_data_t p;
        p.slice[0].position = x;
        p.slice[1].position = y;
        p.slice[0].length = w;
        p.slice[1].length = h;
        p.slice[0].guide_set = std::move(hGuides);
        p.slice[1].guide_set = std::move(vGuides);
        return p;
    }

    zunui::vizmo::SupplierInterface supplier;
    LayoutContext context{u"test", &supplier, nullptr};
    FactoryToken token{&context};
    NodePtr box;
};

}  // namespace test
}  // namespace zunlumo

#endif
