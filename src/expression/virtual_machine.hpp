#ifndef ZUNLUMO_EXPRESSION_VIRTUAL_MACHINE_HPP
#define ZUNLUMO_EXPRESSION_VIRTUAL_MACHINE_HPP

// The evaluator of the postfix programs that the expression parser writes.

#include "value/any_regular.hpp"
#include "value/dictionary.hpp"
#include "value/name.hpp"
#include "value/vector.hpp"

#include <boost/function.hpp>

namespace vantle {

typedef boost::function<any_regular_t(name_t)> variable_lookup_t;
// Fallbacks for calls that no built-in answers, one per form of argument list.
typedef boost::function<any_regular_t(name_t, const array_t&)> array_function_lookup_t;
typedef boost::function<any_regular_t(name_t, const dictionary_t&)> dictionary_function_lookup_t;

// The values of the two tables of built-ins.
typedef boost::function<any_regular_t(const array_t&)> array_function_t;
typedef boost::function<any_regular_t(const dictionary_t&)> dictionary_function_t;

class virtual_machine_t {
public:
    virtual_machine_t();
    virtual_machine_t(const virtual_machine_t& x);
    virtual_machine_t& operator=(const virtual_machine_t& x);
    ~virtual_machine_t();

    void set_variable_lookup(const variable_lookup_t& lookup);
    void set_array_function_lookup(const array_function_lookup_t& lookup);
    void set_dictionary_function_lookup(const dictionary_function_lookup_t& lookup);

    // Runs the program on the value stack; a well-formed expression leaves its result on top.
    // Nothing is rolled back when a failure interrupts the program.
    void evaluate(const array_t& expression);

    // The top of the stack; both throw std::logic_error on an empty stack.
    const any_regular_t& back() const;
    any_regular_t& back();
    void pop_back();

    struct implementation_t;

private:
    implementation_t* object_m;
};

} // namespace vantle

#endif
