#ifndef ZUNLUMO_BUILDER_ADAPTERS_HOST_TYPES_HPP
#define ZUNLUMO_BUILDER_ADAPTERS_HOST_TYPES_HPP

// The few host types that every adapter speaks, under short names.

#include <string>

#include <boost/intrusive_ptr.hpp>

#include "zuncore/zuncore.hpp"

namespace zunui {
namespace ui { class UI_Node; }
namespace controls { class UI_StaticText; class UI_ControlView; }
namespace vizmo { class SupplierInterface; }
}  // namespace zunui

namespace zunlumo {

using UTF16String = zuncore::UTF16String;
using RectF = zuncore::geom::RectT<float>;
using NodePtr = boost::intrusive_ptr<zunui::ui::UI_Node>;

}  // namespace zunlumo

#endif
