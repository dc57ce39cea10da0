// Growth of a build's cost with its script. Unbounded shapes run at two sizes ten times
// apart, so that time per unit at both sizes shows whether the cost is linear: sibling
// views in one dialog (a whole build) and a dictionary of ordinary keys built through the
// value API. The shapes that the build's budget bounds (cells that double, nested reads
// that lay out everything built so far, scopes of nested scripts, balancing rounds, escapes
// nested around a text, a nested text read again, comparisons of dictionaries whose keys
// share one hash) run at two sizes ten times apart as well, each amplifying form fixed and
// its base growing, timed per byte of the script and the nested texts a host holds:
// the budget lets their work grow only with their input, so that time must not grow.
// Bounded shapes run at their bound, the worst script a build accepts: 256 built-in rows,
// nested scripts that each include the next one twice for as many levels as stay within
// 256 nested reads, one dictionary literal of 4,096 keys that share one name hash, and a
// script at each limit of the budget, whose count the case reads back from the build.
// Whole builds run on the quiet stand-in, so that the figures are the library's.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "builder/bench_host.hpp"
#include "builder/build_budget.hpp"
#include "builder/layout_context.hpp"
#include "builder/manager.hpp"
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

const char* const kText = "  zun_static_text(name: 'Text');\n";
const char* const kOkRow = "  zun_ok_row();\n";

std::string Repeat(const std::string& line, int count) {
    std::string lines;
    for (int i = 0; i < count; ++i) lines += line;
    return lines;
}

// A whole build: the script, the nested texts in the order the build asks for them, and
// the live controls it must leave.
struct Script {
    std::string name;
    std::string text;
    std::vector<std::pair<std::string, long>> controls;
    std::vector<std::string> nested = {};

    // What a host holds: the script and each distinct nested text once.
    long Bytes() const {
        long bytes = static_cast<long>(text.size());
        for (const std::string& n : std::set<std::string>(nested.begin(), nested.end()))
            bytes += static_cast<long>(n.size());
        return bytes;
    }
};

// What a case at a limit of the budget claims to fill: the count it reads from the build's
// context (zero when the build did not make what the case needs) and the limit.
struct Filled {
    std::function<std::size_t(const zunlumo::LayoutContext&)> used;
    std::size_t limit = 0;
};

// One more build, read while its host still holds the context; the count and the limit are
// reported beside the time, so that the table shows how near the limit the case runs.
bool ReadFilled(benchmark::State& state, const Script& script, const Filled& filled) {
    const zunui::vizmo::SupplierInterface supplier;
    std::size_t used = 0;
    {
        bench_host::Host host(script.name, &supplier, script.nested);
        host.Build(script.text);
        const zunlumo::LayoutContext* context =
            zunlumo::UI_LumoManager::Get().FindContext(zuncore::utility::AsciiToUTF16(script.name));
        if (context) used = filled.used(*context);
    }
    zunui::testing::ClearEventLog();
    if (used == 0) {
        state.SkipWithError("the build did not make what the case fills");
        return false;
    }
    state.counters["used"] = static_cast<double>(used);
    state.counters["limit"] = static_cast<double>(filled.limit);
    return true;
}

// A whole build, timed from script text to the released dialog.
void Build(benchmark::State& state, const Script& script, long units, const char* per = "per_unit",
           const Filled& filled = {}) {
    const bench_host::Recording quiet(false);
    if (!bench_host::CheckBuild(state, script.name, script.text, script.controls, script.nested)) return;
    if (filled.used && !ReadFilled(state, script, filled)) return;
    const zunui::vizmo::SupplierInterface supplier;
    for (auto _ : state) {
        bench_host::Host host(script.name, &supplier, script.nested);
        host.Build(script.text);
        benchmark::DoNotOptimize(host.GetView());
    }
    bench_host::PerUnit(state, units, per);
}

void Siblings(benchmark::State& state, int views) {
    Build(state, {"siblings", Dialog("siblings", "", Repeat(kText, views)), {{"UI_StaticText", views}}}, views);
}

void OkRows(benchmark::State& state) {
    Build(state, {"rows", Dialog("rows", "", Repeat(kOkRow, kReadBound)), {{"UI_TextButton", kReadBound}}},
          kReadBound);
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
    Build(state, {"nest", Dialog("nest", "", twice), {{"UI_StaticText", reads / 2 + 1}}, order}, reads);
}

