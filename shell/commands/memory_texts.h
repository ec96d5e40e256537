#pragma once

namespace halvern {

// What the shell says when memory runs out, and the captions of those boxes.
// kInfoCaption is also the caption of the shell's refusals and notices.
inline constexpr const char* kCommandCaption = " onCommand ";
inline constexpr const char* kInfoCaption = "CM_INFO";
inline constexpr const char* kSimulationSeriesCaption = " About getCutOffSeriesHeader ";

// Shown when a command runs out of memory past every routine's own report.
inline constexpr const char* kCommandOutOfMemory =
    "Not enough memory to finish the command; the workbench keeps its state.";
inline constexpr const char* kNoMemoryForEtalonSequence = "Нет памяти для lpEtalonSequence!";
inline constexpr const char* kNoMemoryForSimulationSeries = "Не могу выделить память для lpCutOffSeriesHeader!";

} // namespace halvern
