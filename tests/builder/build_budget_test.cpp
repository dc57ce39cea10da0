// The work one build may do, through UI_Lumo with the headless host: every limit of the
// budget at the limit (the dialog runs) and one unit past it (the build ends with the text
// that names what ran out, at the place of the view, cell or keyword that would pass it),
// and random scripts that combine the shapes that multiply work.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "builder/build_budget.hpp"
#include "builder/layout_context.hpp"
#include "builder/test_host.hpp"
#include "layout/lumo_oracle_random.hpp"

namespace zunlumo_test {
namespace {

using zunlumo::BuildBudget;

std::string Diagnostic() { return zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")); }

const BuildBudget& BudgetOf(const char* viewName) {
    const zunlumo::LayoutContext* context = zunlumo::UI_LumoManager::Get().FindContext(U(viewName));
    EXPECT_NE(context, nullptr);
    static const BuildBudget none;
    return context ? context->GetBudget() : none;
}

// The diagnostic of a refused build: the text, then every place, innermost first.
std::string Refused(const std::string& text, const std::vector<std::pair<int, int>>& places) {
    std::string out = "Exception in zunlumo: " + text + "\n";
    for (const auto& place : places) {
        char line[64];
        std::snprintf(line, sizeof line, "Line %05d: \nchar %05d: ^^^\n", place.first, place.second);
        out += line;
    }
    return out;
}

std::string Letters(std::size_t count, char letter = 'a') { return std::string(count, letter); }

// A dialog of the given static texts on one line, then built-in rows, one a line from line 4,
// then the tail.
std::string TextsThenRows(int texts, int rows, const std::string& tail = "") {
    std::string body;
    for (int i = 0; i != texts; ++i) body += "zun_static_text(name: 't');";
    body += "\n";
    for (int i = 0; i != rows; ++i) body += "zun_ok_row();\n";
    return "layout x {\n view zun_dialog(identifier: 'dlg') {\n" + body + tail + "}\n}";
}

struct BudgetCase {
    const char* what;
    std::string script;
    std::map<std::string, std::string> scripts;
    std::string diagnostic;  // empty: the dialog runs
};

// The stand-in's call log is off: at the limits it would hold millions of lines.
void BuildAndCheck(const BudgetCase& c) {
    SCOPED_TRACE(c.what);
    const bool recording = testing::SetRecording(false);
    std::size_t runs = 0;
    {
        testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog&) { ++runs; });
        TestHost host("dlg");
        host.scripts = c.scripts;
        host.Build(c.script);
    }
    testing::SetRecording(recording);
    EXPECT_EQ(Diagnostic(), c.diagnostic);
    EXPECT_EQ(runs, c.diagnostic.empty() ? 1u : 0u);
}

using BuildBudgetTest = BuilderTest;

// A text cell costs its literal's copy onto the machine's stack and the copy the cell keeps:
// 2 (1 + n) for n characters. The dialog's identifier literal costs 1 + 3 and the argument
// dictionary that the machine makes of it 1 + 1.
TEST_F(BuildBudgetTest, ValueCopiesAreCountedPerCharacterElementAndEntry) {
    const auto script = [](const std::string& cells) {
        return "layout x {\n constant:\n" + cells + " view zun_dialog(identifier: 'dlg');\n}";
    };
    const struct {
        const char* what;
        std::string cells;
        std::size_t used;
    } cases[] = {
        {"nothing but the dialog", "", 6},
        {"a number", "  n: 1;\n", 6},
        {"a text of 10", "  s: '0123456789';\n", 6 + 2 * 11},
        // [n, n]: two reads of n are free, the array is made (1 + 2) and stored (1 + 2).
        {"an array of numbers", "  n: 1;\n  a: [n, n];\n", 6 + 3 + 3},
        // Each read of a copies it (3), the outer array is made of the two copies (1 + 2) and
        // stored: 1 + 2 + 2 * 3 for its elements' own copies.
        {"an array of arrays", "  n: 1;\n  a: [n, n];\n  b: [a, a];\n", 6 + 6 + 2 * 3 + 3 + (3 + 2 * 3)},
        // {p: a}: the read of a (3), the dictionary made (1 + 1) and stored with its entry
        // (1 + 1) and the entry's array (3).
        {"a dictionary", "  n: 1;\n  a: [n, n];\n  d: {p: a};\n", 6 + 6 + 3 + 2 + (2 + 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost host("dlg");
        host.Build(script(c.cells));
        EXPECT_EQ(Diagnostic(), "");
        EXPECT_EQ(BudgetOf("dlg").Copies().used(), c.used);
    }
}

TEST_F(BuildBudgetTest, EveryLimitHoldsAtItsBoundAndRefusesOneUnitMore) {
    // Copies: 2 (1 + n) for the text cell, 4 for the dialog's identifier and 2 for its
    // argument dictionary; at n = 2^19 - 4 they fill the limit, one character more leaves the
    // dictionary no room.
    const auto text_cell = [](std::size_t n) {
        return "layout x {\n constant:\n  s: '" + Letters(n) + "';\n view zun_dialog(identifier: 'dlg');\n}";
    };
    const std::size_t text_at_limit = zunlumo::value_copy_limit / 2 - 4;

    // Layout work: every layout here walks its visible views 9 times, 7 walks and one
    // balancing round in each slice, and pays besides each vertical slot 4 times, in the
    // vertical solve, round, layout and place. A static text has one baseline and no
    // horizontal guide, and so has a row's button: the row has one vertical slot, and the
    // dialog, a column, one for each text and each row. Read r of 256 rows lays out the
    // dialog, the T texts and r rows of a row and a button, 1 + T + 2r views and T + 2r slots,
    // 9 + 13 (T + 2r), and the final layout all of them once more, so the build pays
    // 257 (9 + 13 T) + 26 (32896 + 256): 16,774,107 for 4762 texts, 3109 short of the limit.
    // With 5300 texts the reads pay 68909 r + 13 r (r + 1) up to read r, and read 234 is the
    // first whose layout would pass.
    const auto rows_after = [](int texts) { return TextsThenRows(texts, 256); };

    // Nested texts: the same script read 256 times counts 256 times its length, 3072 each at
    // the limit; with one character more the 256th read is the one that would pass.
    const auto reads_of = [](const char* what, std::size_t length, std::string diagnostic) {
        std::string body;
        for (int i = 0; i != 256; ++i) body += "zun_layout_script(identifier: 'n');\n";
        const std::string nested = "layout n { view column() { } }";
        return BudgetCase{what, "layout x {\n view zun_dialog(identifier: 'dlg') {\n" + body + "}\n}",
                          {{"n", nested + std::string(length - nested.size(), ' ')}}, std::move(diagnostic)};
    };
    const std::size_t text_per_read = zunlumo::layout_text_limit / 256;

    // Scope length: the scope of an inner script is the outer identifier, "_" and its own.
    const auto scopes = [](std::size_t outer, std::size_t inner) {
        return std::map<std::string, std::string>{
            {Letters(outer), "layout n {\n view column() {\n  zun_layout_script(identifier: '" + Letters(inner, 'b') +
                                 "');\n }\n}"},
            {Letters(inner, 'b'), "layout n { view column() { zun_button(identifier: 'end'); } }"}};
    };
    const auto includes = [](std::size_t length) {
        return "layout x {\n view zun_dialog(identifier: 'dlg') {\n  zun_layout_script(identifier: '" +
               Letters(length) + "');\n }\n}";
    };

    // Scoped identifiers: a scope of 1024 costs 1024, and each control under it
    // 1024 + 1 + its identifier: 1472 controls of 399 letters fill 2^21 exactly.
    const auto identified = [](std::size_t last) {
        std::string body;
        for (int i = 0; i != 1471; ++i) body += "zun_static_text(identifier: '" + Letters(399, 'c') + "');\n";
        body += "zun_static_text(identifier: '" + Letters(last, 'c') + "');\n";
        return std::map<std::string, std::string>{{Letters(1024), "layout n {\n view column() {\n" + body + " }\n}"}};
    };

    const std::vector<BudgetCase> cases = {
        {"copies at the limit", text_cell(text_at_limit), {}, ""},
        {"one copy more", text_cell(text_at_limit + 1), {},
         Refused("The layout script copies or makes more than 1048576 values, characters, elements and entries.", {{4, 6}})},
        {"layout work at the limit", rows_after(4762), {}, ""},
        {"a read's layout past it", rows_after(5300), {},
         Refused("The layout script's layouts visit views and guides more than 16777216 times.", {{237, 0}})},
        reads_of("nested texts at the limit", text_per_read, ""),
        reads_of("one character more in each", text_per_read + 1,
                 Refused("The layout script's nested and built-in layouts read more than 786432 characters.",
                         {{258, 0}})),
        {"a scope of 1024", includes(1000), scopes(1000, 23), ""},
        {"a scope of 1025", includes(1000), scopes(1000, 24),
         Refused("Identifier scope longer than 1024 characters.", {{3, 2}, {3, 2}})},
        {"scoped identifiers at the limit", includes(1024), identified(399), ""},
        {"one character more", includes(1024), identified(400),
         Refused("The layout script's identifier scopes make more than 2097152 characters.",
                 {{1474, 0}, {3, 2}})},
    };
    for (const BudgetCase& c : cases) BuildAndCheck(c);
}

// Each read pays for the text it parses: a built-in row its own text once its sizes are put
// in (241 characters with "@W" and "@H", 239 with "0" for each, 242 with "120" and "-7"),
// a nested script its length at every read, a script the host does not supply nothing.
TEST_F(BuildBudgetTest, EveryReadPaysForTheTextItParses) {
    const std::string nested = "layout n { view column() { } }";  // 30 characters
    const struct {
        const char* what;
        std::string body;
        std::size_t used;
    } cases[] = {
        {"nothing read", "", 0},
        {"a row", "zun_ok_row();", 239},
        {"a row of given sizes", "zun_ok_row(minWidth: 120, minHeight: -7);", 242},
        {"a nested script read twice", "zun_layout_script(identifier: 'n'); zun_layout_script(identifier: 'n');", 60},
        {"a script not supplied", "zun_layout_script(identifier: 'missing');", 0},
        {"both", "zun_layout_script(identifier: 'n'); zun_ok_row();", 30 + 239},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestHost host("dlg");
        host.scripts["n"] = nested;
        host.Build("layout x { view zun_dialog(identifier: 'dlg') { " + c.body + " } }");
        EXPECT_EQ(Diagnostic(), "");
        EXPECT_EQ(BudgetOf("dlg").LayoutTexts().used(), c.used);
    }
}

// A refused read parses nothing: neither the view nor the cell of a script one character
// longer than the whole limit is made.
TEST_F(BuildBudgetTest, AReadRefusedForItsTextParsesNothing) {
    const std::string inner = "layout n { constant: inner: 1; view column() { zun_button(identifier: 'in'); } }";
    TestHost host("dlg");
    host.scripts["long"] = inner + std::string(zunlumo::layout_text_limit + 1 - inner.size(), ' ');
    host.Build(
        "layout x {\n view zun_dialog(identifier: 'dlg') {\n  zun_button(identifier: 'before');\n"
        "  zun_layout_script(identifier: 'long');\n }\n}");
    EXPECT_EQ(Diagnostic(),
              Refused("The layout script's nested and built-in layouts read more than 786432 characters.", {{4, 2}}));
    const zunlumo::LayoutContext* context = Manager().FindContext(U("dlg"));
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->ControlIdentifiers(), std::vector<zunlumo::UTF16String>{U("before")});
    EXPECT_EQ(testing::LiveNodes("UI_TextButton"), 1);
    EXPECT_THROW(const_cast<zunlumo::LayoutContext*>(context)->GetSheet()[vantle::name_t("inner")],
                 std::logic_error);
}

// A refused layout measures and places nothing. Read r of 255 rows lays out the dialog, 4803
// texts and r rows of two views, 9 walks each, and pays the 4803 + 2r vertical slots 4 times
// (as in EveryLimitHoldsAtItsBoundAndRefusesOneUnitMore): 255 (9 + 13 * 4803) + 26 * 32640 =
// 16,772,880 units; then the button 'late' is made, and the first walk of the layout after
// the next row, 5317 views, would pass the limit. Had the layout run, it would have placed 'late' in the
// dialog; as it is, 'late' keeps the frame it was made with.
TEST_F(BuildBudgetTest, ALayoutRefusedAfterARowPlacesNothing) {
    const bool recording = testing::SetRecording(false);
    TestHost host("dlg");
    host.Build(TextsThenRows(4803, 255, "zun_button(identifier: 'late', name: 'Late');\nzun_ok_row();\n"));
    testing::SetRecording(recording);
    EXPECT_EQ(Diagnostic(),
              Refused("The layout script's layouts visit views and guides more than 16777216 times.", {{260, 0}}));
    EXPECT_EQ(BudgetOf("dlg").LayoutWork().used(), 16772880u);
    EXPECT_EQ(FrameOf(host, "late"), "(0, 0, 90, 20)");
}

// The final layout pays like the others, and its refusal is raised to the host as every
// failure of that layout is, before anything is pushed or run. With 4763 texts after 256
// rows the reads pay 256 (9 + 13 * 4763) + 26 * 32896 = 16,708,864 and the final layout 5276
// a walk and 5275 vertical slots more in each vertical walk: its ninth walk, place, would
// pass the limit.
// Two rows of K labelled fields whose labels alternate between short and long, out of step
// in the two rows, take K + 1 balancing rounds in the horizontal slice. A field has a label
// edge and a baseline. Horizontally each row has K slots, and the column and the dialog,
// across, K each: 4K; vertically each row has one and the column two, of which the dialog
// takes none: 4. Two rows of 1001 fields in a column of the dialog, 2006 views, pay
// 2006 (7 + 1002 + 1) + 4004 (3 + 1002) + 4 (3 + 1) in the final layout; two rows of 1670
// would pay 3344 (7 + 1671 + 1) + 6680 (3 + 1671) + 16, and the rounds reach the limit.
TEST_F(BuildBudgetTest, TheFinalLayoutPaysAndItsRefusalIsRaised) {
    const auto rows_after = [](int texts) { return TextsThenRows(texts, 256); };
    const auto alternating = [](int fields) {
        std::string rows;
        for (int r = 0; r != 2; ++r) {
            rows += "row() {\n";
            for (int i = 0; i != fields / 2; ++i)
                rows += (i + r) % 2 ? "zun_text_edit(label: 'LLLLLLL', minWidth: 40);\n" : "zun_text_edit(label: 'L', minWidth: 40);\n";
            rows += "}\n";
        }
        return "layout x {\n view zun_dialog(identifier: 'dlg') {\n column() {\n" + rows + "}\n}\n}";
    };
    const struct {
        const char* what;
        std::string script;
        std::size_t used;
        const char* raised;
    } cases[] = {
        {"rows at the limit", rows_after(4762), 16774107, nullptr},
        {"one text more", rows_after(4763), 16708864 + 8 * 5276 + 3 * 5275,
         "The layout script's layouts visit views and guides more than 16777216 times."},
        {"rounds", alternating(2002), 2006u * (7 + 1002 + 1) + 4004u * (3 + 1002) + 4 * 4, nullptr},
        {"rounds past the limit", alternating(3340), 0,
         "The layout script's layouts visit views and guides more than 16777216 times."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool recording = testing::SetRecording(false);
        std::size_t runs = 0;
        std::string raised;
        {
            testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog&) { ++runs; });
            TestHost host("dlg");
            try {
                host.Build(c.script);
            } catch (const vantle::work_limit_error& error) {
                raised = error.what();
            }
            testing::SetRecording(recording);
            EXPECT_EQ(Diagnostic(), "");
            EXPECT_EQ(raised, c.raised ? c.raised : "");
            EXPECT_EQ(runs, c.raised ? 0u : 1u);
            if (c.used) {
                EXPECT_EQ(BudgetOf("dlg").LayoutWork().used(), c.used);
            }
            EXPECT_TRUE(zunui::ui::UI_NodeManager::Get()->ModalStack().empty());
        }
    }
}

// ---- random scripts of the shapes that multiply work --------------------------

// What a copy of a value costs the meter: one for a text, array or dictionary and one per
// character, element or entry, each contained container paying for its own copy again. An
// array or dictionary that the machine makes of the values it gathers pays for itself alone.
// Saturates, since the values that the generator describes can be far too large to make.
using Cost = unsigned long long;
constexpr Cost cost_cap = Cost(1) << 50;
Cost Add(Cost a, Cost b) { return a + b > cost_cap ? cost_cap : a + b; }

class ScriptGenerator {
public:
    explicit ScriptGenerator(std::uint64_t seed) : random_(seed) {}