// Keys of twelve two-byte blocks "af" or "ba": 4,096 texts, one hash under h = h * 5 + c.
std::string CollidingKey(int bits) {
    std::string key;
    for (int block = 0; block < 12; ++block) key += (bits >> block) & 1 ? "ba" : "af";
    return key;
}

// A dictionary literal of `keys` such keys.
std::string CollidingLiteral(int keys) {
    std::string literal = "{";
    for (int i = 0; i < keys; ++i) literal += (i ? ", " : "") + CollidingKey(i) + ": " + std::to_string(i);
    return literal + "}";
}

void CollidingKeys(benchmark::State& state) {
    const std::string cells = "constant:\n  keys: " + CollidingLiteral(kEntryBound) + ";\n";
    Build(state, {"keys", Dialog("keys", cells, kText), {{"UI_StaticText", 1}}}, kEntryBound);
}

// Letters drawn from a number, the same ones every time.
std::string Letters(int i, int count) {
    std::uint64_t x = (static_cast<std::uint64_t>(i) + 1) * 0x9E3779B97F4A7C15ull;
    std::string letters;
    for (int letter = 0; letter < count; ++letter, x /= 26) letters += static_cast<char>('a' + x % 26);
    return letters;
}

// Ten letters drawn from the key's number, so that the hashes of the keys are all distinct
// and spread over the whole table. Keys that differ only in a decimal suffix ("key_0" ...
// "key_99999") share a few thousand hash values under h = h * 5 + c: most of them are
// overflow entries, taken from the free list in address order.
std::string LetterKey(int i) { return Letters(i, 10); }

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

// Cells that double: <name>_0 holds a number and every next cell two copies of the one
// before, so cell k holds 2^k numbers in 2^k - 1 arrays of two and a copy of it costs
// 3 (2^k - 1). Making cell k reads cell k - 1 twice, each read a copy, makes the array of
// the two (3) and stores a copy of it: 6 * 2^k - 6 copies, and a chain of n levels
// 12 * 2^n - 12 - 6n.
std::string DoublingChain(const std::string& name, int levels) {
    std::string cells = "  " + name + "_0: 1;\n";
    for (int k = 1; k <= levels; ++k) {
        const std::string before = name + "_" + std::to_string(k - 1);
        cells += "  " + name + "_" + std::to_string(k) + ": [" + before + ", " + before + "];\n";
    }
    return cells;
}

std::size_t DoublingCopies(int levels) {
    return 12 * (std::size_t(1) << levels) - 12 - 6 * static_cast<std::size_t>(levels);
}

Script DoublingChains(const std::string& name, const std::vector<int>& chains) {
    std::string cells = "constant:\n";
    for (std::size_t c = 0; c < chains.size(); ++c) cells += DoublingChain("c" + std::to_string(c), chains[c]);
    return {name, Dialog(name, cells, kText), {{"UI_StaticText", 1}}};
}

// Left for the copies of the dialog's and the text's own arguments.
constexpr std::size_t kArgumentCopies = 64;

// Chains that fill the copy limit: the longest chain that fits, then the longest that fits
// in what is left, and so on, so that no cell could be added without passing the limit.
std::vector<int> ChainsAtCopyLimit() {
    std::vector<int> chains;
    std::size_t left = zunlumo::value_copy_limit - kArgumentCopies;
    for (int levels = 30; levels > 0; --levels)
        for (; DoublingCopies(levels) <= left; left -= DoublingCopies(levels)) chains.push_back(levels);
    return chains;
}

std::size_t ChainCopies(const std::vector<int>& chains) {
    std::size_t copies = 0;
    for (const int levels : chains) copies += DoublingCopies(levels);
    return copies;
}

Script RowsAfterViews(const std::string& name, int views, int rows) {
    return {name, Dialog(name, "", Repeat(kText, views) + Repeat(kOkRow, rows)),
            {{"UI_StaticText", views}, {"UI_TextButton", rows}}};
}

