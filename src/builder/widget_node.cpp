#include "builder/widget_node.hpp"

#include <utility>

#include "builder/adapters/keyword_names.hpp"

namespace zunlumo {

WidgetNode::WidgetNode(vantle::lumo_t::iterator position_) : position(position_) {}

WidgetNode::WidgetNode(vantle::lumo_t::iterator position_, const WidgetTag& tag,
                       WidgetNodeParent parent_, NodePtr control_)
    : position(position_),
      kind(tag.kind),
      identifier(tag.identifier),
      parent(std::move(parent_)),
      control(std::move(control_)) {}

const WidgetNode& WidgetNode::SkipLines() const {
    // Rows and columns make no host control: their children belong to the control that
    // encloses them.
    const WidgetNode* node = this;
    while ((node->kind == keyword::row || node->kind == keyword::column) && node->parent)
        node = node->parent.get();
    return *node;
}

WidgetNodeParent WidgetNode::CopyAsParent() const {
    if (WidgetNodeParent self = weak_from_this().lock()) return self;
    return std::make_shared<const WidgetNode>(*this);
}

}  // namespace zunlumo
