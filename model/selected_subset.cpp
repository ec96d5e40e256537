/*
 * Stores chosen etalon subsets in a SeriesHeader, either as one current subset or as a reserve of
 * rows. One current subset is written through setCurrentSubset. For a reserve, reserveFits
 * validates the input before anything is allocated, reserveRows grows the record's blocks, the
 * rows are copied in, and one row is then made current. The record changes only after its
 * validation and allocation succeed, except for the current subset.
 */
#include <algorithm>

#include "model/memory_texts.h"
#include "model/series_header.h"
#include "platform/api/allocation.h"

namespace halvern {
namespace {

constexpr std::int32_t kMaxReserveCapacity = 32767; // stored as 16-bit values

// Makes values (low 16 bits, at most wMaxPulses of them) the current subset.
template <class Int>
void setCurrentSubset(SeriesHeader& record, std::span<const Int> values, std::uint16_t mode, std::uint16_t position) {
    // The copy is cut to the shortest of the input, wMaxPulses and the allocated lpSubset, so
    // wSubsetSize never exceeds the array; e.g. 30 values with wMaxPulses 25 keep 25.
    const std::size_t size = std::min({values.size(), std::size_t{record.wMaxPulses}, record.lpSubset.size()});
    for (std::size_t i = 0; i < size; ++i) record.lpSubset[i] = static_cast<std::int16_t>(values[i]);
    record.wSubsetSize = static_cast<std::uint16_t>(size);
    record.wSubsetMode = mode;
    record.wSubsetPosition = position;
}

// Checks that rowsCap covers n, both capacities lie in 0..32767, the spans hold n entries, and
// each size lies in 0..lenCap and within its row, so the later copy stays inside the allocated
// rows.
bool reserveFits(std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> rows, std::int32_t n,
                 std::int32_t rowsCap, std::int32_t lenCap) {
    if (rowsCap < n || rowsCap > kMaxReserveCapacity || lenCap < 0 || lenCap > kMaxReserveCapacity) return false;
    if (sizes.size() < static_cast<std::size_t>(n) || rows.size() < static_cast<std::size_t>(n)) return false;
    for (std::int32_t i = 0; i < n; ++i)
        if (sizes[i] < 0 || sizes[i] > lenCap || static_cast<std::size_t>(sizes[i]) > rows[i].size()) return false;
    return true;
}

// Gives the record rowsCap rows of lenCap entries unless it holds enough.
bool reserveRows(platform::MessageSink& w, SeriesHeader& record, std::int32_t rowsCap, std::int32_t lenCap) {
    // A reserve at least as large in both dimensions is reused as it stands; entries past the new
    // sizes keep their earlier values.
    if (!record.selectedSubsetSize.empty() && record.wReservedSubsets >= rowsCap &&
        record.wReservedSubsetSize >= lenCap)
        return true;
    std::vector<std::int16_t> sizes;
    std::vector<std::vector<std::int16_t>> rows;
    // Both blocks are built in locals and moved in only after both succeed, so a lack of memory
    // leaves the record's reserve as it was.
    if (!allocateOrReport(w, kNoMemoryForSubsetSizes, kSubsetReserveCaption, platform::MbOk,
                          [&] { sizes.assign(rowsCap, 0); }))
        return false;
    if (!allocateOrReport(w, kNoMemoryForSubsetList, kSubsetReserveCaption, platform::MbOk, [&] {
            rows.assign(rowsCap, std::vector<std::int16_t>(static_cast<std::size_t>(lenCap), 0));
        }))
        return false;
    record.selectedSubsetSize = std::move(sizes);
    record.selectedSubsetList = std::move(rows);
    record.wReservedSubsets = static_cast<std::uint16_t>(rowsCap);
    record.wReservedSubsetSize = static_cast<std::uint16_t>(lenCap);
    return true;
}

} // namespace

bool addSelectedSubsetToSeriesHeader(platform::MessageSink& /*w*/, std::span<const std::int32_t> list,
                                     std::uint16_t count, std::uint16_t mode, std::uint16_t position,
                                     SeriesHeader* record) {
    // A count above list.size() is cut to the list's length.
    if (record) setCurrentSubset(*record, list.first(std::min<std::size_t>(count, list.size())), mode, position);
    return true;
}

bool addSomeSelectedSubsetToSeriesHeader(platform::MessageSink& w, std::span<const std::int32_t> sizes,
                                         std::span<const std::vector<std::int32_t>> rows, std::int32_t n,
                                         std::int32_t rowsCap, std::int32_t lenCap, std::int32_t which,
                                         std::uint16_t mode, std::uint16_t position, SeriesHeader* record) {
    // n <= 0 fails before the record is looked at; with no record the call then succeeds without
    // further checks.
    if (n <= 0) return false;
    if (!record) return true;
    if (!reserveFits(sizes, rows, n, rowsCap, lenCap)) {
        w.messageBox("The reserve of subsets does not fit its capacities.", kSubsetReserveCaption,
                     platform::MbIconWarning);
        return false;
    }
    // From here the record holds at least rowsCap >= n rows of at least lenCap >= sizes[i]
    // entries, so the indexing below stays in range.
    if (!reserveRows(w, *record, rowsCap, lenCap)) return false;
    record->wSubsetsQuantity = static_cast<std::uint16_t>(n);
    for (std::int32_t i = 0; i < n; ++i) {
        record->selectedSubsetSize[i] = static_cast<std::int16_t>(sizes[i]);
        std::transform(rows[i].begin(), rows[i].begin() + sizes[i], record->selectedSubsetList[i].begin(),
                       [](std::int32_t etalon) { return static_cast<std::int16_t>(etalon); });
    }
    // which is 1-based; one outside 1..n (0, negative, past the end) makes
    // the last row current. Compared before any arithmetic on it.
    const std::int32_t current = which >= 1 && which <= n ? which - 1 : n - 1;
    // The row is viewed at its stored size; e.g. n 3 with which 5 selects index 2, and
    // setCurrentSubset still caps the row at wMaxPulses.
    std::span<const std::int16_t> row(record->selectedSubsetList[current].data(),
                                      static_cast<std::size_t>(record->selectedSubsetSize[current]));
    setCurrentSubset(*record, row, mode, position);
    return true;
}

} // namespace halvern
