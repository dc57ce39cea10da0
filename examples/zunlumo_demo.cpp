// A small host of the dialog builder: builds the dialog of a script with the headless
// toolkit, prints the dialog's control tree from the modal loop and ends the dialog.
//
//   zunlumo_demo [--escape] SCRIPT
//
// Nested scripts (zun_layout_script with identifier NAME) are read from NAME.lumo
// beside SCRIPT; NAME must be made of letters, digits, '_' and '-'. A failed build prints
// its diagnostic and exits with status 1, and so do a build that raises (one line with
// what it raised), a dialog that cannot be reached after its run, and a SCRIPT that
// cannot be read.

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "zunlumo/UI_Lumo.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/testing.hpp"
#include "zunui/zunui.hpp"

namespace {

using zuncore::UTF16String;
using zuncore::utility::UTF16to8;

// Reads a whole file. On failure `reason` says why, in the system's words: a directory
// opens like a file and fails at the first read ("Is a directory").
bool ReadFile(const std::string& path, std::string& text, std::string& reason) {
    errno = 0;
    std::FILE* const file = std::fopen(path.c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    std::string content;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    if (failed) reason = std::strerror(errno);
    std::fclose(file);
    if (failed) return false;
    text = std::move(content);
    return true;
}

bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!plain) return false;
    }
    return true;
}

std::string Directory(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The text a control shows, for the controls that show one.
std::string ShownText(const zunui::ui::UI_Node& node) {
    using namespace zunui::controls;
    if (auto* dialog = dynamic_cast<const zunui::ui::UI_Dialog*>(&node)) return UTF16to8(dialog->Title());
    if (auto* text = dynamic_cast<const UI_StaticText*>(&node)) return UTF16to8(text->GetValue());
    if (auto* button = dynamic_cast<const UI_TextButton*>(&node)) return UTF16to8(button->GetText());
    if (auto* button = dynamic_cast<const UI_HotTextButton*>(&node)) return UTF16to8(button->GetText());
    if (auto* box = dynamic_cast<const UI_Checkbox*>(&node)) return UTF16to8(box->GetText());
    if (auto* radio = dynamic_cast<const UI_RadioButton*>(&node)) return UTF16to8(radio->GetText());
    if (auto* hot = dynamic_cast<const UI_HotText*>(&node)) return UTF16to8(hot->GetText());
    return std::string();
}

// A group box's header shows its name as a label text.
std::string ShownTextOrLabel(const zunui::ui::UI_Node& node) {
    const std::string text = ShownText(node);
    if (!text.empty()) return text;
    if (auto* control = dynamic_cast<const zunui::controls::UI_TextControlBase*>(&node))
        return UTF16to8(control->GetLabelText());
    return std::string();
}

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string Size(const zuncore::geom::PointT<float>& size) { return Number(size.x) + " x " + Number(size.y); }

void PrintTree(std::ostream& out, const zunui::ui::UI_Node& node, int depth) {
    const zuncore::geom::RectT<float> frame = node.UI_GetLocalRectF(false);
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << node.ClassName();
    if (!node.NodeID().empty()) out << " #" << node.NodeID();
    out << " (" << Number(frame.x) << ", " << Number(frame.y) << ", " << Number(frame.width) << " x "
        << Number(frame.height) << ")";
    // The window the host was asked for: the constructed frame is only where it starts.
    if (auto* dialog = dynamic_cast<const zunui::ui::UI_Dialog*>(&node))
        out << " content " << Size(dialog->ContentSize()) << ", minimum " << Size(dialog->MinimumSize());
    const std::string shown = ShownTextOrLabel(node);
    if (!shown.empty()) out << " \"" << shown << "\"";
    if (zunui::testing::FocusedNode() == &node) out << " [focus]";
    out << "\n";
    for (auto child = node.ChildBegin(); child != node.ChildEnd(); ++child) PrintTree(out, **child, depth + 1);
}

class DemoHost : public zunlumo::UI_Lumo {
public:
    DemoHost(const UTF16String& viewName, const zunui::vizmo::SupplierInterface* supplier,
             std::string directory)
        : UI_Lumo(viewName, supplier, nullptr), directory_(std::move(directory)) {}

    boost::shared_array<char> GetLayoutStream(const UTF16String& identifier) override {
        // The identifier comes from the script: only a plain name may become a file name,
        // so a script cannot make the demo read outside the script's folder.
        const std::string name = UTF16to8(identifier);
        std::string text;
        std::string reason;
        if (!IsPlainName(name) || !ReadFile(directory_ + name + ".lumo", text, reason))
            return boost::shared_array<char>();
        boost::shared_array<char> array(new char[text.size() + 1]);
        text.copy(array.get(), text.size());
        array[text.size()] = '\0';
        return array;
    }

private:
    std::string directory_;
};

// The identifier of a shown dialog as the library holds it: the node carries it as UTF-8.
UTF16String FromUTF8(const std::string& text) {
    UTF16String units;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int tail = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        std::uint32_t code = tail == 0 ? lead : lead & (0x3Fu >> tail);
        for (int k = 1; k <= tail && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += static_cast<std::size_t>(tail) + 1;
        if (code < 0x10000) {
            units.push_back(static_cast<char16_t>(code));
        } else {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        }
    }
    return units;
}

}  // namespace

