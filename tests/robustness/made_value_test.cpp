// Values that the expression machine and the built-ins make are paid for before they are
// made: at the exact price the work runs, one unit less refuses it, and the refused work
// asks the value core's allocator for nothing at all.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "expression/back_support.hpp"
#include "expression/functions.hpp"
#include "expression/localization.hpp"
#include "expression/virtual_machine.hpp"
#include "failing_heap.hpp"
#include "value/value.hpp"
#include "value/work_meter.hpp"

namespace {

using namespace vantle;

any_regular_t text_list(const char* text) {
    array_t arguments;
    arguments.push_back(any_regular_t(std::string(text)));
    return any_regular_t(std::move(arguments));
}

std::string bracketed(const std::string& text) { return "<" + text + ">"; }

// A built-in called on one text argument.
std::function<any_regular_t()> call(any_regular_t (*function)(const array_t&), const char* text) {
    const any_regular_t arguments = text_list(text);
    return [function, arguments] { return function(arguments.cast<array_t>()); };
}

// A program on a machine whose stack already has room for it, so that only what the
// program makes can reach the heap.
std::function<any_regular_t()> run(const char* program_text) {
    const auto machine = std::make_shared<virtual_machine_t>();
    const array_t program = zunlumo_test::postfix(program_text);
    machine->evaluate(program);
    machine->pop_back();
    return [machine, program] {
        machine->evaluate(program);
        any_regular_t result = std::move(machine->back());
        machine->pop_back();
        return result;
    };
}

struct localization_t {
    explicit localization_t(const localization_routine_t& routine) { localization_register(routine); }
    ~localization_t() { localization_register(localization_routine_t()); }
};

TEST(MadeValues, PayBeforeTheyAreMadeAndARefusedOneAllocatesNothing) {
    const struct {
        const char* what;
        std::function<any_regular_t()> make;
        bool localized;
        const char* result;
        std::size_t units;
    } cases[] = {
        {"xml_escape", call(&xml_escape_function, "a<b&"), false, "'a&lt;b&amp;'", 1 + 11},
        {"xml_escape of nothing", call(&xml_escape_function, ""), false, "''", 1},
        {"xml_unescape", call(&xml_unescape_function, "a&lt;b&#x41;"), false, "'a<bA'", 1 + 4},
        {"localize without a routine", call(&localize_function, "abc"), false, "'abc'", 1 + 3},
        // The routine's text has no size before it is back; it is paid for before it is kept.
        {"localize with a routine", call(&localize_function, "abc"), true, "'<abc>'", 1 + 5},
        {"an array gathered", run("1 2 3 3 .array"), false, "[1 2 3]", 1 + 3},
        {"an empty array", run("0 .array"), false, "[]", 1},
        // A later pair of the same name replaces the earlier one, every pair is paid for, and
        // a new key goes in front.
        {"a dictionary gathered", run("a 1 b 2 a 3 3 .dictionary"), false, "{b: 2, a: 3}", 1 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const localization_t localization(c.localized ? localization_routine_t(&bracketed)
                                                      : localization_routine_t());
        c.make(); // builds the entity tables, once per process
        {
            work_meter_t meter(c.units, "refused");
            const scoped_copy_meter metered(&meter);
            EXPECT_EQ(zunlumo_test::render(c.make()), c.result);
            EXPECT_EQ(meter.used(), c.units);
        }
        work_meter_t meter(c.units - 1, "refused");
        const scoped_copy_meter metered(&meter);
        const long live = failing_heap::live_blocks();
        failing_heap::arm(0, failing_heap::mode_t::fail_once);
        EXPECT_THROW(c.make(), work_limit_error);
        failing_heap::disarm();
        EXPECT_EQ(failing_heap::requests(), 0u);
        EXPECT_EQ(failing_heap::live_blocks(), live);
    }
}

} // namespace
