#ifndef ZUNLUMO_TESTS_LAYOUT_LUMO_ORACLE_CHECK_HPP
#define ZUNLUMO_TESTS_LAYOUT_LUMO_ORACLE_CHECK_HPP

// The engine beside the plain schedule (lumo_oracle.hpp) on one random forest: the same
// views are added to both, each engine with placeables of its own that follow one
// script and log every call, and the same operations are applied to both: evaluate and
// adjust with random options and lengths, views added and shown or hidden after an
// evaluate, measurements changed, placeables made to fail in measure, re-measure or
// place. After every operation the two must agree on the result or the error, on every
// call each placeable received with its data, in order, and on every field of every
// view's record (the hidden ones too), both slices.
//
// The choices come from a source with below(n), flag(), length() and int32(): a seeded
// generator in the test (lumo_oracle_test.cpp), the fuzzer's bytes in
// fuzz/engine_oracle_fuzz.cpp.

#include "lumo_oracle.hpp"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace lumo_oracle {

using vantle::poly_placeable_interface;
using vantle::poly_placeable_twopass_interface;

enum call_kind_t { measure_call, remeasure_call, place_call };

// One call a placeable received, with what it was given.
struct call_t {
    std::size_t view;
    call_kind_t kind;
    extents_t extents;  // measure and re-measure: the record as given
    place_data_t place; // re-measure and place
};

// What a view's placeables answer; both engines' placeables of the view read the same one.
struct script_t {
    extents_t extents;
    bool twopass = false;
    // Height for width: the new height is area / width, or this for a width of 0 or less.
    int32_t area = 0;
    int32_t area_for_nothing = 0;
    int_pair_t remeasured_outset;
    guide_set_t remeasured_baselines;
    bool reframes = false; // the re-measure gives the vertical slice another frame
    int_pair_t remeasured_frame;
    bool fail_measure = false;
    bool fail_remeasure = false;
    bool fail_place = false;
};

template <typename Interface>
class scripted_view_t : public Interface {
public:
    scripted_view_t(const script_t& script, std::vector<call_t>& log, std::size_t id)
        : script_m(script), log_m(log), id_m(id) {}

    vantle::poly_copyable_interface* clone(void*) const override { return nullptr; }
    vantle::poly_copyable_interface* move_clone(void*) override { return nullptr; }
    void* cast() override { return this; }
    const void* cast() const override { return this; }
    const std::type_info& type_info() const override { return typeid(scripted_view_t); }
    void assign(const vantle::poly_copyable_interface&) override {}
    void exchange(vantle::poly_copyable_interface&) override {}

    // A failing measure or re-measure has written its answer already: what the engine
    // keeps of a half-done call is compared too.
    void measure(extents_t& e) override {
        log_m.push_back(call_t{id_m, measure_call, e, place_data_t()});
        e = script_m.extents;
        if (script_m.fail_measure) throw std::runtime_error("measure failed");
    }
    void place(const place_data_t& p) override {
        log_m.push_back(call_t{id_m, place_call, extents_t(), p});
        if (script_m.fail_place) throw std::runtime_error("place failed");
    }

protected:
    const script_t& script_m;
    std::vector<call_t>& log_m;
    std::size_t id_m;
};

class scripted_twopass_t : public scripted_view_t<poly_placeable_twopass_interface> {
public:
    using scripted_view_t<poly_placeable_twopass_interface>::scripted_view_t;

    // Writes the horizontal slice of its copy as well: the engine must keep only the vertical one.
    void measure_vertical(extents_t& e, const place_data_t& p) override {
        log_m.push_back(call_t{id_m, remeasure_call, e, p});
        const int32_t width = p.slice[0].length;
        e.slice[1].length = width > 0 ? script_m.area / width : script_m.area_for_nothing;
        e.slice[1].outset = script_m.remeasured_outset;
        e.slice[1].guide_set = script_m.remeasured_baselines;
        if (script_m.reframes) e.slice[1].frame = script_m.remeasured_frame;
        e.slice[0].length = plain::add(e.slice[0].length, 1);
        if (script_m.fail_remeasure) throw std::runtime_error("re-measure failed");
    }
};

/**************************************************************************************************/
// Telling records apart

