#ifndef ZUNLUMO_BUILDER_WIDGET_NODE_HPP
#define ZUNLUMO_BUILDER_WIDGET_NODE_HPP

// What stands for one view of a script while the rest of the script is read. The
// parser hands it back (inside a boost::any) as the parent of the view's children;
// creators and adapters use it to find the view's engine position and, through the
// chain of parents, the nearest enclosing control.

#include <memory>

#include "builder/adapters/host_types.hpp"
#include "layout/lumo.hpp"
#include "value/value.hpp"

namespace zunlumo {

class WidgetNode;

// Parents are shared, not owned by one child: several children copy the same parent
// and the copies must go away with the last node that refers to them.
using WidgetNodeParent = std::shared_ptr<const WidgetNode>;

// The part of a node that the creator decides: what the view is and under which
// identifier its control is registered.
struct WidgetTag {
    vantle::name_t kind;
    UTF16String identifier;
};

class WidgetNode {
public:
    // The empty node: it stands for nothing and has no parent.
    explicit WidgetNode(vantle::lumo_t::iterator position = vantle::lumo_t::iterator());
    WidgetNode(vantle::lumo_t::iterator position, const WidgetTag& tag, WidgetNodeParent parent);

    UTF16String GetIdentifier() const { return identifier; }

    // A heap copy of this node, to be the parent of a node made under it.
    WidgetNodeParent CopyAsParent() const;

    vantle::lumo_t::iterator position;
    vantle::name_t kind;
    UTF16String identifier;
    WidgetNodeParent parent;
};

}  // namespace zunlumo

#endif
