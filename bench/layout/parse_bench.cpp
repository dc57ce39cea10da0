// Parsing and evaluating whole layout scripts of 10, 1,000 and 100,000 views (cells, named
// arguments, a small expression per view) the way the build driver does it, reported as
// time per view. Peers: Lua 5.4 compiling the same dialog written as a table constructor
// (luaL_loadbuffer), and compiling and running it; the floor is our lexer alone walking the
// script's tokens. The growth cases parse the smaller script as many times as it takes to
// match the views of the larger one, so their ratio is that of the times per view: near 1
// when the cost grows linearly.

#include <cstddef>
#include <sstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <boost/any.hpp>
#include <boost/bind/bind.hpp>
#include <boost/ref.hpp>

#ifdef ZUNLUMO_BENCH_LUA
#include <lua.hpp>
#endif

#include "expression/lexer.hpp"
#include "expression/token_names.hpp"
#include "expression/virtual_machine.hpp"
#include "layout/evaluation.hpp"
#include "layout/lumo_parser.hpp"
#include "layout/sheet.hpp"

namespace {

using vantle::dictionary_t;
using vantle::name_t;

// One dialog, a row for every ten views and buttons in the rows, in both notations.
struct dialog_text_t {
    std::string lumo;
    std::string lua;
};

dialog_text_t make_dialog(std::size_t views) {
    dialog_text_t d;
    d.lumo = "layout generated {\n"
             "  constant:\n    gap: 4;\n    unit: 10;\n"
             "  interface:\n    title: 'Generated';\n"
             "  view zun_dialog(name: title, placement: place_column) {\n";
    d.lua = "local gap = 4\nlocal unit = 10\nlocal title = 'Generated'\n"
            "return { class = 'zun_dialog', name = title, placement = 'place_column',\n";
    bool open_row = false;
    for (std::size_t i = 1; i < views; ++i) {
        const std::string n = std::to_string(i);
        if (i % 10 == 1) {
            if (open_row) {
                d.lumo += "    }\n";
                d.lua += "  },\n";
            }
            d.lumo += "    row(spacing: gap, horizontal: align_fill) {\n";
            d.lua += "  { class = 'row', spacing = gap, horizontal = 'align_fill',\n";
            open_row = true;
            continue;
        }
        d.lumo += "      zun_button(identifier: 'b" + n + "', name: 'Button " + n + "', width: unit * " +
                  std::to_string(i % 7) + " + gap, horizontal: align_left);\n";
        d.lua += "    { class = 'zun_button', identifier = 'b" + n + "', name = 'Button " + n + "', width = unit * " +
                 std::to_string(i % 7) + " + gap, horizontal = 'align_left' },\n";
    }
    if (open_row) {
        d.lumo += "    }\n";
        d.lua += "  },\n";
    }
    d.lumo += "  }\n}\n";
    d.lua += "}\n";
    return d;
}

const dialog_text_t& dialog(std::size_t views) {
    static const dialog_text_t small = make_dialog(10);
    static const dialog_text_t medium = make_dialog(1000);
    static const dialog_text_t large = make_dialog(100000);
    return views == 10 ? small : views == 1000 ? medium : large;
}

// Runs the pass `repeat` times per iteration and reports the time per view as a counter; the
// benchmark's own time stays per iteration, so cases over the same number of views compare
// directly.
template <typename Pass>
void per_view(benchmark::State& state, std::size_t views, Pass pass, std::size_t repeat = 1) {
    for (auto _ : state)
        for (std::size_t i = 0; i != repeat; ++i) pass();
    state.counters["per_view"] = benchmark::Counter(static_cast<double>(views * repeat),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The client side is as thin as possible, so what is measured is parse, machine and sheet.
std::size_t parse_and_evaluate(const std::string& script) {
    vantle::basic_sheet_t sheet;
    vantle::virtual_machine_t machine;
    machine.set_variable_lookup(boost::bind(&vantle::lookup_layout_variable, boost::cref(sheet), boost::placeholders::_1));
    std::size_t count = 0;
    const vantle::lumo_view_proc_t view_proc = [&count](const boost::any& parent, name_t, dictionary_t arguments) {
        count += arguments.size() != 0;
        return parent;
    };
    std::istringstream in(script);
    vantle::parse_layout(in, vantle::line_position_t(nullptr, 0), boost::any(),
                         vantle::make_lumo_callback_suite(view_proc, sheet, machine));
    return count;
}

void parse_zunlumo(benchmark::State& state, std::size_t views, std::size_t repeat) {
    const std::string& script = dialog(views).lumo;
    if (parse_and_evaluate(script) != views) state.SkipWithError("wrong view count");
    per_view(state, views, [&] { benchmark::DoNotOptimize(parse_and_evaluate(script)); }, repeat);
}

std::size_t lex_only(const std::string& script) {
    std::istringstream in(script);
    vantle::lex_stream_t lexer(in, vantle::line_position_t(nullptr, 0));
    lexer.set_keyword_extension_lookup(&vantle::keyword_lookup);
    std::size_t tokens = 0;
    while (lexer.get().kind != vantle::eof_k) ++tokens;
    return tokens;
}

void parse_floor(benchmark::State& state, std::size_t views) {
    const std::string& script = dialog(views).lumo;
    per_view(state, views, [&] { benchmark::DoNotOptimize(lex_only(script)); });
}

#ifdef ZUNLUMO_BENCH_LUA
struct lua_t {
    lua_t() : L(luaL_newstate()) {}
    ~lua_t() { lua_close(L); }
    lua_t(const lua_t&) = delete;
    lua_t& operator=(const lua_t&) = delete;

    void load(const std::string& text) {
        if (luaL_loadbuffer(L, text.data(), text.size(), "dialog") != LUA_OK)
            throw std::runtime_error(lua_tostring(L, -1));
    }
    lua_State* L;
};

void parse_lua(benchmark::State& state, std::size_t views) {
    const std::string& text = dialog(views).lua;
    lua_t lua;
    per_view(state, views, [&] {
        lua.load(text);
        lua_pop(lua.L, 1);
    });
}

void parse_lua_run(benchmark::State& state, std::size_t views) {
    const std::string& text = dialog(views).lua;
    lua_t lua;
    per_view(state, views, [&] {
        lua.load(text);
        if (lua_pcall(lua.L, 0, 1, 0) != LUA_OK) throw std::runtime_error(lua_tostring(lua.L, -1));
        lua_pop(lua.L, 1);
    });
}
#endif

void register_sizes() {
    const std::size_t sizes[] = {10, 1000, 100000};
    for (std::size_t views : sizes) {
        const std::string c = "parse/" + std::to_string(views);
        benchmark::RegisterBenchmark((c + ":zunlumo").c_str(), parse_zunlumo, views, std::size_t(1));
        benchmark::RegisterBenchmark((c + ":floor").c_str(), parse_floor, views);
#ifdef ZUNLUMO_BENCH_LUA
        benchmark::RegisterBenchmark((c + ":lua").c_str(), parse_lua, views);
        benchmark::RegisterBenchmark((c + ":lua_run").c_str(), parse_lua_run, views);
#endif
    }
    // The same number of views, in one large script or in many small ones.
    const struct {
        std::size_t larger, smaller;
    } growth[] = {{1000, 10}, {100000, 1000}};
    for (const auto& g : growth) {
        const std::string c = "growth/" + std::to_string(g.larger) + "_over_" + std::to_string(g.smaller);
        benchmark::RegisterBenchmark((c + ":zunlumo").c_str(), parse_zunlumo, g.larger, std::size_t(1));
        benchmark::RegisterBenchmark((c + ":at_" + std::to_string(g.smaller)).c_str(), parse_zunlumo, g.smaller,
                                     g.larger / g.smaller);
    }
}

} // namespace

int main(int argc, char** argv) {
    register_sizes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
