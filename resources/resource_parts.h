#pragma once

#include <vector>

#include "platform/api/resources.h"

// The pieces that make up the program's resources, one file each.
namespace halvern::resources {

platform::Menu mainMenu();
std::vector<platform::DialogTemplate> creationDialogs();
std::vector<platform::DialogTemplate> simulationDialogs();
std::vector<platform::DialogTemplate> settingsDialogs();
std::vector<platform::BitmapResource> buttonBitmaps();

} // namespace halvern::resources
