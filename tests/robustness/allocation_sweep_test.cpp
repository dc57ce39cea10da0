// Every allocation of the value core refused in turn, during representative work: the
// refusal must come out as the library's allocation failure, leave no block behind and
// leave the containers that the work was changing as they were.

#include <sstream>
#include <string>
#include <vector>

#include <boost/any.hpp>
#include <boost/bind/bind.hpp>
#include <gtest/gtest.h>

#include "expression/expression_parser.hpp"
#include "expression/front_support.hpp"
#include "expression/virtual_machine.hpp"
#include "layout/evaluation.hpp"
#include "layout/lumo_parser.hpp"
#include "layout/sheet.hpp"
#include "sweep.hpp"
#include "value/value.hpp"

namespace {

using namespace vantle;
using zunlumo_test::render;
using zunlumo_test::render_program;

const char* const expression_text =
    "max(n * 2, l[1]) + round(scale(m: 2, x: 3, b: 1)) + (t ? d.b[2] : 0) - -x % 3";
const char* const text_expression =
    "xml_escape(s) == xml_unescape('a&lt;b&amp;c') && typeof([1, {a: @left}], empty) == @array";

void fill_sheet(basic_sheet_t& sheet) {
    array_t list;
    for (int i = 1; i <= 3; ++i) list.push_back(any_regular_t(i));
    dictionary_t record;
    record.insert(dictionary_t::value_type(name_t("a"), any_regular_t(1)));
    record.insert(dictionary_t::value_type(name_t("b"), any_regular_t(list)));
    sheet.add_constant(name_t("n"), any_regular_t(2));
    sheet.add_constant(name_t("t"), any_regular_t(true));
    sheet.add_constant(name_t("s"), any_regular_t(std::string("a<b&c")));
    sheet.add_constant(name_t("l"), any_regular_t(list));
    sheet.add_constant(name_t("d"), any_regular_t(record));
    sheet.add_interface(name_t("x"), any_regular_t(5));
}

std::string render_sheet(const basic_sheet_t& sheet, std::initializer_list<const char*> names) {
    std::string text;
    for (const char* name : names) text += std::string(name) + "=" + render(sheet[name_t(name)]) + " ";
    return text;
}

// Compiling and evaluating an expression: the sheet it reads and the program it runs must
// come out of a failure as they went in.
struct expression_work_t {
    explicit expression_work_t(const char* text) : text_m(text) {
        fill_sheet(sheet);
        before = render_sheet(sheet, {"n", "t", "s", "l", "d", "x"});
    }

    sweep::operation_t operation() {
        return {[this] { return run(); },
                [this] {
                    sweep::expect_bad_alloc();
                    EXPECT_EQ(render_sheet(sheet, {"n", "t", "s", "l", "d", "x"}), before);
                    if (!program_text.empty()) {
                        EXPECT_EQ(render_program(program), program_text);
                    }
                    release();
                }};
    }

    std::string run() {
        program = array_t();
        program_text.clear();
        {
            std::istringstream in(text_m);
            expression_parser parser(in, line_position_t());
            parser.require_expression(program);
        }
        program_text = render_program(program);
        virtual_machine_t machine;
        machine.set_variable_lookup(boost::bind(&lookup_layout_variable, boost::cref(sheet), boost::placeholders::_1));
        machine.evaluate(program);
        const std::string result = render(machine.back());
        machine.pop_back();
        release();
        return result;
    }

    // Every run ends with the same blocks held, so that the count of live blocks compares.
    void release() {
        program = array_t();
        std::string().swap(program_text);
    }

    const char* text_m;
    basic_sheet_t sheet;
    std::string before;
    array_t program;
    std::string program_text;
};

TEST(AllocationSweep, CompilingAndEvaluatingExpressions) {
    for (const char* text : {expression_text, text_expression}) {
        for (failing_heap::mode_t mode : {failing_heap::mode_t::fail_once, failing_heap::mode_t::fail_forever}) {
            SCOPED_TRACE(text);
            expression_work_t work(text);
            EXPECT_GT(sweep::run_sweep(work.operation(), mode), 10u);
        }
    }
}

const char* const layout_script = R"(/* detailed */ layout demo
{
    interface:
        enabled: true; // brief
        width: max(80, 20 * 4);
    constant:
        name: 'Demo';
        list: [1, 2, {a: @left}];
    view zun_dialog(identifier: 'demo', name: name, margin: [1, 2, 3, 4], spacing: [0, 4, 8])
    {
        row(horizontal: align_fill, guide_mask: [@guide_label])
        {
            zun_button(identifier: 'a', minWidth: width, items: list);
            zun_button(identifier: 'b', name: xml_escape('<b>'));
        }
    }
})";