// Built-in rows after the given views, as many as the budget lets the layouts walk: each
// read lays out everything built so far, the dialog, the views, and a row and its button
// for every row read, its own included, and the final layout all of it once more. Each of
// these layouts walks its views 9 times (7 walks and one balancing round in each slice), and
// 4 of those walks (the vertical solve, round, layout and place) go over the vertical slots
// besides: a text's baseline and a row's in the dialog, and the button's in its row.
std::pair<int, std::size_t> RowsWithinLayoutWork(int views) {
    constexpr std::size_t walks = 9;
    constexpr std::size_t vertical_walks = 4;
    const auto layout = [views](int rows) {
        const std::size_t slots = static_cast<std::size_t>(views) + 2 * static_cast<std::size_t>(rows);
        return walks * (1 + slots) + vertical_walks * slots;
    };
    int rows = 0;
    std::size_t reads = 0;
    while (rows != kReadBound && reads + layout(rows + 1) + layout(rows + 1) <= zunlumo::layout_work_limit)
        reads += layout(++rows);
    return {rows, reads + layout(rows)};
}

std::string Include(const std::string& identifier) {
    return "  zun_layout_script(identifier: '" + identifier + "');\n";
}

std::string IdentifiedTexts(int count) {
    std::string texts;
    for (int i = 0; i < count; ++i)
        texts += "  zun_static_text(name: 'Text', identifier: 't" + std::to_string(i) + "');\n";
    return texts;
}

// Nested scripts that each include the next one under its identifier, the last one holding
// `leaf` where the others include; `views` stand in every level before its include.
Script ScopeChain(const std::string& name, const std::vector<std::string>& identifiers, const std::string& views,
                  const std::string& leaf, long texts) {
    Script script{name, Dialog(name, "", Include(identifiers.front())), {{"UI_StaticText", texts}}};
    for (std::size_t level = 0; level < identifiers.size(); ++level)
        script.nested.push_back("layout next { view column() {\n" + views +
                                (level + 1 < identifiers.size() ? Include(identifiers[level + 1]) : leaf) +
                                "} }\n");
    return script;
}

// As deep as nested scripts go, identifiers of 15 letters and the last one long enough that
// the innermost scope is exactly at its limit.
std::vector<std::string> IdentifiersAtScopeLimit() {
    constexpr int kLetters = 15;
    std::vector<std::string> identifiers;
    for (int level = 1; level < zunlumo::nested_layout_limit; ++level)
        identifiers.push_back(Letters(level, kLetters));
    const std::size_t used = identifiers.size() * (kLetters + 1);
    identifiers.push_back(
        Letters(zunlumo::nested_layout_limit, static_cast<int>(zunlumo::scope_length_limit - used)));
    return identifiers;
}

// The scope of every level, the identifiers so far joined by '_'.
std::vector<std::string> Scopes(const std::vector<std::string>& identifiers) {
    std::vector<std::string> scopes;
    for (const std::string& identifier : identifiers)
        scopes.push_back(scopes.empty() ? identifier : scopes.back() + "_" + identifier);
    return scopes;
}

// The characters a chain's scopes charge and then, under the innermost scope, texts
// t0, t1, ... as many as stay within the limit of scoped identifier characters.
std::pair<int, std::size_t> TextsWithinIdentifierLimit(const std::vector<std::string>& scopes) {
    std::size_t chars = 0;
    for (const std::string& scope : scopes) chars += scope.size();
    int texts = 0;
    for (;;) {
        const std::size_t next = scopes.back().size() + 2 + std::to_string(texts).size();
        if (chars + next > zunlumo::scoped_identifier_limit) return {texts, chars};
        ++texts;
        chars += next;
    }
}

// Two rows of labelled fields whose wider label alternates between the rows, so that the
// fields of one slot share a label guide and each balancing round settles one more slot:
// `fields` + 1 rounds. `pairs` such pairs side by side in one row balance at once, so the
// rounds stay and the work of each round grows with the pairs. `depth` columns around the
// row nest it as deep as they go.
Script AlternatingPairs(const std::string& name, int pairs, int fields, int depth = 0) {
    std::string pair = "  column() {\n";
    for (int row = 0; row < 2; ++row) {
        pair += "    row() {\n";
        for (int k = 0; k < fields; ++k)
            pair += std::string("      zun_text_edit(label: '") + ((k + row) % 2 ? "Wider field label:" : "Label:") +
                    "', minWidth: 40);\n";
        pair += "    }\n";
    }
    pair += "  }\n";
    const long controls = 2L * pairs * fields;
    return {name, Dialog(name, "", Repeat("column() {\n", depth) + "row() {\n" + Repeat(pair, pairs) + "}\n" +
                                       Repeat("}\n", depth)),
            {{"UI_TextEdit", controls}, {"UI_StaticText", controls}}};
}

