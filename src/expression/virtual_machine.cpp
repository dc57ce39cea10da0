// The expression machine
//
// A program is a flat array of values in evaluation order. Every element that is a name
// beginning with "." selects an operator; every other element is a literal and is pushed as
// it is. Operators find their operands at the top of one value stack and leave their result
// there, so a well-formed expression grows the stack by exactly its result.
//
// Three decisions shape the code below.
//
// Laziness without jumps. The parser compiles the operands that may not be evaluated (the
// right side of && and ||, both branches of ?:) into nested programs, which reach the stack
// as plain array values. The operator that consumes them calls evaluate again, on the same
// stack, for the one it chooses. The machine needs no program counter, labels or jumps, and
// the nesting depth of calls is the nesting depth of the expression, which the parser bounds.
//
// Results land in the operand slot. A two-operand operator reads b (the top) and a (below
// it), writes its result over a, and drops the top. A number result over a number operand
// is written in place; a result of another type is swapped in by the value's own assignment.
// Operands are read with the value's typed reads, b before a, so a failure names the first
// operand found wrong and is the value core's bad_cast with its exact text. Values that must
// outlive their slot (the nested programs, argument lists, the values an array or dictionary
// gathers) are moved out of it rather than copied: a container move is a pointer move.
// What is made rather than moved, the array or dictionary gathered and a built-in's text,
// pays the thread's copy meter before it is built, as a copy does (value/work_meter.hpp).
//
// No trust in the program. evaluate is public, and a hand-made program can hold any values.
// Every operator checks that the stack holds the operands it is about to read (and counts
// are checked against the values below them) before it touches a slot, so a malformed
// program fails with a logic_error and never reads outside the stack. Integer conversions
// of numbers (indexes, counts, remainder operands) are done by functions that give a fixed
// value for NaN and out-of-range numbers, and the remainder refuses a zero divisor, so no
// operand can reach undefined behaviour.
//
// The operator table and the two tables of built-ins are process-wide static tables, filled
// and sorted once under a once-only guard and read-only afterwards. Dispatch first tries an
// index by text pointer, which the parser's operator constants always hit, and otherwise
// is one bisection by text over the 21 operator names.

#include "expression/virtual_machine.hpp"

#include "expression/functions.hpp"
#include "expression/static_table.hpp"
#include "expression/token_names.hpp"
#include "value/work_meter.hpp"

#include <boost/thread/once.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

namespace vantle {

struct virtual_machine_t::implementation_t {
    variable_lookup_t variable_lookup;
    array_function_lookup_t array_function_lookup;
    dictionary_function_lookup_t dictionary_function_lookup;
    array_t stack; // the last element is the top

    void evaluate(const array_t& program);
};

namespace {

typedef virtual_machine_t::implementation_t machine_t;
typedef void (*operator_t)(machine_t&);

typedef static_table<name_t, operator_t, 21> operator_table_t;
typedef static_table<name_t, array_function_t, 7> array_function_table_t;
typedef static_table<name_t, dictionary_function_t, 1> dictionary_function_table_t;

// The parser writes the very operator constants that key the operator table, so a program's
// operator names almost always carry the key's own text pointer. A small open-addressed index
// by that pointer answers them without comparing texts; a name made at run time misses it
// and is found by text in the table.
struct operator_by_pointer_t {
    static constexpr std::size_t size = 64;

    static std::size_t slot_of(const char* text) noexcept {
        const std::uintptr_t p = reinterpret_cast<std::uintptr_t>(text);
        return static_cast<std::size_t>((p >> 3) ^ (p >> 9)) & (size - 1);
    }
    void insert(const char* text, operator_t procedure) noexcept {
        std::size_t slot = slot_of(text);
        while (slots[slot].text) slot = (slot + 1) & (size - 1);
        slots[slot] = {text, procedure};
    }
    operator_t find(const char* text) const noexcept {
        for (std::size_t slot = slot_of(text); slots[slot].text; slot = (slot + 1) & (size - 1))
            if (slots[slot].text == text) return slots[slot].procedure;
        return nullptr;
    }

