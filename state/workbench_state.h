#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "model/pulse_header.h"
#include "model/random.h"
#include "model/series_header.h"
#include "platform/api/drawing_state.h"
#include "platform/api/input.h"
#include "platform/api/surface.h"
#include "processing/records/chains_header.h"
#include "simulation/restore_error_header.h"
#include "simulation/simulation_times.h"
#include "state/choice_table.h"
#include "state/codes.h"
#include "state/layout.h"
#include "state/params_header.h"
#include "state/rand_form.h"
#include "state/run_copy.h"
#include "state/settings.h"
#include "state/shown_pictures.h"
#include "state/subset_arrays.h"

namespace halvern {

// What steers every command: series type, task, processing mode, view.
struct Codes {
    std::uint16_t wSeriesType = 0;     // set at window creation (36)
    std::uint16_t wTaskType = 0;       // set at window creation (1)
    std::uint16_t wProcessingMode = 0; // set at window creation (36)
    std::uint32_t dwViewState = 0;     // set at window creation (9)
    std::uint16_t wResultsKind = 0;    // set at window creation (1)
    std::uint32_t dwStatView = 0;
};

// The three selector panels right of the graph area.
struct ChoiceTables {
    ChoiceTable seriesLengthChoice{3, {200, 600, 1200}, 3};
    ChoiceTable noiseLevelChoice{3, {20, 35, 50}, 1};
    ChoiceTable lostDataLevelChoice{3, {0, 25, 50}, 2};
};

// The etalon choice, the required list and the two etalon sequences. The
// vectors' sizes are the capacities of the lists and sequences.
struct EtalonLists {
    std::uint32_t dwDefaultEtalon = 1;
    std::uint32_t dwCurrentEtalon = 0;
    std::uint32_t dwPreviousEtalon = 0;
    std::array<std::uint16_t, kEtalonsNumber> wEtalonSelected{};

    std::vector<std::uint16_t> lpRequiredList;
    std::uint16_t wRequiredCount = 0;
    std::vector<std::uint16_t> lpEtalonSequence;
    std::vector<std::uint16_t> lpUserSequence;

    std::uint16_t wRequiredListSize() const { return static_cast<std::uint16_t>(lpRequiredList.size()); }
    std::uint16_t wEtalonSequenceSize() const { return static_cast<std::uint16_t>(lpEtalonSequence.size()); }
    std::uint16_t wUserSequenceSize() const { return static_cast<std::uint16_t>(lpUserSequence.size()); }

    bool operator==(const EtalonLists&) const = default;
};

// The long-lived records; every one is released with the main window.
struct Records {
    Alphabet etalons{};
    std::unique_ptr<SeriesHeader> lpSeriesHeader;
    std::unique_ptr<ChainsHeader> lpChainsHeader;
    std::uint16_t wChainsMaxSize = 0;
    std::uint16_t wChainsMaxPulses = 0;
    std::unique_ptr<RestoreErrorHeader> lpRestErrorHeader;
    std::unique_ptr<RunCopy> lpStatisticsCopy; // what the statistics view reads of the simulation's other records
    std::unique_ptr<RunCopy> lpResultsCopy;    // what the results view reads beside the last run's records
    std::unique_ptr<ParamsHeader> lpParamsHeader;
};

// Dialog 110 " Location Parameters" of the statistical simulation.
struct SimulationParams {
    std::uint16_t wPulsesIncrement = 1;
    std::uint16_t wNoiseInitial = 0;
    std::uint16_t wNoiseSteps = 29;
    std::uint16_t wNoiseIncrement = 5;
    std::uint16_t wRepeats = 100;
    std::uint16_t wPulseCounts = 0;
    std::uint32_t dwFirstSimulation = 1;
    SimulationTimes times;              // start and end of the last run
    std::time_t tSimulationElapsed = 0; // seconds, as the statistics view last showed them

