// evaluate on generated trees: a column of rows (label and field), one wide row,
// a deep chain of columns, rows of several label guides that make guide
// balancing iterate, and two rows of alternating labels that make it iterate once
// per field, and the same inside 250 nested rows. Peers: the engine paying a work
// meter; Qt 5's nested QBoxLayouts of fixed spacer items (invalidated and laid out
// again each time, as the engine measures again), and
// the floor: the same walks over the same forest and the engine's records, doing
// no work but reading one field of each view.

#include "layout/lumo_engine.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#ifdef ZUNLUMO_BENCH_QT
#include <QApplication>
#include <QBoxLayout>
#include <QSpacerItem>
#endif

namespace {

using vantle::extents_t;
using vantle::layout_attributes_t;

class fixed_view_t : public vantle::poly_placeable_interface {
public:
    explicit fixed_view_t(extents_t e = {}) : extents_m(std::move(e)) {}
    vantle::poly_copyable_interface* clone(void*) const override { return nullptr; }
    vantle::poly_copyable_interface* move_clone(void*) override { return nullptr; }
    void* cast() override { return this; }
    const void* cast() const override { return this; }
    const std::type_info& type_info() const override { return typeid(fixed_view_t); }
    void assign(const vantle::poly_copyable_interface&) override {}
    void exchange(vantle::poly_copyable_interface&) override {}
    void measure(extents_t& e) override { e = extents_m; }
    void place(const vantle::place_data_t& p) override { benchmark::DoNotOptimize(p.slice[0].position); }

private:
    extents_t extents_m;
};

// One leaf of a generated tree.
struct leaf_t {
    int width, height;
    std::vector<int> label_guides, baselines;
};

extents_t extents_of(const leaf_t& l) {
    extents_t e;
    e.slice[0].length = l.width;
    e.slice[1].length = l.height;
    e.slice[0].guide_set.assign(l.label_guides.begin(), l.label_guides.end());
    e.slice[1].guide_set.assign(l.baselines.begin(), l.baselines.end());
    return e;
}

// A shape is written once against this builder and replayed into every implementation.
struct builder_t {
    virtual ~builder_t() = default;
    virtual int open(int placement) = 0; // returns a handle to pass as parent
    virtual void close() = 0;
    virtual void leaf(const leaf_t& l) = 0;
};

using shape_t = std::function<void(builder_t&, int)>;

// Label with its right edge as label guide and a baseline, then a field.
void rows(builder_t& b, int n) {
    b.open(vantle::place_column);
    for (int i = 0; i != n; ++i) {
        b.open(vantle::place_row);
        const int w = 40 + i % 37;
        b.leaf({w, 16, {w}, {12}});
        b.leaf({120, 20, {}, {14}});
        b.close();
    }
    b.close();
}

void wide(builder_t& b, int n) {
    b.open(vantle::place_row);
    for (int i = 0; i != n; ++i) b.leaf({20 + i % 13, 20, {}, {}});
    b.close();
}

void deep(builder_t& b, int n) {
    for (int i = 0; i != n; ++i) b.open(vantle::place_column);
    b.leaf({100, 20, {}, {}});
    for (int i = 0; i != n; ++i) b.close();
}

// Four labelled fields per row: four label guides per row, aligned slot by slot
// across the column, so that raising one slot moves the next.
void guides(builder_t& b, int n) {
    b.open(vantle::place_column);
    for (int i = 0; i != n; ++i) {
        b.open(vantle::place_row);
        for (int j = 0; j != 4; ++j) {
            const int w = 30 + (i * 7 + j * 13) % 41;
            b.leaf({w + 60, 20, {w}, {14}});
        }
        b.close();
    }
    b.close();
}

// Two rows of N labelled fields whose wider label alternates between the rows: each
// balancing round settles one more slot, N + 1 rounds horizontally (the rounds' bound
// is the node count + 1).
void alternating(builder_t& b, int n) {
    b.open(vantle::place_column);
    for (int row = 0; row != 2; ++row) {
        b.open(vantle::place_row);
        for (int k = 0; k != n; ++k) {
            const int w = 30 + (k + row) % 2 * 5;
            b.leaf({w + 60, 20, {w}, {14}});
        }
        b.close();
    }
    b.close();
}

// The same two rows inside 250 nested rows: every row around them holds the slots of all
// their label guides, so each walk goes over about 250 times as many slots as views.
void nested(builder_t& b, int n) {
    constexpr int depth = 250;
    for (int i = 0; i != depth; ++i) b.open(vantle::place_row);
    alternating(b, n);
    for (int i = 0; i != depth; ++i) b.close();
}

/**************************************************************************************************/

template <typename Engine>
class engine_builder_t : public builder_t {
public:
    explicit engine_builder_t(Engine& e) : engine_m(e) { parents_m.push_back({}); }
    int open(int placement) override {
        layout_attributes_t a;
        a.placement = placement;
        a.creates_control = false;
        parents_m.push_back(engine_m.add_placeable(parents_m.back(), a, true, &nil_m, false));
        ++views;
        return 0;
    }
    void close() override { parents_m.pop_back(); }
    void leaf(const leaf_t& l) override {
        views_m.emplace_back(new fixed_view_t(extents_of(l)));
        engine_m.add_placeable(parents_m.back(), layout_attributes_t(), false, views_m.back().get(), false);
        ++views;
    }
    int views = 0;

private:
    Engine& engine_m;
    fixed_view_t nil_m;
    std::vector<vantle::lumo_t::iterator> parents_m;
    std::deque<std::unique_ptr<fixed_view_t>> views_m;
};

void set_counters(benchmark::State& state, int views) {
    state.counters["views"] = views;
    state.counters["per_view"] =
        benchmark::Counter(views, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Metered, the engine pays a meter that never refuses: the peer that weighs the meter,
// and what one unit of its count costs (per_unit, the time of one evaluate divided by
// the units it pays).
void run_engine(benchmark::State& state, const shape_t& shape, int n, bool metered = false) {
    vantle::lumo_t engine;
    engine_builder_t<vantle::lumo_t> b(engine);
    shape(b, n);
    vantle::work_meter_t meter(std::numeric_limits<std::size_t>::max(), "layout work refused");
    if (metered) engine.set_work_meter(&meter);
    for (auto _ : state) benchmark::DoNotOptimize(engine.evaluate(0, 0, 0));
    set_counters(state, b.views);
    if (metered && state.iterations() != 0) {
        const double units = static_cast<double>(meter.used()) / static_cast<double>(state.iterations());
        state.counters["units"] = units;
        state.counters["per_unit"] = benchmark::Counter(
            units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        return;
    }
    // The same tree through the engine object, to read how often balancing ran.
    vantle::engine_detail::lumo_engine_t inner;
    engine_builder_t<vantle::engine_detail::lumo_engine_t> bi(inner);
    shape(bi, n);
    inner.evaluate(0, 0, 0);
    state.counters["rounds_h"] = inner.balance_iterations(0);
    state.counters["rounds_v"] = inner.balance_iterations(1);
}

// The walks evaluate makes over the visible order: measure; per slice solve with
// the first collect, one per balancing round, layout with outsets, final guides
// with the vertical re-measure or with place. Measure and place reach the nodes
// (no view of these shapes measures its height for its width); the others walk
// the engine's records of a slice.
void run_floor(benchmark::State& state, const shape_t& shape, int n) {
    vantle::engine_detail::lumo_engine_t engine;
    engine_builder_t<vantle::engine_detail::lumo_engine_t> b(engine);
    shape(b, n);
    engine.evaluate(0, 0, 0);
    const int walks = 1 + 2 * 3 + engine.balance_iterations(0) + engine.balance_iterations(1);
    const int node_walks = 2;
    const std::vector<vantle::engine_detail::visit_t>& order = engine.visible_order();
    const std::vector<vantle::engine_detail::slice_record_t>& records = engine.records(0);
    for (auto _ : state) {
        std::int32_t sum = 0;
        for (int w = 0; w != walks; ++w) {
            if (w < node_walks) {
                for (const vantle::engine_detail::visit_t& step : order)
                    sum += vantle::view_forest_t::value(vantle::unpack(step.position).node).natural_length[0];
            } else {
                for (const vantle::engine_detail::visit_t& step : order) sum += records[step.rank].natural;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    set_counters(state, b.views);
}

/**************************************************************************************************/

#ifdef ZUNLUMO_BENCH_QT
class qt_builder_t : public builder_t {
public:
    int open(int placement) override {
        QBoxLayout* l = new QBoxLayout(placement == vantle::place_row ? QBoxLayout::LeftToRight
                                                                      : QBoxLayout::TopToBottom);
        l->setSpacing(10);
        l->setContentsMargins(0, 0, 0, 0);
        if (stack_m.empty()) top.reset(l);
        else stack_m.back()->addLayout(l);
        stack_m.push_back(l);
        all.push_back(l);
        ++views;
        return 0;
    }
    void close() override { stack_m.pop_back(); }
    void leaf(const leaf_t& l) override {
        stack_m.back()->addItem(new QSpacerItem(l.width, l.height, QSizePolicy::Fixed, QSizePolicy::Fixed));
        ++views;
    }
    std::unique_ptr<QBoxLayout> top;
    std::vector<QBoxLayout*> all;
    int views = 0;

private:
    std::vector<QBoxLayout*> stack_m;
};

void run_qt(benchmark::State& state, const shape_t& shape, int n) {
    qt_builder_t b;
    shape(b, n);
    for (auto _ : state) {
        for (QBoxLayout* l : b.all) l->invalidate();
        const QSize s = b.top->sizeHint();
        b.top->setGeometry(QRect(QPoint(0, 0), s));
        benchmark::DoNotOptimize(s);
    }
    set_counters(state, b.views);
}
#endif

struct case_t {
    const char* name;
    shape_t shape;
    std::vector<int> sizes;
    bool qt;
};

void register_all() {
    const case_t cases[] = {{"rows", rows, {10, 100, 1000, 10000}, true},
                            {"wide", wide, {100, 1000, 10000}, true},
                            {"deep", deep, {100, 1000}, true},
                            {"guides", guides, {100, 1000}, false},
                            {"alternating", alternating, {10, 100, 1000}, false},
                            {"nested", nested, {100, 1000}, false}};
    for (const case_t& c : cases) {
        for (int n : c.sizes) {
            const std::string base = std::string(c.name) + "/" + std::to_string(n);
            const shape_t shape = c.shape;
            benchmark::RegisterBenchmark((base + ":zunlumo").c_str(),
                                         [shape, n](benchmark::State& s) { run_engine(s, shape, n); });
            benchmark::RegisterBenchmark((base + ":metered").c_str(),
                                         [shape, n](benchmark::State& s) { run_engine(s, shape, n, true); });
            benchmark::RegisterBenchmark((base + ":floor").c_str(),
                                         [shape, n](benchmark::State& s) { run_floor(s, shape, n); });
#ifdef ZUNLUMO_BENCH_QT
            if (c.qt)
                benchmark::RegisterBenchmark((base + ":qt").c_str(),
                                             [shape, n](benchmark::State& s) { run_qt(s, shape, n); });
#endif
        }
    }
}

} // namespace

int main(int argc, char** argv) {
#ifdef ZUNLUMO_BENCH_QT
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
#endif
    benchmark::Initialize(&argc, argv);
    register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
