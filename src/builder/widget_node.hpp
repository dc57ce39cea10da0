#ifndef ZUNLUMO_BUILDER_WIDGET_NODE_HPP
#define ZUNLUMO_BUILDER_WIDGET_NODE_HPP

// What stands for one view of a script while the rest of the script is read. The
// parser hands it back (inside a boost::any) as the parent of the view's children;
// creators and adapters use it to find the view's engine position and, through the
// chain of parents, the nearest enclosing control.
//
// A node carries the view's own host control rather than leaving it to be looked up
// by identifier: identifiers may repeat (two group boxes 'g', one nested script read
// twice), and the first registration of an identifier wins, so a look-up would hand
// the children of a later view to the earlier view's control.

#include <memory>

#include "builder/adapters/host_types.hpp"
#include "layout/lumo.hpp"
#include "value/value.hpp"
#include "zunui/ui/UI_Node.hpp"

namespace zunlumo {

class WidgetNode;

// Parents are shared, not owned by one child: the children of a view hold the same
// parent, which goes away with the last node that refers to it.
using WidgetNodeParent = std::shared_ptr<const WidgetNode>;

// The part of a node that the creator decides: what the view is and under which
// identifier its control is registered.
struct WidgetTag {
    vantle::name_t kind;
    UTF16String identifier;
};

// A node held by a WidgetNodeParent hands out that pointer as the parent of its children,
// so that the children of one view share one copy of it: a copy for each child would cost
// the view's identifier, as long as a script makes it, once per child.
class WidgetNode : public std::enable_shared_from_this<WidgetNode> {
public:
    // The empty node: it stands for nothing and has no parent.
    explicit WidgetNode(vantle::lumo_t::iterator position = vantle::lumo_t::iterator());
    // The control has no default: a view that has one must hand it on, or its children
    // would attach nowhere without a word; a view without one says so with NodePtr().
    WidgetNode(vantle::lumo_t::iterator position, const WidgetTag& tag, WidgetNodeParent parent,
               NodePtr control);

    UTF16String GetIdentifier() const { return identifier; }

    // This node, or the nearest node above it that is not a row or a column: the view
    // whose control encloses the controls made under this node.
    const WidgetNode& SkipLines() const;

    // A heap copy of this node, to be the parent of a node made under it; the node itself
    // when it is one already.
    WidgetNodeParent CopyAsParent() const;

    vantle::lumo_t::iterator position;
    vantle::name_t kind;
    UTF16String identifier;
    WidgetNodeParent parent;
    // The view's own control; null for rows, columns, popup items and empty nodes.
    NodePtr control;
};

}  // namespace zunlumo

#endif
