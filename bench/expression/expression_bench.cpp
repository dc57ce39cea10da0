// One expression with four variables, a*2 + max(b, c) - (d / 3), evaluated from its compiled
// form and compiled from text and evaluated once (how every cell initializer is used),
// against Lua 5.4 called from C, muparser, and a hand-written function as the floor.

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#ifdef ZUNLUMO_BENCH_LUA
#include <lua.hpp>
#endif
#ifdef ZUNLUMO_BENCH_MUPARSER
#include <muParser.h>
#endif

#include "expression/expression_parser.hpp"
#include "expression/virtual_machine.hpp"
#include "value/value.hpp"

namespace {

using vantle::any_regular_t;
using vantle::array_t;
using vantle::dictionary_t;
using vantle::name_t;

// The compiler here and muparser both take this text unchanged; Lua needs its own wording of the
// same formula.
const char* const expression_text = "a*2 + max(b, c) - (d / 3)";
// With these values the steps are 1.5*2 = 3, max(4, 7) = 7 and 9/3 = 3, so the expected result is
// 3 + 7 - 3 = 7. Each step is exact in a double.
const double inputs[] = {1.5, 4.0, 7.0, 9.0}; // a, b, c, d
const double expected = inputs[0] * 2 + std::max(inputs[1], inputs[2]) - inputs[3] / 3;

// Compares exactly, which works because no step of the formula rounds with these inputs; values
// that round could fail on a mere difference in evaluation. Callers pass the result of the last
// iteration, after timing has ended.
void check(benchmark::State& state, double result) {
    if (result != expected) state.SkipWithError("wrong result");
}

// The variables as the sheet holds its cells: names to values, read through the lookup.
struct zunlumo_machine_t {
    // The lookup captures this object's address and reads its dictionary at each evaluation, so
    // the object has to stay where it was built for as long as the machine is used.
    zunlumo_machine_t() {
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i != 4; ++i)
            variables.insert(dictionary_t::value_type(name_t(names[i]), any_regular_t(inputs[i])));
        machine.set_variable_lookup([this](name_t n) { return vantle::get_value(variables, n); });
    }

    // The result is left on the machine's stack. It is copied out before the pop, and the pop
    // keeps repeated runs on one machine from piling up results.
    double run(const array_t& program) {
        machine.evaluate(program);
        any_regular_t result = machine.back();
        machine.pop_back();
        return result.cast<double>();
    }

    dictionary_t variables;
    vantle::virtual_machine_t machine;
};

// The parser reads from the local stream, so both live until the expression has been written into
// the program, which is then returned by value.
array_t compile(const char* text) {
    std::istringstream in(text);
    vantle::expression_parser parser(in, vantle::line_position_t("bench", 0));
    array_t program;
    parser.require_expression(program);
    return program;
}

void evaluate_zunlumo(benchmark::State& state) {
    zunlumo_machine_t m;
    const array_t program = compile(expression_text);
    double result = 0;
    for (auto _ : state) benchmark::DoNotOptimize(result = m.run(program));
    check(state, result);
}
BENCHMARK(evaluate_zunlumo)->Name("evaluate:zunlumo");

// The machine and its variables are set up once, outside the timing; each iteration pays for the
// stream, the parser, the program and one run.
void compile_evaluate_zunlumo(benchmark::State& state) {
    zunlumo_machine_t m;
    double result = 0;
    for (auto _ : state) benchmark::DoNotOptimize(result = m.run(compile(expression_text)));
    check(state, result);
}
BENCHMARK(compile_evaluate_zunlumo)->Name("compile_evaluate:zunlumo");

// The same expression written by hand, the inputs hidden from the optimiser.
void evaluate_floor(benchmark::State& state) {
    // These are mutable copies because the barriers in the loop must make the compiler assume each
    // value may have changed. Without that, the whole formula could be folded to the constant 7.
    double a = inputs[0], b = inputs[1], c = inputs[2], d = inputs[3];
    double result = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(d);
        benchmark::DoNotOptimize(result = a * 2 + std::max(b, c) - (d / 3));
    }
    check(state, result);
}
BENCHMARK(evaluate_floor)->Name("evaluate:floor");

#ifdef ZUNLUMO_BENCH_LUA
// A chunk hands a value back only through return, and max lives in Lua's math table.
const char* const lua_text = "return a*2 + math.max(b, c) - (d / 3)";

struct lua_t {
    lua_t() : L(luaL_newstate()) {
        // Without the standard libraries the global math would be nil and the call to math.max
        // would fail.
        luaL_openlibs(L);
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i != 4; ++i) {
            lua_pushnumber(L, inputs[i]);
            lua_setglobal(L, names[i]);
        }
    }
    ~lua_t() { lua_close(L); }

    // On success the compiled chunk stays on top of the stack, where call() expects it.
    void load(const char* text) {
        if (luaL_loadstring(L, text) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
    }
    // Calls the chunk on top of the stack and pops its result.
    double call() {
        // The call takes the chunk off the stack and leaves one result, or the error message on
        // failure.
        if (lua_pcall(L, 0, 1, 0) != LUA_OK) throw std::runtime_error(lua_tostring(L, -1));
        const double result = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return result;
    }

    lua_State* L;
};

void evaluate_lua(benchmark::State& state) {
    lua_t lua;
    lua.load(lua_text);
    // Takes the chunk off the stack and keeps it in the registry, since each call consumes the
    // function it runs.
    const int chunk = luaL_ref(lua.L, LUA_REGISTRYINDEX);
    double result = 0;
    for (auto _ : state) {
        lua_rawgeti(lua.L, LUA_REGISTRYINDEX, chunk);
        benchmark::DoNotOptimize(result = lua.call());
    }
    check(state, result);
}
BENCHMARK(evaluate_lua)->Name("evaluate:lua");

void compile_evaluate_lua(benchmark::State& state) {
    lua_t lua;
    double result = 0;
    for (auto _ : state) {
        lua.load(lua_text);
        benchmark::DoNotOptimize(result = lua.call());
    }
    check(state, result);
}
BENCHMARK(compile_evaluate_lua)->Name("compile_evaluate:lua");
#endif

#ifdef ZUNLUMO_BENCH_MUPARSER
// The parser stores the addresses of the four members, not their values, so the object must not
// move while the parser is in use.
struct muparser_t {
    muparser_t() : a(inputs[0]), b(inputs[1]), c(inputs[2]), d(inputs[3]) {
        parser.DefineVar("a", &a);
        parser.DefineVar("b", &b);
        parser.DefineVar("c", &c);
        parser.DefineVar("d", &d);
    }
    double a, b, c, d;
    mu::Parser parser;
};

void evaluate_muparser(benchmark::State& state) {
    muparser_t mu;
    mu.parser.SetExpr(expression_text);
    double result = mu.parser.Eval(); // the first evaluation compiles
    for (auto _ : state) benchmark::DoNotOptimize(result = mu.parser.Eval());
    check(state, result);
}
BENCHMARK(evaluate_muparser)->Name("evaluate:muparser");

void compile_evaluate_muparser(benchmark::State& state) {
    muparser_t mu;
    double result = 0;
    for (auto _ : state) {
        // Setting the text again discards the compiled form, even when the text is the same, so
        // the next Eval has to parse it anew.
        mu.parser.SetExpr(expression_text);
        benchmark::DoNotOptimize(result = mu.parser.Eval());
    }
    check(state, result);
}
BENCHMARK(compile_evaluate_muparser)->Name("compile_evaluate:muparser");
#endif

} // namespace

BENCHMARK_MAIN();