    struct Script {
        std::string text;
        std::map<std::string, std::string> nested;
        // Views of the main script, and the most that one nested script holds.
        std::size_t mainViews = 0;
        std::size_t nestedViews = 0;
        // What the build copies when it reads no nested script or row and nothing is refused.
        Cost copies = 0;
        bool readsNothing = true;
    };

    Script Make() {
        Script out;
        std::vector<Cost> cells;
        std::string cellText;
        const int cellCount = Pick(0, 24);
        for (int i = 0; i != cellCount; ++i) cellText += Cell(cells, out.copies);
        // The dialog's identifier literal and its argument dictionary.
        out.copies = Add(out.copies, 4 + 2);

        std::vector<std::string> names;
        const int nestedCount = Pick(0, 3);
        for (int i = 0; i != nestedCount; ++i) {
            const int length = Pick(0, 3) == 0 ? Pick(100, 600) : Pick(1, 40);
            names.push_back(std::string(static_cast<std::size_t>(length), char('a' + i)));
        }
        for (std::size_t i = 0; i != names.size(); ++i) {
            // Mostly a chain, each script including later ones only; sometimes a cycle.
            const std::vector<std::string> included(Pick(0, 3) == 0 ? names.begin() : names.begin() + static_cast<long>(i) + 1,
                                                    names.end());
            std::size_t views = 0;
            out.nested[names[i]] = "layout n { view column() {\n" + Views(included, cells, views, nullptr) + "} }";
            out.nestedViews = std::max(out.nestedViews, views);
        }
        std::string body = Views(names, cells, out.mainViews, &out);
        const int rows = Pick(0, 3) == 0 ? Pick(100, 300) : 0;
        for (int i = 0; i != rows; ++i) body += "zun_ok_row();\n";
        if (rows) out.readsNothing = false;
        out.text = "layout x {\n constant:\n  zero: 0;\n" + cellText + " view zun_dialog(identifier: 'dlg') {\n" + body + "}\n}";
        return out;
    }

private:
    int Pick(int low, int high) {
        return low + static_cast<int>(random_.below(static_cast<std::uint32_t>(high - low + 1)));
    }

