#pragma once

#include <string>

namespace halvern {

// Appends prefix, the number in decimal and suffix: one formatted piece of a
// composed text, the way "%d" pieces are appended one after another.
inline void appendPiece(std::string& text, const char* prefix, long long value, const char* suffix = "") {
    text += prefix;
    text += std::to_string(value);
    text += suffix;
}

} // namespace halvern
