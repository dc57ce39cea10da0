// The whole build: a host hands the input to UI_Lumo as its script and answers the requests
// for nested scripts from the rest of the input. Whatever the script, the request must end
// quietly (a failed build keeps its diagnostic) or with one of the few failures that reach
// the host, and releasing the layout must free every host object that the build made.
//
// Input: the main script, then any number of nested scripts, each introduced by a NUL byte.
// The n-th request for a nested script gets part n of that list (cycling); a host that
// hands out scripts without end would recurse without end, so this one answers a bounded
// number of requests per build and then supplies nothing.
//
// With ZUNLUMO_FUZZ_QUIET set in the environment the stand-in records nothing (no call log,
// no frame history), as on the quiet host that the build's cost limits are stated for: the
// cost campaign runs so, since a second's timeout would otherwise measure the stand-in's
// bookkeeping of every laid-out frame rather than the build.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "builder/build_limits.hpp"
#include "builder/manager.hpp"
#include "fuzz_support.hpp"
#include "zunlumo/UI_Lumo.hpp"
#include "zunui/testing.hpp"

namespace {

// Past the builder's own bounds on nested scripts (64 deep, 256 nested and built-in layouts
// in one build), so that the fuzzer reaches both; the cap only keeps one input from asking
// for scripts without end.
constexpr int max_nested_requests = 300;

class fuzz_host_t : public zunlumo::UI_Lumo {
public:
    explicit fuzz_host_t(std::vector<std::string> nested)
        : UI_Lumo(zuncore::utility::AsciiToUTF16("fuzz"), &supplier(), nullptr), nested_m(std::move(nested)) {}

    static const zunui::vizmo::SupplierInterface& supplier() {
        static const zunui::vizmo::SupplierInterface instance;
        return instance;
    }

    boost::shared_array<char> GetLayoutStream(const zuncore::UTF16String&) override {
        if (nested_m.empty() || requests_m == max_nested_requests) return boost::shared_array<char>();
        const std::string& text = nested_m[static_cast<std::size_t>(requests_m++) % nested_m.size()];
        boost::shared_array<char> out(new char[text.size() + 1]);
        text.copy(out.get(), text.size());
        out[text.size()] = '\0';
        return out;
    }

private:
    std::vector<std::string> nested_m;
    int requests_m = 0;
};

// The failures that pass through ParseLumoScript to the host, those of the final layout: the
// layout engine's, and the refusal of its walks once the build's layout work would pass its
// limit, whose text the limits header makes.
const std::string layout_work_text = zunlumo::limit_text::LayoutWork();
const fuzz::text_rule_t host_texts[] = {
    {fuzz::match_t::exact, "Right align item before other item."},
    {fuzz::match_t::exact, layout_work_text.c_str()},
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i != size; ++i) {
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back() += static_cast<char>(data[i]);
    }
    const std::string script = parts.front();
    parts.erase(parts.begin());

    zunui::testing::ResetRecording();
    static const bool quiet = std::getenv("ZUNLUMO_FUZZ_QUIET") != nullptr;
    if (quiet) zunui::testing::SetRecording(false);
    const long nodes_before = zunui::testing::LiveNodes();
    const std::size_t contexts_before = zunlumo::UI_LumoManager::Get().Contexts().size();
    {
        fuzz_host_t host(parts);
        std::stringstream stream(script);
        try {
            host.ParseLumoScript(stream, false);
        } catch (...) {
            fuzz::judge_exception({{}, {fuzz::rules(host_texts)}});
        }
        host.GetView();
        host.GetUINodePtr("ok", false);
    }
    // A dialog whose identifier is not the host's view name renames its context out of the
    // host's reach (the look-up failure text tells script writers so); such a context stays
    // until a layout of its own name is built, which here is never, so it is released by hand.
    zunlumo::UI_LumoManager& manager = zunlumo::UI_LumoManager::Get();
    while (manager.Contexts().size() > contexts_before) {
        const zuncore::UTF16String name = manager.Contexts().back()->GetViewName();
        fuzz::require(name != zuncore::utility::AsciiToUTF16("fuzz"), "a layout context outlived its UI_Lumo");
        const std::size_t count = manager.Contexts().size();
        manager.Release(name);
        fuzz::require(manager.Contexts().size() < count, "a renamed context cannot be released");
    }
    fuzz::require(zunui::testing::LiveNodes() == nodes_before, "host objects outlived their layout",
                  std::to_string(zunui::testing::LiveNodes() - nodes_before) + " left");
    fuzz::require(zunui::testing::LiveFonts() == 0, "fonts outlived their layout");
    return 0;
}
