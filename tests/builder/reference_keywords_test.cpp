// The table of view classes in docs/script-reference.md against the builder's keyword
// table: the same keywords, and for each the host classes it makes and whether its view
// is a leaf, a container or none. A keyword added on one side only fails here by name.

// The engine header goes first: it reopens a namespace that the value headers also
// declare inside their versioned namespace.
#include "layout/lumo_engine.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "builder/adapters/keyword_table.hpp"
#include "builder/layout_context.hpp"
#include "builder/test_host.hpp"
#include "builder/widget_node.hpp"
#include "doc_table.hpp"

#ifndef ZUNLUMO_SCRIPT_REFERENCE
#error "ZUNLUMO_SCRIPT_REFERENCE must name docs/script-reference.md"
#endif

namespace zunlumo_test {
namespace {

using zunlumo::WidgetNode;

const char* const section_heading = "### View classes";
const char* const table_header = "| keyword | control | view | family |";

struct ReferenceRow {
    std::string controls;  // the host classes, sorted and joined by spaces; empty for none
    std::string view;      // "leaf", "container" or "none"
    std::string family;
};

struct Reference {
    std::map<std::string, ReferenceRow> rows;
    std::vector<std::string> duplicates;
    std::set<std::string> familyHeadings;
};

// The backticked words of a cell that name host classes, sorted.
std::string HostClasses(const std::string& cell) {
    std::vector<std::string> classes;
    std::string::size_type open = cell.find('`');
    while (open != std::string::npos) {
        const std::string::size_type close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        const std::string word = cell.substr(open + 1, close - open - 1);
        if (word.rfind("UI_", 0) == 0) classes.push_back(word);
        open = cell.find('`', close + 1);
    }
    std::sort(classes.begin(), classes.end());
    std::string joined;
    for (const std::string& name : classes) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

std::string FirstWord(const std::string& cell) { return cell.substr(0, cell.find(' ')); }

// The first table of the section on view classes, and the section's family headings.
Reference ReadReference(std::istream& in) {
    Reference reference;
    std::string line;
    bool inSection = false;
    bool inTable = false;
    bool tableRead = false;
    while (std::getline(in, line)) {
        if (line.rfind("### ", 0) == 0) {
            if (inSection) break;
            inSection = line == section_heading;
            continue;
        }
        if (!inSection) continue;
        if (line.rfind("#### ", 0) == 0) reference.familyHeadings.insert(line.substr(5));
        if (tableRead) continue;
        if (!inTable) {
            inTable = line == table_header;
            continue;
        }
        if (line.rfind("|", 0) != 0) {
            tableRead = true;
            continue;
        }
        const std::vector<std::string> cells = table_cells(line);
        if (cells.size() != 4 || cells[0].size() < 3 || cells[0].front() != '`' || cells[0].back() != '`')
            continue;  // the header's rule
        const std::string keyword = cells[0].substr(1, cells[0].size() - 2);
        if (reference.rows.count(keyword)) reference.duplicates.push_back(keyword);
        reference.rows[keyword] = ReferenceRow{HostClasses(cells[1]), FirstWord(cells[2]), cells[3]};
    }
    return reference;
}

// What a keyword makes when the builder is handed it alone: every control registered
// and the node's own, and its view's kind. The placement parameter tells a container,
// which keeps it, from a leaf, which the engine gives placement 0.
class KeywordProbe : public BuilderTest {
protected:
    ReferenceRow Probe(const zunlumo::KeywordEntry& entry) {
        zunlumo::LayoutContext context(U("probe"), &TestHost::Supplier(), nullptr);
        const zunlumo::FactoryToken token{&context};
        const WidgetNode node =
            entry.creator(Args({{"identifier", Text("probe")},
                                {"placement", vantle::any_regular_t(vantle::name_t("place_overlay"))}}),
                          WidgetNode(), token);

        std::vector<std::string> classes;
        if (node.control) classes.push_back(node.control->ClassName());
        for (const UTF16String& identifier : context.ControlIdentifiers()) {
            const zunlumo::NodePtr control = context.FindControl(identifier);
            if (control && control != node.control) classes.push_back(control->ClassName());
        }
        std::sort(classes.begin(), classes.end());
        ReferenceRow made;
        for (const std::string& name : classes) made.controls += (made.controls.empty() ? "" : " ") + name;

        if (node.position == vantle::lumo_t::iterator()) {
            made.view = "none";
        } else {
            const auto* view = static_cast<vantle::view_forest_t::node_t*>(node.position.node);
            made.view = view->value.attributes.placement == vantle::place_overlay ? "container" : "leaf";
        }
        return made;
    }
};

Reference ReadScriptReference() {
    std::ifstream file(ZUNLUMO_SCRIPT_REFERENCE);
    EXPECT_TRUE(file) << "cannot read " << ZUNLUMO_SCRIPT_REFERENCE;
    return ReadReference(file);
}

TEST_F(KeywordProbe, TheReferenceListsExactlyTheBuildersKeywords) {
    const Reference reference = ReadScriptReference();
    std::set<std::string> builder;
    for (const zunlumo::KeywordEntry& entry : zunlumo::GetKeywordTable()) builder.insert(entry.keyword.c_str());

    std::vector<std::string> unlisted;
    for (const std::string& keyword : builder)
        if (!reference.rows.count(keyword)) unlisted.push_back(keyword);
    std::vector<std::string> unknown;
    for (const auto& row : reference.rows)
        if (!builder.count(row.first)) unknown.push_back(row.first);

    EXPECT_EQ(unlisted, std::vector<std::string>())
        << "keywords of the builder that the table of view classes in " << ZUNLUMO_SCRIPT_REFERENCE
        << " does not list";
    EXPECT_EQ(unknown, std::vector<std::string>())
        << "keywords in the table of view classes that the builder does not know";
    EXPECT_EQ(reference.duplicates, std::vector<std::string>()) << "keywords listed twice";
}

TEST_F(KeywordProbe, EachRowNamesWhatItsKeywordMakes) {
    const Reference reference = ReadScriptReference();
    for (const zunlumo::KeywordEntry& entry : zunlumo::GetKeywordTable()) {
        const auto row = reference.rows.find(entry.keyword.c_str());
        if (row == reference.rows.end()) continue;  // reported by the test above
        SCOPED_TRACE(entry.keyword.c_str());
        const ReferenceRow made = Probe(entry);
        EXPECT_EQ(row->second.controls, made.controls) << "the host classes made";
        EXPECT_EQ(row->second.view, made.view) << "leaf, container or none";
        EXPECT_EQ(reference.familyHeadings.count(row->second.family), 1u)
            << "no heading \"#### " << row->second.family << "\" in the section";
    }
}

// The reader itself, on a small text: only the first table of the section counts, and a
// row of a later table or of another section is no keyword.
TEST(ReferenceReader, ReadsOnlyTheSectionsFirstTable) {
    std::istringstream text(
        "### Before\n"
        "| keyword | control | view | family |\n"
        "|---|---|---|---|\n"
        "| `zun_early` | `UI_Early` | leaf | A |\n"
        "### View classes\n"
        "Intro.\n\n"
        "| keyword | control | view | family |\n"
        "|---|---|---|---|\n"
        "| `row` | none | container | Lines |\n"
        "| `zun_pair` | `UI_B` `one`, `UI_A` `two` | none | Pairs |\n"
        "| `zun_sub` | `UI_Sub` | container (a leaf when ...) | Pairs |\n"
        "| `row` | none | container | Lines |\n"
        "\n"
        "| `zun_later` | `UI_Later` | leaf | Pairs |\n"
        "#### Lines\n"
        "#### Pairs\n"
        "### After\n"
        "#### Elsewhere\n");
    const Reference reference = ReadReference(text);
    std::vector<std::string> keywords;
    for (const auto& row : reference.rows)
        keywords.push_back(row.first + ": " + row.second.controls + " / " + row.second.view + " / " +
                           row.second.family);
    EXPECT_EQ(keywords, (std::vector<std::string>{"row:  / container / Lines", "zun_pair: UI_A UI_B / none / Pairs",
                                                  "zun_sub: UI_Sub / container / Pairs"}));
    EXPECT_EQ(reference.duplicates, std::vector<std::string>{"row"});
    EXPECT_EQ(reference.familyHeadings, (std::set<std::string>{"Lines", "Pairs"}));
}

}  // namespace
}  // namespace zunlumo_test
