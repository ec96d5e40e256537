#pragma once

#include <cstdint>

#include "model/pulse_count_bounds.h"
#include "platform/api/dialog.h"
#include "state/workbench_state.h"

namespace halvern {

// Dialog 110 " Location Parameters": the simulated pulse counts, the noise
// levels and the repeats. Each field opens with its setting brought into its
// range; OK checks them against the feasible pulse counts `bounds` of the
// series dialog 105 described (from at least 1 and the smallest count, to
// from "from" up to the largest, at least one level and one repeat, the first
// and last noise levels within kLargestExactNoiseLevel); a bad field is
// named, the dialog stays open and nothing is stored. dwDialogResult tells OK
// from Cancel.
struct locationParamsDlgProc final : platform::DialogProcedure {
    locationParamsDlgProc(WorkbenchState& s, PulseCountBounds b) : state(s), bounds(b) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
    PulseCountBounds bounds;
};

// Dialogs 113 and 114: what the statistics view plots, changed on a working
// copy; OK puts it in force (the upper bound read from its edit only while
// the bound is fixed, and refused with its range, the dialog left open and
// nothing stored, unless it is a number from 0.001 to 1000), Cancel restores
// what the dialog showed. 114 also offers "recognition error" and "bounds incl.".
struct StatDisplayDlgProc : platform::DialogProcedure {
    StatDisplayDlgProc(WorkbenchState& s, bool withRecognition) : state(s), recognition(withRecognition) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
    bool recognition;
    StatDisplay working;
    StatDisplay saved;
};

struct showStatParamsDlgProc final : StatDisplayDlgProc { // 113
    explicit showStatParamsDlgProc(WorkbenchState& s) : StatDisplayDlgProc(s, false) {}
};

struct showStatDlgProc final : StatDisplayDlgProc { // 114
    explicit showStatDlgProc(WorkbenchState& s) : StatDisplayDlgProc(s, true) {}
};

} // namespace halvern
