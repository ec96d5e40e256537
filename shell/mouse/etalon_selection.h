#pragma once

#include <cstdint>

#include "state/workbench_state.h"

namespace halvern {

// Rebuilds the required list from the selection: etalon i + 1 for every
// selected entry i, ascending, and their count.
void rebuildRequiredList(EtalonLists& lists);

// Selects etalon `number` alone (1..20; any other number selects none).
void selectOnly(EtalonLists& lists, std::uint32_t number);

// Selects every etalon.
void selectAll(EtalonLists& lists);

} // namespace halvern
