/*
 * Reads a leading whole number the way atoi does, into 64 bits, clamped at kBeyondInt32 in either
 * sign.
 */
#include "shell/number_text.h"

namespace halvern {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::optional<std::int64_t> leadingWholeNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !isDigit(text[i])) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        if (value < kBeyondInt32) value = value * 10 + (text[i] - '0');
    if (value > kBeyondInt32) value = kBeyondInt32;
    return negative ? -value : value;
}

} // namespace halvern
