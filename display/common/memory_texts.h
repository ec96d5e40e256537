#pragma once

namespace halvern {

// What the views say when a block they draw with cannot be allocated, and
// the captions of those boxes.
inline constexpr const char* kStatisticsCaption = " ERROR in DrawDetectionArrayZ ";

inline constexpr const char* kNoMemoryForSubsetButtons = "Нет памяти для ButtonsWhileSelectedSubsetRect!";
inline constexpr const char* kNoMemoryForNormalizers = "No memory to RestoredErrorNormalizer";

} // namespace halvern