    // A number, a text, or an array or dictionary that names earlier cells several times.
    std::string Cell(std::vector<Cost>& cells, Cost& copies) {
        const std::string name = "c" + std::to_string(cells.size());
        const int form = cells.empty() ? Pick(0, 1) : Pick(0, 3);
        if (form == 0) {
            cells.push_back(0);
            return "  " + name + ": " + std::to_string(Pick(0, 99)) + ";\n";
        }
        if (form == 1) {
            const std::size_t length = static_cast<std::size_t>(Pick(0, 64));
            const Cost value = 1 + length;
            copies = Add(copies, 2 * value);
            cells.push_back(value);
            return "  " + name + ": '" + Letters(length, 'x') + "';\n";
        }
        const int count = Pick(1, 8);
        Cost value = 1 + static_cast<Cost>(count);
        std::string items;
        // Mostly the last few cells, so that some chains double from line to line.
        const int last = static_cast<int>(cells.size()) - 1;
        for (int i = 0; i != count; ++i) {
            const std::size_t ref = static_cast<std::size_t>(Pick(std::max(0, last - 2), last));
            if (i) items += ", ";
            if (form == 3) items += "k" + std::to_string(i) + ": ";
            items += "c" + std::to_string(ref);
            // The read copies the cell, and so does the cell that stores it.
            copies = Add(copies, cells[ref]);
            value = Add(value, cells[ref]);
        }
        // Made of the copies it gathers, then stored.
        copies = Add(copies, 1 + static_cast<Cost>(count));
        copies = Add(copies, value);
        cells.push_back(value);
        return "  " + name + ": " + (form == 2 ? "[" + items + "]" : "{" + items + "}") + ";\n";
    }

