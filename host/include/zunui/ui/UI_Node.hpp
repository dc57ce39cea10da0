// Nodes of the host toolkit: every host object on screen is a UI_Node.
//
// The stand-in records what is done to each node (identifier, frame and its history,
// show state, layout flags, children in order and an ordered call log) so that tests can
// observe every call the library makes. Any node accepts children, whatever its class.
#ifndef ZUNUI_UI_UI_NODE_HPP
#define ZUNUI_UI_UI_NODE_HPP

#include <initializer_list>
#include <string>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "zuncore/zuncore.hpp"

namespace zunui {
namespace controls {
class UI_NumberFieldBase;
class UI_TextControlBase;
}
namespace ui {

class UI_Node;
typedef boost::intrusive_ptr<UI_Node> UI_NodeP;

class ZUNHOST_API UI_Node : public zuncore::RefCounted {
public:
    typedef std::vector<UI_NodeP> ChildList;
    typedef ChildList::const_iterator ChildIterator;

    UI_Node();
    ~UI_Node() override;
    UI_Node(const UI_Node&) = delete;
    UI_Node& operator=(const UI_Node&) = delete;

    // Node calls of the library.
    void UI_SetNodeID(const std::string& utf8Identifier);
    void UI_SetLocalRectF(const zuncore::geom::RectT<float>& rect);
    zuncore::geom::RectT<float> UI_GetLocalRectF(bool windowCoordinates = false) const;
    zuncore::geom::RectT<std::int32_t> UI_GetLocalRect(bool windowCoordinates = false) const;
    void UI_Show(bool show);
    void UI_SetLayoutsChildren(bool layoutsChildren);
    void UI_SetLayoutBinding(zuncore::utility::Flags<unsigned char> binding);
    bool UI_GainKeyboardFocus();
    UI_NodeP UI_ChildGetFromID(const std::string& utf8Identifier) const;
    void UI_LayoutChildren(const zuncore::geom::PointT<float>& offset,
                           const zuncore::geom::PointT<float>& extra);
    virtual bool UI_WantsKeyboardFocus() const;
    virtual void UI_SizeChanged(const zuncore::geom::RectT<float>& newRect);

    // Children (the container calls are usable on every node).
    void ChildPushBack(const UI_NodeP& child);
    ChildIterator ChildBegin() const { return children_.begin(); }
    ChildIterator ChildEnd() const { return children_.end(); }
    void DeleteChildren();

    // Observation (stand-in only).
    const std::string& ClassName() const { return className_; }
    long Serial() const { return serial_; }
    // "<Class>#<serial>": unique for the life of the process.
    std::string Tag() const;
    // The node ID when one is set, else the tag.
    std::string LogName() const;
    const std::string& NodeID() const { return nodeID_; }
    const std::vector<zuncore::geom::RectT<float>>& FrameHistory() const { return frames_; }
    bool IsShown() const { return shown_; }
    bool ShowCalled() const { return showCalled_; }
    bool LayoutsChildren() const { return layoutsChildren_; }
    bool LayoutsChildrenCalled() const { return layoutsChildrenCalled_; }
    zuncore::utility::Flags<unsigned char> LayoutBinding() const { return binding_; }
    const ChildList& Children() const { return children_; }
    UI_Node* Parent() const { return parent_; }
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

protected:
    // Every concrete class names itself, so that construction can be logged and failed.
    explicit UI_Node(const char* className);
    // Appends "method(args...)" to the call log, then fails when a failure of the
    // method was injected.
    void Record(const char* method, std::initializer_list<std::string> args = {}) const;
    void LogCall(const std::string& call) const;

private:
    void Detach(UI_Node& child);

    std::string className_;
    long serial_ = 0;
    std::string nodeID_;
    zuncore::geom::RectT<float> frame_;
    std::vector<zuncore::geom::RectT<float>> frames_;
    bool shown_ = false;
    bool showCalled_ = false;
    bool layoutsChildren_ = false;
    bool layoutsChildrenCalled_ = false;
    zuncore::utility::Flags<unsigned char> binding_;
    ChildList children_;
    UI_Node* parent_ = nullptr;
    mutable std::vector<std::string> calls_;

    // Text controls record their calls in the log of the node that carries them.
    friend class controls::UI_TextControlBase;
    friend class controls::UI_NumberFieldBase;
};

class ZUNHOST_API UI_Container : public UI_Node {
public:
    UI_Container();
    ~UI_Container() override;

protected:
    explicit UI_Container(const char* className);
};

class ZUNHOST_API UI_SubView : public UI_Container {
public:
    UI_SubView();
    ~UI_SubView() override;

protected:
    explicit UI_SubView(const char* className);
};

} // namespace ui

namespace controls {

class ZUNHOST_API UI_ControlView : public ui::UI_Node {
public:
    ~UI_ControlView() override;

    void SetWantsKeyboardFocus(bool wants);
    bool UI_WantsKeyboardFocus() const override;
    bool WantsKeyboardFocusCalled() const { return wantsFocusCalled_; }

    // The toolkit's default font size for control texts.
    static float DefaultTextSize();

protected:
    explicit UI_ControlView(const char* className);

private:
    bool wantsFocus_ = false;
    bool wantsFocusCalled_ = false;
};

} // namespace controls
} // namespace zunui

#endif
