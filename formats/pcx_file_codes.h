#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/api/color.h"

namespace halvern {

// Bytes of one packed row: the width rounded up to whole 32-bit words.
std::uint16_t pcxBytesPerLine(int width);

// The 128-byte header of a one-plane, one-bit picture whose colour 1 is the
// background colour and colour 0 black.
std::vector<std::uint8_t> pcxHeaderBytes(int width, int height, platform::Color background);

// Packs one flag (0 or 1) per pixel eight to a byte, the first pixel in the
// most significant bit.
void packPcxRow(std::span<const std::uint8_t> flags, std::vector<std::uint8_t>& packed);

// Appends the run-length codes of one packed row: runs of at most 63 equal
// bytes as 192 + length and the byte, a single byte below 192 as itself.
void appendPcxRunCodes(std::span<const std::uint8_t> packed, std::vector<std::uint8_t>& codes);

} // namespace halvern
