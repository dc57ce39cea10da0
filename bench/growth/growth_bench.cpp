// Growth of a build's cost with its script. Unbounded shapes run at two sizes ten times
// apart, so that time per unit at both sizes shows whether the cost is linear: sibling
// views in one dialog (a whole build) and a dictionary of ordinary keys built through the
// value API. Bounded shapes run at their bound, the worst script a build accepts: 256
// built-in rows, nested scripts that each include the next one twice for as many levels
// as stay within 256 nested reads, and one dictionary literal of 4,096 keys that share one
// name hash. Whole builds run on the quiet stand-in, so that the figures are the library's.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "builder/bench_host.hpp"
#include "builder/build_budget.hpp"
#include "expression/expression_parser.hpp"
#include "value/value.hpp"

namespace {

// The bounds as the library declares them, so that the cases follow when a limit moves.
constexpr int kReadBound = static_cast<int>(zunlumo::layout_read_limit);
constexpr int kEntryBound = static_cast<int>(vantle::expression_parser::entry_limit);

std::string Dialog(const std::string& name, const std::string& cells, const std::string& views) {
    return "layout " + name + " {\n" + cells + "view zun_dialog(identifier: '" + name + "', name: 'Growth') {\n" +
           views + "} }\n";
}

std::string Repeat(const std::string& line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += line;
    return lines;
}

// A whole build, timed from script text to the released dialog.
void Build(benchmark::State& state, const std::string& name, const std::string& text,
           const std::vector<std::pair<std::string, long>>& controls, long units,
           const std::vector<std::string>& nested = {}) {
    const bench_host::Recording quiet(false);
    if (!bench_host::CheckBuild(state, name, text, controls, nested)) return;
    const zunui::vizmo::SupplierInterface supplier;
    for (auto _ : state) {
        bench_host::Host host(name, &supplier, nested);
        host.Build(text);
        benchmark::DoNotOptimize(host.GetView());
    }
    bench_host::PerUnit(state, units);
}

void Siblings(benchmark::State& state, int views) {
    Build(state, "siblings", Dialog("siblings", "", Repeat("  zun_static_text(name: 'Text');\n", views)),
          {{"UI_StaticText", views}}, views);
}

void OkRows(benchmark::State& state) {
    Build(state, "rows", Dialog("rows", "", Repeat("  zun_ok_row();\n", kReadBound)),
          {{"UI_TextButton", kReadBound}}, kReadBound);
}

// Levels of scripts that include the next level twice: level k is read 2^k times, so
// levels 1 to n cost 2^(n+1) - 2 reads.
int NestedLevels() {
    int levels = 0;
    while ((2 << (levels + 1)) - 2 <= kReadBound) ++levels;
    return levels;
}

void Nested(benchmark::State& state) {
    const int levels = NestedLevels();
    const std::string twice = "  zun_layout_script(identifier: 'next');\n  zun_layout_script(identifier: 'next');\n";
    const std::string inner = "layout next { view column() {\n" + twice + "} }\n";
    const std::string leaf = "layout next { view column() { zun_static_text(name: 'Leaf'); } }\n";
    // The texts in the order a build asks for them: depth first, level 1 first.
    std::vector<std::string> order;
    const auto visit = [&](auto& self, int level) -> void {
        order.push_back(level == levels ? leaf : inner);
        if (level == levels) return;
        self(self, level + 1);
        self(self, level + 1);
    };
    visit(visit, 1);
    visit(visit, 1);
    const long reads = static_cast<long>(order.size());
    Build(state, "nest", Dialog("nest", "", twice), {{"UI_StaticText", reads / 2 + 1}}, reads, order);
}

// Keys of twelve two-byte blocks "af" or "ba": 4,096 texts, one hash under h = h * 5 + c.
std::string CollidingKey(int bits) {
    std::string key;
    for (int block = 0; block < 12; ++block) key += (bits >> block) & 1 ? "ba" : "af";
    return key;
}

void CollidingKeys(benchmark::State& state) {
    std::string literal = "constant:\n  keys: {";
    for (int i = 0; i < kEntryBound; ++i) literal += (i ? ", " : "") + CollidingKey(i) + ": " + std::to_string(i);
    literal += "};\n";
    Build(state, "keys", Dialog("keys", literal, "  zun_static_text(name: 'Text');\n"), {{"UI_StaticText", 1}},
          kEntryBound);
}

// Ten letters drawn from the key's number, so that the hashes of the keys are all distinct
// and spread over the whole table. Keys that differ only in a decimal suffix ("key_0" ...
// "key_99999") share a few thousand hash values under h = h * 5 + c: most of them are
// overflow entries, taken from the free list in address order.
std::string LetterKey(int i) {
    std::uint64_t x = (static_cast<std::uint64_t>(i) + 1) * 0x9E3779B97F4A7C15ull;
    std::string key;
    for (int letter = 0; letter < 10; ++letter, x /= 26) key += static_cast<char>('a' + x % 26);
    return key;
}

std::string NumberedKey(int i) { return "key_" + std::to_string(i); }

// Inserting ordinary keys into a dictionary, names made beforehand.
void Keys(benchmark::State& state, int count, std::string (*make)(int)) {
    std::vector<vantle::name_t> keys;
    keys.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) keys.emplace_back(make(i).c_str());
    for (auto _ : state) {
        vantle::dictionary_t d;
        std::int64_t n = 0;
        for (const vantle::name_t& k : keys)
            d.insert(vantle::dictionary_t::value_type(k, vantle::any_regular_t(static_cast<double>(n++))));
        benchmark::DoNotOptimize(d.size());
    }
    bench_host::PerUnit(state, count);
}

}  // namespace

int main(int argc, char** argv) {
    for (const int n : {10000, 100000}) {
        const std::string size = std::to_string(n);
        benchmark::RegisterBenchmark(("growth/siblings/" + size + ":zunlumo").c_str(), Siblings, n);
        benchmark::RegisterBenchmark(("growth/keys/" + size + ":zunlumo").c_str(), Keys, n, NumberedKey);
        benchmark::RegisterBenchmark(("growth/letter_keys/" + size + ":zunlumo").c_str(), Keys, n, LetterKey);
    }
    benchmark::RegisterBenchmark(("bound/ok_rows/" + std::to_string(kReadBound) + ":zunlumo").c_str(), OkRows);
    const int nestedReads = (2 << NestedLevels()) - 2;
    benchmark::RegisterBenchmark(("bound/nested/" + std::to_string(nestedReads) + ":zunlumo").c_str(), Nested);
    benchmark::RegisterBenchmark(("bound/colliding_keys/" + std::to_string(kEntryBound) + ":zunlumo").c_str(),
                                 CollidingKeys);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
