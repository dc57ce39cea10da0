// Layout scripts through the parser, the evaluation glue and a sheet, as a dialog build reads
// them but without the host: every view's arguments are read as layout parameters and the
// view is added to a layout engine, which then lays the whole tree out. Copies of values are
// paid to a meter with a build's copy limit and text, as in a build, so that cells that
// double end in the budget's error instead of in exponential time and memory. Failures must be the
// parser's, the machine's, the sheet's, the parameter reader's or the budget's own, and every
// syntax error must format.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <sstream>
#include <string>

#include <boost/any.hpp>
#include <boost/bind/bind.hpp>

#include "builder/build_limits.hpp"
#include "fuzz_support.hpp"
#include "layout/evaluation.hpp"
#include "layout/format_error.hpp"
#include "layout/layout_parameters.hpp"
#include "layout/lumo.hpp"
#include "layout/lumo_parser.hpp"
#include "layout/sheet.hpp"
#include "placeable_stub.hpp"
#include "value/work_meter.hpp"

namespace {

using namespace vantle;

// A view whose natural size comes from its arguments, as a control's would.
class sized_view_t : public fuzz::placeable_stub_t<poly_placeable_interface> {
public:
    explicit sized_view_t(const dictionary_t& arguments) {
        double width = 0, height = 0;
        get_value(arguments, name_t("minWidth"), width);
        get_value(arguments, name_t("minHeight"), height);
        width_m = clamp(width);
        height_m = clamp(height);
    }
    void measure(extents_t& e) override {
        e.slice[0].length = width_m;
        e.slice[1].length = height_m;
        e.slice[1].guide_set.push_back(height_m / 2);
    }
    void place(const place_data_t&) override {}

private:
    static std::int32_t clamp(double x) {
        if (!(x > -1e6 && x < 1e6)) return 0;
        return static_cast<std::int32_t>(x);
    }
    std::int32_t width_m = 0, height_m = 0;
};

struct build_t {
    basic_sheet_t sheet;
    virtual_machine_t machine;
    lumo_t engine;
    std::deque<std::unique_ptr<sized_view_t>> views;

    boost::any add_view(const boost::any& parent, name_t class_name, const dictionary_t& arguments) {
        layout_attributes_t attributes;
        const bool container = class_name == name_t("row") || class_name == name_t("column") ||
                               class_name == name_t("zun_dialog");
        if (class_name == name_t("row")) attributes.placement = place_row;
        if (class_name == name_t("column")) attributes.placement = place_column;
        apply_layout_parameters(attributes, arguments);
        views.push_back(std::make_unique<sized_view_t>(arguments));
        const lumo_t::iterator* under = boost::any_cast<lumo_t::iterator>(&parent);
        return engine.add_placeable(under ? *under : lumo_t::iterator(), attributes, container,
                                    views.back().get(), false);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    build_t build;
    work_meter_t copies(zunlumo::value_copy_limit, zunlumo::limit_text::ValueCopies());
    build.machine.set_variable_lookup(
        boost::bind(&lookup_layout_variable, boost::cref(build.sheet), boost::placeholders::_1));
    const lumo_callback_suite_t suite = make_lumo_callback_suite(
        boost::bind(&build_t::add_view, &build, boost::placeholders::_1, boost::placeholders::_2,
                    boost::placeholders::_3),
        build.sheet, build.machine, &copies);
    try {
        parse_layout(in, line_position_t(nullptr, 0), boost::any(), suite);
    } catch (const stream_error_t& e) {
        const std::string text = format_stream_error(e);
        fuzz::require(text.compare(0, std::string(e.what()).size(), e.what()) == 0,
                      "formatted error does not begin with its message", text);
        fuzz::judge_exception({{fuzz::rules(fuzz::expression_syntax_texts), fuzz::rules(fuzz::layout_syntax_texts)},
                               {fuzz::rules(fuzz::evaluation_texts), fuzz::rules(fuzz::cast_texts),
                                fuzz::rules(fuzz::layout_texts), fuzz::rules(fuzz::budget_texts)}});
        return 0;
    } catch (...) {
        fuzz::judge_exception({{}, {fuzz::rules(fuzz::evaluation_texts), fuzz::rules(fuzz::layout_texts)}});
        return 0;
    }
    if (build.views.empty()) return 0;
    try {
        build.engine.evaluate(0, 0, 0);
    } catch (...) {
        fuzz::judge_exception({{}, {fuzz::rules(fuzz::layout_texts)}});
    }
    return 0;
}