    struct slot_t {
        const char* text;
        operator_t procedure;
    } slots[size];
};

struct tables_t {
    operator_table_t operators;
    array_function_table_t array_functions;
    dictionary_function_table_t dictionary_functions;
    operator_by_pointer_t operators_by_pointer;
};

boost::once_flag tables_once = BOOST_ONCE_INIT;
const tables_t* tables_s = nullptr;

void fill_tables();

const tables_t& tables() {
    boost::call_once(tables_once, &fill_tables);
    return *tables_s;
}

// The right-hand result of && and || is checked with the standard cast failure, not with
// the value core's.
class bad_result_cast : public std::bad_cast {
public:
    const char* what() const noexcept override { return "bad cast"; }
};

[[noreturn]] void throw_operator_error(name_t op, const char* problem) {
    throw std::logic_error(std::string("Operator '") + op.c_str() + "' " + problem);
}

// Before an operator reads n slots from the top.
void require_operands(const machine_t& m, std::size_t n, name_t op) {
    if (m.stack.size() < n) throw_operator_error(op, "finds too few operands on the stack.");
}

// The value's own first test of a typed read, without the descriptor walk that a mismatch
// costs there: most elements and operands are not of the type asked about.
template <typename T>
bool holds(const any_regular_t& x) noexcept {
    return x.table() == vantle::implementation::held_type<T>::table();
}

any_regular_t& top(machine_t& m) { return m.stack.end()[-1]; }
any_regular_t& below_top(machine_t& m) { return m.stack.end()[-2]; }
void pop(machine_t& m) { m.stack.erase(m.stack.end() - 1, m.stack.end()); }

// Truncation toward zero; NaN and numbers beyond 64 bits give the integer-indefinite value.
std::int64_t truncate_to_int64(double x) noexcept {
    if (!(x >= -9223372036854775808.0 && x < 9223372036854775808.0)) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

// The count on top of a counted operator, checked against the values below it; pops it.
std::size_t take_count(machine_t& m, std::size_t values_per_item, name_t op) {
    require_operands(m, 1, op);
    const std::int64_t n = truncate_to_int64(top(m).cast<double>());
    if (n < 0) throw_operator_error(op, "finds an invalid count.");
    const std::uint64_t below = m.stack.size() - 1;
    if (static_cast<std::uint64_t>(n) > below / values_per_item)
        throw_operator_error(op, "finds too few operands on the stack.");
    pop(m);
    return static_cast<std::size_t>(n);
}

void unary_negate(machine_t& m) {
    require_operands(m, 1, unary_negate_k);
    double& x = top(m).cast<double>();
    x = -x;
}

void logical_not(machine_t& m) {
    require_operands(m, 1, not_k);
    bool& x = top(m).cast<bool>();
    x = !x;
}

// Two number operands, b read first; the result, of type R, goes over a.
template <typename R, R (*F)(double, double), const name_t* Op>
void numeric(machine_t& m) {
    require_operands(m, 2, *Op);
    const double b = top(m).cast<double>();
    any_regular_t& a = below_top(m);
    a = F(a.cast<double>(), b);
    pop(m);
}

double add(double a, double b) { return a + b; }
double subtract(double a, double b) { return a - b; }
double multiply(double a, double b) { return a * b; }
double divide(double a, double b) { return a / b; }
bool less(double a, double b) { return a < b; }
bool greater(double a, double b) { return a > b; }
bool less_equal(double a, double b) { return a <= b; }
bool greater_equal(double a, double b) { return a >= b; }

void modulus(machine_t& m) {
    require_operands(m, 2, modulus_k);
    const std::int32_t b = top(m).cast<int>();
    any_regular_t& slot = below_top(m);
    const std::int32_t a = slot.cast<int>();
    if (b == 0) throw std::runtime_error("modulus: division by zero");
    // The one quotient that does not fit 32 bits; its remainder is 0.
    slot = b == -1 ? 0.0 : static_cast<double>(a % b);
    pop(m);
}

template <bool Equal>
void equality(machine_t& m) {
    require_operands(m, 2, Equal ? equal_k : not_equal_k);
    const bool same = below_top(m) == top(m);
    below_top(m) = same == Equal;
    pop(m);
}

void ifelse(machine_t& m) {
    require_operands(m, 3, ifelse_k);
    array_t otherwise(std::move(top(m).cast<array_t>()));
    pop(m);
    array_t then(std::move(top(m).cast<array_t>()));
    pop(m);
    const bool condition = top(m).cast<bool>();
    pop(m);
    m.evaluate(condition ? then : otherwise);
}

void index(machine_t& m) {
    require_operands(m, 2, index_k);
    const any_regular_t& k = top(m);
    any_regular_t& a = below_top(m);
    if (holds<name_t>(k)) {
        any_regular_t entry(get_value(a.cast<dictionary_t>(), k.cast<name_t>()));
        a = std::move(entry);
    } else {
        const array_t& array = a.cast<array_t>();
        // Between -1 and 0 truncates to element 0; -1 and below wrap to huge indexes.
        const std::uint64_t i = static_cast<std::uint64_t>(truncate_to_int64(k.cast<double>()));
        if (i >= array.size()) throw std::runtime_error("index: array index out of range");
        any_regular_t element(array[static_cast<std::size_t>(i)]);
        a = std::move(element);
    }
    pop(m);
}

[[noreturn]] void throw_undefined_function(name_t f) {
    throw std::logic_error(make_string("Function '", f.c_str(), "' not defined."));
}

// A built-in of the table, else the fallback lookup, else an undefined function.
template <typename Arguments, typename Table, typename Lookup>
any_regular_t call(const Table& table, const Lookup& lookup, name_t f, any_regular_t& args) {
    // Moved out of the slot: a lookup may run the machine again and move the stack.
    const Arguments arguments(std::move(args.cast<Arguments>()));
    if (const auto* builtin = table.find_entry(f)) return builtin->value(arguments);
    if (lookup) return lookup(f, arguments);
    throw_undefined_function(f);
}

// The kind of argument list picks the table, not the name.
void function(machine_t& m) {
    require_operands(m, 2, function_k);
    const name_t f = top(m).cast<name_t>();
    pop(m);
    any_regular_t& args = top(m);
    any_regular_t result =
        holds<array_t>(args)
            ? call<array_t>(tables().array_functions, m.array_function_lookup, f, args)
            : call<dictionary_t>(tables().dictionary_functions, m.dictionary_function_lookup, f, args);
    top(m) = std::move(result);
}

// The gathered values are moved in, and free; the array or dictionary that gathers them is
// made, and pays for its elements or entries before its block is taken (value/work_meter.hpp).
void make_array(machine_t& m) {
    const std::size_t n = take_count(m, 1, array_k);
    charge_value(n);
    array_t result;
    if (n != 0) {
        any_regular_t* const first = m.stack.end() - n;
        result.reserve(n);
        result.append(first, m.stack.end());
        m.stack.erase(first, m.stack.end());
    }
    m.stack.push_back(any_regular_t(std::move(result)));
}

void make_dictionary(machine_t& m) {
    const std::size_t n = take_count(m, 2, dictionary_k);
    // A later pair of the same name replaces an earlier one; each pair is paid for as an entry.
    charge_value(n);
    any_regular_t* const first = m.stack.end() - 2 * n;
    dictionary_t result;
    for (any_regular_t* pair = first; pair != m.stack.end(); pair += 2)
        result.insert(dictionary_t::value_type(pair[0].cast<name_t>(), std::move(pair[1])));
    m.stack.erase(first, m.stack.end());
    m.stack.push_back(any_regular_t(std::move(result)));
}

void variable(machine_t& m) {
    require_operands(m, 1, variable_k);
    const name_t n = top(m).cast<name_t>();
    pop(m);
    if (!m.variable_lookup) throw std::logic_error("No variable lookup installed.");
    any_regular_t value = m.variable_lookup(n);
    m.stack.push_back(std::move(value));
}

// && (F true) and || (F false): the right program runs only when a equals F.
template <bool F>
void short_circuit(machine_t& m) {
    const name_t op = F ? and_k : or_k;
    require_operands(m, 2, op);
    array_t right(std::move(top(m).cast<array_t>()));
    pop(m);
    if (top(m).cast<bool>() != F) return;
    pop(m);
    m.evaluate(right);
    require_operands(m, 1, op);
    if (!holds<bool>(top(m))) throw bad_result_cast();
}

void fill_tables() {
    static tables_t tables = {
        {{{not_k, &logical_not},
          {unary_negate_k, &unary_negate},
          {add_k, &numeric<double, &add, &add_k>},
          {subtract_k, &numeric<double, &subtract, &subtract_k>},
          {multiply_k, &numeric<double, &multiply, &multiply_k>},
          {modulus_k, &modulus},
          {divide_k, &numeric<double, &divide, &divide_k>},
          {less_k, &numeric<bool, &less, &less_k>},
          {greater_k, &numeric<bool, &greater, &greater_k>},
          {less_equal_k, &numeric<bool, &less_equal, &less_equal_k>},
          {greater_equal_k, &numeric<bool, &greater_equal, &greater_equal_k>},
          {equal_k, &equality<true>},
          {not_equal_k, &equality<false>},
          {ifelse_k, &ifelse},
          {index_k, &index},
          {function_k, &function},
          {array_k, &make_array},
          {dictionary_k, &make_dictionary},
          {variable_k, &variable},
          {and_k, &short_circuit<true>},
          {or_k, &short_circuit<false>}}},
        {{{name_t::constant("typeof"), &typeof_function},
          {name_t::constant("min"), &min_function},
          {name_t::constant("max"), &max_function},
          {name_t::constant("round"), &round_function},
          {name_t::constant("localize"), &localize_function},
          {name_t::constant("xml_escape"), &xml_escape_function},
          {name_t::constant("xml_unescape"), &xml_unescape_function}}},
        {{{name_t::constant("scale"), &scale_function}}},
        {},
    };
    tables.operators.sort();
    tables.array_functions.sort();
    tables.dictionary_functions.sort();
    for (const auto& entry : tables.operators.entries)
        tables.operators_by_pointer.insert(entry.key.c_str(), entry.value);
    tables_s = &tables;
}

} // namespace

void virtual_machine_t::implementation_t::evaluate(const array_t& program) {
    const tables_t& t = tables();
    for (const any_regular_t& element : program) {
        if (holds<name_t>(element) && element.cast<name_t>().c_str()[0] == '.') {
            const name_t& op = element.cast<name_t>();
            operator_t procedure = t.operators_by_pointer.find(op.c_str());
            (procedure ? procedure : t.operators(op))(*this);
        } else {
            stack.push_back(element);
        }
    }
}

virtual_machine_t::virtual_machine_t() : object_m(new implementation_t) { tables(); }

virtual_machine_t::virtual_machine_t(const virtual_machine_t& x) : object_m(new implementation_t(*x.object_m)) {}

virtual_machine_t& virtual_machine_t::operator=(const virtual_machine_t& x) {
    implementation_t* copy = new implementation_t(*x.object_m);
    delete object_m;
    object_m = copy;
    return *this;
}

virtual_machine_t::~virtual_machine_t() { delete object_m; }

void virtual_machine_t::set_variable_lookup(const variable_lookup_t& lookup) { object_m->variable_lookup = lookup; }

void virtual_machine_t::set_array_function_lookup(const array_function_lookup_t& lookup) {
    object_m->array_function_lookup = lookup;
}

void virtual_machine_t::set_dictionary_function_lookup(const dictionary_function_lookup_t& lookup) {
    object_m->dictionary_function_lookup = lookup;
}

void virtual_machine_t::evaluate(const array_t& expression) { object_m->evaluate(expression); }

namespace {
void require_value(const array_t& stack) {
    if (stack.empty()) throw std::logic_error("virtual_machine_t: the value stack is empty.");
}
} // namespace

const any_regular_t& virtual_machine_t::back() const {
    require_value(object_m->stack);
    return object_m->stack.back();
}

any_regular_t& virtual_machine_t::back() {
    require_value(object_m->stack);
    return object_m->stack.back();
}

void virtual_machine_t::pop_back() {
    require_value(object_m->stack);
    pop(*object_m);
}

} // namespace vantle