// Reading a layout script into a sheet and a list of views. A failure while a view is added
// reaches the caller wrapped as a syntax error at that view, with the allocation failure's
// text; cells added before the failure stay, and each holds the value it was given.
struct script_work_t {
    sweep::operation_t operation() {
        return {[this] { return run(); },
                [this] {
                    try {
                        throw;
                    } catch (const stream_error_t& e) {
                        EXPECT_STREQ(e.what(), "bad allocation");
                    } catch (...) {
                        sweep::expect_bad_alloc();
                    }
                    EXPECT_EQ(views, reference_views.substr(0, views.size())) << "views out of order";
                    std::string().swap(views);
                }};
    }

    std::string run() {
        views.clear();
        basic_sheet_t sheet;
        virtual_machine_t machine;
        machine.set_variable_lookup(boost::bind(&lookup_layout_variable, boost::cref(sheet), boost::placeholders::_1));
        const lumo_view_proc_t view = [this](const boost::any& parent, name_t class_name, dictionary_t arguments) {
            views += std::to_string(boost::any_cast<int>(parent)) + " " + class_name.c_str() + " " +
                     render(any_regular_t(arguments)) + "\n";
            return boost::any(++count);
        };
        count = 0;
        std::istringstream in(layout_script);
        parse_layout(in, line_position_t(), boost::any(0), make_lumo_callback_suite(view, sheet, machine));
        std::string result = views + render_sheet(sheet, {"enabled", "width", "name", "list"});
        if (reference_views.empty()) reference_views = views;
        std::string().swap(views);
        return result;
    }

    std::string views;
    std::string reference_views;
    int count = 0;
};

TEST(AllocationSweep, ReadingALayoutScript) {
    for (failing_heap::mode_t mode : {failing_heap::mode_t::fail_once, failing_heap::mode_t::fail_forever}) {
        script_work_t work;
        EXPECT_GT(sweep::run_sweep(work.operation(), mode), 20u);
    }
}

// Renderings that copy nothing, so that watching a container cannot itself allocate.
std::string render_array(const array_t& array) { return "[" + render_program(array) + "]"; }

std::string render_dictionary(const dictionary_t& dictionary) {
    std::string text;
    for (const auto& entry : dictionary) text += std::string(entry.first.c_str()) + ": " + render(entry.second) + ", ";
    return "{" + text + "}";
}

// The containers themselves: a growing dictionary, a growing array and copies of nested
// values keep their contents when the block they need cannot be had.
TEST(AllocationSweep, GrowingAndCopyingContainers) {
    array_t nested;
    for (int i = 0; i != 3; ++i) nested.push_back(any_regular_t(std::string("element ") + std::to_string(i)));
    dictionary_t base;
    base.insert(dictionary_t::value_type(name_t("nested"), any_regular_t(nested)));
    const std::string base_text = render_dictionary(base);

    dictionary_t grown;
    array_t list;
    std::string grown_text, list_text;
    const sweep::operation_t growing = {
        [&] {
            grown = dictionary_t();
            list = array_t();
            for (int i = 0; i != 12; ++i) {
                const name_t key(("k" + std::to_string(i)).c_str());
                grown_text = render_dictionary(grown);
                list_text = render_array(list);
                grown.insert(dictionary_t::value_type(key, any_regular_t(base)));
                grown_text = render_dictionary(grown);
                list.push_back(any_regular_t(nested));
                list_text = render_array(list);
            }
            const any_regular_t copy(grown);
            std::string text = render(copy) + render_array(list);
            grown = dictionary_t();
            list = array_t();
            std::string().swap(grown_text);
            std::string().swap(list_text);
            return text;
        },
        [&] {
            sweep::expect_bad_alloc();
            // The container that was being changed holds what it held before the change.
            EXPECT_EQ(render_dictionary(grown), grown_text);
            EXPECT_EQ(render_array(list), list_text);
            EXPECT_EQ(render_dictionary(base), base_text);
            grown = dictionary_t();
            list = array_t();
            std::string().swap(grown_text);
            std::string().swap(list_text);
        }};
    for (failing_heap::mode_t mode : {failing_heap::mode_t::fail_once, failing_heap::mode_t::fail_forever})
        EXPECT_GT(sweep::run_sweep(growing, mode), 30u);
}

} // namespace
