#pragma once

namespace halvern {

// What the workbench state says when one of its blocks cannot be allocated,
// each text naming the block, and the caption of the parameter editor's boxes.
inline constexpr const char* kParamsHeaderCaption = " getParamsHeader ";

inline constexpr const char* kNoMemoryForParamsHeader = "Нет памяти для newParamsHeader!";
inline constexpr const char* kNoMemoryForSelectedAreas = "Нет памяти для newParamsHeader->pulsesSelectedAreas!";
inline constexpr const char* kNoMemoryForPossibleSubsetRect = "Нет памяти для possibleSubsetRect!";
inline constexpr const char* kNoMemoryForSelectedSubset = "Нет памяти для selectedSubset!";
inline constexpr const char* kNoMemoryForSubsetArraySize = "Нет памяти для selectedSubsetArraySize!";
inline constexpr const char* kNoMemoryForPossibleSubsetArrayRect = "Нет памяти для possibleSubsetArrayRect!";

// A completed simulation whose copy of what its view reads cannot be kept.
inline constexpr const char* kStatisticsCopyCaption = " Statistical Simulation ";
inline constexpr const char* kNoMemoryForStatisticsCopy =
    "Not enough memory to keep the results of the simulation: the previous results are kept.";

// A processing run whose copy of what the results view reads cannot be kept:
// the run stops before its programme, the records as they were.
inline constexpr const char* kResultsCopyCaption = " Processing ";
inline constexpr const char* kNoMemoryForResultsCopy =
    "Not enough memory to keep what the results view shows of the run: the series is not processed.";

} // namespace halvern
