/*
 * Pins down how basic_sheet_t stores named values and reports changes to them. The tests fill a
 * fresh sheet with constants and interface cells, then compare rendered text, so 1.0 is expected
 * as 1 and a string appears in quotes. Reading by subscript finds both kinds of cell, while
 * lookup_interface, set and monitor_value work on interface cells alone. recorder_t collects what
 * a monitor receives, and failure_of turns an expected error into its message.
 */
#include "layout/sheet.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expression/front_support.hpp"

namespace {

using vantle::any_regular_t;
using vantle::basic_sheet_t;
using vantle::dictionary_t;
using vantle::name_t;
using zunlumo_test::render;

// A name whose text lives in a different buffer than any literal of the same text.
name_t runtime_name(const char* text) { return name_t(std::string(text).c_str()); }

// Catches logic errors alone. Another exception type passes through and fails the calling test, so
// a matching message also proves the kind of error.
std::string failure_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "no failure";
}

// Records every value a monitor sees.
struct recorder_t {
    std::vector<std::string> seen;
    // The returned function captures this, so the recorder must neither move nor be destroyed
    // while a sheet can still call it.
    basic_sheet_t::monitor_value_t monitor() {
        return [this](const any_regular_t& x) { seen.push_back(render(x)); };
    }
};

TEST(Sheet, UndeclaredNamesFailWithTheirName) {
    basic_sheet_t sheet;
    // A constant exists for the subscript but not for the interface operations, so c is reported
    // as missing by lookup_interface and set even though it can be read.
    sheet.add_constant(name_t("c"), any_regular_t(1.0));
    recorder_t recorder;
    const struct {
        std::function<void()> action;
        const char* message;
    } cases[] = {
        {[&] { sheet[name_t("width")]; }, "basic_sheet_t variable cell does not exist: width"},
        {[&] { sheet.lookup_interface(name_t("c")); }, "basic_sheet_t interface cell does not exist: c"},
        {[&] { sheet.set(name_t("c"), any_regular_t(2.0)); }, "basic_sheet_t interface cell does not exist: c"},
        {[&] { sheet.monitor_value(name_t("x"), recorder.monitor()); },
         "basic_sheet_t interface cell does not exist: x"},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of(c.action), c.message);
    // The rejected monitor_value must fail before it makes its first call to the monitor, and the
    // rejected set must leave the constant at 1.
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(render(sheet[name_t("c")]), "1");
}

TEST(Sheet, FirstRegistrationOfANameWins) {
    basic_sheet_t sheet;
    sheet.add_constant(name_t("a"), any_regular_t(1.0));
    sheet.add_constant(name_t("a"), any_regular_t(2.0));
    // With the constant first, the later interface cell is still created: the subscript keeps
    // giving 3 while lookup_interface gives 4.
    sheet.add_constant(name_t("both"), any_regular_t(3.0));
    sheet.add_interface(name_t("both"), any_regular_t(4.0));
    // With the interface cell first, both later registrations are ignored, so the subscript and
    // lookup_interface agree on 5.
    sheet.add_interface(name_t("face"), any_regular_t(5.0));
    sheet.add_constant(name_t("face"), any_regular_t(6.0));
    sheet.add_interface(name_t("face"), any_regular_t(7.0));

    EXPECT_EQ(render(sheet[name_t("a")]), "1");
    EXPECT_EQ(render(sheet[name_t("both")]), "3");
    EXPECT_EQ(render(sheet.lookup_interface(name_t("both")).value), "4");
    EXPECT_EQ(render(sheet[name_t("face")]), "5");
    EXPECT_EQ(render(sheet.lookup_interface(name_t("face")).value), "5");
    EXPECT_EQ(sheet.count_interface(name_t("a")), 0u);
    EXPECT_EQ(sheet.count_interface(name_t("both")), 1u);
    EXPECT_EQ(sheet.count_interface(name_t("face")), 1u);
}

TEST(Sheet, NamesAreKeyedByText) {
    basic_sheet_t sheet;
    // Each name is registered from one kind of buffer and looked up from the other, so a
    // comparison by pointer would miss in both directions.
    sheet.add_constant(name_t::constant("width"), any_regular_t(10.0));
    sheet.add_interface(runtime_name("label"), any_regular_t(std::string("OK")));
    EXPECT_EQ(render(sheet[runtime_name("width")]), "10");
    EXPECT_EQ(render(sheet[name_t::constant("label")]), "'OK'");
    EXPECT_EQ(sheet.count_interface(name_t::constant("label")), 1u);
}

TEST(Sheet, CellsStayInPlaceWhileTheSheetGrows) {
    basic_sheet_t sheet;
    sheet.add_constant(name_t("first"), any_regular_t(std::string("kept")));
    sheet.add_interface(name_t("face"), any_regular_t(0.0));
    // Raw addresses are taken before the growth because callers may hold on to references; storage
    // that relocates its elements would break them.
    const any_regular_t* first = &sheet[name_t("first")];
    basic_sheet_t::interface_cell_t* face = &sheet.lookup_interface(name_t("face"));
    // Adds 4000 cells, 2000 of each kind, under the names c0 to c1999 and ic0 to ic1999, none of
    // which collides with first or face.
    for (int i = 0; i != 2000; ++i) {
        const std::string n = "c" + std::to_string(i);
        sheet.add_constant(name_t(n.c_str()), any_regular_t(double(i)));
        sheet.add_interface(name_t(("i" + n).c_str()), any_regular_t(double(i)));
    }
    EXPECT_EQ(first, &sheet[name_t("first")]);
    EXPECT_EQ(face, &sheet.lookup_interface(name_t("face")));
    EXPECT_EQ(render(*first), "'kept'");
    EXPECT_EQ(render(sheet[name_t("c1999")]), "1999");
}