inline std::string text(const guide_set_t& g) {
    std::string t = "{";
    for (std::size_t i = 0; i != g.size(); ++i) t += (i ? ", " : "") + std::to_string(g[i]);
    return t + "}";
}
inline std::string text(const int_pair_t& p) {
    return "(" + std::to_string(p.first) + ", " + std::to_string(p.last) + ")";
}
inline std::string text(std::int64_t x) { return std::to_string(x); }

// Finds the first difference between two records and names its field. Names are made
// only for a difference: the records are compared after every step of every forest.
class differences_t {
public:
    // The first difference found, or empty.
    const std::string& found() const { return out_m; }

    template <typename T>
    void field(const char* name, const T& engine, const T& plain) {
        if (!out_m.empty() || engine == plain) return;
        out_m = where_m + name + ": engine " + show(engine) + ", plain " + show(plain);
    }
    // A field of an array member: name[index].
    template <typename T>
    void field(const char* name, int index, const T& engine, const T& plain) {
        if (!out_m.empty() || engine == plain) return;
        field((std::string(name) + "[" + std::to_string(index) + "]").c_str(), engine, plain);
    }
    // Names the fields compared within it: slice[1].length and so on.
    class scope_t {
    public:
        scope_t(differences_t& d, const char* name, int index = -1) : d_m(d), size_m(d.where_m.size()) {
            d.where_m += name;
            if (index >= 0) d.where_m += "[" + std::to_string(index) + "]";
            d.where_m += '.';
        }
        ~scope_t() { d_m.where_m.resize(size_m); }
        scope_t(const scope_t&) = delete;
        scope_t& operator=(const scope_t&) = delete;

    private:
        differences_t& d_m;
        std::size_t size_m;
    };

    void extents(const extents_t& e, const extents_t& p) {
        for (int s : {0, 1}) {
            const scope_t in(*this, "slice", s);
            field("length", e.slice[s].length, p.slice[s].length);
            field("outset", e.slice[s].outset, p.slice[s].outset);
            field("frame", e.slice[s].frame, p.slice[s].frame);
            field("inset", e.slice[s].inset, p.slice[s].inset);
            field("guide_set", e.slice[s].guide_set, p.slice[s].guide_set);
        }
    }
    void place_data(const place_data_t& e, const place_data_t& p) {
        for (int s : {0, 1}) {
            const scope_t in(*this, "slice", s);
            field("length", e.slice[s].length, p.slice[s].length);
            field("position", e.slice[s].position, p.slice[s].position);
            field("outset", e.slice[s].outset, p.slice[s].outset);
            field("guide_set", e.slice[s].guide_set, p.slice[s].guide_set);
        }
    }
    // Every field but the placeable, which each engine has its own of, and the engine's
    // cached cast.
    void record(const view_proxy_t& e, const view_proxy_t& p) {
        field("visible", e.visible, p.visible);
        {
            const scope_t in(*this, "attributes");
            const layout_attributes_t& ea = e.attributes;
            const layout_attributes_t& pa = p.attributes;
            {
                const scope_t in_extents(*this, "extents");
                extents(ea.extents, pa.extents);
            }
            field("indent", ea.indent, pa.indent);
            field("creates_control", ea.creates_control, pa.creates_control);
            field("spacing", ea.spacing, pa.spacing);
            field("placement", ea.placement, pa.placement);
            for (int s : {0, 1}) {
                const scope_t in_slice(*this, "slice", s);
                field("alignment", ea.slice[s].alignment, pa.slice[s].alignment);
                field("suppress", ea.slice[s].suppress, pa.slice[s].suppress);
                field("balance", ea.slice[s].balance, pa.slice[s].balance);
                field("margin", ea.slice[s].margin, pa.slice[s].margin);
                field("child_alignment", ea.slice[s].child_alignment, pa.slice[s].child_alignment);
            }
        }
        {
            const scope_t in(*this, "place_data");
            place_data(e.place_data, p.place_data);
        }
        field("space_before", e.space_before, p.space_before);
        for (int s : {0, 1}) {
            field("natural_length", s, e.natural_length[s], p.natural_length[s]);
            field("content_length", s, e.content_length[s], p.content_length[s]);
            const scope_t in(*this, "guides", s);
            field("forward", e.guides[s][vantle::forward_guides], p.guides[s][vantle::forward_guides]);
            field("reverse", e.guides[s][vantle::reverse_guides], p.guides[s][vantle::reverse_guides]);
        }
    }
    void call(const call_t& e, const call_t& p) {
        field("view", e.view, p.view);
        field("kind", static_cast<int>(e.kind), static_cast<int>(p.kind));
        if (e.kind != place_call) {
            const scope_t in(*this, "extents");
            extents(e.extents, p.extents);
        }
        if (e.kind != measure_call) {
            const scope_t in(*this, "place_data");
            place_data(e.place, p.place);
        }
    }

private:
    static std::string show(bool b) { return b ? "true" : "false"; }
    static std::string show(std::int32_t x) { return text(x); }
    static std::string show(std::size_t x) { return text(static_cast<std::int64_t>(x)); }
    static std::string show(int_pair_t p) { return text(p); }
    static std::string show(const guide_set_t& g) { return text(g); }
    static std::string show(const std::string& s) { return s; }

