// The expression parser and the machine: arbitrary text is compiled and, when it compiles,
// evaluated against a sheet. A syntax error may only be one of the parser's, an evaluation
// may only fail with the machine's, the built-ins' and the sheet's own texts, and a program
// that the parser wrote must leave exactly its result on the stack.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "expression/expression_parser.hpp"
#include "fuzz_support.hpp"
#include "script_sheet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    vantle::array_t program;
    try {
        vantle::expression_parser parser(in, vantle::line_position_t("fuzz", 0));
        if (!parser.is_expression(program)) return 0;
    } catch (...) {
        fuzz::judge_exception({{fuzz::rules(fuzz::expression_syntax_texts)}, {}});
        return 0;
    }
    fuzz::sheet_machine_t state;
    try {
        state.machine.evaluate(program);
        const vantle::any_regular_t result = state.machine.back();
        state.machine.pop_back();
        fuzz::require_empty_stack(state.machine);
        // A second run of the same program gives a result of the same type.
        state.machine.evaluate(program);
        fuzz::require(state.machine.back().type_info() == result.type_info(), "evaluation not repeatable");
    } catch (...) {
        fuzz::judge_exception({{}, {fuzz::rules(fuzz::evaluation_texts)}});
    }
    return 0;
}