    // Texts that may name a cell or carry an identifier, and includes of the nested scripts.
    std::string Views(const std::vector<std::string>& names, const std::vector<Cost>& cells, std::size_t& views,
                      Script* main) {
        std::string text;
        // The main script sometimes holds enough views for its row reads to reach the limit
        // of layout work.
        const int count = Pick(0, 4) == 0 ? Pick(200, main ? 12000 : 1200) : Pick(0, 30);
        for (int i = 0; i != count; ++i) {
            const int form = Pick(0, names.empty() ? 2 : 3);
            if (form == 3) {
                text += "zun_layout_script(identifier: '" + names[static_cast<std::size_t>(Pick(0, static_cast<int>(names.size()) - 1))] + "');\n";
                if (main) main->readsNothing = false;
                continue;
            }
            ++views;
            // The name literal, 1 + 1, and the argument dictionary, 1 + 1 per argument.
            Cost cost = 2 + 2;
            std::string arguments = "name: 't'";
            if (form == 1 && !cells.empty()) {
                const std::size_t ref = static_cast<std::size_t>(Pick(0, static_cast<int>(cells.size()) - 1));
                arguments += ", v: c" + std::to_string(ref);
                cost = Add(cost, 1 + cells[ref]);
            } else if (form == 2) {
                const std::string id = "id" + std::to_string(i);
                arguments += ", identifier: '" + id + "'";
                cost = Add(cost, 1 + 1 + id.size());
            }
            if (main) main->copies = Add(main->copies, cost);
            text += "zun_static_text(" + arguments + ");\n";
        }
        return text;
    }