    std::string where_m;
    std::string out_m;
};

/**************************************************************************************************/
// The two engines

class twin_engines_t {
public:
    using size_pair_t = vantle::lumo_t::size_pair_t;
    static constexpr std::size_t no_parent = plain_engine_t::no_parent;

    std::size_t add(std::size_t parent, const layout_attributes_t& a, bool is_container, const script_t& script,
                    bool has_placeable, bool first) {
        const std::size_t id = scripts_m.size();
        scripts_m.push_back(script);
        engine_views_m.push_back(has_placeable ? make_view(scripts_m.back(), engine_calls_m, id) : nullptr);
        plain_views_m.push_back(has_placeable ? make_view(scripts_m.back(), plain_calls_m, id) : nullptr);
        at_m.push_back(engine_m.add_placeable(parent == no_parent ? vantle::lumo_t::iterator() : at_m[parent], a,
                                              is_container, engine_views_m.back().get(), first));
        plain_m.add_placeable(parent, a, is_container, plain_views_m.back().get(), first);
        parents_m.push_back(parent);
        return id;
    }

    void set_visible(std::size_t view, bool visible) {
        engine_m.set_visible(at_m[view], visible);
        plain_m.set_visible(view, visible);
    }

    // Both engines' placeables of the view answer from this script.
    script_t& script(std::size_t view) { return scripts_m[view]; }
    std::size_t size() const { return scripts_m.size(); }
    std::size_t parent(std::size_t view) const { return parents_m[view]; }
    bool has_placeable(std::size_t view) const { return engine_views_m[view] != nullptr; }
    bool visible(std::size_t view) const { return plain_m.record(view).visible; }
    // Whether the view and every view above it are visible.
    bool shown(std::size_t view) const {
        for (std::size_t v = view; v != no_parent; v = parents_m[v])
            if (!visible(v)) return false;
        return true;
    }

    // The result of an evaluate or adjust, or what it threw.
    struct outcome_t {
        bool ok = false;
        size_pair_t size{0, 0};
        std::string error; // "logic_error: <text>" and so on
        std::size_t charged = 0; // what the engine paid into its meter
    };

    static constexpr std::size_t unmetered = static_cast<std::size_t>(-1);
    static constexpr const char* refused_text = "layout work refused";

    // Runs evaluate (measuring) or adjust on both, each with a meter of the given limit
    // (none when unmetered); the first difference, or empty.
    std::string lay_out(bool measuring, int options, int width, int height, outcome_t& outcome,
                        std::size_t limit = unmetered) {
        vantle::work_meter_t engine_meter(limit, refused_text);
        vantle::work_meter_t plain_meter(limit, refused_text);
        const bool metered = limit != unmetered;
        engine_m.set_work_meter(metered ? &engine_meter : nullptr);
        plain_m.set_work_meter(metered ? &plain_meter : nullptr);
        const outcome_t e = run([&] {
            return measuring ? engine_m.evaluate(options, width, height) : engine_m.adjust(options, width, height);
        });
        const outcome_t p = run([&] {
            return measuring ? plain_m.evaluate(options, width, height) : plain_m.adjust(options, width, height);
        });
        engine_m.set_work_meter(nullptr);
        plain_m.set_work_meter(nullptr);
        outcome = e;
        outcome.charged = engine_meter.used();
        differences_t d;
        d.field("outcome", describe(e), describe(p));
        d.field("work charged", engine_meter.used(), plain_meter.used());
        std::size_t i = 0;
        for (; d.found().empty() && i != std::min(engine_calls_m.size(), plain_calls_m.size()); ++i)
            d.call(engine_calls_m[i], plain_calls_m[i]);
        std::string difference = d.found();
        if (!difference.empty() && i != 0)
            difference = "call " + std::to_string(i - 1) + " (" + call_text(plain_calls_m[i - 1]) + "), " + difference;
        d.field("number of placeable calls", engine_calls_m.size(), plain_calls_m.size());
        d.field("balance_iterations(0)", engine_m.balance_iterations(0), plain_m.balance_iterations(0));
        d.field("balance_iterations(1)", engine_m.balance_iterations(1), plain_m.balance_iterations(1));
        if (difference.empty()) difference = d.found();
        calls_m += engine_calls_m.size();
        engine_calls_m.clear();
        plain_calls_m.clear();
        return difference.empty() ? compare_records() : difference;
    }

