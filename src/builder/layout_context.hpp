#ifndef ZUNLUMO_BUILDER_LAYOUT_CONTEXT_HPP
#define ZUNLUMO_BUILDER_LAYOUT_CONTEXT_HPP

// The whole state of one built layout: its property sheet, its layout engine, the
// host controls by identifier, the adapters that made them, the dialog, and the
// identifier scope used while nested layouts are read. The manager owns contexts;
// the creators and adapters of a build reach theirs through the FactoryToken.

#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <boost/functional/hash.hpp>
#include <boost/intrusive_ptr.hpp>

#include "builder/adapters/host_types.hpp"
#include "builder/build_budget.hpp"
#include "layout/lumo.hpp"
#include "layout/sheet.hpp"
#include "zunui/ui/UI_Node.hpp"
#include "zunui/vizmo/vizmo.hpp"

namespace zunlumo {

class LayoutContext;
class UI_LumoDialog;
class UI_LumoNodeAdapterBase;
class WidgetNode;

// The token of one build, handed by const reference to the factory, every creator and
// every adapter constructor.
struct FactoryToken {
    LayoutContext* context;
};

class LayoutContext {
public:
    using DialogPtr = boost::intrusive_ptr<UI_LumoDialog>;

    LayoutContext(const UTF16String& viewName, const zunui::vizmo::SupplierInterface* supplier,
                  zunui::ui::UI_Node* parent);
    ~LayoutContext();

    LayoutContext(const LayoutContext&) = delete;
    LayoutContext& operator=(const LayoutContext&) = delete;

    UTF16String GetViewName() const { return viewName_; }
    void SetViewName(const UTF16String& name) { viewName_ = name; }

    const zunui::vizmo::SupplierInterface* GetDrawSupplier() const { return supplier_; }
    void SetDrawSupplier(const zunui::vizmo::SupplierInterface* supplier) { supplier_ = supplier; }
    zunui::ui::UI_Node* GetParentNode() const { return parentNode_; }

    DialogPtr GetDialog() const;
    void SetDialog(DialogPtr dialog);

    NodePtr GetFocusControl() const { return focusControl_; }
    // The first control marked for focus wins.
    void SetFocusControl(NodePtr control);

    NodePtr FindControl(const UTF16String& identifier) const;
    // The first registration of an identifier wins; a later one is dropped silently.
    void RegisterControl(const UTF16String& identifier, NodePtr control);
    // Attaches a new control to the host node of its nearest enclosing control.
    void AddToParent(const WidgetNode& parent, NodePtr control);

    UTF16String GetScope() const { return scopes_.back(); }
    // The identifier under the current scope: the scope, "_" and the identifier, or the
    // identifier itself at the top level. Charged to the budget before it is made.
    UTF16String ScopedIdentifier(const UTF16String& identifier);
    // Charges the new scope to the budget before it is made.
    void PushScope(const UTF16String& name);
    void PopScope();

    // What the build may still do.
    BuildBudget& GetBudget() { return budget_; }
    const BuildBudget& GetBudget() const { return budget_; }

    // Both are owned from here on; the same pair is recorded once.
    void AddAdapter(UI_LumoNodeAdapterBase* adapter, vantle::poly_placeable_interface* placeable);
    void DeleteAdapters();

    vantle::basic_sheet_t& GetSheet() { return sheet_; }
    vantle::lumo_t& GetEngine() { return engine_; }

    // Observation: the identifiers registered, in map order.
    std::vector<UTF16String> ControlIdentifiers() const;
    std::size_t AdapterCount() const { return adapters_.size(); }

private:
    using AdapterPair = std::pair<UI_LumoNodeAdapterBase*, vantle::poly_placeable_interface*>;

    // Declaration order is the order of construction; destruction runs in the
    // destructor's own order first (adapters, focus, dialog), then these members in
    // reverse: engine, scopes, name, adapter list and its set, controls, sheet.
    vantle::basic_sheet_t sheet_;
    std::map<UTF16String, NodePtr> controls_;
    std::vector<AdapterPair> adapters_;
    // The pairs of the list, so that a registration costs the same however many came
    // before it.
    std::unordered_set<AdapterPair, boost::hash<AdapterPair>> listedAdapters_;
    UTF16String viewName_;
    std::vector<UTF16String> scopes_;
    const zunui::vizmo::SupplierInterface* supplier_;
    vantle::lumo_t engine_;
    DialogPtr dialog_;
    zunui::ui::UI_Node* parentNode_;
    NodePtr focusControl_;
    BuildBudget budget_;
};

}  // namespace zunlumo

#endif
