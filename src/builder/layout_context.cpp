#include "builder/layout_context.hpp"

#include "builder/adapters/adapter_base.hpp"
#include "builder/widget_node.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/ui/UI_Node.hpp"

namespace zunlumo {

namespace {

constexpr vantle::name_t dialog_kind = vantle::name_t::constant("zun_dialog");

}  // namespace

LayoutContext::LayoutContext(const UTF16String& viewName,
                             const zunui::vizmo::SupplierInterface* supplier,
                             zunui::ui::UI_Node* parent)
    : viewName_(viewName), scopes_(1), supplier_(supplier), parentNode_(parent) {
    // Every layout of the build pays for its walks, the final one as well as those of the
    // nested reads. The budget is made after the engine and gone before it, which is sound:
    // the engine reads its meter only while it lays out, and nothing lays out once the
    // context is being destroyed.
    engine_.set_work_meter(&budget_.LayoutWork());
}

LayoutContext::~LayoutContext() {
    // Adapters first: the engine holds plain pointers to their placeables, and the
    // adapters let go of their controls before the map does.
    DeleteAdapters();
    focusControl_.reset();
    dialog_.reset();
}

LayoutContext::DialogPtr LayoutContext::GetDialog() const { return dialog_; }

void LayoutContext::SetDialog(DialogPtr dialog) { dialog_ = std::move(dialog); }

void LayoutContext::SetFocusControl(NodePtr control) {
    if (!focusControl_) focusControl_ = std::move(control);
}

NodePtr LayoutContext::FindControl(const UTF16String& identifier) const {
    const auto found = controls_.find(identifier);
    return found == controls_.end() ? NodePtr() : found->second;
}

void LayoutContext::RegisterControl(const UTF16String& identifier, NodePtr control) {
    controls_.emplace(identifier, std::move(control));
}

void LayoutContext::AddToParent(const WidgetNode& parent, NodePtr control) {
    const WidgetNode& node = parent.SkipLines();
    if (node.kind == dialog_kind) {
        if (dialog_ && dialog_->GetContentContainer())
            dialog_->GetContentContainer()->ChildPushBack(control);
        return;
    }
    // The enclosing view's own control, never a look-up by its identifier: that finds
    // the first control registered under it, which need not be this view's.
    if (node.control) node.control->ChildPushBack(control);
}

UTF16String LayoutContext::ScopedIdentifier(const UTF16String& identifier) {
    const UTF16String& scope = scopes_.back();
    if (scope.empty()) return identifier;
    budget_.ChargeScopedIdentifier(scope.size() + 1 + identifier.size());
    return scope + u"_" + identifier;
}

void LayoutContext::PushScope(const UTF16String& name) {
    const std::size_t depth = scopes_.size();
    const UTF16String& top = scopes_.back();
    const std::size_t separator = depth > 1 ? 1 : 0;
    budget_.ChargeScope(top.size() + separator + name.size());
    UTF16String scope = top;
    if (separator) scope += u"_";
    scope += name;
    scopes_.push_back(std::move(scope));
}

void LayoutContext::PopScope() {
    // The stack never loses its bottom entry: the top-level scope is read by every
    // adapter for as long as the context lives.
    if (scopes_.size() > 1) scopes_.pop_back();
}

void LayoutContext::AddAdapter(UI_LumoNodeAdapterBase* adapter,
                               vantle::poly_placeable_interface* placeable) {
    const AdapterPair pair(adapter, placeable);
    if (listedAdapters_.count(pair)) return;
    // The caller still owns both when this fails, so neither may stay recorded.
    adapters_.push_back(pair);
    try {
        listedAdapters_.insert(pair);
    } catch (...) {
        adapters_.pop_back();
        throw;
    }
}

void LayoutContext::DeleteAdapters() {
    for (const auto& pair : adapters_) {
        delete pair.first;
        delete pair.second;
    }
    adapters_.clear();
    listedAdapters_.clear();
}

std::vector<UTF16String> LayoutContext::ControlIdentifiers() const {
    std::vector<UTF16String> identifiers;
    for (const auto& entry : controls_) identifiers.push_back(entry.first);
    return identifiers;
}

}  // namespace zunlumo