    // Every record of both engines, field by field; the first difference, or empty.
    std::string compare_records() const {
        for (std::size_t i = 0; i != size(); ++i) {
            const view_proxy_t& e = vantle::view_forest_t::value(at_m[i].node);
            const view_proxy_t& p = plain_m.record(i);
            differences_t d;
            d.field("its own placeable", e.placeable == engine_views_m[i].get(), p.placeable == plain_views_m[i].get());
            d.record(e, p);
            if (!d.found().empty()) return "view " + std::to_string(i) + ": " + d.found();
        }
        return std::string();
    }

    // The engine's record of a view, for the test that the comparison sees a change.
    view_proxy_t& engine_record(std::size_t view) { return vantle::view_forest_t::value(at_m[view].node); }

    std::size_t calls() const { return calls_m; }
    // What the last layout left: its balancing rounds, and the views it counted them against.
    int balance_iterations(int slice) const { return engine_m.balance_iterations(slice); }
    std::size_t shown_views() const {
        std::size_t n = 0;
        for (std::size_t v = 0; v != size(); ++v) n += shown(v);
        return n;
    }

private:
    static std::unique_ptr<poly_placeable_interface> make_view(const script_t& s, std::vector<call_t>& log,
                                                               std::size_t id) {
        if (s.twopass) return std::make_unique<scripted_twopass_t>(s, log, id);
        return std::make_unique<scripted_view_t<poly_placeable_interface>>(s, log, id);
    }

    template <typename F>
    static outcome_t run(F f) {
        outcome_t o;
        try {
            o.size = f();
            o.ok = true;
        } catch (const std::logic_error& e) {
            o.error = std::string("logic_error: ") + e.what();
        } catch (const std::runtime_error& e) {
            o.error = std::string("runtime_error: ") + e.what();
        } catch (const std::exception& e) {
            o.error = std::string("exception: ") + e.what();
        }
        return o;
    }

    static std::string describe(const outcome_t& o) {
        return o.ok ? "(" + std::to_string(o.size.first) + ", " + std::to_string(o.size.second) + ")" : o.error;
    }
    static std::string call_text(const call_t& c) {
        static const char* const kinds[] = {"measure", "re-measure", "place"};
        return std::string(kinds[c.kind]) + " of view " + std::to_string(c.view);
    }

    // The placeables and scripts outlive both engines (declared first, destroyed last).
    std::deque<script_t> scripts_m;
    std::vector<std::unique_ptr<poly_placeable_interface>> engine_views_m;
    std::vector<std::unique_ptr<poly_placeable_interface>> plain_views_m;
    std::vector<call_t> engine_calls_m;
    std::vector<call_t> plain_calls_m;
    std::vector<vantle::lumo_t::iterator> at_m;
    std::vector<std::size_t> parents_m;
    vantle::engine_detail::lumo_engine_t engine_m;
    plain_engine_t plain_m;
    std::size_t calls_m = 0;
};

/**************************************************************************************************/
// Random forests and what is done to them

struct limits_t {
    std::size_t views;    // at most this many views in one forest, added ones included
    int depth;            // containers nest this deep at most
    std::uint32_t width;  // children per container at most
    std::uint32_t operations;
};

