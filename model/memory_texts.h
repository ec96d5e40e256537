/*
 * Holds the captions and out-of-memory texts that allocation failures report, as inline constexpr
 * pointers, so every file that includes the header shares one definition.
 */
#pragma once

namespace halvern {

// What the model says when a block cannot be allocated, each text naming
// the block, and the captions of those boxes.
inline constexpr const char* kSeriesHeaderCaption = " getCutOffSeriesHeader ";
// Each caption is an identifier padded with a space on each side, as kCaption in etalons.cpp is.
inline constexpr const char* kSeriesBlocksCaption = " getExtSeriesHeader ";
inline constexpr const char* kSubsetReserveCaption = " addSomeSelectedSubsetToSeriesHeader ";
inline constexpr const char* kSeriesMadeCaption = " getCutOffSeries ";

inline constexpr const char* kNoMemoryForSeriesHeader = "Нет памяти для newSeriesHeader!";
inline constexpr const char* kNoMemoryForPureData = "Нет памяти для newSeriesHeader->lpPureData!";
inline constexpr const char* kNoMemoryForPulsesList = "Нет памяти для newSeriesHeader->lpPulsesList!";
inline constexpr const char* kNoMemoryForSubsetSizes = "Нет памяти для lpSeriesHeader->selectedSubsetSize!";
inline constexpr const char* kNoMemoryForSubsetList = "Нет памяти для lpSeriesHeader->selectedSubsetList!";
// getPulseHeader reports these two texts: the first for the header, the second for its samples.
inline constexpr const char* kNoMemoryForPulseHeader = "Нет памяти для newPulseHeader!";
inline constexpr const char* kNoMemoryForPulseData = "Нет памяти для newPulseHeader->lpData!";
inline constexpr const char* kNoMemoryForRequiredList = "Нет памяти для newList!";
// reserveSamples in etalons.cpp reports this text with an empty caption.
inline constexpr const char* kNoMemoryForEtalons = "Не могу выделить память!";
inline constexpr const char* kNoMemoryForPartialEnergyOfSynthesis = "Нет памяти для PartialEnergy!";
inline constexpr const char* kNoMemoryForSeriesRecord = "Не могу выделить память для lpSeriesHeader!";

} // namespace halvern
