// The host side of whole-build benchmarks: a UI_Lumo that serves nested scripts, one build
// of a script text as a host makes it (the stand-in's driver ends the modal run at once),
// and a check, before timing, that the build made what the case claims to measure.
#ifndef ZUNLUMO_BENCH_BUILDER_BENCH_HOST_HPP
#define ZUNLUMO_BENCH_BUILDER_BENCH_HOST_HPP

#include <cstddef>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "zunlumo/UI_Lumo.hpp"
#include "zunui/testing.hpp"

namespace bench_host {

// Hands out the nested scripts in the order the build asks for them, starting over with
// every build. The host is asked by identifier alone, so scripts that all include
// 'next' get their level from this order.
class Host : public zunlumo::UI_Lumo {
public:
    Host(const std::string& viewName, const zunui::vizmo::SupplierInterface* supplier,
         std::vector<std::string> nested = {})
        : UI_Lumo(zuncore::utility::AsciiToUTF16(viewName), supplier, nullptr), nested_(std::move(nested)) {}

    void Build(const std::string& text) {
        next_ = 0;
        std::stringstream script(text);
        ParseLumoScript(script, false);
    }

    boost::shared_array<char> GetLayoutStream(const zuncore::UTF16String&) override {
        if (nested_.empty()) return boost::shared_array<char>();
        const std::string& text = nested_[next_++ % nested_.size()];
        boost::shared_array<char> array(new char[text.size() + 1]);
        text.copy(array.get(), text.size());
        array[text.size()] = '\0';
        return array;
    }

private:
    std::vector<std::string> nested_;
    std::size_t next_ = 0;
};

// Sets the stand-in's recording for the life of the object.
class Recording {
public:
    explicit Recording(bool on) : previous_(zunui::testing::SetRecording(on)) {}
    ~Recording() { zunui::testing::SetRecording(previous_); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

private:
    bool previous_;
};

// Builds once and checks that the build ended without a diagnostic and left the expected
// number of live controls of each class while its context was held; a case that fails
// the check is reported as an error instead of timing something else.
inline bool CheckBuild(benchmark::State& state, const std::string& viewName, const std::string& text,
                       const std::vector<std::pair<std::string, long>>& controls,
                       std::vector<std::string> nested = {}) {
    const zunui::vizmo::SupplierInterface supplier;
    std::string failure;
    {
        Host host(viewName, &supplier, std::move(nested));
        std::vector<long> before;
        for (const auto& c : controls) before.push_back(zunui::testing::LiveNodes(c.first));
        host.Build(text);
        failure = zunlumo::UI_Lumo::GetLastBuildDiagnostic(zuncore::utility::AsciiToUTF16(viewName));
        for (std::size_t i = 0; i < controls.size() && failure.empty(); ++i) {
            const long made = zunui::testing::LiveNodes(controls[i].first) - before[i];
            if (made != controls[i].second)
                failure = controls[i].first + ": " + std::to_string(made) + " made, " +
                          std::to_string(controls[i].second) + " expected";
        }
    }
    zunui::testing::ClearEventLog();
    if (!failure.empty()) state.SkipWithError(failure.c_str());
    return failure.empty();
}

// Reports the time per unit (row, view, key) beside the time per build.
inline void PerUnit(benchmark::State& state, long units, const char* name = "per_unit") {
    state.counters[name] =
        benchmark::Counter(static_cast<double>(units),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace bench_host

#endif
