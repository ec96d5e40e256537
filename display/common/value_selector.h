#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/api/canvas.h"
#include "platform/api/geometry.h"

namespace halvern {

// One selector panel: a frame with its title on the top line and one circle
// and value per option, the chosen option filled with a disc, black when its
// value is the one in force and grey while it waits for the next run.
// Writes the hit rectangle of every option drawn (at most as many as values
// and optionRects hold) and returns 1.
int drawValueSelector(platform::Canvas& canvas, const platform::Rect& panel, std::span<platform::Rect> optionRects,
                      std::string_view title, std::uint32_t count, std::span<const std::uint32_t> values,
                      std::uint32_t chosenIndex, std::uint32_t valueInForce, int lineHeight);

} // namespace halvern
