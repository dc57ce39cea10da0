#ifndef VANTLE_VALUE_WORK_METER_HPP
#define VANTLE_VALUE_WORK_METER_HPP

// Work that a script can multiply is paid for before it is done. A small script can ask for
// a great deal: a cell that holds two copies of the cell before it doubles with every line,
// and reading a cell copies its value whole. A meter counts such work against a limit and
// refuses the unit that would take it past, so that the work it refuses is never started.
//
// Copies of values are metered where they happen, in the value's own copy, because they
// happen everywhere (a variable read, a cell stored, an element taken, a literal pushed):
// whoever runs script code on a thread installs a meter for as long as it runs, and every
// copy of a text, an array or a dictionary made on that thread meanwhile is charged to it.
// A copy costs one for the value and one for each character or element it copies; an
// element that is itself a container pays for its own copy in turn, so a copy of an array of
// 2^16 numbers costs 2^16 + 1 and a copy of a deep tree costs every node of it. Scalars
// cost nothing: their copies cannot grow.
//
// A value that is made rather than copied pays the same way: the arrays and dictionaries
// that the expression machine gathers from its stack, and the texts that built-ins write
// (escaping, unescaping, localizing) are charged one for the value and one per character,
// element or entry, before they are built, to the same meter. Without that, a built-in
// nested in itself multiplies the text it is given at no cost at all. Whoever makes such a
// value works out its size first (an escaped text is measured in a pass over its source)
// so that a refused value allocates nothing; only a size that is known no earlier than
// the value itself (a text the host hands back) is charged before the value is stored.
// Values that are moved rather than copied or made stay free: a move cannot grow.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace vantle {
inline namespace version_1 {

// The failure of a refused unit of work; its text names what ran out.
class work_limit_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class work_meter_t {
public:
    work_meter_t(std::size_t limit, std::string exhausted_text)
        : limit_m(limit), exhausted_text_m(std::move(exhausted_text)) {}

    // Counts the units of work about to be done. Units that would take the count past the
    // limit are refused with work_limit_error and not counted, so the count never passes it.
    void charge(std::size_t units) {
        if (units > limit_m - used_m) throw work_limit_error(exhausted_text_m);
        used_m += units;
    }

    std::size_t used() const noexcept { return used_m; }

private:
    std::size_t used_m = 0;
    std::size_t limit_m;
    std::string exhausted_text_m;
};

// The meter that copies of values made on this thread are charged to; null when none is
// installed, and then copies are free.
work_meter_t* copy_meter() noexcept;

// Charges the current copy meter, if any, for a text, array or dictionary of the given size
// (characters, elements or entries) about to be copied or made: one more than its size.
void charge_value(std::size_t size);

// Installs a copy meter for its lifetime and puts back the one it replaced, so that script
// code run from inside other script code (a nested build) pays into its own meter. A null
// meter makes copies free for the while.
class scoped_copy_meter {
public:
    explicit scoped_copy_meter(work_meter_t* meter) noexcept;
    ~scoped_copy_meter();
    scoped_copy_meter(const scoped_copy_meter&) = delete;
    scoped_copy_meter& operator=(const scoped_copy_meter&) = delete;

private:
    work_meter_t* previous_m;
};

} // namespace version_1
} // namespace vantle

#endif