    lumo_oracle::random_source_t random_;
};

bool IsDocumented(const std::string& diagnostic) {
    const char* const texts[] = {
        "View definitions nested deeper than 256 levels.",
        "Layout scripts nested deeper than 64 levels.",
        "More than 256 nested and built-in layouts in one build.",
        "The layout script's nested and built-in layouts read more than 786432 characters.",
        "The layout script copies or makes more than 1048576 values, characters, elements and entries.",
        "The layout script's layouts visit views and guides more than 16777216 times.",
        "Identifier scope longer than 1024 characters.",
        "The layout script's identifier scopes make more than 2097152 characters.",
    };
    for (const char* text : texts)
        if (diagnostic.rfind(std::string("Exception in zunlumo: ") + text + "\n", 0) == 0) return true;
    return false;
}

// Every build runs its dialog or ends with a documented limit; the controls made stay within
// a fixed multiple of the views that the scripts write, each nested script counted once per
// read that the budget let through; and where the build reads nothing, the copies it counted
// are exactly those that the script's cells and views ask for.
TEST_F(BuildBudgetTest, RandomScriptsEndWithinTheirBudget) {
    ScriptGenerator generator(14);
    std::set<std::string> refusals;
    std::size_t modelled = 0;
    for (int round = 0; round != 40; ++round) {
        const ScriptGenerator::Script script = generator.Make();
        SCOPED_TRACE("round " + std::to_string(round) + ":\n" + script.text.substr(0, 2000));
        const bool recording = testing::SetRecording(false);
        const long before = testing::LiveNodes();
        {
            TestHost host("dlg");
            host.scripts = script.nested;
            host.Build(script.text);
            const std::string diagnostic = Diagnostic();
            const BuildBudget& budget = BudgetOf("dlg");
            EXPECT_TRUE(diagnostic.empty() || IsDocumented(diagnostic)) << diagnostic.substr(0, 300);
            if (!diagnostic.empty()) refusals.insert(diagnostic.substr(0, diagnostic.find('\n')));
            // Each read makes at most the views of its script (a row makes two).
            const long made = testing::LiveNodes() - before;
            const std::size_t perRead = std::max<std::size_t>(script.nestedViews, 2);
            const std::size_t views = script.mainViews + budget.LayoutReads().used() * perRead + 2;
            EXPECT_LE(static_cast<std::size_t>(made), 4 * views);
            if (diagnostic.empty() && script.readsNothing) {
                EXPECT_EQ(budget.Copies().used(), script.copies);
                ++modelled;
            }
        }
        testing::SetRecording(recording);
    }
    // The generator must reach the limits, not only stay below them: these scripts meet all
    // five of the budget's and two of the depth and read bounds.
    EXPECT_EQ(refusals.size(), 7u);
    // And enough of them build without a read for the copy model to be checked.
    EXPECT_GE(modelled, 10u);
}

}  // namespace
}  // namespace zunlumo_test
