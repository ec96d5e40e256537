#include "formats/dialog_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace halvern {
namespace {

// The blanks the C library skips before a number in the C locale.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipBlanks(std::string_view text, std::size_t p) {
    while (p < text.size() && isBlank(text[p])) ++p;
    return p;
}

std::size_t skipDigits(std::string_view text, std::size_t p) {
    while (p < text.size() && isDigit(text[p])) ++p;
    return p;
}

// The leading whole number of a text: its sign and where its digits start
// and end, past the blanks and the sign.
struct DigitsSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    bool negative = false;
};

DigitsSpan scanDigits(std::string_view text) {
    DigitsSpan digits;
    std::size_t p = skipBlanks(text, 0);
    if (p < text.size() && (text[p] == '+' || text[p] == '-')) digits.negative = text[p++] == '-';
    digits.start = p;
    digits.end = skipDigits(text, p);
    return digits;
}

// The power of ten of the leading significant digit of a decimal number
// (digits, point, exponent), which tells a number too large for a double
// from one too small.
std::int64_t decimalExponent(std::string_view number) {
    const std::size_t mark = number.find_first_of("eE");
    std::int64_t exponent = mark == std::string_view::npos ? 0 : readInteger(number.substr(mark + 1));
    const std::string_view mantissa = number.substr(0, mark);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t firstSignificant = mantissa.find_first_not_of("0.");
    if (firstSignificant == std::string_view::npos) return 0;
    if (firstSignificant < point) return exponent + static_cast<std::int64_t>(point - firstSignificant);
    return exponent - static_cast<std::int64_t>(firstSignificant - point) + 1;
}

// The leading decimal number of a text: where it starts past the blanks and
// the sign, where it ends, and whether it has a digit at all.
struct DecimalSpan {
    std::size_t start = 0;
    std::size_t end = 0;
    bool negative = false;
    bool found = false;
};

DecimalSpan scanDecimal(std::string_view text) {
    const DigitsSpan whole = scanDigits(text);
    DecimalSpan number;
    number.negative = whole.negative;
    number.start = whole.start;
    std::size_t end = whole.end;
    number.found = end > whole.start;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = skipDigits(text, end + 1);
        number.found = number.found || fractionEnd > end + 1;
        end = fractionEnd;
    }
    // An exponent counts only when at least one digit follows its sign.
    if (number.found && end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t q = end + 1;
        if (q < text.size() && (text[q] == '+' || text[q] == '-')) ++q;
        if (const std::size_t exponentEnd = skipDigits(text, q); exponentEnd > q) end = exponentEnd;
    }
    number.end = end;
    return number;
}

std::size_t skipSpaces(std::string_view text, std::size_t p) {
    while (p < text.size() && text[p] == ' ') ++p;
    return p;
}

// Where the list entry after the one at p starts: past the first comma or
// blank from p, the blanks after it and, when a blank came first, one comma
// and its blanks, so that "1, 2" and "1 ,2" separate two entries as "1,2" does.
std::size_t nextListEntry(std::string_view text, std::size_t p) {
    char passed = 0;
    while (p < text.size() && passed != ',' && passed != ' ') passed = text[p++];
    p = skipSpaces(text, p);
    if (passed == ' ' && p < text.size() && text[p] == ',') p = skipSpaces(text, p + 1);
    return p;
}

} // namespace

std::string decimalText(std::int64_t value) { return std::to_string(value); }

std::int32_t readInteger(std::string_view text) {
    const DigitsSpan digits = scanDigits(text);
    // Accumulate the magnitude in 64 bits and stop growing it past the range.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (std::size_t p = digits.start; p < digits.end; ++p)
        if (magnitude < kLimit) magnitude = magnitude * 10 + (text[p] - '0');
    if (digits.negative) return static_cast<std::int32_t>(-std::min(magnitude, kLimit));
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

bool startsWithInteger(std::string_view text) {
    const DigitsSpan digits = scanDigits(text);
    return digits.end > digits.start;
}

std::uint16_t low16(std::int32_t value) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value)); }

std::string numberListText(std::span<const std::uint16_t> entries) {
    std::string text;
    for (std::uint16_t entry : entries) {
        if (!text.empty()) text += ',';
        text += decimalText(entry);
    }
    return text;
}

std::vector<std::int32_t> readNumberList(std::string_view text, std::size_t k) {
    std::vector<std::int32_t> entries;
    entries.reserve(k);
    std::size_t p = skipSpaces(text, 0);
    for (std::size_t i = 0; i < k; ++i) {
        entries.push_back(readInteger(text.substr(p)));
        p = nextListEntry(text, p);
    }
    return entries;
}

std::size_t numberListLength(std::string_view text) {
    std::size_t n = 0;
    for (std::size_t p = skipSpaces(text, 0); p < text.size(); p = nextListEntry(text, p)) ++n;
    return n;
}

std::string significantText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 5);
    return std::string(buffer, result.ptr);
}

double readDecimal(std::string_view text) {
    const DecimalSpan number = scanDecimal(text);
    if (!number.found) return 0.0;
    double value = 0.0;
    const char* first = text.data() + number.start;
    const auto result = std::from_chars(first, text.data() + number.end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value = decimalExponent(text.substr(number.start, number.end - number.start)) > 0 ? HUGE_VAL : 0.0;
    return number.negative ? -value : value;
}

bool startsWithDecimal(std::string_view text) { return scanDecimal(text).found; }

} // namespace halvern
