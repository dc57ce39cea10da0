/*
 * Keeps the list of live contexts and decides when each is destroyed. Look-ups go from a view name
 * to a context through FindContext and then ask that context for its dialog or control. Release
 * takes a context off the list at once, but deletes it only if no ContextInUse guard holds it;
 * otherwise it waits in the retired list until EndUse drops the last use. A raw context pointer is
 * therefore good only while its context is listed or guarded.
 */
#include "builder/manager.hpp"

#include <algorithm>

#include "builder/widget_factory.hpp"
#include "zunlumo/UI_LumoDialog.hpp"

namespace zunlumo {

namespace {

// Look-up texts narrow names by keeping the low byte of each code unit.
std::string Narrow(const UTF16String& text) {
    // The loss is silent: U+0141 becomes 0x41, the letter A.
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t unit : text) narrow.push_back(static_cast<char>(unit & 0xFF));
    return narrow;
}

}  // namespace

UI_LumoManager::UI_LumoManager() : factory_(&DefaultWidgetFactory) {}

UI_LumoManager& UI_LumoManager::Get() {
    // Lives until the process ends, with every context that was not released.
    static UI_LumoManager* const manager = new UI_LumoManager();
    return *manager;
}

WidgetFactory UI_LumoManager::SetWidgetFactory(WidgetFactory factory) {
    WidgetFactory previous = factory_;
    factory_ = std::move(factory);
    return previous;
}

// Compares the names the contexts carry now, since CreateDialog renames a context during its
// build. When two share a name, the one earlier in the list is found.
LayoutContext* UI_LumoManager::FindContext(const UTF16String& viewName) const {
    for (LayoutContext* context : contexts_)
        if (context->GetViewName() == viewName) return context;
    return nullptr;
}

LayoutContext::DialogPtr UI_LumoManager::GetView(const UTF16String& viewName) const {
    const LayoutContext* context = FindContext(viewName);
    return context ? context->GetDialog() : LayoutContext::DialogPtr();
}

// With no contexts at all the answer is null and the last composed text stays as it was. An
// unknown view composes a message whatever report says; the flag governs only the message for an
// unknown identifier.
NodePtr UI_LumoManager::GetControl(const UTF16String& viewName, const UTF16String& identifier,
                                   bool report) {
    if (contexts_.empty()) return NodePtr();
    const LayoutContext* context = FindContext(viewName);
    if (!context) {
        Compose(
            "zunlumo: Unable to top level view parent. Ensure identifier name is case correct "
            "between your script and source code.");
        return NodePtr();
    }
    if (NodePtr control = context->FindControl(identifier)) return control;
    if (report)
        Compose(
            "zunlumo: Unable to look-up control identifier. Ensure identifier name is case "
            "correct between your script and source code.\n   View Identifier: " +
            Narrow(viewName) + "\n Control Identifer: " + Narrow(identifier));
    return NodePtr();
}

void UI_LumoManager::Release(const UTF16String& viewName) {
    LayoutContext* context = FindContext(viewName);
    if (!context) return;
    // Off the list before any deletion, so a look-up made while the context is being destroyed
    // can't reach it.
    contexts_.erase(std::find(contexts_.begin(), contexts_.end(), context));
    if (inUse_.count(context)) {
        // A build still works in it: it goes when that build has left it.
        retired_.push_back(context);
        return;
    }
    delete context;
}

std::string UI_LumoManager::GetBuildDiagnostic(const UTF16String& viewName) const {
    const auto found = diagnostics_.find(viewName);
    return found == diagnostics_.end() ? std::string() : found->second;
}

void UI_LumoManager::SetBuildDiagnostic(const UTF16String& viewName, const std::string& text) {
    // Erasing and storing an empty text would read the same through GetBuildDiagnostic; erasing
    // keeps the map to failed builds.
    if (text.empty())
        diagnostics_.erase(viewName);
    else
        diagnostics_[viewName] = text;
}

// Uses nest: a missing entry starts at zero, so the first use makes it 1.
void UI_LumoManager::BeginUse(LayoutContext* context) { ++inUse_[context]; }

void UI_LumoManager::EndUse(LayoutContext* context) {
    const auto use = inUse_.find(context);
    // The decrement is part of the test. With two guards on one context the first to end leaves 1
    // and returns; the second reaches 0 and goes on.
    if (use == inUse_.end() || --use->second > 0) return;
    inUse_.erase(use);
    const auto retired = std::find(retired_.begin(), retired_.end(), context);
    // A context that was not released is still listed and stays alive.
    if (retired == retired_.end()) return;
    retired_.erase(retired);
    delete context;
}

ContextInUse::ContextInUse(UI_LumoManager& manager, LayoutContext* context)
    : manager_(manager), context_(context) {
    manager_.BeginUse(context_);
}

ContextInUse::~ContextInUse() { manager_.EndUse(context_); }

}  // namespace zunlumo
