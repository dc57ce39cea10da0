// The class through which a host builds and runs the dialog of a layout script.
#ifndef ZUNLUMO_UI_LUMO_HPP
#define ZUNLUMO_UI_LUMO_HPP

#include <sstream>
#include <string>

#include <boost/intrusive_ptr.hpp>
#include <boost/shared_array.hpp>

#include "zunlumo/export.hpp"
#include "zunlumo/UI_LumoDialog.hpp"
#include "zunui/zunui.hpp"

namespace zunlumo {

class ZUNLUMO_API UI_Lumo {
public:
    UI_Lumo(const zuncore::UTF16String& viewName, const zunui::vizmo::SupplierInterface* supplier,
            zunui::ui::UI_Node* parent);
    UI_Lumo(const UI_Lumo& other);
    UI_Lumo& operator=(const UI_Lumo& other);
    virtual ~UI_Lumo();

    // Builds, runs and ends one dialog; returns when the dialog has ended or the build
    // failed. The flag has no effect.
    void ParseLumoScript(std::stringstream& script, bool flag);

    boost::intrusive_ptr<zunui::ui::UI_Dialog> GetView();
    boost::intrusive_ptr<zunui::ui::UI_Node> GetUINodePtr(const std::string& identifier, bool report);

    const zunui::vizmo::SupplierInterface* GetDrawSupplier() const;
    void SetDrawSupplier(const zunui::vizmo::SupplierInterface* supplier);

    // The diagnostic text of the last build of a view name: empty when that build did
    // not fail, else the text composed for its failure.
    static std::string GetLastBuildDiagnostic(const zuncore::UTF16String& viewName);

    virtual void Initialize();
    virtual void Destruction();
    virtual void SetupPostCloseCallback();
    virtual boost::shared_array<char> GetLayoutStream(const zuncore::UTF16String& identifier);

private:
    // Reaches the two private members from tests only; never defined by the library.
    friend struct UI_LumoTestAccess;

    boost::intrusive_ptr<zunui::ui::UI_Node> GetControl(const zuncore::UTF16String& viewName,
                                                        const zuncore::UTF16String& identifier,
                                                        bool report);
    void ReleaseLumoResources();

    boost::intrusive_ptr<zunui::ui::UI_Dialog> dialog_;
    zuncore::UTF16String viewName_;
    const zunui::vizmo::SupplierInterface* supplier_;
    zunui::ui::UI_Node* parent_;
};

} // namespace zunlumo

#endif
