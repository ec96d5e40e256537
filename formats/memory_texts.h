#pragma once

namespace halvern {

// The captions of the picture files' boxes, and what they say when a
// buffer for the picture cannot be had.
inline constexpr const char* kBitmapCaption = "About Bitmap"; // the snapshot and its BMP file
inline constexpr const char* kPcxCaption = "About PCX";       // the PCX writer

inline constexpr const char* kNoMemoryForBitmapRows = "GlobalAlloc ERROR!";
inline constexpr const char* kNoMemoryForPcxRow = "Нет памяти для буфера строки!";

} // namespace halvern
