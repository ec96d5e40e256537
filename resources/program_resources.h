#pragma once

#include "platform/api/resources.h"

namespace halvern {

// The resources the program carries: menu 104, the eight dialog templates and
// the five button bitmaps. Built once; a test that needs a changed set copies it.
const platform::Resources& programResources();

} // namespace halvern
