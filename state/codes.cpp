#include "state/codes.h"

namespace halvern {

std::uint32_t statViewFor(std::uint32_t statHandling, std::uint32_t statViewCase, std::uint32_t boundsIncl) {
    std::uint32_t summary = statViewCase == 1 ? 0 : 1;
    if (statHandling == 2) return 2 + summary;
    if (statHandling == 3) return 4 + summary + (boundsIncl ? 8 : 0);
    return summary;
}

} // namespace halvern