// What the forests of one run reached, so that a test can tell that they reach every case.
struct tally_t {
    std::size_t forests = 0;
    std::size_t views = 0;
    std::size_t twopass = 0;
    std::size_t layouts = 0; // evaluates and adjusts
    std::size_t completed = 0;
    std::size_t right_align = 0;
    std::size_t measure_failed = 0;
    std::size_t remeasure_failed = 0;
    std::size_t place_failed = 0;
    std::size_t added_after = 0; // views added after a layout
    std::size_t shown_after = 0; // views shown or hidden after a layout
    std::size_t repeated = 0;    // layouts after the first of a forest
    std::size_t reshaped = 0;    // layouts after a view was added, shown or hidden since the last one
    std::size_t metered = 0;     // layouts paid for with a meter
    std::size_t refused = 0;     // layouts the meter refused
    std::size_t round_bound = 0; // layouts whose balancing ran until the bound in a slice
    std::size_t calls = 0;
};

// The meters' limits come from a source of their own (meter_in), so that a run of
// seeds makes the same forests and operations with meters as without.
template <typename Source, typename MeterSource>
class forest_maker_t {
public:
    forest_maker_t(Source& in, MeterSource& meter_in, const limits_t& limits)
        : in_m(in), meter_in_m(meter_in), limits_m(limits) {}

    // Builds a forest, then applies the operations; returns the first difference with the
    // steps that led to it, or empty.
    std::string run(tally_t& tally) {
        ++tally.forests;
        const std::uint32_t tops = 1 + in_m.below(2);
        for (std::uint32_t i = 0; i != tops; ++i) add_subtree(twin_engines_t::no_parent, 0);
        steps_m << "made views 0 to " << twins_m.size() << "\n";
        std::string difference = twins_m.compare_records();
        bool laid_out = false;
        const std::uint32_t operations = 1 + in_m.below(limits_m.operations);
        for (std::uint32_t op = 0; op != operations && difference.empty(); ++op) {
            // The first operation lays out (mostly by evaluate); later ones mostly do too.
            // Laying out compares the calls and the records; adding and showing views
            // the records; the other operations change only what placeables answer.
            const std::uint32_t kind = op == 0 ? in_m.below(5) : in_m.below(20);
            if (kind < 11) {
                const bool measuring = op == 0 ? kind != 0 : kind < 7;
                const int options = in_m.below(4) == 0 ? 1 : 0;
                const int width = in_m.below(3) == 0 ? in_m.length() : 0;
                const int height = in_m.below(3) == 0 ? in_m.length() : 0;
                // Now and then with a meter whose limit falls anywhere in the layout's
                // walks: a layout is paid some ten times the count of the visible views, seldom more than sixteen.
                const std::size_t limit =
                    meter_in_m.below(8) == 0
                        ? meter_in_m.below(static_cast<std::uint32_t>(16 * twins_m.shown_views() + 2))
                        : twin_engines_t::unmetered;
                twin_engines_t::outcome_t outcome;
                steps_m << (measuring ? "evaluate(" : "adjust(") << options << ", " << width << ", " << height
                        << ")";
                if (limit != twin_engines_t::unmetered) steps_m << " with a meter of " << limit;
                difference = twins_m.lay_out(measuring, options, width, height, outcome, limit);
                steps_m << " -> " << (outcome.ok ? "done" : outcome.error) << "\n";
                count(outcome, tally, laid_out, limit != twin_engines_t::unmetered);
                laid_out = true;
                reshaped_m = false;
            } else if (kind < 13) {
                const std::size_t before = twins_m.size();
                const std::size_t parent = pick_parent();
                add_subtree(parent, parent == twin_engines_t::no_parent ? 0 : depth_of(parent) + 1);
                steps_m << "added views " << before << " to " << twins_m.size() << " under "
                        << name(parent) << "\n";
                if (laid_out) tally.added_after += twins_m.size() - before;
                reshaped_m = laid_out;
                difference = twins_m.compare_records();
            } else if (kind < 15) {
                const std::size_t view = in_m.below(static_cast<std::uint32_t>(twins_m.size()));
                const bool visible = !twins_m.visible(view);
                twins_m.set_visible(view, visible);
                steps_m << (visible ? "showed " : "hid ") << name(view) << "\n";
                if (laid_out) ++tally.shown_after;
                reshaped_m = laid_out;
                difference = twins_m.compare_records();
            } else if (kind < 17) {
                const std::size_t view = in_m.below(static_cast<std::uint32_t>(twins_m.size()));
                fill_extents(twins_m.script(view).extents);
                steps_m << name(view) << " measures differently\n";
            } else if (kind < 19) {
                // Mostly a view that is reached: shown, with a placeable (that measures its
                // height for its width, for a failing re-measure).
                const std::uint32_t which = in_m.below(3);
                std::vector<std::size_t> reached;
                for (std::size_t v = 0; v != twins_m.size(); ++v)
                    if (twins_m.shown(v) && twins_m.has_placeable(v) && (which != 1 || twins_m.script(v).twopass))
                        reached.push_back(v);
                const std::size_t view = !reached.empty() && in_m.below(8) != 0
                                             ? reached[in_m.below(static_cast<std::uint32_t>(reached.size()))]
                                             : in_m.below(static_cast<std::uint32_t>(twins_m.size()));
                script_t& s = twins_m.script(view);
                (which == 0 ? s.fail_measure : which == 1 ? s.fail_remeasure : s.fail_place) = true;
                steps_m << name(view) << " fails in " << (which == 0 ? "measure" : which == 1 ? "re-measure" : "place")
                        << "\n";
            } else {
                for (std::size_t v = 0; v != twins_m.size(); ++v) {
                    script_t& s = twins_m.script(v);
                    s.fail_measure = s.fail_remeasure = s.fail_place = false;
                }
                steps_m << "no placeable fails\n";
            }
        }
        tally.views += twins_m.size();
        for (std::size_t v = 0; v != twins_m.size(); ++v) tally.twopass += twins_m.script(v).twopass;
        tally.calls += twins_m.calls();
        if (difference.empty()) return difference;
        return difference + "\nin the forest\n" + describe_forest() + "after\n" + steps_m.str();
    }

private:
    static std::string name(std::size_t view) {
        return view == twin_engines_t::no_parent ? "the root" : "view " + std::to_string(view);
    }

