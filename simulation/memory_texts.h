#pragma once

namespace halvern {

// The caption of the simulation's own boxes, the captions of the blocks it
// makes, and what it says when one of them cannot be allocated.
inline constexpr const char* kSimulationCaption = "statCutoffMorvath";
inline constexpr const char* kScheduleCaption = " About statCutoffMorvath ";
inline constexpr const char* kSubsetCopyCaption = " About selectedSubset ";
inline constexpr const char* kErrorRecordCaption = " getRestErrHeader ";

inline constexpr const char* kNoMemoryForSimulation = "Not enough memory for the simulation: it stops.";
inline constexpr const char* kNoMemoryForWorkingCopies =
    "Not enough memory for the simulation's working copies: the simulation stops.";
inline constexpr const char* kNoMemoryForSchedule = "Ошибка lpEtalonNumbersList!";
inline constexpr const char* kNoMemoryForTupleCopies = "Ошибка selectedSubsetList!";
inline constexpr const char* kNoMemoryForSubsetCopy = "Ошибка selectedSubset!";
inline constexpr const char* kNoMemoryForErrorRecord = "Нет памяти для newRestErrorHeader!";
// A block of the error record: the head, the block's name, the tail.
inline constexpr const char* kNoMemoryForErrorBlockHead = "Нет памяти для newRestErrorHeader->";
inline constexpr const char* kNoMemoryForErrorBlockTail = "!";

} // namespace halvern