TEST(Sheet, MonitorSeesTheCurrentValueThenEverySet) {
    basic_sheet_t sheet;
    sheet.add_interface(name_t("v"), any_regular_t(1.0));
    recorder_t recorder;
    // Registering already calls the monitor with the current value, which is where the leading 1
    // in the expected list comes from.
    boost::signals2::connection connection = sheet.monitor_value(name_t("v"), recorder.monitor());
    sheet.set(name_t("v"), any_regular_t(2.0));
    sheet.set(name_t("v"), any_regular_t(2.0)); // unchanged, still fires
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"1", "2", "2"}));
    EXPECT_EQ(render(sheet[name_t("v")]), "2");

    connection.disconnect();
    // After the disconnect the set still stores 3, but the recorder stays at three entries.
    sheet.set(name_t("v"), any_regular_t(3.0));
    EXPECT_EQ(recorder.seen.size(), 3u);
    EXPECT_EQ(render(sheet.lookup_interface(name_t("v")).value), "3");
}

TEST(Sheet, FailingMonitorLeavesTheNewValue) {
    basic_sheet_t sheet;
    sheet.add_interface(name_t("v"), any_regular_t(1.0));
    // Starts off because monitor_value calls the monitor at once; if it were armed then, the
    // exception would come out of the registration instead of out of set.
    bool armed = false;
    sheet.monitor_value(name_t("v"), [&](const any_regular_t&) {
        if (armed) throw std::runtime_error("monitor failed");
    });
    armed = true;
    EXPECT_THROW(sheet.set(name_t("v"), any_regular_t(9.0)), std::runtime_error);
    // The value is stored before the monitors run and is not rolled back, so a caller that catches
    // the exception finds 9, not 1.
    EXPECT_EQ(render(sheet[name_t("v")]), "9");
}

TEST(Sheet, CopiedInterfaceCellHasNoConnections) {
    basic_sheet_t sheet;
    sheet.add_interface(name_t("v"), any_regular_t(1.0));
    recorder_t recorder;
    sheet.monitor_value(name_t("v"), recorder.monitor());
    // Copied while the recorder is connected to the original, so an inherited connection would
    // show up in the checks below.
    basic_sheet_t::interface_cell_t copy(sheet.lookup_interface(name_t("v")));
    EXPECT_EQ(render(copy.value), "1");
    EXPECT_TRUE(copy.monitor.empty());
    // Firing the copy's own signal reaches nobody: the recorder keeps just the 1 it got when it
    // was registered.
    copy.monitor(any_regular_t(5.0));
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"1"}));
}

TEST(Sheet, SetFromDictionaryStopsAtTheFirstUnknownName) {
    basic_sheet_t sheet;
    sheet.add_interface(name_t("a"), any_regular_t(0.0));
    sheet.add_interface(name_t("b"), any_regular_t(0.0));
    dictionary_t values;
    values.insert(dictionary_t::value_type(name_t("a"), any_regular_t(1.0)));
    values.insert(dictionary_t::value_type(name_t("b"), any_regular_t(2.0)));
    sheet.set(values);
    EXPECT_EQ(render(sheet[name_t("a")]), "1");
    EXPECT_EQ(render(sheet[name_t("b")]), "2");

    // Whatever the dictionary's order, the entries before the unknown one are set.
    dictionary_t mixed;
    mixed.insert(dictionary_t::value_type(name_t("a"), any_regular_t(5.0)));
    mixed.insert(dictionary_t::value_type(name_t("nope"), any_regular_t(6.0)));
    mixed.insert(dictionary_t::value_type(name_t("b"), any_regular_t(7.0)));
    std::vector<std::string> order;
    // The iteration order is captured from the dictionary itself, so the test does not depend on
    // how names sort; it does rely on set walking the entries in this same order.
    for (const auto& entry : mixed) order.push_back(entry.first.c_str());
    EXPECT_EQ(failure_of([&] { sheet.set(mixed); }), "basic_sheet_t interface cell does not exist: nope");
    bool reached = false;
    for (const std::string& n : order) {
        if (n == "nope") {
            reached = true;
            continue;
        }
        // Names before nope hold the new 5 or 7, names after it the earlier 1 or 2. For the order
        // a, nope, b the sheet ends with a at 5 and b at 2.
        const char* expected = reached ? (n == "a" ? "1" : "2") : (n == "a" ? "5" : "7");
        EXPECT_EQ(render(sheet[name_t(n.c_str())]), expected) << n;
    }
}

TEST(Sheet, InterfaceValuesHoldOnlyInterfaceCellsInNameOrder) {
    basic_sheet_t sheet;
    sheet.add_constant(name_t("k"), any_regular_t(1.0));
    sheet.add_interface(name_t("zeta"), any_regular_t(true));
    // Alpha and alpha differ only in case and must remain two entries, which together with zeta
    // makes the expected size 3; the constant k is left out.
    sheet.add_interface(name_t("Alpha"), any_regular_t(std::string("x")));
    sheet.add_interface(name_t("alpha"), any_regular_t(2.0));
    const dictionary_t values = sheet.interface_values();
    EXPECT_EQ(values.size(), 3u);
    EXPECT_EQ(render(vantle::get_value(values, name_t("Alpha"))), "'x'");
    EXPECT_EQ(render(vantle::get_value(values, name_t("alpha"))), "2");
    EXPECT_EQ(render(vantle::get_value(values, name_t("zeta"))), "<true>");
    EXPECT_EQ(values.count(name_t("k")), 0u);
    EXPECT_TRUE(basic_sheet_t().interface_values().empty());
}

} // namespace
