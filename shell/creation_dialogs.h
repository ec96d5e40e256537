#pragma once

#include <cstdint>

#include "platform/api/dialog.h"
#include "state/workbench_state.h"

namespace halvern {

// Dialog 105 "Create Series": shows the series settings in force and the
// current etalon; OK checks every field (a bad one is named with its range
// and the dialog stays open, nothing stored), then stores them in the typed
// settings and dwDefaultEtalon. dwDialogResult tells OK (1) from Cancel (0).
struct createParamsDlgProc final : platform::DialogProcedure {
    explicit createParamsDlgProc(WorkbenchState& s) : state(s) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
};

// Dialog 106 "Create Series": the pulse count with the chosen range, the
// first wPulsesNumber (chosen) entries of the user sequence and the
// noise level. OK refuses a list with fewer entries than the count shown, an
// entry outside the alphabet (naming its position) and a noise level above
// the largest exact one; otherwise it stores the count (typedCount keeps the
// number as read, before its 16 bits are taken), the entries and the level.
struct seriesStructureDlgProc final : platform::DialogProcedure {
    explicit seriesStructureDlgProc(WorkbenchState& s) : state(s) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
    std::int32_t typedCount = 0;
};

// Dialog 107 "List of Required Etalons": a count taken only when it is 1 to
// the list's capacity, then that many entries read straight into the list.
struct requiredEtalonsDlgProc final : platform::DialogProcedure {
    explicit requiredEtalonsDlgProc(WorkbenchState& s) : state(s) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
};

} // namespace halvern
