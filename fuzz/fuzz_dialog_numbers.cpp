// The dialogs' number readers on any text: they never fail, a whole number
// read agrees with a plain reading of the same digits (saturated at the
// 32-bit range), a list yields exactly the entries asked for (0 past its
// length), and a number list written out, or typed with blanks around its
// commas or blanks for commas, reads back entry for entry.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dialog_numbers.h"

namespace {

// The saturated value of the leading number, read digit by digit.
std::int64_t plainReading(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && (t[i] == ' ' || (t[i] >= '\t' && t[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    std::int64_t v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i)
        v = std::min<std::int64_t>(v * 10 + (t[i] - '0'), 1LL << 40);
    v = negative ? -v : v;
    return std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t k = data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    if (halvern::readInteger(text) != plainReading(text)) std::abort();
    const std::vector<std::int32_t> listed = halvern::readNumberList(text, k);
    if (listed.size() != k) std::abort();
    // Entries past the end of the text read as 0.
    for (std::size_t i = halvern::numberListLength(text); i < k; ++i)
        if (listed[i] != 0) std::abort();
    const double real = halvern::readDecimal(text);
    if (std::isnan(real)) std::abort();
    (void)halvern::significantText(real);

    std::vector<std::uint16_t> entries;
    for (std::size_t i = 1; i + 1 < size && entries.size() < 200; i += 2)
        entries.push_back(static_cast<std::uint16_t>(data[i] | (data[i + 1] << 8)));
    const std::string written = halvern::numberListText(entries);
    if (halvern::numberListLength(written) != entries.size()) std::abort();
    const std::vector<std::int32_t> back = halvern::readNumberList(written, entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (back[i] != entries[i]) std::abort();
    // The same entries typed with blanks after the commas, or between them
    // instead, read back the same.
    for (const char* separator : {", ", " ", " , "}) {
        std::string typed;
        for (std::size_t i = 0; i < entries.size(); ++i)
            typed += (i == 0 ? "" : separator) + std::to_string(entries[i]);
        if (halvern::readNumberList(typed, entries.size()) != back) std::abort();
        if (halvern::numberListLength(typed) != entries.size()) std::abort();
    }
    return 0;
}
