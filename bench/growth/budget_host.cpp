// One build of a script on the quiet stand-in (it records nothing), for the measured table of
// the build's budget (bench/README.md): the input is that of fuzz_build, the main script and
// then each nested script after a NUL byte, the nested scripts handed out in the order the
// build asks for them, starting over when they run out. It prints how the build ended (the
// dialog and its count of host nodes, the diagnostic, or the failure raised to the host)
// and then what the build counted of each limit of its budget.
//
//   budget_host FILE

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "builder/bench_host.hpp"
#include "builder/build_limits.hpp"
#include "builder/layout_context.hpp"
#include "builder/manager.hpp"

namespace {

void PrintUsed(const char* what, const vantle::work_meter_t& meter, std::size_t limit) {
    std::cout << "  " << what << ": " << meter.used() << " of " << limit << "\n";
}

// What the build counted, read while the host still holds its context.
void PrintBudget() {
    const zunlumo::LayoutContext* context =
        zunlumo::UI_LumoManager::Get().FindContext(zuncore::utility::AsciiToUTF16("fuzz"));
    if (!context) return;
    const zunlumo::BuildBudget& budget = context->GetBudget();
    PrintUsed("copies", budget.Copies(), zunlumo::value_copy_limit);
    PrintUsed("reads", budget.LayoutReads(), zunlumo::layout_read_limit);
    PrintUsed("text read", budget.LayoutTexts(), zunlumo::layout_text_limit);
    PrintUsed("layout work", budget.LayoutWork(), zunlumo::layout_work_limit);
    PrintUsed("scoped identifiers", budget.ScopedIdentifiers(), zunlumo::scoped_identifier_limit);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: budget_host FILE\n";
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
        std::cerr << "budget_host: cannot read " << argv[1] << "\n";
        return 2;
    }
    std::vector<std::string> parts(1);
    for (std::istreambuf_iterator<char> c(file), end; c != end; ++c) {
        if (*c == '\0')
            parts.emplace_back();
        else
            parts.back() += *c;
    }
    const std::string script = parts.front();
    parts.erase(parts.begin());

    const bench_host::Recording quiet(false);
    const zunui::vizmo::SupplierInterface supplier;
    const long before = zunui::testing::LiveNodes();
    bench_host::Host host("fuzz", &supplier, parts);
    try {
        host.Build(script);
        const std::string diagnostic =
            zunlumo::UI_Lumo::GetLastBuildDiagnostic(zuncore::utility::AsciiToUTF16("fuzz"));
        if (diagnostic.empty())
            std::cout << "dialog of " << zunui::testing::LiveNodes() - before << " host nodes\n";
        else
            std::cout << diagnostic << "\n";
    } catch (const std::exception& e) {
        std::cout << "raised: " << e.what() << "\n";
    }
    PrintBudget();
    return 0;
}
