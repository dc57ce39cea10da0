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
    //
    // A failure while the script is read (its syntax, a cell, a view, the making of a
    // control), a script that makes no dialog, and a failure of the focus call or of the
    // SetupPostCloseCallback and Initialize hooks end the call normally without running
    // the dialog; GetLastBuildDiagnostic says why. The call raises, as they were raised:
    // - a failure to lay the views out, for example the engine's std::logic_error "Right
    //   align item before other item.", a control's failure to be measured or placed, or
    //   the build's limit of layout work (a vantle::work_limit_error, a std::runtime_error:
    //   "The layout script's layouts visit views and guides more than 16777216 times.");
    //   nothing has been pushed or shown, no hook has run;
    // - a failure to push the dialog as the modal window, and a failure of its modal run,
    //   which first takes the dialog off the modal stack;
    // - a failure to allocate outside the reading of the script (the layout context, the
    //   expression machine, the diagnostic's text).
    // After a raise the diagnostic is empty, and the layout context of the build, when one
    // was made, stays registered as after a failed read: a later build under its name
    // replaces it and starts from nothing of it.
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
