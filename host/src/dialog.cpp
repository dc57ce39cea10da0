// Dialogs, the modal stack and the modal run of the stand-in.
//
// The run never blocks: it hands the dialog to the installed modal driver. Ending a
// dialog marks it ended, takes it off the modal stack (the toolkit's own doing, not a
// PopModalWindow) and then calls its post-close callback. The dialog is held by a counted
// pointer while it runs and while it ends, so a callback that drops the last outside
// reference cannot free it under the toolkit's feet.
#include <algorithm>
#include <stdexcept>

#include "host_state.hpp"

namespace zunui {
namespace ui {

// Turns responses into log text and drives a dialog from construction through its modal run to its
// end. RunModal hands control to the driver, which is expected to reach EndDialog through a key, a
// command or EndModal; if it does not, RunModal ends the dialog itself. EndDialog stores the
// response, clears the modal stack entry and calls the post-close callback. The node manager's
// push and pop work on the same process-wide stack, independently of the run.
std::string UI_DialogViewContainer::Response::Text() const {
    switch (kind) {
    case kNone: return "None";
    case kOK: return "OK";
    case kCancel: return "Cancel";
    case kCode: break;
    }
    return std::to_string(code);
}

OS_Window::OS_Window(const char* className) : UI_Container(className) {}
OS_Window::~OS_Window() = default;

OS_Dialog::OS_Dialog(const char* className) : OS_Window(className) {}
OS_Dialog::~OS_Dialog() = default;

namespace {

// Removes every entry for the dialog, so one pushed twice is gone after a single call. Dropping
// the entries can release the last reference, so callers take a keepAlive hold first.
void removeFromModalStack(const UI_Node* dialog) {
    auto& stack = zunhost::state().modalStack;
    stack.erase(std::remove_if(stack.begin(), stack.end(),
                               [dialog](const UI_DialogP& d) { return d.get() == dialog; }),
                stack.end());
}

void defaultDriver(UI_Dialog& dialog) {
    // With no driver installed, a run ends at once with OK.
    testing::EndModal(dialog, UI_DialogViewContainer::Response::OK());
}

} // namespace

void OS_Dialog::RunModal() {
    // Drivers take a UI_Dialog, so an OS_Dialog of another kind is refused before anything is
    // recorded or changed.
    UI_Dialog* self = dynamic_cast<UI_Dialog*>(this);
    if (!self) {
        throw std::logic_error("RunModal: not a UI_Dialog");
    }
    // Refuses a nested run of the same dialog, for instance from its own driver; the inner run
    // would reset ended_ under the outer one.
    if (running_) {
        throw std::logic_error("RunModal: the dialog is already running");
    }
    // An injected failure of RunModal throws here, before the run's flags change and before the
    // begin line is logged.
    Record("RunModal");
    boost::intrusive_ptr<const zuncore::RefCounted> keep = zunhost::keepAlive(this);
    zunhost::logEvent("RunModal begin " + LogName());
    running_ = true;
    // Cleared on each run so that a dialog that has ended before can be run and ended again.
    ended_ = false;
    try {
        // A local copy, so the driver may install another one or reset the testing state while it
        // is being called.
        testing::ModalDriver driver = zunhost::state().driver;
        if (driver) {
            driver(*self);
        } else {
            defaultDriver(*self);
        }
    } catch (...) {
        // Without this reset, a driver that throws would leave the dialog refusing later runs as
        // already running.
        running_ = false;
        throw;
    }
    running_ = false;
    // The driver returned with the dialog still open, as when its command input runs out. Ending
    // it with None keeps the stack removal and the callback on the same path as other endings.
    if (!ended_) {
        EndDialog(UI_DialogViewContainer::Response::None());
    }
    zunhost::logEvent("RunModal end " + LogName());
}

// Returns whether this call ended the dialog, not what the callback returned. The first response
// wins; later calls change nothing and log nothing.
bool OS_Dialog::EndDialog(const UI_DialogViewContainer::Response& response) {
    if (ended_) {
        return false;
    }
    boost::intrusive_ptr<const zuncore::RefCounted> keep = zunhost::keepAlive(this);
    // Set before the callback runs, so a callback that ends the dialog again gets false instead of
    // recursing.
    ended_ = true;
    response_ = response;
    zunhost::logEvent("ModalEnd " + LogName() + " " + response.Text());
    // The stack entry goes before the callback, which therefore sees a modal stack without this
    // dialog.
    removeFromModalStack(this);
    CallPostClose(response);
    return true;
}

// Base hook without a callback; UI_Dialog supplies the one that calls out.
bool OS_Dialog::CallPostClose(const UI_DialogViewContainer::Response&) { return false; }

void OS_Dialog::SetContentSize(const zuncore::geom::PointT<float>& size) {
    ZUNHOST_RECORD(Record, "SetContentSize", zunhost::point(size));
    contentSize_ = size;
}

void OS_Dialog::SetMinimumSize(const zuncore::geom::PointT<float>& size) {
    ZUNHOST_RECORD(Record, "SetMinimumSize", zunhost::point(size));
    minimumSize_ = size;
}

UI_Dialog::UI_Dialog(const vizmo::SupplierInterface* supplier, const zuncore::UTF16String& title,
                     zuncore::geom::PointT<float> position, zuncore::geom::PointT<float> size,
                     bool resizable, UI_Node* parent, bool flag1, bool flag2, bool flag3, bool flag4,
                     std::uint32_t value)
    : OS_Dialog("UI_Dialog"), supplier_(supplier), title_(title), parentNode_(parent), resizable_(resizable) {
    // The flags, the value and the position are recorded as given. The parent is merely
    // remembered: the dialog is not added to its children.
    ZUNHOST_RECORD(Record, "UI_Dialog", supplier ? "supplier" : "null", zunhost::text(title),
                   zunhost::point(position), zunhost::point(size), zunhost::boolean(resizable),
                   parent ? parent->Tag() : "null", zunhost::boolean(flag1), zunhost::boolean(flag2),
                   zunhost::boolean(flag3), zunhost::boolean(flag4), std::to_string(value));
    // The dialog's own frame is its window; its content starts at the origin.
    UI_SetLocalRectF(zuncore::geom::RectT<float>(position.x, position.y, size.x, size.y));
    content_ = new UI_Container();
    // The content has the dialog's size but starts at 0, 0, so children placed in it do not depend
    // on where the dialog stands.
    content_->UI_SetLocalRectF(zuncore::geom::RectT<float>(0, 0, size.x, size.y));
    ChildPushBack(content_);
}

UI_Dialog::~UI_Dialog() = default;

void UI_Dialog::SetPostCloseCallback(const boost::shared_ptr<PostCloseFunction>& callback) {
    ZUNHOST_RECORD(Record, "SetPostCloseCallback", callback ? "function" : "null");
    postClose_ = callback;
}

// Ends like a press of OK. An injected failure of OnReturnKey throws from Record and leaves the
// dialog open; OnEscapeKey works the same way with Cancel.
void UI_Dialog::OnReturnKey() {
    Record("OnReturnKey");
    EndDialog(Response::OK());
}

void UI_Dialog::OnEscapeKey() {
    Record("OnEscapeKey");
    EndDialog(Response::Cancel());
}

void UI_Dialog::Position() {
    Record("Position");
    ++positionCalls_;
}

bool UI_Dialog::CallPostClose(const Response& response) {
    // Both levels can be empty: no shared pointer, or a pointer to an empty function. Neither logs
    // a PostClose line.
    if (!postClose_ || !*postClose_) {
        return false;
    }
    // A copy: the callback may replace the dialog's callback while it runs.
    boost::shared_ptr<PostCloseFunction> callback = postClose_;
    bool result = (*callback)(response);
    zunhost::logEvent("PostClose " + LogName() + " " + response.Text() + " -> " + zunhost::boolean(result));
    return result;
}

UI_NodeManager* UI_NodeManager::Get(bool) {
    static UI_NodeManager* const manager = new UI_NodeManager;
    return manager;
}

void UI_NodeManager::PushModalWindow(UI_Dialog* dialog) {
    if (!dialog) {
        throw std::invalid_argument("PushModalWindow: no dialog");
    }
    // Checked before the stack is touched, so a failed push leaves it as it was. The null test
    // comes first because the name is read from the dialog.
    zunhost::checkFailure("PushModalWindow", dialog->LogName());
    // The stack entry is a counted reference, so a dialog stays alive while it is on the stack.
    zunhost::state().modalStack.push_back(UI_DialogP(dialog));
    zunhost::logEvent("PushModalWindow " + dialog->LogName());
}

void UI_NodeManager::PushModalWindow(const boost::intrusive_ptr<UI_Dialog>& dialog) {
    PushModalWindow(dialog.get());
}

void UI_NodeManager::PopModalWindow(UI_Dialog* dialog) {
    if (!dialog) {
        throw std::invalid_argument("PopModalWindow: no dialog");
    }
    zunhost::checkFailure("PopModalWindow", dialog->LogName());
    zunhost::logEvent("PopModalWindow " + dialog->LogName());
    // If the stack held the last reference, the dialog is freed when this hold goes at the end of
    // the function, not in the middle of editing the stack.
    boost::intrusive_ptr<const zuncore::RefCounted> keep = zunhost::keepAlive(dialog);
    removeFromModalStack(dialog);
}

void UI_NodeManager::PopModalWindow(const boost::intrusive_ptr<UI_Dialog>& dialog) {
    PopModalWindow(dialog.get());
}

// This is the live stack, not a snapshot: pushes, pops and dialog endings change it, so copy it
// before calling code that may do so.
const std::vector<UI_DialogP>& UI_NodeManager::ModalStack() const { return zunhost::state().modalStack; }

} // namespace ui
} // namespace zunui
