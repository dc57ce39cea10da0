// Interning and dictionary look-ups against the usual alternatives, fed the same inputs.

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <benchmark/benchmark.h>

#ifdef ZUNLUMO_BENCH_GLIB
#include <glib.h>
#endif
#include <boost/unordered/unordered_flat_map.hpp>
#include <sys/resource.h>

#include "value/value.hpp"

namespace {

// The size of the case being run.
std::size_t size = 0;

using vantle::any_regular_t;
using vantle::dictionary_t;
using vantle::name_t;

std::vector<std::string> texts(const char* prefix, std::size_t count) {
    std::vector<std::string> result;
    result.reserve(count);
    // Distinct as long as count stays at or below 100003: that modulus is prime and does not
    // divide 7919, so the products leave different remainders. The numbers hop about instead of
    // counting up: i = 1 gives 7919, and i = 13 gives 102947 - 100003 = 2944.
    for (std::size_t i = 0; i < count; ++i) result.push_back(prefix + std::to_string(i * 7919 % 100003));
    return result;
}

// ---- interning

struct locked_set_t {
    std::mutex mutex;
    std::unordered_set<std::string> set;
    // The pointer outlives the lock and later insertions: unordered_set keeps each string in a
    // node of its own, which a rehash does not move, and nothing here erases. Replacing the set by
    // a container that moves its elements would leave callers with dangling pointers.
    const char* intern(const char* text) {
        std::lock_guard<std::mutex> lock(mutex);
        const std::string key(text);
        auto found = set.find(key);
        if (found == set.end()) found = set.insert(key).first;
        return found->c_str();
    }
};

// Built at the first call and then shared by the pooled and the fresh cases, so the set keeps what
// earlier cases put in and grows over the run.
locked_set_t& locked_set() {
    static locked_set_t set;
    return set;
}

// Names as scripts spell them: keys, cell names and keywords of one to three short words
// (camel case, underscores, the widget prefix), 4 to 19 bytes, most of them 8 to 16. They part
// within the first bytes far more often than the numbered texts above, which share 12 bytes.
std::vector<std::string> identifiers(std::size_t count) {
    static const char* const words[] = {
        "name",   "label", "email", "city",   "street", "age",   "unit",  "width", "height", "margin",
        "spacing", "focus", "value", "edit",   "text",   "button", "check", "radio", "group",  "panel",
        "tab",    "slider", "popup", "item",   "row",    "column", "guide", "align", "fill",   "field",
        "title",  "ok",    "cancel", "min",    "max",    "size",  "font",  "image", "list",   "scroll",
    };
    constexpr std::size_t w = sizeof(words) / sizeof(words[0]);
    // Three spellings of every pair of words: 4,800 distinct names.
    const auto spell = [](std::size_t i) {
        // i is read as three digits: first word, second word, spelling. With w = 40, i = 2351
        // gives 2351 % 40 = 31 ("ok"), 58 % 40 = 18 ("group") and 2351 / 1600 = 1, hence
        // "okGroup".
        const std::string first = words[i % w];
        std::string second = words[i / w % w];
        switch (i / (w * w)) {
        case 0: return first + "_" + second;
        // Plain letter arithmetic, which holds because the words are non-empty and start with a
        // lower-case ASCII letter; a word added to the table must keep to that.
        case 1: second[0] = static_cast<char>(second[0] - 'a' + 'A'); return first + second;
        default: return "zun_" + first + "_" + second;
        }
    };
    std::vector<std::string> result;
    result.reserve(count);
    // A stride prime to 4,800 visits the spellings in a scattered order, without repeats.
    for (std::size_t i = 0; i < count; ++i) result.push_back(spell(i * 2351 % (3 * w * w)));
    return result;
}

template <typename Intern>
void pooled_inputs(benchmark::State& state, const std::vector<std::string>& inputs, Intern intern) {
    // Interns the inputs once before the clock starts, so the timed loop meets only texts that are
    // already in the pool.
    for (const std::string& t : inputs) intern(t.c_str());
    for (auto _ : state)
        for (const std::string& t : inputs) benchmark::DoNotOptimize(intern(t.c_str()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

template <typename Intern>
void pooled(benchmark::State& state, Intern intern) {
    pooled_inputs(state, texts("pooled_name_", size), intern);
}

template <typename Intern>
void pooled_ident(benchmark::State& state, Intern intern) {
    pooled_inputs(state, identifiers(size), intern);
}

// Every batch is texts no implementation has seen; each implementation walks the same sequence.
// Pools only grow, and GLib's quark table keeps every array it outgrows, so that its memory
// grows with the square of the names: a case runs a fixed count of batches per repetition, and
// an implementation refuses to go past a fixed total of fresh names in one process.
constexpr std::size_t fresh_batches = 32;
constexpr std::size_t fresh_batch_names = 1024;
constexpr std::size_t fresh_limit = 16 * fresh_batches * fresh_batch_names;

std::string fresh_text(std::size_t batch, std::size_t i) {
    return "fresh_" + std::to_string(batch) + "_" + std::to_string(i);
}

template <typename Intern>
void fresh(benchmark::State& state, std::size_t& batch, Intern intern) {
    const std::size_t count = size;
    std::vector<std::string> inputs(count);
    for (auto _ : state) {
        state.PauseTiming();
        // Inside the loop, so that the repetition keeps its count of iterations, which Google
        // Benchmark's statistics require of every repetition, failed or not.
        if ((batch + 1) * count > fresh_limit) {
            state.SkipWithError(("more than " + std::to_string(fresh_limit) + " fresh names in one process").c_str());
            break;
        }
        for (std::size_t i = 0; i < count; ++i) inputs[i] = fresh_text(batch, i);
        ++batch;
        state.ResumeTiming();
        for (const std::string& t : inputs) benchmark::DoNotOptimize(intern(t.c_str()));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

const char* intern_ours(const char* text) { return name_t(text).c_str(); }
const char* intern_set(const char* text) { return locked_set().intern(text); }

void pooled_zunlumo(benchmark::State& s) { pooled(s, intern_ours); }
void pooled_set(benchmark::State& s) { pooled(s, intern_set); }
void pooled_ident_zunlumo(benchmark::State& s) { pooled_ident(s, intern_ours); }
void pooled_ident_set(benchmark::State& s) { pooled_ident(s, intern_set); }
void fresh_zunlumo(benchmark::State& s) {
    static std::size_t batch = 0;
    fresh(s, batch, intern_ours);
}
void fresh_set(benchmark::State& s) {
    static std::size_t batch = 0;
    fresh(s, batch, intern_set);
}


#ifdef ZUNLUMO_BENCH_GLIB
const char* intern_glib(const char* text) { return g_intern_string(text); }
void pooled_glib(benchmark::State& s) { pooled(s, intern_glib); }
void pooled_ident_glib(benchmark::State& s) { pooled_ident(s, intern_glib); }
void fresh_glib(benchmark::State& s) {
    static std::size_t batch = 0;
    fresh(s, batch, intern_glib);
}
#endif

// What fresh names cost in memory, outside Google Benchmark: the names of the intern/new cases,
// in the same order, interned by one implementation; prints the process's peak resident set
// before and after. At most a million names, about 2 GB for GLib.
int fresh_memory(const std::string& request) {
    constexpr std::size_t most = 1000000;
    struct implementation_t {
        const char* name;
        const char* (*intern)(const char*);
    };
    const implementation_t implementations[] = {
        {"zunlumo", intern_ours},
        {"unordered_set", intern_set},
#ifdef ZUNLUMO_BENCH_GLIB
        {"glib", intern_glib},
#endif
    };
    const std::size_t colon = request.find(':');
    const std::string name = request.substr(0, colon);
    const std::string digits = colon == std::string::npos ? "" : request.substr(colon + 1);
    const bool number = !digits.empty() && digits.size() <= 7 && digits.find_first_not_of("0123456789") == std::string::npos;
    const std::size_t count = number ? std::stoul(digits) : 0;
    for (const implementation_t& impl : implementations) {
        if (name != impl.name || count == 0 || count > most) continue;
        const auto peak_kib = [] {
            rusage usage{};
            getrusage(RUSAGE_SELF, &usage);
            return usage.ru_maxrss;
        };
        const long before = peak_kib();
        for (std::size_t i = 0; i < count; ++i)
            benchmark::DoNotOptimize(impl.intern(fresh_text(i / fresh_batch_names, i % fresh_batch_names).c_str()));
        std::printf("%s: %zu fresh names, peak resident set %ld KiB, %ld KiB before\n", impl.name, count, peak_kib(), before);
        return 0;
    }
    std::fprintf(stderr, "usage: --fresh_memory=<implementation>:<count>, a count of 1 to %zu, implementations:", most);
    for (const implementation_t& impl : implementations) std::fprintf(stderr, " %s", impl.name);
    std::fprintf(stderr, "\n");
    return 2;
}

// ---- dictionaries

// The dictionary's own hash and equality, over text, for the peers.
struct text_hash_t {
    std::size_t operator()(std::string_view text) const noexcept {
        std::uint64_t h = 0;
        // Bytes from 0x80 up count as negative, so 0xFF adds -1, and the sum wraps modulo 2^64.
        // "ab" gives 97 * 5 + 98 = 583; an empty text gives 0.
        for (char c : text) h = h * 5 + static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<signed char>(c)));
        return static_cast<std::size_t>(h);
    }
};

// What a view's arguments look like: keys interned by the parser, read back by adapters with
// the library's own constants, whose pointers differ from the interned ones.
struct argument_keys_t {
    std::vector<std::string> texts;
    std::vector<name_t> inserted;           // 8, interned
    std::vector<std::string> constant_texts; // 12 separate copies: 8 present, 4 absent
    std::vector<name_t> read;
    argument_keys_t() {
        const char* present[] = {"identifier", "name", "margin", "minWidth", "label", "horizontal", "spacing", "focus"};
        const char* absent[] = {"tooltip", "units", "fontSize", "setAsFocused"};
        for (const char* k : present) inserted.push_back(name_t(k));
        for (const char* k : present) constant_texts.push_back(k);
        for (const char* k : absent) constant_texts.push_back(k);
        // Comes after both loops that fill constant_texts: a push_back that reallocates moves the
        // strings, and a pointer taken earlier by c_str() could dangle.
        for (const std::string& k : constant_texts) read.push_back(name_t::constant(k.c_str()));
    }
};

const argument_keys_t& argument_keys() {
    static const argument_keys_t keys;
    return keys;
}

void arguments_zunlumo(benchmark::State& state) {
    const argument_keys_t& keys = argument_keys();
    for (auto _ : state) {
        // Made afresh in each iteration, so growth from empty and destruction are timed along with
        // the 8 insertions and 12 look-ups.
        dictionary_t d;
        double n = 0;
        for (const name_t& k : keys.inserted) d.insert(dictionary_t::value_type(k, any_regular_t(n++)));
        int found = 0;
        for (const name_t& k : keys.read) found += d.find(k) != d.end();
        benchmark::DoNotOptimize(found);
    }
}

void arguments_unordered_map(benchmark::State& state) {
    const argument_keys_t& keys = argument_keys();
    for (auto _ : state) {
        std::unordered_map<std::string_view, any_regular_t, text_hash_t> d;
        double n = 0;
        // A view made from c_str() has to count the characters first, so this peer pays for a
        // length scan at each insertion and again at each look-up. The views own nothing and lean
        // on keys outliving d.
        for (const name_t& k : keys.inserted) d.insert_or_assign(std::string_view(k.c_str()), any_regular_t(n++));
        int found = 0;
        for (const name_t& k : keys.read) found += d.find(std::string_view(k.c_str())) != d.end();
        benchmark::DoNotOptimize(found);
    }
}

// A lower bound: the entries in a fixed array, searched one by one.
void arguments_floor(benchmark::State& state) {
    const argument_keys_t& keys = argument_keys();
    struct entry_t {
        name_t key;
        any_regular_t value;
    };
    for (auto _ : state) {
        // Raw storage for exactly the 8 inserted keys, with no bounds check: a ninth entry in
        // argument_keys_t::inserted needs a larger array here.
        std::aligned_storage_t<sizeof(entry_t), alignof(entry_t)> room[8];
        entry_t* entries = reinterpret_cast<entry_t*>(room);
        std::size_t size = 0;
        double n = 0;
        for (const name_t& k : keys.inserted) ::new (&entries[size++]) entry_t{k, any_regular_t(n++)};
        int found = 0;
        // The present keys are read in insertion order, so they take 1 + 2 + ... + 8 = 36
        // comparisons, and the 4 absent ones take 8 each: 68 per iteration.
        for (const name_t& k : keys.read)
            for (std::size_t i = 0; i < size; ++i)
                if (entries[i].key == k) {
                    ++found;
                    break;
                }
        benchmark::DoNotOptimize(found);
        // Objects made by placement new are not destroyed with their storage, so each destructor
        // is called by hand before the next iteration builds its own entries.
        for (std::size_t i = 0; i < size; ++i) entries[i].~entry_t();
    }
}


std::vector<name_t> hit_keys(std::size_t count) {
    std::vector<name_t> keys;
    // The strings die when the loop ends while the names live on in the result, so these names
    // must be interned; name_t::constant is given strings that stay alive in argument_keys_t.
    for (const std::string& t : texts("hit_key_", count)) keys.push_back(name_t(t.c_str()));
    return keys;
}

void hits_zunlumo(benchmark::State& state) {
    const std::vector<name_t> keys = hit_keys(size);
    dictionary_t d;
    for (const name_t& k : keys) d.insert(dictionary_t::value_type(k, any_regular_t(1.0)));
    // No test against end(): the keys sought are the very ones inserted above, so find cannot
    // miss. A key list that differed from the dictionary's contents would dereference end().
    for (auto _ : state)
        for (const name_t& k : keys) benchmark::DoNotOptimize(&d.find(k)->second);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

void hits_unordered_map(benchmark::State& state) {
    const std::vector<name_t> keys = hit_keys(size);
    std::unordered_map<std::string_view, any_regular_t, text_hash_t> d;
    for (const name_t& k : keys) d.emplace(std::string_view(k.c_str()), any_regular_t(1.0));
    for (auto _ : state)
        for (const name_t& k : keys) benchmark::DoNotOptimize(&d.find(std::string_view(k.c_str()))->second);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
}


using flat_map_t = boost::unordered_flat_map<name_t, any_regular_t, boost::hash<name_t>, std::equal_to<name_t>>;

void arguments_flat_map(benchmark::State& state) {
    const argument_keys_t& keys = argument_keys();
    for (auto _ : state) {
        flat_map_t d;
        double n = 0;
        for (const name_t& k : keys.inserted) d.insert_or_assign(k, any_regular_t(n++));
        int found = 0;
        for (const name_t& k : keys.read) found += d.find(k) != d.end();
        benchmark::DoNotOptimize(found);
    }
}

void hits_flat_map(benchmark::State& state) {
    const std::vector<name_t> keys = hit_keys(size);
    flat_map_t d;
    for (const name_t& k : keys) d.emplace(k, any_regular_t(1.0));
    for (auto _ : state)
        for (const name_t& k : keys) benchmark::DoNotOptimize(&d.find(k)->second);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(size));
}

} // namespace

// Cases are registered by name only: a size in the argument list would end up in the
// implementation part of "<case>:<implementation>".
int main(int argc, char** argv) {
    const std::string memory_flag = "--fresh_memory=";
    if (argc == 2 && std::string(argv[1]).compare(0, memory_flag.size(), memory_flag) == 0)
        return fresh_memory(argv[1] + memory_flag.size());
    struct entry_t {
        const char* name;
        void (*run)(benchmark::State&);
        long size;
        long iterations = 0; // 0: as many as the timing needs
    };
    const entry_t entries[] = {
        {"intern/pooled/256:zunlumo", pooled_zunlumo, 256},
        {"intern/pooled/256:unordered_set", pooled_set, 256},
        {"intern/pooled/4096:zunlumo", pooled_zunlumo, 4096},
        {"intern/pooled/4096:unordered_set", pooled_set, 4096},
        {"intern/pooled_ident/256:zunlumo", pooled_ident_zunlumo, 256},
        {"intern/pooled_ident/256:unordered_set", pooled_ident_set, 256},
        {"intern/pooled_ident/4096:zunlumo", pooled_ident_zunlumo, 4096},
        {"intern/pooled_ident/4096:unordered_set", pooled_ident_set, 4096},
        {"intern/new/1024:zunlumo", fresh_zunlumo, fresh_batch_names, fresh_batches},
        {"intern/new/1024:unordered_set", fresh_set, fresh_batch_names, fresh_batches},
#ifdef ZUNLUMO_BENCH_GLIB
        {"intern/pooled/256:glib", pooled_glib, 256},
        {"intern/pooled/4096:glib", pooled_glib, 4096},
        {"intern/pooled_ident/256:glib", pooled_ident_glib, 256},
        {"intern/pooled_ident/4096:glib", pooled_ident_glib, 4096},
        {"intern/new/1024:glib", fresh_glib, fresh_batch_names, fresh_batches},
#endif
        {"dictionary/arguments/8+12:zunlumo", arguments_zunlumo, 0},
        {"dictionary/arguments/8+12:unordered_map", arguments_unordered_map, 0},
        {"dictionary/arguments/8+12:floor", arguments_floor, 0},
        {"dictionary/hits/16:zunlumo", hits_zunlumo, 16},
        {"dictionary/hits/16:unordered_map", hits_unordered_map, 16},
        {"dictionary/hits/1024:zunlumo", hits_zunlumo, 1024},
        {"dictionary/hits/1024:unordered_map", hits_unordered_map, 1024},
        {"dictionary/arguments/8+12:flat_map", arguments_flat_map, 0},
        {"dictionary/hits/16:flat_map", hits_flat_map, 16},
        {"dictionary/hits/1024:flat_map", hits_flat_map, 1024},
    };
    for (const entry_t& e : entries) {
        const entry_t entry = e;
        auto* registered = benchmark::RegisterBenchmark(entry.name, [entry](benchmark::State& state) {
            size = static_cast<std::size_t>(entry.size);
            entry.run(state);
        });
        if (entry.iterations > 0) registered->Iterations(entry.iterations);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
