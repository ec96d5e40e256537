/*
 * Tests the text-to-number helpers used for dialog fields, each with a table of inputs and
 * expected results. readInteger and readDecimal take the longest leading number after blanks and
 * yield zero when there is none. startsWithInteger and startsWithDecimal say whether such a number
 * exists at all. readNumberList and numberListLength split lists separated by commas or blanks,
 * and numberListText and significantText turn numbers back into text. The last test repeats some
 * checks under a decimal-comma locale to show that real numbers keep the point.
 */
#include "formats/dialog_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/comma_locale.h"

namespace halvern {
namespace {

// Leading blanks and tabs are skipped and one sign is allowed. Reading stops at the first
// non-digit, and text with no digits gives 0. Values beyond the 32-bit range clamp to its ends
// instead of wrapping. 65576 is kept whole here, because cutting to 16 bits is low16's work.
TEST(DialogNumbers, ReadIntegerTakesTheLeadingNumberAndSaturates) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"42", 42},
        {"  \t-17abc", -17},
        {"+8", 8},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {" 12 34", 12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"99999999999999999999999", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"-99999999999999999999", -2147483647 - 1},
        {"65576", 65576},
    };
    for (const auto& c : cases) EXPECT_EQ(readInteger(c.text), c.value) << '"' << c.text << '"';
}

// A sign counts only when a digit follows it at once, so "-" and "+ 5" are not numbers.
TEST(DialogNumbers, StartsWithIntegerTellsANumberFromNone) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"0", true},    {"  -17abc", true}, {"+8", true}, {"12 34", true}, {"", false},
                 {"   ", false}, {"abc", false},     {"-", false}, {"+ 5", false},  {"x1", false}};
    for (const auto& c : cases) EXPECT_EQ(startsWithInteger(c.text), c.number) << '"' << c.text << '"';
}

// low16 keeps the low 16 bits: -5 becomes 0xFFFB, and 65576 − 65536 leaves 40.
TEST(DialogNumbers, SixteenBitTargetsKeepTheLowBits) {
    EXPECT_EQ(low16(readInteger("-5")), 0xFFFB);
    EXPECT_EQ(low16(readInteger("65576")), 40);
    EXPECT_EQ(low16(readInteger("1200")), 1200);
}

TEST(DialogNumbers, ListTextJoinsByCommasWithoutBlanks) {
    EXPECT_EQ(numberListText(std::vector<std::uint16_t>{}), "");
    EXPECT_EQ(numberListText(std::vector<std::uint16_t>{7}), "7");
    EXPECT_EQ(numberListText(std::vector<std::uint16_t>{1, 20, 3}), "1,20,3");
}

