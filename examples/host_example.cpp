// A small host: builds a dialog from a script held in a string, supplies a nested
// script, sets a control up before the dialog runs and reads it back when the dialog has
// closed; then builds two scripts that fail, one raised and one with a diagnostic. The
// headless toolkit's modal driver plays the user, who presses Return.

#include <algorithm>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <boost/make_shared.hpp>

#include "zunlumo/UI_Lumo.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/testing.hpp"
#include "zunui/zunui.hpp"

namespace {

using zuncore::UTF16String;
using zuncore::utility::AsciiToUTF16;
using zuncore::utility::UTF16to8;

// The host's view name must equal the identifier of the script's zun_dialog.
const char* const print_script = R"(layout print
{
    view zun_dialog(identifier: 'print', name: 'Print')
    {
        zun_number_edit(identifier: 'copies', label: 'Copies:', minWidth: 40);
        zun_layout_script(identifier: 'buttons');
        zun_layout_script(identifier: 'not_supplied');
    }
}
)";

const char* const buttons_script = R"(layout buttons
{
    view row() { zun_button(identifier: 'go', name: 'Print', default: 'true'); }
}
)";

// The engine cannot place a right-aligned view before a left-aligned one in a row.
const char* const misaligned_script = R"(layout print
{
    view zun_dialog(identifier: 'print', name: 'Print')
    {
        row() { zun_button(name: 'A', horizontal: align_right); zun_button(name: 'B'); }
    }
}
)";

const char* const broken_script = R"(layout print
{
    view zun_dialog(identifier: 'print', name: 'Print')
    {
        zun_number_edit(identifier: 'copies', minWidth: field_width);
    }
}
)";

zunui::controls::UI_NumberEdit* Copies(zunlumo::UI_Lumo& host) {
    return dynamic_cast<zunui::controls::UI_NumberEdit*>(host.GetUINodePtr("copies", true).get());
}

double CopiesValue(zunlumo::UI_Lumo& host) {
    const auto* copies = Copies(host);
    return copies ? copies->GetValue() : -1;
}

class PrintHost : public zunlumo::UI_Lumo {
public:
    explicit PrintHost(const zunui::vizmo::SupplierInterface* supplier)
        : UI_Lumo(AsciiToUTF16("print"), supplier, nullptr) {}

    // The script has been read and laid out, and the dialog pushed as the modal window.
    void SetupPostCloseCallback() override {
        std::cout << "SetupPostCloseCallback\n";
        auto* dialog = dynamic_cast<zunlumo::UI_LumoDialog*>(GetView().get());
        if (!dialog) return;
        dialog->SetOnHandlePostClosedFnx(boost::make_shared<zunlumo::UI_LumoDialog::PostClosedFnx>(
            [this](zunlumo::UI_LumoDialog::Response& response) {
                std::cout << "closed with " << response.Text() << ", copies " << CopiesValue(*this) << "\n";
                return true;
            }));
    }

    // Right after SetupPostCloseCallback, before the dialog runs.
    void Initialize() override {
        if (auto* copies = Copies(*this)) copies->SetValue(2);
        std::cout << "Initialize: copies set to 2\n";
    }

    // A NUL-terminated copy of the nested script; null skips the element.
    boost::shared_array<char> GetLayoutStream(const UTF16String& identifier) override {
        std::cout << "GetLayoutStream " << UTF16to8(identifier) << "\n";
        if (identifier != AsciiToUTF16("buttons")) return boost::shared_array<char>();
        const std::string text = buttons_script;
        boost::shared_array<char> array(new char[text.size() + 1]);
        std::copy(text.c_str(), text.c_str() + text.size() + 1, array.get());
        return array;
    }
};

// True when the dialog was shown and ended; a failure is printed.
bool Run(PrintHost& host, const char* script) {
    std::stringstream stream(script);
    try {
        host.ParseLumoScript(stream, false);
    } catch (const std::exception& failure) {
        // The final layout, pushing the dialog and its modal run raise.
        std::cout << "raised: " << failure.what() << "\n";
        return false;
    }
    // A script that fails while it is read leaves its diagnostic under the view name.
    const std::string diagnostic = zunlumo::UI_Lumo::GetLastBuildDiagnostic(AsciiToUTF16("print"));
    if (diagnostic.empty()) return true;
    std::cout << "build failed:\n" << diagnostic << (diagnostic.back() == '\n' ? "" : "\n");
    return false;
}

}  // namespace

int main() {
    const zunui::vizmo::SupplierInterface supplier;
    zunui::testing::ScopedModalDriver user([](zunui::ui::UI_Dialog& dialog) {
        std::cout << "running \"" << UTF16to8(dialog.Title()) << "\"\n";
        dialog.OnReturnKey();
    });

    PrintHost host(&supplier);
    if (!Run(host, print_script)) return 1;
    // The controls answer until the layout is released: by the next build of the view
    // name or by the host's destructor. Nested controls carry their script's identifier.
    std::cout << "after the run: copies " << CopiesValue(host) << ", nested button "
              << (host.GetUINodePtr("buttons_go", false) ? "buttons_go" : "missing") << "\n";

    const bool failed = !Run(host, misaligned_script) && !Run(host, broken_script);
    return failed ? 0 : 1;
}
