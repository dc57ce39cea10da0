// A sub-view that is also an arrangement group.
#ifndef ZUNUI_UI_UI_ARRANGEMENTVIEW_HPP
#define ZUNUI_UI_UI_ARRANGEMENTVIEW_HPP

#include "zunui/arrange/arrange.hpp"
#include "zunui/ui/UI_Node.hpp"

namespace zunui {
namespace ui {

// Joins an arrangement group and a sub-view in one object, so that a node on screen can itself be
// a group. Group calls pass through the RecordGroupCall override, and separators start switched
// off.
class ZUNHOST_API UI_ArrangementView
    : public arrange::DefaultGroup<arrange::DynamicGroup>, public UI_SubView {
public:
    UI_ArrangementView();
    ~UI_ArrangementView() override;

    void EnableSeparators(bool enable);
    bool SeparatorsEnabled() const { return separators_; }

protected:
    void RecordGroupCall(const char* method, std::initializer_list<std::string> args) override;

private:
    bool separators_ = false;
};

} // namespace ui
} // namespace zunui

#endif
