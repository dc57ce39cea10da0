// Dialogs, their modal run and the node manager's modal stack.
//
// The stand-in's modal run never blocks: RunModal hands the dialog to the modal driver
// that the host program or a test installed (zunui/testing.hpp) and returns when the
// driver returns. A dialog that the driver did not end is ended with the "none" response.
#ifndef ZUNUI_UI_UI_DIALOG_HPP
#define ZUNUI_UI_UI_DIALOG_HPP

#include <string>
#include <vector>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "zunui/ui/UI_Node.hpp"
#include "zunui/vizmo/vizmo.hpp"

namespace zunui {
namespace ui {

class ZUNHOST_API UI_DialogViewContainer {
public:
    // How a dialog ended.
    struct Response {
        enum Kind : int { kNone = 0, kOK = 1, kCancel = 2, kCode = 3 };
        Kind kind = kNone;
        int code = 0;

        Response() = default;
        Response(Kind kind_, int code_ = 0) : kind(kind_), code(code_) {}
        static Response None() { return Response(kNone); }
        static Response OK() { return Response(kOK); }
        static Response Cancel() { return Response(kCancel); }
        static Response Code(int code_) { return Response(kCode, code_); }
        // "None", "OK", "Cancel", or the decimal code.
        std::string Text() const;
        friend bool operator==(const Response& a, const Response& b) {
            return a.kind == b.kind && (a.kind != kCode || a.code == b.code);
        }
        friend bool operator!=(const Response& a, const Response& b) { return !(a == b); }
    };
};

class ZUNHOST_API OS_Window : public UI_Container {
public:
    ~OS_Window() override;

protected:
    explicit OS_Window(const char* className);
};

class ZUNHOST_API OS_Dialog : public OS_Window {
public:
    ~OS_Dialog() override;

    // Runs the dialog modally; returns when it has ended.
    void RunModal();
    void SetContentSize(const zuncore::geom::PointT<float>& size);
    void SetMinimumSize(const zuncore::geom::PointT<float>& size);

    // Observation (stand-in only).
    bool IsRunning() const { return running_; }
    bool HasEnded() const { return ended_; }
    const UI_DialogViewContainer::Response& LastResponse() const { return response_; }
    const zuncore::geom::PointT<float>& ContentSize() const { return contentSize_; }
    const zuncore::geom::PointT<float>& MinimumSize() const { return minimumSize_; }

    // Ends the dialog (stand-in only; see testing::EndModal). A second end is ignored
    // and gives false.
    bool EndDialog(const UI_DialogViewContainer::Response& response);

protected:
    explicit OS_Dialog(const char* className);
    virtual bool CallPostClose(const UI_DialogViewContainer::Response& response);

private:
    bool running_ = false;
    bool ended_ = false;
    UI_DialogViewContainer::Response response_;
    zuncore::geom::PointT<float> contentSize_;
    zuncore::geom::PointT<float> minimumSize_;
};

class ZUNHOST_API UI_Dialog : public OS_Dialog {
public:
    typedef UI_DialogViewContainer::Response Response;
    typedef boost::function<bool (Response)> PostCloseFunction;

    UI_Dialog(const vizmo::SupplierInterface* supplier, const zuncore::UTF16String& title,
              zuncore::geom::PointT<float> position, zuncore::geom::PointT<float> size,
              bool resizable, UI_Node* parent, bool flag1, bool flag2, bool flag3, bool flag4,
              std::uint32_t value);
    ~UI_Dialog() override;

    // Called after the dialog has closed, inside the modal run.
    void SetPostCloseCallback(const boost::shared_ptr<PostCloseFunction>& callback);
    // Base key handling: Escape ends the dialog with Cancel, Return with OK.
    virtual void OnReturnKey();
    virtual void OnEscapeKey();
    // Lets the host position the window.
    void Position();

    // The dialog's content container: a child node of the dialog, made with it.
    UI_Container* GetContentContainer() const { return content_.get(); }

    // Observation (stand-in only): the constructor's arguments.
    const vizmo::SupplierInterface* Supplier() const { return supplier_; }
    const zuncore::UTF16String& Title() const { return title_; }
    UI_Node* ParentNode() const { return parentNode_; }
    bool IsResizable() const { return resizable_; }
    const boost::shared_ptr<PostCloseFunction>& PostCloseCallback() const { return postClose_; }
    int PositionCalls() const { return positionCalls_; }

protected:
    bool CallPostClose(const Response& response) override;

private:
    const vizmo::SupplierInterface* supplier_;
    zuncore::UTF16String title_;
    UI_Node* parentNode_;
    bool resizable_;
    boost::intrusive_ptr<UI_Container> content_;
    boost::shared_ptr<PostCloseFunction> postClose_;
    int positionCalls_ = 0;
};

typedef boost::intrusive_ptr<UI_Dialog> UI_DialogP;

class ZUNHOST_API UI_NodeManager {
public:
    // The process's manager; the flag is accepted and ignored.
    static UI_NodeManager* Get(bool create = false);

    void PushModalWindow(UI_Dialog* dialog);
    void PushModalWindow(const boost::intrusive_ptr<UI_Dialog>& dialog);
    void PopModalWindow(UI_Dialog* dialog);
    void PopModalWindow(const boost::intrusive_ptr<UI_Dialog>& dialog);

    // Observation (stand-in only): the modal stack, bottom first.
    const std::vector<UI_DialogP>& ModalStack() const;

private:
    UI_NodeManager() = default;
};

} // namespace ui
} // namespace zunui

#endif
