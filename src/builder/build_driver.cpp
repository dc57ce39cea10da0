// The build driver: from script text to a running modal dialog.
//
// One call of CreateLayout is one build. It makes the layout context (which outlives
// the call, for the host's look-ups), a token that every creator receives, and a
// machine that evaluates the script's expressions against the context's sheet; the
// layout-script parser then reports every cell and view, and each view becomes one
// call of the widget factory through AssembleWidget. After the parse the engine lays
// everything out, the dialog is pushed, focused, handed to the host's two set-up
// hooks and run.
//
// Failures are split by where they happen, and that split is the driver's contract
// with the host. Anything raised while the script is read ends the build quietly: the
// host gets no dialog and no exception, but it does get the composed diagnostic,
// kept under its view name (the system has no log channel, and a build that failed
// must not look like a dialog that closed). Anything raised by focusing or by the
// hooks takes the dialog off the modal stack before the build ends the same way.
// Everything else (making the context and the machine, laying out, pushing, running)
// reaches the host unchanged; a failed run first takes its dialog off the modal stack.
//
// Host code runs in the middle of a build: the nested-script hook while the script is
// read, the set-up hooks and the modal loop after it. Such code may build another
// dialog, or release or rebuild the very view name being built. Two things keep the
// outer build sound: the hooks it calls come from the callback suite that was
// current when it started, and its context stays alive until the build has left it
// even when it has been released from the manager meanwhile.

#include "builder/build_driver.hpp"

#include <memory>

#include <boost/bind/bind.hpp>
#include <boost/function.hpp>

#include "expression/line_position.hpp"
#include "layout/evaluation.hpp"
#include "layout/format_error.hpp"
#include "layout/lumo_parser.hpp"
#include "zunlumo/SignalCallbackSuite.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/ui/UI_Dialog.hpp"

namespace zunlumo {

namespace {

using ViewProcedure =
    boost::function<boost::any(const boost::any&, vantle::name_t, vantle::dictionary_t)>;

// The handler texts.
std::string ScriptFailureText(const vantle::stream_error_t& error) {
    return "Exception in zunlumo: " + vantle::format_stream_error(error);
}
const char* const unknown_failure_text = "Unknown Exception in zunlumo!";
const char* const setup_failure_text = "Initialize Exception in zunlumo!";
const char* const no_dialog_text =
    "zunlumo: The layout script makes no dialog. Ensure its views include a zun_dialog view.";

// Takes the dialog off the host's modal stack: a modal window that no loop serves
// would block input to the whole application.
void TakeOffModalStack(const LayoutContext::DialogPtr& dialog) {
    zunui::ui::UI_NodeManager::Get(false)->PopModalWindow(dialog.get());
}

}  // namespace

boost::any AssembleWidget(const FactoryToken& token, const boost::any& parentHandle,
                          vantle::name_t viewClass, const vantle::dictionary_t& arguments,
                          WidgetFactory factory) {
    const WidgetNodeParent parent = boost::any_cast<WidgetNodeParent>(parentHandle);
    const WidgetNodeParent made =
        std::make_shared<const WidgetNode>(factory(viewClass, arguments, *parent, token));
    return boost::any(made);
}

void InstallSheetLookup(vantle::virtual_machine_t& machine, const vantle::basic_sheet_t& sheet) {
    using boost::placeholders::_1;
    machine.set_variable_lookup(boost::bind(&vantle::lookup_layout_variable, boost::cref(sheet), _1));
}

void ParseIntoContext(std::istream& script, const WidgetNode& parent, const FactoryToken& token,
                      vantle::virtual_machine_t& machine) {
    using boost::placeholders::_1;
    using boost::placeholders::_2;
    using boost::placeholders::_3;
    const WidgetFactory factory = UI_LumoManager::Get().GetWidgetFactory();
    const ViewProcedure procedure =
        boost::bind(&AssembleWidget, boost::cref(token), _1, _2, _3, factory);
    const boost::any parentHandle(parent.CopyAsParent());
    const vantle::lumo_callback_suite_t suite = vantle::make_lumo_callback_suite(
        procedure, token.context->GetSheet(), machine, &token.context->GetBudget().Copies());
    const vantle::line_position_t start("", 0);
    vantle::parse_layout(script, start, parentHandle, suite);
}

void UI_LumoManager::CreateLayout(const UTF16String& viewName, std::stringstream& script,
                                  const zunui::vizmo::SupplierInterface* supplier,
                                  zunui::ui::UI_Node* parent, bool /*flag*/) {
    // The hooks of this build, whatever a nested build makes current meanwhile.
    SignalCallbackSuite* const suite = GetCallbackSuite();
    SetBuildDiagnostic(viewName, std::string());

    if (FindContext(viewName)) Release(viewName);

    LayoutContext* const context = new LayoutContext(viewName, supplier, parent);
    try {
        contexts_.push_back(context);
    } catch (...) {
        delete context;
        throw;
    }
    const ContextInUse inUse(*this, context);
    const FactoryToken token{context};

    vantle::virtual_machine_t machine;
    InstallSheetLookup(machine, context->GetSheet());

    try {
        ParseIntoContext(script, WidgetNode(), token, machine);
    } catch (const vantle::stream_error_t& error) {
        SetBuildDiagnostic(viewName, ScriptFailureText(error));
        return;
    } catch (...) {
        SetBuildDiagnostic(viewName, unknown_failure_text);
        return;
    }

    context->GetEngine().evaluate(0, 0, 0);

    // A script without a dialog view leaves nothing to show; the host learns why, so
    // that it can tell this script from a dialog that was closed.
    const LayoutContext::DialogPtr dialog = context->GetDialog();
    if (!dialog) {
        SetBuildDiagnostic(viewName, no_dialog_text);
        return;
    }

    zunui::ui::UI_NodeManager::Get(false)->PushModalWindow(dialog.get());

    try {
        if (const NodePtr focus = context->GetFocusControl()) focus->UI_GainKeyboardFocus();
        if (suite) {
            suite->postCloseSetupCallback();
            suite->initializeCallback();
        }
    } catch (...) {
        TakeOffModalStack(dialog);
        SetBuildDiagnostic(viewName, setup_failure_text);
        return;
    }

    try {
        dialog->RunModal();
    } catch (...) {
        // The run's failure is what the host must see, even if taking the dialog off
        // fails as well.
        try {
            TakeOffModalStack(dialog);
        } catch (...) {
        }
        throw;
    }
}

}  // namespace zunlumo
