// Umbrella header of the host toolkit.
#ifndef ZUNUI_ZUNUI_HPP
#define ZUNUI_ZUNUI_HPP

#include "zuncore/zuncore.hpp"
#include "zunui/arrange/arrange.hpp"
#include "zunui/controls/controls.hpp"
#include "zunui/ui/UI_ArrangementView.hpp"
#include "zunui/ui/UI_Dialog.hpp"
#include "zunui/ui/UI_Node.hpp"
#include "zunui/vizmo/vizmo.hpp"

#endif
