// The examples of the script reference (docs/script-reference.md) are evaluated as a script
// author writes them: each expression as the argument of a view, read by the layout-script
// parser with the driver's variable lookup. A row states the value, or the message of the
// failure that the build's diagnostic shows; the doc and the language cannot drift apart.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <boost/bind/bind.hpp>
#include <boost/ref.hpp>
#include <gtest/gtest.h>

#include "expression/line_position.hpp"
#include "layout/evaluation.hpp"
#include "layout/lumo_parser.hpp"
#include "value/value.hpp"
#include "doc_table.hpp"

namespace {

using zunlumo_test::table_cells;

using vantle::any_regular_t;
using vantle::dictionary_t;
using vantle::name_t;

const char examples_marker[] = "<!-- examples: every row is evaluated by tests/layout/script_reference_test.cpp -->";

struct example_t {
    int line;
    std::string expression;
    std::string expected; // a value in script notation, or "fails: " and the message
};

// The text between the first and the last backquote of a cell.
std::string quoted(const std::string& cell) {
    const std::string::size_type open = cell.find('`');
    const std::string::size_type close = cell.rfind('`');
    if (open == std::string::npos || close == open) return "(no backquotes in: " + cell + ")";
    return cell.substr(open + 1, close - open - 1);
}

// Every row of every table that follows the marker line.
std::vector<example_t> documented_examples(int& tables) {
    std::ifstream doc(ZUNLUMO_SCRIPT_REFERENCE);
    std::vector<example_t> examples;
    std::string line;
    int number = 0;
    bool in_table = false;
    int rows_to_skip = 0;
    tables = 0;
    while (std::getline(doc, line)) {
        ++number;
        if (line == examples_marker) {
            in_table = true;
            rows_to_skip = 2; // the header and the rule below it
            ++tables;
            continue;
        }
        if (!in_table) continue;
        if (line.empty() || line[0] != '|') {
            in_table = false;
            continue;
        }
        if (rows_to_skip > 0) {
            --rows_to_skip;
            continue;
        }
        const std::vector<std::string> cells = table_cells(line);
        if (cells.size() != 2) {
            examples.push_back({number, line, "(a row of two cells)"});
            continue;
        }
        const std::string& result = cells[1];
        const std::string expected =
            result.compare(0, 7, "fails: ") == 0 ? "fails: " + quoted(result.substr(7)) : quoted(result);
        examples.push_back({number, quoted(cells[0]), expected});
    }
    return examples;
}

std::string render_number(double x) {
    std::ostringstream text;
    text << x;
    return text.str();
}

// Values in the notation a script writes them in.
std::string render(const any_regular_t& value) {
    using vantle::type_info;
    const vantle::type_info_t type = value.type_info();
    if (type == type_info<double>()) return render_number(value.cast<double>());
    if (type == type_info<bool>()) return value.cast<bool>() ? "true" : "false";
    if (type == type_info<name_t>()) return std::string("@") + value.cast<name_t>().c_str();
    if (type == type_info<vantle::string_t>()) return "'" + value.cast<std::string>() + "'";
    if (type == type_info<vantle::array_t>()) {
        std::string text;
        for (const any_regular_t& element : value.cast<vantle::array_t>())
            text += (text.empty() ? "" : ", ") + render(element);
        return "[" + text + "]";
    }
    if (type == type_info<dictionary_t>()) {
        std::string text;
        for (const auto& entry : value.cast<dictionary_t>())
            text += (text.empty() ? "" : ", ") + std::string(entry.first.c_str()) + ": " + render(entry.second);
        return "{" + text + "}";
    }
    return "empty";
}

// The value of the argument, or the message that the build's diagnostic would begin with.
std::string evaluated(const std::string& expression) {
    vantle::basic_sheet_t sheet;
    vantle::virtual_machine_t machine;
    machine.set_variable_lookup(
        boost::bind(&vantle::lookup_layout_variable, boost::cref(sheet), boost::placeholders::_1));
    std::string value = "(no view)";
    const vantle::lumo_view_proc_t view = [&](const boost::any&, name_t, const dictionary_t& arguments) {
        value = render(vantle::get_value(arguments, name_t("value")));
        return boost::any();
    };
    std::istringstream script("layout example {\n    view v(value: " + expression + ");\n}\n");
    try {
        vantle::parse_layout(script, vantle::line_position_t("", 0), boost::any(),
                             vantle::make_lumo_callback_suite(view, sheet, machine, nullptr));
    } catch (const vantle::stream_error_t& error) {
        return std::string("fails: ") + error.what();
    } catch (const std::exception& error) {
        return std::string("unreported failure: ") + error.what();
    }
    return value;
}

TEST(ScriptReference, EveryDocumentedExampleGivesItsDocumentedResult) {
    int tables = 0;
    const std::vector<example_t> examples = documented_examples(tables);
    ASSERT_EQ(tables, 3) << "marked example tables in " << ZUNLUMO_SCRIPT_REFERENCE;
    for (const example_t& example : examples)
        EXPECT_EQ(evaluated(example.expression), example.expected)
            << "docs/script-reference.md line " << example.line << ": " << example.expression;
}

TEST(ScriptReference, EveryBuiltInFunctionHasExamples) {
    int tables = 0;
    const std::vector<example_t> examples = documented_examples(tables);
    for (const char* function :
         {"round", "min", "max", "typeof", "scale", "localize", "xml_escape", "xml_unescape"}) {
        const std::string call = std::string(function) + "(";
        int count = 0;
        for (const example_t& example : examples) count += example.expression.compare(0, call.size(), call) == 0;
        EXPECT_GE(count, 2) << function;
    }
}

} // namespace
