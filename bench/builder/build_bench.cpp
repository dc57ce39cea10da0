// Whole builds of generated forms of labelled rows, from script text to placed controls,
// the modal run ending at once and the layout released; reported per row. The peer is
// Qt 5 building the same form as a QFormLayout of QLabel and QLineEdit rows, laid out
// once, and deleting it.

#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "zunlumo/UI_Lumo.hpp"
#include "zunui/testing.hpp"

#if ZUNLUMO_BENCH_QT
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#endif

namespace {

const int row_counts[] = {10, 100, 1000};

std::string FormScript(int rows) {
    std::ostringstream script;
    script << "layout form { view zun_dialog(identifier: 'form', name: 'Form') {\n";
    for (int i = 0; i < rows; ++i)
        script << "  zun_subview(identifier: 'field" << i << "', label: 'Field " << i
               << ":', minWidth: 120);\n";
    script << "} }\n";
    return script.str();
}

void PerRow(benchmark::State& state, int rows) {
    state.counters["per_row"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BuildWithZunlumo(benchmark::State& state, int rows) {
    const std::string text = FormScript(rows);
    const zunui::vizmo::SupplierInterface supplier;
    const zuncore::UTF16String viewName = zuncore::utility::AsciiToUTF16("form");
    for (auto _ : state) {
        {
            zunlumo::UI_Lumo lumo(viewName, &supplier, nullptr);
            std::stringstream script(text);
            lumo.ParseLumoScript(script, false);
            benchmark::DoNotOptimize(lumo.GetUINodePtr("field0", false));
        }
        // The stand-in records every event; its log must not grow across iterations.
        state.PauseTiming();
        zunui::testing::ClearEventLog();
        state.ResumeTiming();
    }
    PerRow(state, rows);
}

#if ZUNLUMO_BENCH_QT
void BuildWithQt(benchmark::State& state, int rows) {
    for (auto _ : state) {
        QWidget dialog;
        auto* form = new QFormLayout(&dialog);
        for (int i = 0; i < rows; ++i) {
            auto* field = new QLineEdit();
            field->setMinimumWidth(120);
            form->addRow(new QLabel(QString("Field %1:").arg(i)), field);
        }
        form->activate();
        benchmark::DoNotOptimize(form->sizeHint());
    }
    PerRow(state, rows);
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if ZUNLUMO_BENCH_QT
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    for (const int rows : row_counts) {
        const std::string base = "build/labelled_rows/" + std::to_string(rows);
        benchmark::RegisterBenchmark((base + ":zunlumo").c_str(), BuildWithZunlumo, rows);
#if ZUNLUMO_BENCH_QT
        benchmark::RegisterBenchmark((base + ":qt").c_str(), BuildWithQt, rows);
#endif
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
