#pragma once

#include <cstdint>

#include "platform/api/dialog.h"
#include "state/workbench_state.h"

namespace halvern {

// Dialog 111 "Subset settings": the subset's employment and the tuple
// programmes' proceeding, changed on a working copy; OK puts it in force and
// reads the (disabled) initial position back, Cancel restores both.
struct subsetSettingsDlgProc final : platform::DialogProcedure {
    explicit subsetSettingsDlgProc(WorkbenchState& s) : state(s) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
    SubsetSettings working;
    SubsetSettings saved;
};

// Dialog 112 "Drawing settings": the five optional parts of the results
// view, changed on a working copy; OK puts it in force, Cancel restores.
struct drawingSettingsDlgProc final : platform::DialogProcedure {
    explicit drawingSettingsDlgProc(WorkbenchState& s) : state(s) {}
    bool onInitDialog(platform::DialogContext& dialog) override;
    bool onCommand(platform::DialogContext& dialog, int id, int notificationCode) override;
    WorkbenchState& state;
    DrawingSettings working;
    DrawingSettings saved;
};

} // namespace halvern
