#pragma once

#include <map>

#include <QAction>
#include <QMenuBar>

#include "platform/api/resources.h"

namespace halvern::platform {

// Fills the bar with the menu's pull-downs, entries and separators in order
// and returns the action of every command by its id.
std::map<int, QAction*> buildMenuBar(QMenuBar& bar, const Menu& menu);

} // namespace halvern::platform
