// Nodes, containers and arrangement groups of the stand-in.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "host_state.hpp"

namespace zunui {
namespace ui {

namespace {

// Nearest integer, saturated to the 32-bit range; NaN reads as 0.
std::int32_t toInt32(float value) {
    // NaN fails both range comparisons below and would reach the integer cast, whose result is
    // undefined for it.
    if (std::isnan(value)) {
        return 0;
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Double holds both 32-bit limits
    // exactly, which float does not for the upper one.
    double rounded = std::round(static_cast<double>(value));
    // The limits are tested before the cast because converting an out-of-range value is undefined.
    // A width of 1e10 therefore reads as 2147483647.
    if (rounded <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (rounded >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(rounded);
}

} // namespace

UI_Node::UI_Node() : UI_Node("UI_Node") {}

// Derived classes pass their own name, which becomes the tag prefix, the key of the live count and
// part of the failure name, as in "new UI_Container".
UI_Node::UI_Node(const char* className) : className_(className) {
    auto& s = zunhost::state();
    // Must come before the counters: when this constructor throws, the destructor does not run,
    // and counts already raised would never come down. The node has no serial yet, so the log line
    // names no node.
    if (zunhost::failuresPending()) {
        zunhost::checkFailure("new " + className_, std::string());
    }
    // Serials advance in quiet mode too, so tags stay unique when recording is switched on later.
    serial_ = s.nextSerial++;
    ++s.liveNodes[className_];
    ++s.liveNodeTotal;
    if (s.recording) {
        zunhost::logEvent("new " + Tag());
    }
}

UI_Node::~UI_Node() {
    auto& s = zunhost::state();
    // A child may outlive this node through another reference, and its parent link is a plain
    // pointer that would dangle.
    for (auto& child : children_) {
        child->parent_ = nullptr;
    }
    children_.clear();
    // The focus is also a plain pointer without a hold, so it is cleared before the node goes
    // away.
    if (s.focused == this) {
        s.focused = nullptr;
    }
    // The class entry stays in the map at zero, which reads the same as an absent one.
    --s.liveNodes[className_];
    --s.liveNodeTotal;
    if (s.recording) {
        zunhost::logEvent("delete " + Tag());
    }
}

std::string UI_Node::Tag() const { return className_ + "#" + std::to_string(serial_); }

// Names the node by its ID once one is set, otherwise by its tag, such as "UI_SubView#7". Lines
// logged before and after UI_SetNodeID can thus name one node differently.
std::string UI_Node::LogName() const { return nodeID_.empty() ? Tag() : nodeID_; }

void UI_Node::LogCall(const std::string& call) const { calls_.push_back(call); }

// Builds a line such as "UI_Show(true)" for the node's own call list, then throws if a failure of
// that method is pending. Setters call it before they change anything, so a failed call appears in
// the list but leaves the node's state alone.
void UI_Node::Record(const char* method, std::initializer_list<std::string> args) const {
    if (zunhost::recording()) {
        std::string call = method;
        call += "(";
        bool first = true;
        for (const auto& arg : args) {
            if (!first) {
                call += ", ";
            }
            call += arg;
            first = false;
        }
        call += ")";
        LogCall(call);
    }
    // Outside the recording test, so quiet mode does not suppress failures. Testing the table
    // first avoids building strings on ordinary calls.
    if (zunhost::failuresPending()) {
        zunhost::checkFailure(method, LogName());
    }
}

void UI_Node::UI_SetNodeID(const std::string& utf8Identifier) {
    ZUNHOST_RECORD(Record, "UI_SetNodeID", zunhost::text(utf8Identifier));
    nodeID_ = utf8Identifier;
}

void UI_Node::UI_SetLocalRectF(const zuncore::geom::RectT<float>& rect) {
    ZUNHOST_RECORD(Record, "UI_SetLocalRectF", zunhost::rect(rect));
    frame_ = rect;
    // The current frame is kept in either mode; the history of frames grows only while recording.
    if (zunhost::recording()) {
        frames_.push_back(rect);
    }
}

// The flag has no effect here: both values return the stored frame.
zuncore::geom::RectT<float> UI_Node::UI_GetLocalRectF(bool) const { return frame_; }

zuncore::geom::RectT<std::int32_t> UI_Node::UI_GetLocalRect(bool) const {
    // Each field is rounded by itself, so x + width can differ from the rounded right edge: x 0.5
    // and width 10.5 give 1 and 11, a sum of 12, while the edge is at 11.
    return zuncore::geom::RectT<std::int32_t>(toInt32(frame_.x), toInt32(frame_.y), toInt32(frame_.width),
                                              toInt32(frame_.height));
}

void UI_Node::UI_Show(bool show) {
    ZUNHOST_RECORD(Record, "UI_Show", zunhost::boolean(show));
    shown_ = show;
    // Tells an explicit call apart from a default that happens to have the same value.
    showCalled_ = true;
}

void UI_Node::UI_SetLayoutsChildren(bool layoutsChildren) {
    ZUNHOST_RECORD(Record, "UI_SetLayoutsChildren", zunhost::boolean(layoutsChildren));
    layoutsChildren_ = layoutsChildren;
    layoutsChildrenCalled_ = true;
}

void UI_Node::UI_SetLayoutBinding(zuncore::utility::Flags<unsigned char> binding) {
    ZUNHOST_RECORD(Record, "UI_SetLayoutBinding", std::to_string(binding.Get()));
    binding_ = binding;
}

// Takes the focus without asking UI_WantsKeyboardFocus and returns true unless an injected failure
// throws. The previous holder is not notified.
bool UI_Node::UI_GainKeyboardFocus() {
    Record("UI_GainKeyboardFocus");
    zunhost::state().focused = this;
    zunhost::logEvent("GainKeyboardFocus " + LogName());
    return true;
}

UI_NodeP UI_Node::UI_ChildGetFromID(const std::string& utf8Identifier) const {
    // Depth first, children in order, the node itself excluded.
    for (const auto& child : children_) {
        // With duplicate IDs the first in this order wins: a match below the first child comes
        // before the second child itself. An empty identifier matches the first node without an
        // ID.
        if (child->nodeID_ == utf8Identifier) {
            return child;
        }
        if (UI_NodeP found = child->UI_ChildGetFromID(utf8Identifier)) {
            return found;
        }
    }
    return UI_NodeP();
}

void UI_Node::UI_LayoutChildren(const zuncore::geom::PointT<float>& offset,
                                const zuncore::geom::PointT<float>& extra) {
    // Records the call and moves nothing; the children's frames stay as they are.
    ZUNHOST_RECORD(Record, "UI_LayoutChildren", zunhost::point(offset), zunhost::point(extra));
}

bool UI_Node::UI_WantsKeyboardFocus() const { return false; }

void UI_Node::UI_SizeChanged(const zuncore::geom::RectT<float>& newRect) {
    ZUNHOST_RECORD(Record, "UI_SizeChanged", zunhost::rect(newRect));
}

// Moves the child if it already has a parent. Adding A again to a parent holding A, B, C gives B,
// C, A.
void UI_Node::ChildPushBack(const UI_NodeP& child) {
    if (!child) {
        throw std::invalid_argument("ChildPushBack: no node");
    }
    // A node among its own ancestors would hold itself and never be freed.
    for (const UI_Node* n = this; n; n = n->parent_) {
        if (n == child.get()) {
            throw std::invalid_argument("ChildPushBack: a node cannot become its own descendant");
        }
    }
    // Recorded before the move, so an injected failure leaves the child with its old parent.
    ZUNHOST_RECORD(Record, "ChildPushBack", child->Tag());
    // The argument may refer to the very entry in the old parent's list that Detach erases. The
    // local copy keeps both the pointer and the node valid until the new entry exists.
    UI_NodeP keep = child;
    if (child->parent_) {
        child->parent_->Detach(*child);
    }
    children_.push_back(keep);
    keep->parent_ = this;
}

// Unlinks without recording. A node that is not in the list is left untouched, including its
// parent link.
void UI_Node::Detach(UI_Node& child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            // Must precede the erase, which may release the last reference to the child.
            child.parent_ = nullptr;
            children_.erase(it);
            return;
        }
    }
}

void UI_Node::DeleteChildren() {
    Record("DeleteChildren");
    ChildList released;
    released.swap(children_);
    for (auto& child : released) {
        // Children still referenced elsewhere live on without a parent and can be added to another
        // node.
        child->parent_ = nullptr;
    }
    // The children are released here, after the node's own list is already empty.
}

UI_Container::UI_Container() : UI_Node("UI_Container") {}
UI_Container::UI_Container(const char* className) : UI_Node(className) {}
UI_Container::~UI_Container() = default;

UI_SubView::UI_SubView() : UI_Container("UI_SubView") {}
UI_SubView::UI_SubView(const char* className) : UI_Container(className) {}
UI_SubView::~UI_SubView() = default;

UI_ArrangementView::UI_ArrangementView() : UI_SubView("UI_ArrangementView") {}
UI_ArrangementView::~UI_ArrangementView() = default;

void UI_ArrangementView::EnableSeparators(bool enable) {
    ZUNHOST_RECORD(Record, "EnableSeparators", zunhost::boolean(enable));
    separators_ = enable;
}

// Sends group calls to the node's call list, whereas DynamicGroup's own version keeps no list.
void UI_ArrangementView::RecordGroupCall(const char* method, std::initializer_list<std::string> args) {
    Record(method, args);
}

} // namespace ui

namespace controls {

UI_ControlView::UI_ControlView(const char* className) : UI_Node(className) {}
UI_ControlView::~UI_ControlView() = default;

void UI_ControlView::SetWantsKeyboardFocus(bool wants) {
    ZUNHOST_RECORD(Record, "SetWantsKeyboardFocus", zunhost::boolean(wants));
    wantsFocus_ = wants;
    wantsFocusCalled_ = true;
}

// Reports the stored wish; a plain UI_Node answers false.
bool UI_ControlView::UI_WantsKeyboardFocus() const { return wantsFocus_; }

float UI_ControlView::DefaultTextSize() { return 12.0f; }

} // namespace controls

namespace arrange {

DynamicGroup::DynamicGroup() = default;
DynamicGroup::~DynamicGroup() = default;

// A plain group has no call list, so the arguments are dropped and what remains is the failure
// check. The log line names it "DynamicGroup", without telling one group from another.
void DynamicGroup::RecordGroupCall(const char* method, std::initializer_list<std::string> args) {
    (void)args;
    if (zunhost::failuresPending()) {
        zunhost::checkFailure(method, "DynamicGroup");
    }
}

void DynamicGroup::SetArrangementType(int type, ArrangementItem* item) {
    // The item appears in the recorded arguments as present or null and is not kept; the type is
    // what gets stored.
    ZUNHOST_RECORD(RecordGroupCall, "SetArrangementType", std::to_string(type), item ? "item" : "null");
    type_ = type;
}

// Generates a setter that records first and assigns second. The method name doubles as the failure
// name: with a failure of "SetLeftMargin" pending, that setter throws and leftMargin_ keeps its
// value.
#define ZUNHOST_GROUP_SETTER(Name, member)                                  \
    void DynamicGroup::Set##Name(float value) {                            \
        ZUNHOST_RECORD(RecordGroupCall, "Set" #Name, zunhost::number(value));            \
        member = value;                                                     \
    }
ZUNHOST_GROUP_SETTER(HorizontalSpacing, horizontalSpacing_)
ZUNHOST_GROUP_SETTER(VerticalSpacing, verticalSpacing_)
ZUNHOST_GROUP_SETTER(LeftMargin, leftMargin_)
ZUNHOST_GROUP_SETTER(RightMargin, rightMargin_)
ZUNHOST_GROUP_SETTER(TopMargin, topMargin_)
ZUNHOST_GROUP_SETTER(BottomMargin, bottomMargin_)
#undef ZUNHOST_GROUP_SETTER

void DynamicGroup::SetHorizontalAlignment(int alignment) {
    ZUNHOST_RECORD(RecordGroupCall, "SetHorizontalAlignment", std::to_string(alignment));
    horizontalAlignment_ = alignment;
}

void DynamicGroup::SetVerticalAlignment(int alignment) {
    ZUNHOST_RECORD(RecordGroupCall, "SetVerticalAlignment", std::to_string(alignment));
    verticalAlignment_ = alignment;
}

void DynamicGroup::Invalidate() {
    RecordGroupCall("Invalidate", {});
    // Counted after the failure check, so a call that throws is not counted. Rearrange counts the
    // same way, and neither computes a layout.
    ++invalidations_;
}

void DynamicGroup::Rearrange() {
    RecordGroupCall("Rearrange", {});
    ++rearrangements_;
}

void DynamicGroup::EnableArrangement(bool enable) {
    ZUNHOST_RECORD(RecordGroupCall, "EnableArrangement", zunhost::boolean(enable));
    enabled_ = enable;
}

// Returns the stored size; neither Invalidate nor Rearrange changes it.
zuncore::geom::PointT<float> DynamicGroup::BestSize() const { return bestSize_; }

} // namespace arrange
} // namespace zunui