    bool operator==(const SimulationParams&) const = default;
};

// Dialogs 113 and 114: what the statistics view plots.
struct StatDisplay {
    std::uint32_t dwStatHandling = 1;
    std::uint32_t dwStatViewCase = 1;
    std::uint32_t dwBoundsIncl = 1;
    std::uint32_t dwFixedUpperBound = 0;
    double dUpperBound = 0.25;

    bool operator==(const StatDisplay&) const = default;
};

// Dialog 111 "Subset settings".
struct SubsetSettings {
    std::uint16_t wSubsetEmployment = 4;
    std::uint16_t wSubsetInitPosition = 1;
    std::uint16_t wSubsetProceeding = 1;
    std::uint32_t dwReservedSubsetsMax = 10;

    bool operator==(const SubsetSettings&) const = default;
};

// Dialog 112 "Drawing settings", read by the results view.
struct DrawingSettings {
    std::uint16_t wTuplesHighlight = 2;
    std::uint32_t dwFrameGraphFields = 1;
    std::uint32_t dwShadedOriginal = 1;
    std::uint32_t dwHighlightDetected = 0;
    std::uint32_t dwSpecialGraphSize = 0;
    bool operator==(const DrawingSettings&) const = default;
};

// One-shot requests and results of dialogs.
struct Flags {
    std::uint32_t dwDialogResult = 0;
    std::uint32_t dwDebugRepeat = 0;
    std::uint32_t dwTypeMoreDetails = 0;
    std::uint32_t dwSeriesLengthChanged = 0;
    std::uint32_t dwNoiseLevelChanged = 0;
    std::uint32_t dwLostDataLevelChanged = 0;
    std::uint32_t dwButtonsAreaDirty = 0;
    std::uint32_t dwSelectAllShown = 0;
};

// The window's own objects: the five button bitmaps, the paint font, the
// cursor replaced by the parameter editor and the in-place Tmin edit control.
struct Handles {
    std::optional<platform::Surface> hButtonStart;       // 103 "Restart"
    std::optional<platform::Surface> hButtonExit;        // 102 "Exit"
    std::optional<platform::Surface> hButtonNext;        // 101 "Next"
    std::optional<platform::Surface> hButtonSelectAll;   // 109 "Select All"
    std::optional<platform::Surface> hButtonUnselectAll; // 108 "Unselect All"
    std::optional<platform::Font> hFont;
    platform::Font hOldFont;
    platform::Cursor hOldCursor = platform::Cursor::Arrow;
    bool hEditTmin = false; // the edit control "Tmin Text" has been made
};

// Every setting and piece of current state of the workbench. A fresh object
// holds the fixed values and has run the start-up initialisers; the window's
// creation then gives it the start state.
struct WorkbenchState {
    static constexpr std::uint16_t wEtalonsNumber = kEtalonsNumber;
    static constexpr std::uint16_t wEtalonLength = 20;
    static constexpr std::uint16_t wAmplitude = 128;

    WorkbenchState();
    ~WorkbenchState();
    WorkbenchState(const WorkbenchState&) = delete;
    WorkbenchState& operator=(const WorkbenchState&) = delete;

    Codes codes;
    ChoiceTables choices;
    Settings settings;
    EtalonLists lists;
    Records records;
    SimulationParams simulation;
    StatDisplay stat;
    SubsetSettings subsetSettings;
    DrawingSettings drawing;
    Flags flags;
    Handles handles;
    Layout layout;
    ShownPictures shown; // what the buttons area, the selector panels and the edit control show
    SubsetArrays subsets;
    ModelSeeds seeds;  // the model's generator words, wSeedNoise among them
    RandForm randForm; // the shell's random choice of etalons
};

// The start-up initialisers, in their order: the chosen and in-force series
// length, noise level, lost-data level and saved-energy levels from the
// selector tables, then the current etalon. The constructor runs them.
void runStartupInitialisers(WorkbenchState& state);

} // namespace halvern
