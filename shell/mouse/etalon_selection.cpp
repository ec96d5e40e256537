/*
 * Keeps the etalon selection flags and the required list in step. rebuildRequiredList derives the
 * list from the flags, while selectOnly and selectAll only set the flags, so a caller rebuilds the
 * list after using them.
 */
#include "shell/mouse/etalon_selection.h"

namespace halvern {

void rebuildRequiredList(EtalonLists& lists) {
    // The list only grows, so every selected entry fits. Entries past the new count keep their old
    // values.
    if (lists.lpRequiredList.size() < lists.wEtalonSelected.size())
        lists.lpRequiredList.resize(lists.wEtalonSelected.size(), 0);
    std::uint16_t count = 0;
    for (std::size_t i = 0; i < lists.wEtalonSelected.size(); ++i)
        if (lists.wEtalonSelected[i] == 1) lists.lpRequiredList[count++] = static_cast<std::uint16_t>(i + 1);
    lists.wRequiredCount = count;
}

void selectOnly(EtalonLists& lists, std::uint32_t number) {
    for (std::size_t i = 0; i < lists.wEtalonSelected.size(); ++i) lists.wEtalonSelected[i] = (i + 1 == number) ? 1 : 0;
}

void selectAll(EtalonLists& lists) { lists.wEtalonSelected.fill(1); }

} // namespace halvern