// The result always has exactly k entries: missing ones are 0 and extra ones are dropped. Blanks
// and commas both separate, and a comma next to blanks counts once. Two commas with nothing
// between them ("1,,2" or "1, ,2") hold an empty entry, read as 0. Characters after a number are
// skipped up to the next separator, as "7x,8" shows.
TEST(DialogNumbers, ListReadingRule) {
    using V = std::vector<std::int32_t>;
    const struct {
        const char* text;
        std::size_t k;
        V entries;
    } cases[] = {
        {"1, 2, 3", 4, {1, 2, 3, 0}}, {"1, 2, 3", 3, {1, 2, 3}},     {"1 2 3", 3, {1, 2, 3}},
        {"1,2,3", 3, {1, 2, 3}},      {"3,1,4", 5, {3, 1, 4, 0, 0}}, {"", 2, {0, 0}},
        {"25,3,30", 3, {25, 3, 30}},  {"1,,2", 3, {1, 0, 2}},        {"1,2,3", 0, {}},
        {"1,   2,  3", 3, {1, 2, 3}}, {"1 , 2 ,3", 3, {1, 2, 3}},    {"  4,5", 2, {4, 5}},
        {"1  2", 3, {1, 2, 0}},       {"1, ,2", 3, {1, 0, 2}},       {"7x,8", 2, {7, 8}},
        {"-3, +4", 2, {-3, 4}},       {"1,2, ", 3, {1, 2, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(readNumberList(c.text, c.k), c.entries) << '"' << c.text << "\" k=" << c.k;
}

// A trailing comma, with or without blanks, adds no entry, while a leading comma starts an empty
// one. Any other text counts, so "abc" is one entry.
TEST(DialogNumbers, ListLengthCountsTheEntriesBeforeTheTextEnds) {
    const struct {
        const char* text;
        std::size_t length;
    } cases[] = {{"", 0},     {"   ", 0},   {"5", 1},    {"1,2,3", 3}, {"1, 2, 3", 3}, {"1 2 3", 3},
                 {"1,2,", 2}, {"1,2, ", 2}, {"1,,2", 3}, {",", 1},     {"1 , 2", 2},   {"abc", 1}};
    for (const auto& c : cases) EXPECT_EQ(numberListLength(c.text), c.length) << '"' << c.text << '"';
}

// 909 entries of "20" make 909 × 3 − 1 = 2726 characters, which checks that neither writing nor
// reading cuts a long list.
TEST(DialogNumbers, ListTextReadsBackWhateverItsLength) {
    std::vector<std::uint16_t> entries(909, 20);
    const std::string text = numberListText(entries);
    EXPECT_EQ(text.size(), 909u * 3 - 1);
    const std::vector<std::int32_t> back = readNumberList(text, entries.size());
    EXPECT_EQ(back, std::vector<std::int32_t>(909, 20));
}

// The expected texts match printf's %.5g: five significant digits, trailing zeros dropped, and an
// exponent once the number reaches 1e5.
TEST(DialogNumbers, SignificantTextHasTheFiveDigitForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.25, "0.25"}, {0.5, "0.5"},  {1.0, "1"}, {123456.0, "1.2346e+05"}, {0.0001234567, "0.00012346"},
                 {0.0, "0"},     {-2.5, "-2.5"}};
    for (const auto& c : cases) EXPECT_EQ(significantText(c.value), c.text) << c.value;
}

// "2e" and "3e+" stop before an exponent that has no digits. "1e-400" underflows to 0, and "1e400"
// overflows to an infinity that keeps its sign. inf, nan and hexadecimal forms are not read as
// such, and a comma ends the number.
TEST(DialogNumbers, ReadDecimalTakesTheLongestLeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"0.5", 0.5},    {"  .25x", 0.25}, {"-1.5e2", -150.0}, {"2e", 2.0},   {"3e+", 3.0},
                 {"+4.", 4.0},    {"abc", 0.0},     {"", 0.0},          {".", 0.0},    {"0,5", 0.0},
                 {"1e-400", 0.0}, {"inf", 0.0},     {"nan", 0.0},       {"0x10", 0.0}, {"12.5.3", 12.5}};
    for (const auto& c : cases) EXPECT_EQ(readDecimal(c.text), c.value) << '"' << c.text << '"';
    EXPECT_TRUE(std::isinf(readDecimal("1e400")));
    EXPECT_TRUE(std::isinf(readDecimal("-123456789e400")) && readDecimal("-1e400") < 0);
}

// The mantissa must contain a digit, so ".", "-." and "e5" fail. "1e-400" still counts as a number
// even though its value underflows.
TEST(DialogNumbers, StartsWithDecimalTellsANumberFromNone) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {{"0", true},    {"  .25x", true}, {"-1.5e2", true}, {"+4.", true}, {"1e-400", true},
                 {"", false},    {"  ", false},    {"abc", false},   {".", false},  {"-.", false},
                 {"+ 1", false}, {"inf", false},   {"e5", false}};
    for (const auto& c : cases) EXPECT_EQ(startsWithDecimal(c.text), c.number) << '"' << c.text << '"';
}

// With a decimal-comma locale active, output must still use a point and input must still stop at a
// comma.
TEST(DialogNumbers, RealNumbersIgnoreADecimalCommaLocale) {
    testing::CommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma could be made";
    EXPECT_EQ(significantText(0.25), "0.25");
    EXPECT_EQ(readDecimal("0.5"), 0.5);
    EXPECT_EQ(readDecimal("0,5"), 0.0);
}

} // namespace
} // namespace halvern
