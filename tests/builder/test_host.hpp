#ifndef ZUNLUMO_TESTS_BUILDER_TEST_HOST_HPP
#define ZUNLUMO_TESTS_BUILDER_TEST_HOST_HPP

// A host for the builder's tests: its hooks write into the stand-in's event log, so
// that one ordered list shows the hooks among pushes, focus calls and modal runs.

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "builder/manager.hpp"
#include "zunlumo/UI_Lumo.hpp"
#include "zunui/testing.hpp"

namespace zunlumo {

// The two private members of UI_Lumo, for tests.
struct UI_LumoTestAccess {
    static void Release(UI_Lumo& lumo) { lumo.ReleaseLumoResources(); }
    static NodePtr GetControl(UI_Lumo& lumo, const UTF16String& viewName,
                              const UTF16String& identifier, bool report) {
        return lumo.GetControl(viewName, identifier, report);
    }
};

}  // namespace zunlumo

namespace zunlumo_test {

using zunlumo::UTF16String;
namespace testing = zunui::testing;

inline UTF16String U(const std::string& text) { return zuncore::utility::AsciiToUTF16(text); }

class TestHost : public zunlumo::UI_Lumo {
public:
    explicit TestHost(const std::string& viewName, zunui::ui::UI_Node* parent = nullptr)
        : UI_Lumo(U(viewName), &Supplier(), parent), name_(viewName) {}

    static const zunui::vizmo::SupplierInterface& Supplier() {
        static const zunui::vizmo::SupplierInterface supplier;
        return supplier;
    }

    void Build(const std::string& script) {
        std::stringstream stream(script);
        ParseLumoScript(stream, false);
    }

    void Initialize() override {
        testing::LogEvent("hook Initialize " + name_);
        if (onInitialize) onInitialize();
    }
    void SetupPostCloseCallback() override {
        testing::LogEvent("hook SetupPostCloseCallback " + name_);
        if (onSetup) onSetup();
    }
    boost::shared_array<char> GetLayoutStream(const UTF16String& identifier) override {
        const std::string name = zuncore::utility::UTF16to8(identifier);
        testing::LogEvent("hook GetLayoutStream " + name_ + " " + name);
        if (onLayoutStream) onLayoutStream(name);
        const auto found = scripts.find(name);
        if (found == scripts.end()) return boost::shared_array<char>();
        boost::shared_array<char> text(new char[found->second.size() + 1]);
        std::copy(found->second.begin(), found->second.end(), text.get());
        text[found->second.size()] = '\0';
        return text;
    }

    // Nested scripts by identifier.
    std::map<std::string, std::string> scripts;
    std::function<void()> onInitialize;
    std::function<void()> onSetup;
    std::function<void(const std::string&)> onLayoutStream;

private:
    std::string name_;
};

// Every builder test starts from a clean recording and ends with nothing left alive.
class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::ResetRecording();
        testing::ResetGuidCounter();
        nodesBefore_ = testing::LiveNodes();
        contextsBefore_ = Manager().Contexts().size();
    }
    void TearDown() override {
        EXPECT_EQ(Manager().Contexts().size(), contextsBefore_) << "a test left a context behind";
        EXPECT_EQ(testing::LiveNodes(), nodesBefore_) << "a test left host nodes alive";
        EXPECT_EQ(testing::LiveFonts(), 0);
        testing::ResetRecording();
    }

    static zunlumo::UI_LumoManager& Manager() { return zunlumo::UI_LumoManager::Get(); }

    // The event-log lines of hooks and of the modal machinery, in order.
    static std::vector<std::string> Road() {
        std::vector<std::string> road;
        for (const std::string& line : testing::EventLog()) {
            if (line.rfind("new ", 0) == 0 || line.rfind("delete ", 0) == 0) continue;
            road.push_back(line);
        }
        return road;
    }

private:
    long nodesBefore_ = 0;
    std::size_t contextsBefore_ = 0;
};

// The control tree below a node, one line per node: class, node ID and frame.
inline void DescribeTree(const zunui::ui::UI_Node& node, int depth, std::vector<std::string>& out) {
    const zuncore::geom::RectT<float> r = node.UI_GetLocalRectF(false);
    std::ostringstream line;
    line << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.ClassName() << " '"
         << node.NodeID() << "' " << r.x << "," << r.y << " " << r.width << "x" << r.height;
    out.push_back(line.str());
    for (auto child = node.ChildBegin(); child != node.ChildEnd(); ++child)
        DescribeTree(**child, depth + 1, out);
}

inline std::vector<std::string> DescribeTree(const zunui::ui::UI_Node& node) {
    std::vector<std::string> out;
    DescribeTree(node, 0, out);
    return out;
}

// Builds the script and returns the dialog's control tree as the modal loop saw it (empty
// when no dialog ran).
inline std::vector<std::string> BuildAndDescribe(TestHost& host, const std::string& script) {
    std::vector<std::string> tree;
    testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog& dialog) { tree = DescribeTree(dialog); });
    host.Build(script);
    return tree;
}

// The frame of a registered control, "(x, y, width, height)".
inline std::string FrameOf(TestHost& host, const char* identifier) {
    const zunlumo::NodePtr control = host.GetUINodePtr(identifier, false);
    if (!control) return std::string("no ") + identifier;
    const zuncore::geom::RectT<float> r = control->UI_GetLocalRectF(false);
    std::ostringstream text;
    text << "(" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ")";
    return text.str();
}

// Views written inside `zun_dialog(identifier: 'dlg'` (the case's text closes the argument
// list and may give the dialog a body), and the frames that registered controls must end with.
struct FrameCase {
    const char* what;
    const char* views;
    std::vector<std::pair<const char*, const char*>> frames;
};

inline void ExpectFrames(const FrameCase& c) {
    SCOPED_TRACE(c.what);
    TestHost host("dlg");
    host.Build(std::string("layout t { view zun_dialog(identifier: 'dlg'") + c.views + " }");
    EXPECT_EQ(zunlumo::UI_Lumo::GetLastBuildDiagnostic(U("dlg")), "");
    for (const auto& frame : c.frames) EXPECT_EQ(FrameOf(host, frame.first), frame.second) << frame.first;
}

}  // namespace zunlumo_test

#endif

#include "value/value.hpp"

namespace zunlumo_test {

// An argument dictionary as the parser would hand it to a creator.
struct Arg {
    const char* key;
    vantle::any_regular_t value;
};

inline vantle::dictionary_t Args(std::initializer_list<Arg> entries) {
    vantle::dictionary_t dictionary;
    for (const Arg& entry : entries)
        dictionary.insert(vantle::dictionary_t::value_type(vantle::name_t(entry.key), entry.value));
    return dictionary;
}

inline vantle::any_regular_t Text(const char* text) { return vantle::any_regular_t(std::string(text)); }

}  // namespace zunlumo_test