    int depth_of(std::size_t view) const {
        int depth = 0;
        for (std::size_t v = twins_m.parent(view); v != twin_engines_t::no_parent; v = twins_m.parent(v)) ++depth;
        return depth;
    }

    std::size_t pick_parent() {
        if (in_m.below(6) == 0) return twin_engines_t::no_parent;
        return in_m.below(static_cast<std::uint32_t>(twins_m.size()));
    }

    // Mostly small numbers, so that guides meet and views crowd; now and then any value.
    int32_t small() { return static_cast<int32_t>(in_m.below(40)); }
    int32_t any_length() { return in_m.below(8) == 0 ? in_m.length() : small(); }

    guide_set_t guides() {
        guide_set_t g(in_m.below(4));
        for (int32_t& x : g) x = any_length();
        return g;
    }

    void fill_extents(extents_t& e) {
        for (extents_t::slice_t& s : e.slice) {
            s.length = any_length();
            s.outset = in_m.below(4) == 0 ? int_pair_t{any_length(), any_length()} : int_pair_t();
            s.frame = in_m.below(4) == 0 ? int_pair_t{small(), small()} : int_pair_t();
            s.inset = in_m.below(8) == 0 ? int_pair_t{small(), small()} : int_pair_t();
            s.guide_set = guides();
        }
    }

    // Mostly alignments that lay out; the end-aligned ones now and then, so that some
    // rows fail with "Right align item before other item."; rarely a code the engine
    // does not know.
    int32_t alignment() {
        static const int32_t common[] = {vantle::align_forward, vantle::align_fill, vantle::align_default,
                                         vantle::align_center, vantle::align_proportional, vantle::align_forward,
                                         vantle::align_default, vantle::align_fill};
        const std::uint32_t r = in_m.below(64);
        if (r < 56) return common[r % 8];
        if (r < 59) return vantle::align_reverse;
        if (r < 62) return vantle::align_reverse_fill;
        return r == 62 ? 7 : -1;
    }

