#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace halvern {

// The number conversions of every dialog procedure, independent of the
// locale in force (Qt sets the C library's locale from the environment).

// A number as plain decimal text.
std::string decimalText(std::int64_t value);

// The leading whole number of a text: blanks skipped, an optional sign, the
// digits up to the first other character; 0 when there are none. Values
// beyond the 32-bit range read as its nearest end.
std::int32_t readInteger(std::string_view text);

// Whether a text begins with a whole number as readInteger reads one:
// blanks, an optional sign and at least one digit ("", "abc" and "-" do not).
bool startsWithInteger(std::string_view text);

// The low 16 bits, which a 16-bit setting keeps of a number read.
std::uint16_t low16(std::int32_t value);

// Entries as decimal joined by "," without blanks; empty for none.
std::string numberListText(std::span<const std::uint16_t> entries);

// The first k entries of a number list: each entry is the leading number of
// the text from a position that then moves past the next comma or blank and
// the blanks around it, so "1,2,3", "1 2 3" and "1, 2, 3" all read 1, 2, 3;
// two commas enclose an empty entry, which reads as 0, and so does an entry
// missing because the text ended.
std::vector<std::int32_t> readNumberList(std::string_view text, std::size_t k);

// How many entries a number list text holds: those readNumberList reaches
// before the text ends ("1,2," holds 2, "" none).
std::size_t numberListLength(std::string_view text);

// A real number with 5 significant digits, in the form "%.5g" gives in the
// C locale ("0.25", "1e+06").
std::string significantText(double value);

// The leading decimal number of a text: blanks skipped, the longest number
// of the form [sign] digits [. digits] [e [sign] digits]; 0 when there is
// none. A magnitude beyond the double range reads as infinity, one below it
// as 0.
double readDecimal(std::string_view text);

// Whether a text begins with a number as readDecimal reads one: blanks, an
// optional sign and a digit, or a point and a digit ("abc", "." and "-" do not).
bool startsWithDecimal(std::string_view text);

} // namespace halvern
