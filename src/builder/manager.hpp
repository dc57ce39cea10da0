#ifndef ZUNLUMO_BUILDER_MANAGER_HPP
#define ZUNLUMO_BUILDER_MANAGER_HPP

// The process-wide owner of every built layout. It keeps one LayoutContext per build,
// finds it by view name for the host's look-ups, releases it on request, and holds
// what one build borrows from outside: the host's callback suite and the factory.
//
// A context may be asked to go while a build still works in it (a host hook that
// runs during the build releases or rebuilds the same view name). Such a context
// leaves the list at once, so no look-up finds it any more, but it is destroyed only
// when the last build that uses it has left it.

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/host_types.hpp"
#include "builder/layout_context.hpp"
#include "builder/widget_node.hpp"
#include "value/value.hpp"

namespace zunlumo {

struct SignalCallbackSuite;

using WidgetFactory = boost::function<WidgetNode(vantle::name_t, const vantle::dictionary_t&,
                                                 const WidgetNode&, const FactoryToken&)>;

class UI_LumoManager {
public:
    // Made on the first call and never destroyed.
    static UI_LumoManager& Get();

    void SetCallbackSuite(SignalCallbackSuite* suite) { suite_ = suite; }
    SignalCallbackSuite* GetCallbackSuite() const { return suite_; }

    WidgetFactory GetWidgetFactory() const { return factory_; }
    // For tests that watch the dispatch; the previous factory is returned.
    WidgetFactory SetWidgetFactory(WidgetFactory factory);

    LayoutContext* FindContext(const UTF16String& viewName) const;
    LayoutContext::DialogPtr GetView(const UTF16String& viewName) const;
    NodePtr GetControl(const UTF16String& viewName, const UTF16String& identifier, bool report);
    void Release(const UTF16String& viewName);

    // The build driver: parses, lays out and runs one script (build_driver.cpp).
    void CreateLayout(const UTF16String& viewName, std::stringstream& script,
                      const zunui::vizmo::SupplierInterface* supplier, zunui::ui::UI_Node* parent,
                      bool flag);

    // The diagnostic of the last build of a host view name; empty after a build that
    // did not fail.
    std::string GetBuildDiagnostic(const UTF16String& viewName) const;
    void SetBuildDiagnostic(const UTF16String& viewName, const std::string& text);

    // The last diagnostic text that a look-up composed (there is no log channel).
    const std::string& LastComposedText() const { return lastComposed_; }
    void Compose(const std::string& text) { lastComposed_ = text; }

    // Observation: the contexts in order of creation.
    const std::vector<LayoutContext*>& Contexts() const { return contexts_; }

private:
    friend class ContextInUse;

    UI_LumoManager();
    ~UI_LumoManager() = delete;

    void BeginUse(LayoutContext* context);
    void EndUse(LayoutContext* context);

    std::vector<LayoutContext*> contexts_;
    SignalCallbackSuite* suite_ = nullptr;
    WidgetFactory factory_;

    // Contexts released while a build used them, with the number of builds using each.
    std::map<LayoutContext*, int> inUse_;
    std::vector<LayoutContext*> retired_;

    std::map<UTF16String, std::string> diagnostics_;
    std::string lastComposed_;
};

// Marks a context as used by a build for the life of the object.
class ContextInUse {
public:
    ContextInUse(UI_LumoManager& manager, LayoutContext* context);
    ~ContextInUse();
    ContextInUse(const ContextInUse&) = delete;
    ContextInUse& operator=(const ContextInUse&) = delete;

private:
    UI_LumoManager& manager_;
    LayoutContext* context_;
};

}  // namespace zunlumo

#endif
