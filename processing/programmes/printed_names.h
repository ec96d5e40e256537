#pragma once

#include <cstdint>

namespace halvern {

// Printed name of a series type code, or none for a code without one (16, 32, ...).
const char* seriesTypeName(std::uint16_t seriesType);

// Printed name of a processing mode, or none for a mode without one (64, ...).
const char* processingModeName(std::uint16_t processingMode);

// A printed name as the views and dumps show it: an absent name reads "(null)".
const char* printableName(const char* name);

} // namespace halvern
