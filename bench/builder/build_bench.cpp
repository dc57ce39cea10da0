// Whole builds of generated forms of labelled text fields, from script text to placed
// controls, the modal run ending at once and the layout released; reported per row. Each
// row makes what Qt's row makes: a text edit and its label, a UI_TextEdit and a
// UI_StaticText. build/labelled_rows runs on the stand-in as it ships, recording every call
// as text; build/quiet_rows runs the same builds with the recording off, the library's own
// cost. The peer is Qt 5 building the same form as a QFormLayout of QLabel and QLineEdit
// rows, laid out once, and deleting it.

#include <string>

#include <benchmark/benchmark.h>

#include "builder/bench_host.hpp"

#if ZUNLUMO_BENCH_QT
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#endif

namespace {

const int row_counts[] = {10, 100, 1000, 10000};

std::string FormScript(int rows) {
    std::string script = "layout form { view zun_dialog(identifier: 'form', name: 'Form') {\n";
    for (int i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        script += "  zun_text_edit(identifier: 'field" + n + "', label: 'Field " + n + ":', minWidth: 120);\n";
    }
    return script + "} }\n";
}

void BuildWithZunlumo(benchmark::State& state, int rows, bool recording) {
    const std::string text = FormScript(rows);
    const bench_host::Recording record(recording);
    if (!bench_host::CheckBuild(state, "form", text, {{"UI_TextEdit", rows}, {"UI_StaticText", rows}})) return;
    const zunui::vizmo::SupplierInterface supplier;
    for (auto _ : state) {
        {
            bench_host::Host host("form", &supplier);
            host.Build(text);
            benchmark::DoNotOptimize(host.GetUINodePtr("field0", false));
        }
        if (recording) {
            // The recording stand-in's event log must not grow across iterations.
            state.PauseTiming();
            zunui::testing::ClearEventLog();
            state.ResumeTiming();
        }
    }
    bench_host::PerUnit(state, rows, "per_row");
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
    bench_host::PerUnit(state, rows, "per_row");
}
#endif

}  // namespace

int main(int argc, char** argv) {
#if ZUNLUMO_BENCH_QT
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
#endif
    for (const char* kind : {"labelled_rows", "quiet_rows"}) {
        const bool recording = std::string(kind) == "labelled_rows";
        for (const int rows : row_counts) {
            const std::string base = std::string("build/") + kind + "/" + std::to_string(rows);
            benchmark::RegisterBenchmark((base + ":zunlumo").c_str(), BuildWithZunlumo, rows, recording);
#if ZUNLUMO_BENCH_QT
            benchmark::RegisterBenchmark((base + ":qt").c_str(), BuildWithQt, rows);
#endif
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