    layout_attributes_t attributes() {
        layout_attributes_t a;
        // What adjust reads before any measure.
        if (in_m.below(4) == 0) fill_extents(a.extents);
        a.indent = in_m.below(4) == 0 ? any_length() : 0;
        a.creates_control = in_m.flag();
        if (in_m.below(3) == 0) {
            a.spacing.resize(in_m.below(5));
            for (int32_t& s : a.spacing) s = any_length();
        }
        for (layout_attributes_t::slice_t& s : a.slice) {
            s.alignment = alignment();
            s.suppress = in_m.below(6) == 0;
            s.balance = in_m.below(4) == 0;
            if (in_m.below(4) == 0) s.margin = int_pair_t{small(), small()};
            s.child_alignment = alignment();
        }
        a.placement = static_cast<int32_t>(in_m.below(4));
        return a;
    }

    void add_subtree(std::size_t parent, int depth) {
        if (twins_m.size() >= limits_m.views) return;
        const layout_attributes_t a = attributes();
        const bool container = depth < limits_m.depth && in_m.below(3) != 0;
        script_t s;
        fill_extents(s.extents);
        if (in_m.below(5) == 0) {
            s.twopass = true;
            s.area = in_m.below(4) == 0 ? in_m.int32() : static_cast<int32_t>(in_m.below(2000));
            s.area_for_nothing = any_length();
            if (in_m.flag()) s.remeasured_outset = int_pair_t{small(), small()};
            s.remeasured_baselines = guides();
            s.reframes = in_m.below(4) == 0;
            if (s.reframes) s.remeasured_frame = int_pair_t{small(), small()};
        }
        const bool has_placeable = in_m.below(16) != 0;
        const bool first = in_m.below(4) == 0;
        const std::size_t id = twins_m.add(parent, a, container, s, has_placeable, first);
        if (in_m.below(8) == 0) twins_m.set_visible(id, false);
        if (!container) {
            // A leaf now and then has children of its own, which it never lays out.
            if (in_m.below(16) == 0) add_subtree(id, depth + 1);
            return;
        }
        const std::uint32_t children = in_m.below(limits_m.width + 1);
        for (std::uint32_t i = 0; i != children; ++i) add_subtree(id, depth + 1);
    }

    std::string describe_forest() {
        std::ostringstream out;
        for (std::size_t v = 0; v != twins_m.size(); ++v) {
            const view_proxy_t& r = twins_m.engine_record(v);
            const script_t& s = twins_m.script(v);
            out << "  view " << v << " under " << name(twins_m.parent(v)) << ": placement "
                << r.attributes.placement << ", alignments " << r.attributes.slice[0].alignment << "/"
                << r.attributes.slice[1].alignment << (twins_m.visible(v) ? "" : ", hidden")
                << (s.twopass ? ", height for width" : "") << (twins_m.has_placeable(v) ? "" : ", no placeable")
                << "\n";
        }
        return out.str();
    }

    void count(const twin_engines_t::outcome_t& o, tally_t& tally, bool laid_out, bool metered) {
        ++tally.layouts;
        if (laid_out) ++tally.repeated;
        if (reshaped_m) ++tally.reshaped;
        if (metered) ++tally.metered;
        const int bound = static_cast<int>(twins_m.size()) + 1;
        if (o.ok && (twins_m.balance_iterations(0) == bound || twins_m.balance_iterations(1) == bound))
            ++tally.round_bound;
        if (o.ok) ++tally.completed;
        else if (o.error == std::string("runtime_error: ") + twin_engines_t::refused_text) ++tally.refused;
        else if (o.error == "logic_error: Right align item before other item.") ++tally.right_align;
        else if (o.error == "runtime_error: measure failed") ++tally.measure_failed;
        else if (o.error == "runtime_error: re-measure failed") ++tally.remeasure_failed;
        else if (o.error == "runtime_error: place failed") ++tally.place_failed;
    }

    Source& in_m;
    MeterSource& meter_in_m;
    limits_t limits_m;
    twin_engines_t twins_m;
    std::ostringstream steps_m;
    bool reshaped_m = false; // a view was added, shown or hidden since the last layout
};

template <typename Source, typename MeterSource>
std::string check_forest(Source& in, MeterSource& meter_in, const limits_t& limits, tally_t& tally) {
    return forest_maker_t<Source, MeterSource>(in, meter_in, limits).run(tally);
}

// The forest and the meters from one source.
template <typename Source>
std::string check_forest(Source& in, const limits_t& limits, tally_t& tally) {
    return check_forest(in, in, limits, tally);
}

} // namespace lumo_oracle

#endif