// A text of `ands` ampersands escaped `depth` times: each level makes every '&' of the text
// before it five characters long, so the text grows by four characters an '&' a level.
Script EscapedText(const std::string& name, int ands, int depth) {
    std::string value;
    for (int level = 0; level < depth; ++level) value += "xml_escape(";
    value += "'" + std::string(static_cast<std::size_t>(ands), '&') + "'" + std::string(depth, ')');
    return {name, Dialog(name, "constant:\n  escaped: " + value + ";\n", kText), {{"UI_StaticText", 1}}};
}

// One nested script, an array literal of `elements` numbers in a cell and a text, read
// `reads` times: every read parses the whole text again and makes its array.
Script ArrayReadAgain(const std::string& name, int elements, int reads) {
    std::string array;
    for (int i = 0; i < elements; ++i) array += i ? ", 1" : "1";
    return {name, Dialog(name, "", Repeat(Include("part"), reads)), {{"UI_StaticText", reads}},
            {"layout next {\nconstant:\n  numbers: [" + array + "];\nview column() {\n" + kText + "} }\n"}};
}

// `cells` dictionaries of `keys` keys that share one name hash, each compared with itself
// `compares` times.
Script CollidingComparisons(const std::string& name, int cells, int keys, int compares) {
    const std::string literal = CollidingLiteral(keys);
    std::string text = "constant:\n";
    for (int c = 0; c < cells; ++c) {
        const std::string cell = "d" + std::to_string(c);
        text += "  " + cell + ": " + literal + ";\n";
        for (int k = 0; k < compares; ++k)
            text += "  " + cell + "_" + std::to_string(k) + ": " + cell + " == " + cell + ";\n";
    }
    return {name, Dialog(name, text, kText), {{"UI_StaticText", 1}}};
}

// A nested script of exactly `length` characters: a dictionary literal of as many one-hash
// keys as fit, then blanks.
std::string CollidingNestedText(std::size_t length) {
    const auto text = [](int keys, std::size_t blanks) {
        return "layout next {\nconstant:\n  keys: " + CollidingLiteral(keys) + ";\nview column() {\n" + kText +
               std::string(blanks, ' ') + "} }\n";
    };
    int keys = 1;
    while (text(keys + 1, 0).size() <= length) ++keys;
    return text(keys, length - text(keys, 0).size());
}

// The layout work of a pair of alternating rows of `fields` fields inside `depth` columns,
// one layout: its views (the dialog, the columns, the row and the column around the pair,
// its two rows and their fields) walked 7 times and once for each balancing round, `fields`
// + 1 across and 1 down; the slots of its containers across, one for each slot's label
// guide in every container, the rows included, gone over at the solve, each round, the
// layout and the place; and 4 slots down, gone over at the 4 vertical walks from the solve on.
std::size_t AlternatingVisits(int fields, int depth) {
    const std::size_t n = static_cast<std::size_t>(fields);
    const std::size_t containers = 5 + static_cast<std::size_t>(depth);
    const std::size_t views = containers + 2 * n;
    return views * (7 + n + 2) + containers * n * (n + 4) + 4 * 4;
}

// The most fields whose pair of alternating rows stays within the layout work of a build.
int FieldsWithinLayoutWork(int depth) {
    int fields = 1;
    while (AlternatingVisits(fields + 1, depth) <= zunlumo::layout_work_limit) ++fields;
    return fields;
}

// What a text of `ands` ampersands escaped `depth` times costs: the literal, every level's
// text (level k makes every '&' 1 + 4k characters long) and the copy its cell stores, each
// one for the text and one for each character.
std::size_t EscapedCopies(int ands, int depth) {
    const auto text = [ands](int level) { return 1 + static_cast<std::size_t>(ands) * (1 + 4 * level); };
    std::size_t copies = text(0) + text(depth);
    for (int level = 1; level <= depth; ++level) copies += text(level);
    return copies;
}

