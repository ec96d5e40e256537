#pragma once

namespace halvern::platform {

// The metrics of the selected font, in pixels. The views take their line
// pitch as tmHeight + tmExternalLeading - 1 and their character gap as
// tmAveCharWidth.
struct TextMetrics {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmInternalLeading = 0;
    int tmExternalLeading = 0;
    int tmAveCharWidth = 0;
    int tmMaxCharWidth = 0;
    int tmWeight = 0;
    bool operator==(const TextMetrics&) const = default;
};

} // namespace halvern::platform
