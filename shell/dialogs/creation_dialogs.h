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
// first wPulsesNumber (chosen) entries of the user sequence and the noise
// level. On OK the count is the number typed when it lies in the range, else
// the range's middle; a list with fewer entries than that count, an entry
// outside the alphabet (named by its position) or a noise level above the
// largest exact one is refused, the dialog stays open and nothing is stored.
// Otherwise the count, that many entries and the level are stored.
struct seriesStructureDlgProc final : platform::DialogProcedure {
    explicit seriesStructureDlgProc(WorkbenchState& s) : state(s) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
};

// Dialog 107 "List of Required Etalons": OK takes a count from 1 to the
// list's capacity and a list of at least that many etalons of the alphabet,
// read straight into the list; anything else is refused naming the field and
// its range, the dialog stays open and nothing is stored.
struct requiredEtalonsDlgProc final : platform::DialogProcedure {
    explicit requiredEtalonsDlgProc(WorkbenchState& s) : state(s) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
};

} // namespace halvern