// A case of the budget: the script, the units its time is given per, and at a limit what it
// fills.
struct BudgetCase {
    std::string name;
    Script script;
    long units;
    const char* per;
    Filled filled;
};

BudgetCase PerByte(const std::string& shape, Script script) {
    const long bytes = script.Bytes();
    return {"bytes/" + shape + "/" + std::to_string(bytes), std::move(script), bytes, "per_byte", {}};
}

// What the cases at a limit read back from the build.
std::size_t CopiesUsed(const zunlumo::LayoutContext& c) { return c.GetBudget().Copies().used(); }
std::size_t LayoutWork(const zunlumo::LayoutContext& c) { return c.GetBudget().LayoutWork().used(); }
std::size_t ScopedCharacters(const zunlumo::LayoutContext& c) { return c.GetBudget().ScopedIdentifiers().used(); }
std::size_t TextsRead(const zunlumo::LayoutContext& c) { return c.GetBudget().LayoutTexts().used(); }

std::vector<BudgetCase> BudgetCases() {
    std::vector<BudgetCase> cases;

    // At each limit, the worst script the build accepts.
    const std::vector<int> chains = ChainsAtCopyLimit();
    const long copies = static_cast<long>(ChainCopies(chains));
    cases.push_back({"bound/doubling_cells/" + std::to_string(copies), DoublingChains("copies", chains), copies,
                     "per_unit", {CopiesUsed, zunlumo::value_copy_limit}});

    constexpr int kViewsBeforeRows = 4762;
    const std::pair<int, std::size_t> rows = RowsWithinLayoutWork(kViewsBeforeRows);
    const long walked = static_cast<long>(rows.second);
    cases.push_back({"bound/rows_after_views/" + std::to_string(walked),
                     RowsAfterViews("laidout", kViewsBeforeRows, rows.first), walked, "per_unit",
                     {LayoutWork, zunlumo::layout_work_limit}});

    // The longest text that escapes nested kBoundEscapes deep may make within the copy limit.
    constexpr int kBoundEscapes = 64;
    int ands = 1;
    while (EscapedCopies(ands + 1, kBoundEscapes) <= zunlumo::value_copy_limit - kArgumentCopies) ++ands;
    const long made = static_cast<long>(EscapedCopies(ands, kBoundEscapes));
    cases.push_back({"bound/escaped_text/" + std::to_string(made), EscapedText("made", ands, kBoundEscapes), made,
                     "per_unit", {CopiesUsed, zunlumo::value_copy_limit}});

    // A dictionary of as many one-hash keys as a literal may hold, compared with itself as
    // often as the copy limit lets the comparisons read it: the literal and its cell's copy,
    // then two reads a comparison, each of them one for the dictionary and one an entry.
    const std::size_t entryCopies = 1 + static_cast<std::size_t>(kEntryBound);
    const int compares =
        static_cast<int>((zunlumo::value_copy_limit - kArgumentCopies - 2 * entryCopies) / (2 * entryCopies));
    const long compared = static_cast<long>(2 * entryCopies * static_cast<std::size_t>(compares + 1));
    cases.push_back({"bound/colliding_comparisons/" + std::to_string(compared),
                     CollidingComparisons("compares", 1, kEntryBound, compares), compared, "per_unit",
                     {CopiesUsed, zunlumo::value_copy_limit}});

    // The most balancing rounds one layout may take, as a pair of rows alone and inside
    // columns nested as deep as views go (the dialog and the pair's row, column and rows take
    // the other levels).
    constexpr int kRoundColumns = 251;
    for (const int depth : {0, kRoundColumns}) {
        const int fields = FieldsWithinLayoutWork(depth);
        const long visits = static_cast<long>(AlternatingVisits(fields, depth));
        cases.push_back({(depth ? "bound/deep_balancing_rounds/" : "bound/balancing_rounds/") + std::to_string(visits),
                         AlternatingPairs("balanced", 1, fields, depth), visits, "per_unit",
                         {LayoutWork, zunlumo::layout_work_limit}});
    }

    // The leaf's one text is found under the whole scope, or the scope was not made.
    const std::vector<std::string> identifiers = IdentifiersAtScopeLimit();
    const std::string innermost = Scopes(identifiers).back();
    const auto scopeOfLeaf = [innermost](const zunlumo::LayoutContext& c) -> std::size_t {
        return c.FindControl(zuncore::utility::AsciiToUTF16(innermost + "_leaf")) ? innermost.size() : 0;
    };
    const std::string leaf = "  zun_static_text(name: 'Leaf', identifier: 'leaf');\n";
    cases.push_back({"bound/scope_length/" + std::to_string(innermost.size()),
                     ScopeChain("scope", identifiers, "", leaf, 1), static_cast<long>(innermost.size()), "per_unit",
                     {scopeOfLeaf, zunlumo::scope_length_limit}});

    // Every read the build may make, of the longest nested text that they may all parse.
    const std::size_t readLength = zunlumo::layout_text_limit / zunlumo::layout_read_limit;
    cases.push_back({"bound/read_text/" + std::to_string(readLength * zunlumo::layout_read_limit),
                     {"read", Dialog("read", "", Repeat(Include("part"), kReadBound)), {{"UI_StaticText", kReadBound}},
                      {CollidingNestedText(readLength)}},
                     static_cast<long>(readLength * zunlumo::layout_read_limit), "per_unit",
                     {TextsRead, zunlumo::layout_text_limit}});

    const std::pair<int, std::size_t> texts = TextsWithinIdentifierLimit(Scopes(identifiers));
    const long scoped = static_cast<long>(texts.second);
    cases.push_back({"bound/scoped_identifiers/" + std::to_string(scoped),
                     ScopeChain("scoped", identifiers, "", IdentifiedTexts(texts.first), texts.first), scoped,
                     "per_unit", {ScopedCharacters, zunlumo::scoped_identifier_limit}});

    // Two sizes ten times apart, each below every limit: time per byte of input.
    constexpr int kChainLevels = 8;
    constexpr int kScopeLevels = 16;
    // Few includes, so that the including script is a small part of the input even at the
    // smaller size, and so that the larger size's reads stay within the text they may parse.
    constexpr int kIncludes = 4;
    constexpr int kRows = 64;
    // Rounds, escapes, reads and comparisons fixed, each amplifying a base that grows.
    constexpr int kPairFields = 16;
    constexpr int kEscapes = 3;
    constexpr int kReadsAgain = 8;
    constexpr int kCollidingKeys = 256;
    constexpr int kCompares = 8;
    const std::vector<std::string> selfScopes(kScopeLevels, Letters(0, 15));
    for (const int size : {1, 10}) {
        const std::vector<int> shortChains(25 * size, kChainLevels);
        cases.push_back(PerByte("doubling_chains", DoublingChains("chains", shortChains)));
        const int perLevel = 40 * size;
        cases.push_back(PerByte("nested_scopes", ScopeChain("scopes", selfScopes, IdentifiedTexts(perLevel), "",
                                                            static_cast<long>(kScopeLevels) * perLevel)));
        const int included = 500 * size;
        cases.push_back(PerByte("included_views",
                                {"included", Dialog("included", "", Repeat(Include("part"), kIncludes)),
                                 {{"UI_StaticText", static_cast<long>(kIncludes) * included}},
                                 {"layout next { view column() {\n" + Repeat(kText, included) + "} }\n"}}));
        cases.push_back(PerByte("rows_after_views", RowsAfterViews("rows", 300 * size, kRows)));
        cases.push_back(PerByte("balancing_rounds", AlternatingPairs("rounds", 10 * size, kPairFields)));
        cases.push_back(PerByte("escaped_text", EscapedText("escaped", 1500 * size, kEscapes)));
        cases.push_back(PerByte("read_again", ArrayReadAgain("again", 2000 * size, kReadsAgain)));
        cases.push_back(PerByte("colliding_comparisons",
                                CollidingComparisons("compared", 4 * size, kCollidingKeys, kCompares)));
    }
    return cases;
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
    for (const BudgetCase& c : BudgetCases())
        benchmark::RegisterBenchmark((c.name + ":zunlumo").c_str(), [c](benchmark::State& state) {
            Build(state, c.script, c.units, c.per, c.filled);
        });
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
