/*
 * Implements the dialog's reactions to resizing, the Return and Escape keys, and closing. Optional
 * callbacks held by shared pointer take part where they are set; otherwise the base class or a
 * plain default decides. The constructor registers the post-close handler with the host, so a
 * post-closed function can be set later and is looked up only when the dialog closes.
 */
#include "zunlumo/UI_LumoDialog.hpp"

#include <boost/bind/bind.hpp>

namespace zunlumo {

UI_LumoDialog::UI_LumoDialog(const zunui::vizmo::SupplierInterface* supplier, const zuncore::UTF16String& title,
                             zuncore::geom::PointT<float> position, const zuncore::geom::PointT<float>& size,
                             bool resizable, zunui::ui::UI_Node* parent, bool flag1, bool flag2, bool flag3,
                             bool flag4)
    : zunui::ui::UI_Dialog(supplier, title, position, size, resizable, parent, flag1, flag2, flag3, flag4, 0),
      resizeChildren_(false),
      // The dialog adapter sets it right away; until then nothing may read an
      // indeterminate value, and cancelling is what a dialog allows by default.
      allowCancel_(true) {
    // The host holds the binder; it points back at this dialog without counting it, or
    // dialog and callback would keep each other alive.
    SetPostCloseCallback(boost::shared_ptr<PostCloseFunction>(new PostCloseFunction(
        boost::bind(&UI_LumoDialog::HandlePostCloseCallback, this, boost::placeholders::_1))));
}

UI_LumoDialog::~UI_LumoDialog() = default;

bool UI_LumoDialog::UI_WantsKeyboardFocus() const { return true; }

void UI_LumoDialog::UI_SizeChanged(const zuncore::geom::RectT<float>& newRect) {
    zunui::ui::UI_Container* content = GetContentContainer();
    if (sizeNotify_) {
        // The old rectangle has to be read before the new one is set, or the change would be zero.
        // The change is how far the bottom right corner moved: from (0, 0, 200, 100) to (0, 0,
        // 260, 90) it is (60, -10).
        zuncore::geom::RectT<float> old = content->UI_GetLocalRectF(false);
        content->UI_SetLocalRectF(newRect);
        zuncore::geom::PointT<float> change((newRect.x + newRect.width) - (old.x + old.width),
                                            (newRect.y + newRect.height) - (old.y + old.height));
        (*sizeNotify_)(&change);
    }
    // Sets the content rectangle again because this branch also runs without a notify. Every
    // direct child gets the same full rectangle. With neither option set, the content is left
    // untouched here.
    if (resizeChildren_) {
        content->UI_SetLocalRectF(newRect);
        for (auto child = content->ChildBegin(); child != content->ChildEnd(); ++child) {
            (*child)->UI_SetLocalRectF(newRect);
        }
    }
}

void UI_LumoDialog::OnReturnKey() {
    // A set notify replaces the base handling instead of adding to it.
    if (returnKeyNotify_) {
        (*returnKeyNotify_)();
    } else {
        zunui::ui::UI_Dialog::OnReturnKey();
    }
}

void UI_LumoDialog::OnEscapeKey() {
    if (allowCancel_) {
        zunui::ui::UI_Dialog::OnEscapeKey();
    }
}

void UI_LumoDialog::SetResizeChildren(bool resize) { resizeChildren_ = resize; }
void UI_LumoDialog::SetAllowCancel(bool allow) { allowCancel_ = allow; }
bool UI_LumoDialog::IsCancelAllowed() const { return allowCancel_; }

// Passing an empty pointer removes the callback, which turns the related branch off again.
void UI_LumoDialog::SetSizeChangedNotify(boost::shared_ptr<SizeChangedFnx>& notify) { sizeNotify_ = notify; }
void UI_LumoDialog::SetOnReturnKeyNotify(boost::shared_ptr<ReturnKeyFnx>& notify) { returnKeyNotify_ = notify; }

void UI_LumoDialog::SetOnHandlePostClosedFnx(boost::shared_ptr<PostClosedFnx> function) {
    postClosed_ = function;
}

bool UI_LumoDialog::HandlePostCloseCallback(Response response) {
    if (!postClosed_) {
        return false;
    }
    // The function takes its argument by reference, so it works on a local copy; what it writes
    // there is dropped, and only its bool result reaches the caller.
    Response copy = response;
    return (*postClosed_)(copy);
}

} // namespace zunlumo
