#include "builder/widget_node.hpp"

#include <utility>

namespace zunlumo {

WidgetNode::WidgetNode(vantle::lumo_t::iterator position_) : position(position_) {}

WidgetNode::WidgetNode(vantle::lumo_t::iterator position_, const WidgetTag& tag,
                       WidgetNodeParent parent_)
    : position(position_), kind(tag.kind), identifier(tag.identifier), parent(std::move(parent_)) {}

WidgetNodeParent WidgetNode::CopyAsParent() const { return std::make_shared<const WidgetNode>(*this); }

}  // namespace zunlumo