int main(int argc, char** argv) {
    bool escape = false;
    std::string path;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--escape")
            escape = true;
        else
            path = argument;
    }
    if (path.empty()) {
        std::cerr << "usage: zunlumo_demo [--escape] SCRIPT (a readable layout script)\n";
        return 2;
    }
    std::string script;
    std::string reason;
    if (!ReadFile(path, script, reason)) {
        std::cerr << "zunlumo_demo: cannot read " << path << ": " << reason << "\n";
        return 1;
    }

    // The stand-in's call log is for tests; a host that only shows the dialog keeps none, as
    // an application's toolkit keeps none (for a large script it would outgrow the dialog).
    zunui::testing::SetRecording(false);
    const zunui::vizmo::SupplierInterface supplier;
    const zunui::ui::UI_Dialog* shown = nullptr;
    std::string shownIdentifier;
    zunui::testing::ScopedModalDriver driver([&](zunui::ui::UI_Dialog& dialog) {
        shown = &dialog;
        shownIdentifier = dialog.NodeID();
        PrintTree(std::cout, dialog, 0);
        if (escape)
            dialog.OnEscapeKey();
        else
            dialog.OnReturnKey();
    });

    // The library knows a built layout by its dialog's identifier, which only the built dialog
    // tells for sure (it may be written in either quotes, come from a cell or a nested script).
    // So the build runs under a name of the demo's own, which keys its diagnostic, and the
    // dialog is reached afterwards under the identifier it shows.
    const UTF16String buildName = zuncore::utility::AsciiToUTF16("zunlumo_demo");
    std::string diagnostic;
    bool reached = false;
    {
        DemoHost host(buildName, &supplier, Directory(path));
        std::stringstream stream(script);
        try {
            host.ParseLumoScript(stream, false);
        } catch (const std::exception& error) {
            std::cerr << "zunlumo_demo: the build raised: " << error.what() << "\n";
            return 1;
        } catch (...) {
            std::cerr << "zunlumo_demo: the build raised an exception of unknown type\n";
            return 1;
        }
        diagnostic = zunlumo::UI_Lumo::GetLastBuildDiagnostic(buildName);
        if (shown) {
            zunlumo::UI_Lumo dialogHost(FromUTF8(shownIdentifier), &supplier, nullptr);
            const auto view = dialogHost.GetView();
            reached = view.get() == shown;
            if (reached) std::cout << "ended: " << view->LastResponse().Text() << "\n";
        }
    }
    if (!diagnostic.empty()) {
        std::cerr << diagnostic;
        if (diagnostic.back() != '\n') std::cerr << "\n";
        return 1;
    }
    if (!shown) {
        std::cerr << "zunlumo_demo: the script shows no dialog\n";
        return 1;
    }
    if (!reached) {
        std::cerr << "zunlumo_demo: the dialog it showed cannot be reached by its identifier '" << shownIdentifier
                  << "'\n";
        return 1;
    }
    return 0;
}
