// The machine on programs that no parser wrote: values and operator names in any order,
// nested programs for the conditional and logical operators, counts that do not match the
// stack. Whatever the program, the machine must answer with one of its errors (too few
// operands, an unknown operator, a wrong type) and never read outside its stack.

#include <cstddef>
#include <cstdint>
#include <string>

#include "expression/token_names.hpp"
#include "fuzz_support.hpp"
#include "script_sheet.hpp"

namespace {

using namespace vantle;

const name_t operator_names[] = {
    not_k,      unary_negate_k, add_k,       subtract_k, multiply_k,   modulus_k,  divide_k,
    less_k,     greater_k,      less_equal_k, greater_equal_k, equal_k, not_equal_k, ifelse_k,
    index_k,    function_k,     array_k,     dictionary_k, variable_k, and_k,      or_k,
    at_k,       is_k,           name_t::constant(".bogus"), name_t::constant(".")};

const char* const words[] = {"round", "min",  "max", "typeof", "scale", "localize", "xml_escape",
                             "xml_unescape", "nosuch", "n", "t", "s", "k", "e", "l", "d", "x",
                             "a", "b", "m", "left", "fill", "column", "y", ""};

const char* const texts[] = {"", "a&amp;b", "&lt;&#65;&#x42;", "&bogus;", "&#;", "&#xFFFFFFFF;",
                             "&#99999999999;", "<&>\"'", "fish & chips", "&"};

constexpr int max_depth = 6;
constexpr std::uint32_t max_elements = 48;

any_regular_t make_value(fuzz::byte_reader_t& in, int depth);

array_t make_program(fuzz::byte_reader_t& in, int depth) {
    array_t program;
    const std::uint32_t count = in.below(max_elements);
    for (std::uint32_t i = 0; i != count && !in.empty(); ++i) {
        if (in.below(3) == 0)
            program.push_back(any_regular_t(operator_names[in.below(sizeof operator_names / sizeof *operator_names)]));
        else
            program.push_back(make_value(in, depth));
    }
    return program;
}

any_regular_t make_value(fuzz::byte_reader_t& in, int depth) {
    switch (in.below(8)) {
    case 0: return any_regular_t(in.number());
    case 1: return any_regular_t(in.flag());
    case 2: return any_regular_t(name_t(words[in.below(sizeof words / sizeof *words)]));
    case 3: return any_regular_t(std::string(texts[in.below(sizeof texts / sizeof *texts)]));
    case 4: return any_regular_t();
    case 5:
        if (depth < max_depth) return any_regular_t(make_program(in, depth + 1));
        return any_regular_t(array_t());
    case 6: {
        dictionary_t record;
        const std::uint32_t count = in.below(4);
        for (std::uint32_t i = 0; i != count; ++i)
            record.insert(dictionary_t::value_type(name_t(words[in.below(sizeof words / sizeof *words)]),
                                                   depth < max_depth ? make_value(in, depth + 1) : any_regular_t()));
        return any_regular_t(record);
    }
    default: return any_regular_t(static_cast<double>(in.below(5)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::byte_reader_t in(data, size);
    const bool with_lookup = in.flag();
    const array_t program = make_program(in, 0);
    fuzz::sheet_machine_t state;
    virtual_machine_t bare;
    virtual_machine_t& machine = with_lookup ? state.machine : bare;
    try {
        machine.evaluate(program);
        // Whatever is left must be readable and removable down to the bottom.
        for (;;) {
            const any_regular_t top = machine.back();
            machine.pop_back();
        }
    } catch (...) {
        fuzz::judge_exception({{}, {fuzz::rules(fuzz::evaluation_texts), fuzz::rules(fuzz::malformed_program_texts)}});
    }
    return 0;
}
