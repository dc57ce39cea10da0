// The modal dialog that every build shows.
#ifndef ZUNLUMO_UI_LUMODIALOG_HPP
#define ZUNLUMO_UI_LUMODIALOG_HPP

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "zunlumo/export.hpp"
#include "zunui/zunui.hpp"

namespace zunlumo {

class ZUNLUMO_API UI_LumoDialog : public zunui::ui::UI_Dialog {
public:
    typedef zunui::ui::UI_DialogViewContainer::Response Response;
    typedef boost::function<void (zuncore::geom::PointT<float>*)> SizeChangedFnx;
    typedef boost::function<void ()> ReturnKeyFnx;
    typedef boost::function<bool (Response&)> PostClosedFnx;

    UI_LumoDialog(const zunui::vizmo::SupplierInterface* supplier, const zuncore::UTF16String& title,
                  zuncore::geom::PointT<float> position, const zuncore::geom::PointT<float>& size,
                  bool resizable, zunui::ui::UI_Node* parent, bool flag1, bool flag2, bool flag3,
                  bool flag4);
    ~UI_LumoDialog() override;

    bool UI_WantsKeyboardFocus() const override;
    void UI_SizeChanged(const zuncore::geom::RectT<float>& newRect) override;
    void OnReturnKey() override;
    void OnEscapeKey() override;

    void SetResizeChildren(bool resize);
    void SetAllowCancel(bool allow);
    bool IsCancelAllowed() const;

    void SetSizeChangedNotify(boost::shared_ptr<SizeChangedFnx>& notify);
    void SetOnReturnKeyNotify(boost::shared_ptr<ReturnKeyFnx>& notify);
    void SetOnHandlePostClosedFnx(boost::shared_ptr<PostClosedFnx> function);

    // Called by the host after the dialog has closed; false without a post-closed function.
    bool HandlePostCloseCallback(Response response);

private:
    bool resizeChildren_;
    bool allowCancel_;
    // Released in reverse order: the post-closed function first, the size notify last.
    boost::shared_ptr<SizeChangedFnx> sizeNotify_;
    boost::shared_ptr<ReturnKeyFnx> returnKeyNotify_;
    boost::shared_ptr<PostClosedFnx> postClosed_;
};

} // namespace zunlumo

#endif
