#include "value/work_meter.hpp"

#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "counting_heap.hpp"
#include "value/value.hpp"

namespace {

using vantle::any_regular_t;
using vantle::array_t;
using vantle::dictionary_t;
using vantle::name_t;
using vantle::scoped_copy_meter;
using vantle::work_limit_error;
using vantle::work_meter_t;

any_regular_t Numbers(int count) {
    array_t a;
    for (int i = 0; i != count; ++i) a.push_back(any_regular_t(i));
    return any_regular_t(std::move(a));
}

TEST(WorkMeter, ChargesUpToItsLimitAndRefusesBeyondWithoutCounting) {
    work_meter_t meter(10, "out of work");
    meter.charge(4);
    meter.charge(6);
    EXPECT_EQ(meter.used(), 10u);
    meter.charge(0);
    try {
        meter.charge(1);
        FAIL() << "a unit past the limit was taken";
    } catch (const work_limit_error& error) {
        EXPECT_STREQ(error.what(), "out of work");
    }
    EXPECT_EQ(meter.used(), 10u);
    // A charge that would wrap the count around is refused like any other.
    work_meter_t huge(5, "huge");
    EXPECT_THROW(huge.charge(static_cast<std::size_t>(-1)), work_limit_error);
    EXPECT_EQ(huge.used(), 0u);
}

// One for the value and one per character, element or entry; a contained container pays for
// its own copy; scalars and moves are free. Both copying slots of the value's table charge:
// clone, which the copy constructor calls, and assign, which nothing in the library calls
// (assignment moves a copy in) and which is called here through the table itself.
TEST(WorkMeter, ACopyCostsItsValueAndWhatItCopies) {
    dictionary_t d;
    d.insert(dictionary_t::value_type(name_t("a"), Numbers(2)));
    d.insert(dictionary_t::value_type(name_t("b"), any_regular_t(1)));
    array_t nested;
    nested.push_back(Numbers(3));
    nested.push_back(Numbers(0));
    nested.push_back(any_regular_t(std::string("xy")));
    const struct {
        const char* what;
        any_regular_t value;
        std::size_t cost;
    } cases[] = {
        {"empty", any_regular_t(), 0},
        {"number", any_regular_t(2.5), 0},
        {"bool", any_regular_t(true), 0},
        {"name", any_regular_t(name_t("n")), 0},
        {"empty text", any_regular_t(std::string()), 1},
        {"text", any_regular_t(std::string("hello")), 6},
        {"empty array", Numbers(0), 1},
        {"array of numbers", Numbers(4), 5},
        {"array of containers", any_regular_t(nested), 4 + 4 + 1 + 3},
        {"dictionary", any_regular_t(d), 3 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        work_meter_t meter(1000, "refused");
        const scoped_copy_meter metered(&meter);
        any_regular_t copy(c.value);
        EXPECT_EQ(meter.used(), c.cost);
        // The source of a move keeps its type, which the assign slot requires of its target.
        const any_regular_t moved(std::move(copy));
        EXPECT_EQ(meter.used(), c.cost);
        copy.table()->assign(copy, c.value);
        EXPECT_EQ(meter.used(), 2 * c.cost);
        EXPECT_EQ(copy, c.value);
    }
}

TEST(WorkMeter, ARefusedCopyLeavesSourceAndTargetAsTheyWere) {
    const any_regular_t source = Numbers(8);
    work_meter_t meter(5, "refused");
    any_regular_t target(std::string("kept"));
    {
        const scoped_copy_meter metered(&meter);
        EXPECT_THROW(any_regular_t copy(source), work_limit_error);
        EXPECT_THROW(target = source, work_limit_error);
        // The outer array fits; its first element's copy does not.
        array_t two;
        two.push_back(Numbers(2));
        two.push_back(Numbers(2));
        const any_regular_t pair(std::move(two));
        EXPECT_THROW(any_regular_t copy(pair), work_limit_error);
    }
    EXPECT_EQ(target, any_regular_t(std::string("kept")));
    EXPECT_EQ(source, Numbers(8));
    EXPECT_EQ(meter.used(), 3u);
}

// A refused copy is refused before the copy is begun: a source whose blocks come from the
// counting heap makes its copies there too, and not one is asked for.
class WorkMeterHeap : public counting_heap::fixture {};

TEST_F(WorkMeterHeap, ARefusedCopyAllocatesNothing) {
    array_t numbers{array_t::allocator_type(&counting_heap::record)};
    for (int i = 0; i != 8; ++i) numbers.push_back(any_regular_t(i));
    dictionary_t entries(3, dictionary_t::allocator_type(&counting_heap::record));
    entries.insert(dictionary_t::value_type(name_t("a"), any_regular_t(1)));
    entries.insert(dictionary_t::value_type(name_t("b"), any_regular_t(2)));
    const struct {
        const char* what;
        any_regular_t value;
    } cases[] = {{"array", any_regular_t(std::move(numbers))}, {"dictionary", any_regular_t(std::move(entries))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        any_regular_t target(c.value);
        const any_regular_t moved(std::move(target));
        work_meter_t meter(2, "refused");
        const scoped_copy_meter metered(&meter);
        counting_heap::reset();
        EXPECT_THROW(any_regular_t copy(c.value), work_limit_error);
        EXPECT_EQ(counting_heap::requests, 0u) << "clone";
        EXPECT_THROW(target.table()->assign(target, c.value), work_limit_error);
        EXPECT_EQ(counting_heap::requests, 0u) << "assign";
        EXPECT_EQ(meter.used(), 0u);
    }
}

TEST(WorkMeter, MetersNestAndBelongToTheirThread) {
    const any_regular_t text(std::string("abc"));
    work_meter_t outer(100, "outer");
    work_meter_t inner(100, "inner");
    EXPECT_EQ(vantle::copy_meter(), nullptr);
    {
        const scoped_copy_meter a(&outer);
        any_regular_t copy(text);
        {
            const scoped_copy_meter b(&inner);
            any_regular_t again(text);
            {
                const scoped_copy_meter free(nullptr);
                any_regular_t unmetered(text);
            }
            any_regular_t once_more(text);
        }
        // Another thread copies on its own account: none is installed there.
        std::thread other([&] {
            EXPECT_EQ(vantle::copy_meter(), nullptr);
            any_regular_t elsewhere(text);
        });
        other.join();
        EXPECT_EQ(vantle::copy_meter(), &outer);
    }
    EXPECT_EQ(vantle::copy_meter(), nullptr);
    EXPECT_EQ(outer.used(), 4u);
    EXPECT_EQ(inner.used(), 8u);
}

}  // namespace
