#include "builder/builtin_layouts.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <boost/shared_array.hpp>

#include "builder/adapters/attribute_readers.hpp"
#include "builder/build_driver.hpp"
#include "builder/manager.hpp"
#include "zunlumo/SignalCallbackSuite.hpp"

namespace zunlumo {

namespace {

const char* const ok_cancel_row_script =
    "layout ok_cancel_row\n"
    "{\n"
    "    view row(horizontal: align_right, child_horizontal: align_right)\n"
    "    {\n"
    "\t\tzun_button(name: '$$$/zunlumo/OkCancelRow/OKButton=OK', identifier:'okButton', "
    "default:'true', setAsFocused:'true', minWidth: @W, minHeight: @H);\n"
    "\t\tzun_button(name: '$$$/zunlumo/OkCancelRow/CancelButton=Cancel', "
    "identifier:'cancelButton', minWidth: @W, minHeight: @H);\n"
    "    }\n"
    "}\n";

const char* const ok_row_script =
    "layout ok_row\n"
    "{\n"
    "    view row(horizontal: align_right, child_horizontal: align_right)\n"
    "    {\n"
    "\t\tzun_button(name: '$$$/zunlumo/OkRow/OKButton=OK', identifier:'okButton', "
    "default:'true', setAsFocused:'true', minWidth: @W, minHeight: @H);\n"
    "    }\n"
    "}\n";

const char* const cancel_row_script =
    "layout cancel_row\n"
    "{\n"
    "    view row(horizontal: align_right, child_horizontal: align_right)\n"
    "    {\n"
    "\t\tzun_button(name: '$$$/zunlumo/OkCancelRow/CancelButton=Cancel', "
    "identifier:'cancelButton', default:'true', setAsFocused:'true', minWidth: @W, "
    "minHeight: @H);\n"
    "    }\n"
    "}\n";

const char* const ok_cancel_column_script =
    "layout ok_cancel_row\n"
    "{\n"
    "    view column(vertical: align_top, child_vertical: align_top)\n"
    "    {\n"
    "\t\tzun_button(name: '$$$/zunlumo/OkCancelRow/OKButton=OK', identifier:'okButton', "
    "default:'true', setAsFocused:'true', minWidth: @W, minHeight: @H);\n"
    "\t\tzun_button(name: '$$$/zunlumo/OkCancelRow/CancelButton=Cancel', "
    "identifier:'cancelButton', minWidth: @W, minHeight: @H);\n"
    "    }\n"
    "}\n";

// The inner script's views join the view that encloses the keyword; everything is
// laid out again so far. The read, its text and the layout are each paid for first: the
// depth limit alone lets a few small scripts that each include the next twice read
// thousands of layouts, the host may hand the same long text to every read, and the layouts
// sum over the reads (the engine pays the build's meter of layout work before each walk).
WidgetNode ParseInnerScript(const std::string& text, const WidgetNode& parent,
                            const FactoryToken& token) {
    BuildBudget& budget = token.context->GetBudget();
    budget.ChargeLayoutRead();
    budget.ChargeLayoutText(text.size());
    std::stringstream script(text);
    vantle::virtual_machine_t machine;
    InstallSheetLookup(machine, token.context->GetSheet());
    ParseIntoContext(script, parent, token, machine);
    token.context->GetEngine().evaluate(0, 0, 0);
    return WidgetNode();
}

// Every occurrence, searching on after the inserted text.
void ReplaceAll(std::string& text, const std::string& mark, const std::string& by) {
    for (std::string::size_type at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

std::string IntegerArgument(const vantle::dictionary_t& arguments, const char* key) {
    std::int32_t value = 0;
    ReadInt(arguments, key, value);
    return std::to_string(value);
}

// Counts one nested read for as long as it lasts; past the depth limit the build fails
// like any other nested failure. The count is kept per build context: a host hook that
// builds another dialog meanwhile starts that build at 0.
class NestedRead {
public:
    explicit NestedRead(const LayoutContext& context) {
        std::vector<const LayoutContext*>& reads = ReadsUnderWay();
        if (std::count(reads.begin(), reads.end(), &context) >= nested_layout_limit)
            throw std::runtime_error(limit_text::NestedLayouts());
        reads.push_back(&context);
    }
    // Reads end in the reverse order of their start: they all run on one stack.
    ~NestedRead() { ReadsUnderWay().pop_back(); }
    NestedRead(const NestedRead&) = delete;
    NestedRead& operator=(const NestedRead&) = delete;

private:
    static std::vector<const LayoutContext*>& ReadsUnderWay() {
        // One list for every build: builds run on the host's user-interface thread, as the
        // rest of the builder does.
        static std::vector<const LayoutContext*> reads;
        return reads;
    }
};

// Keeps the nested script's scope for exactly as long as its text is read.
class ScopeDuringParse {
public:
    ScopeDuringParse(LayoutContext& context, const UTF16String& scope) : context_(context) {
        context_.PushScope(scope);
    }
    ~ScopeDuringParse() { context_.PopScope(); }
    ScopeDuringParse(const ScopeDuringParse&) = delete;
    ScopeDuringParse& operator=(const ScopeDuringParse&) = delete;

private:
    LayoutContext& context_;
};

}  // namespace

WidgetNode CreateLayoutScript(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                              const FactoryToken& token) {
    const NestedRead nesting(*token.context);
    UTF16String identifier;
    ReadText(arguments, "identifier", identifier);
    UTF16String layoutNumber;
    std::int32_t layoutId = 0;
    if (ReadInt(arguments, "layoutId", layoutId))
        layoutNumber = zuncore::utility::NumberToString(layoutId);

    const SignalCallbackSuite* suite = UI_LumoManager::Get().GetCallbackSuite();
    if (!suite) return WidgetNode();
    const boost::shared_array<char> text = suite->layoutStreamCallback(identifier);
    // A host that supplies no text supplies no nested script: the element is skipped
    // and the build goes on.
    if (!text) return WidgetNode();

    const ScopeDuringParse scope(*token.context, identifier + layoutNumber);
    return ParseInnerScript(std::string(text.get()), parent, token);
}

WidgetNode CreateBuiltInLayout(const char* script, const vantle::dictionary_t& arguments,
                               const WidgetNode& parent, const FactoryToken& token) {
    std::string text(script);
    ReplaceAll(text, "@W", IntegerArgument(arguments, "minWidth"));
    ReplaceAll(text, "@H", IntegerArgument(arguments, "minHeight"));
    return ParseInnerScript(text, parent, token);
}

WidgetNode CreateOkCancelRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                             const FactoryToken& token) {
    return CreateBuiltInLayout(ok_cancel_row_script, arguments, parent, token);
}

WidgetNode CreateOkRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                       const FactoryToken& token) {
    return CreateBuiltInLayout(ok_row_script, arguments, parent, token);
}

WidgetNode CreateCancelRow(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                           const FactoryToken& token) {
    return CreateBuiltInLayout(cancel_row_script, arguments, parent, token);
}

WidgetNode CreateOkCancelColumn(const vantle::dictionary_t& arguments, const WidgetNode& parent,
                                const FactoryToken& token) {
    return CreateBuiltInLayout(ok_cancel_column_script, arguments, parent, token);
}

}  // namespace zunlumo
