/*
 * Connects a host's dialog object to the shared manager, which does the building and lookup. A
 * build wraps the object's virtual hooks in a suite on the stack, makes that suite current and
 * passes the script on with the stored supplier and parent. Views, controls and diagnostics are
 * then found through the view name, which serves as the key in the manager.
 */
#include "zunlumo/UI_Lumo.hpp"

#include <boost/bind/bind.hpp>

#include "builder/manager.hpp"
#include "zunlumo/SignalCallbackSuite.hpp"

namespace zunlumo {

namespace {

// Hands the manager this build's suite and gives back the one that was current
// before, on every way out: a hook may itself build a dialog (a sub-dialog from
// SetupPostCloseCallback, a preview from GetLayoutStream), and the outer build must
// not be left with the inner build's suite once that has gone.
class CurrentSuite {
public:
    // The previous suite must be read before the new one is set; the initializer list runs ahead
    // of the body and ensures that.
    CurrentSuite(UI_LumoManager& manager, SignalCallbackSuite* suite)
        : manager_(manager), previous_(manager.GetCallbackSuite()) {
        manager_.SetCallbackSuite(suite);
    }
    ~CurrentSuite() { manager_.SetCallbackSuite(previous_); }
    CurrentSuite(const CurrentSuite&) = delete;
    CurrentSuite& operator=(const CurrentSuite&) = delete;

private:
    UI_LumoManager& manager_;
    SignalCallbackSuite* previous_;
};

}  // namespace

UI_Lumo::UI_Lumo(const zuncore::UTF16String& viewName,
                 const zunui::vizmo::SupplierInterface* supplier, zunui::ui::UI_Node* parent)
    : viewName_(viewName), supplier_(supplier), parent_(parent) {}

UI_Lumo::UI_Lumo(const UI_Lumo& other) = default;

UI_Lumo& UI_Lumo::operator=(const UI_Lumo& other) = default;

// Destroying the object releases whatever the manager holds under this view name.
UI_Lumo::~UI_Lumo() { UI_LumoManager::Get().Release(viewName_); }

void UI_Lumo::ParseLumoScript(std::stringstream& script, bool flag) {
    using boost::placeholders::_1;
    SignalCallbackSuite suite;
    // Binding a virtual member still dispatches at call time, so a derived class's override runs.
    // The bindings hold a plain this pointer, so the object must outlive the build.
    suite.initializeCallback = boost::bind(&UI_Lumo::Initialize, this);
    suite.layoutStreamCallback = boost::bind(&UI_Lumo::GetLayoutStream, this, _1);
    suite.postCloseSetupCallback = boost::bind(&UI_Lumo::SetupPostCloseCallback, this);

    UI_LumoManager& manager = UI_LumoManager::Get();
    // Declared after the suite and so destroyed before it: the manager has its previous suite back
    // before this one goes away, even when an exception leaves the build.
    const CurrentSuite current(manager, &suite);
    manager.CreateLayout(viewName_, script, supplier_, parent_, flag);
}

boost::intrusive_ptr<zunui::ui::UI_Dialog> UI_Lumo::GetView() {
    UI_LumoManager& manager = UI_LumoManager::Get();
    boost::intrusive_ptr<zunui::ui::UI_Dialog> view = manager.GetView(viewName_);
    // A missing view still returns a null pointer, so callers must test the result as well.
    if (!view) manager.Compose("zunlumo: Unable to get dialog from identifier.");
    return view;
}

boost::intrusive_ptr<zunui::ui::UI_Node> UI_Lumo::GetUINodePtr(const std::string& identifier,
                                                               bool report) {
    return GetControl(viewName_, zuncore::utility::AsciiToUTF16(identifier), report);
}

boost::intrusive_ptr<zunui::ui::UI_Node> UI_Lumo::GetControl(const zuncore::UTF16String& viewName,
                                                             const zuncore::UTF16String& identifier,
                                                             bool report) {
    UI_LumoManager& manager = UI_LumoManager::Get();
    NodePtr control = manager.GetControl(viewName, identifier, report);
    // The report flag also goes to the manager's lookup; when it is false, a miss adds no message
    // here and shows only as a null result.
    if (!control && report) manager.Compose("zunlumo: Unable to get control");
    return control;
}

void UI_Lumo::ReleaseLumoResources() { UI_LumoManager::Get().Release(viewName_); }

const zunui::vizmo::SupplierInterface* UI_Lumo::GetDrawSupplier() const { return supplier_; }

void UI_Lumo::SetDrawSupplier(const zunui::vizmo::SupplierInterface* supplier) { supplier_ = supplier; }

std::string UI_Lumo::GetLastBuildDiagnostic(const zuncore::UTF16String& viewName) {
    return UI_LumoManager::Get().GetBuildDiagnostic(viewName);
}

void UI_Lumo::Initialize() {}

void UI_Lumo::Destruction() {}

void UI_Lumo::SetupPostCloseCallback() {}

// The default hook supplies no stream: the returned array is null.
boost::shared_array<char> UI_Lumo::GetLayoutStream(const zuncore::UTF16String&) {
    return boost::shared_array<char>();
}

}  // namespace zunlumo
