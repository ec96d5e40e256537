/*
 * Makes and releases the subset-selection arrays. The current subset with its marks and hit
 * rectangles has a fixed capacity S. The reserve has R rows, each S + 1 entries wide, with a
 * length and a rectangle per row. Every block is built into a scratch set and moved into the live
 * arrays only once all of them exist, so a failure leaves the live arrays untouched. Freeing
 * resets every block and count to empty. addSelectedSubsetToReserve copies one subset into the
 * next free reserve row and returns the new row count.
 */
#include "state/subset_arrays.h"

#include <algorithm>
#include <string>

#include "platform/api/allocation.h"
#include "state/memory_texts.h"

namespace halvern {
namespace {

// Blocks are made into a fresh set and moved into place only when all exist.
bool makeBlocks(platform::MessageSink& window, SubsetArrays& made, std::uint32_t R) {
    const std::size_t S = SubsetArrays::kSubsetCapacity;
    // Each block reports its own text with an empty caption.
    auto make = [&](const char* text, auto&& allocate) {
        return platform::allocateOrReport(window, text, "", platform::MbOk, allocate);
    };
    // The chain stops at the first failure; the blocks already made are dropped with the scratch
    // set.
    return make(kNoMemoryForPossibleSubsetRect, [&] { made.possibleSubsetRect.assign(S, platform::Rect{}); }) &&
           make(kNoMemoryForSelectedSubset,
                [&] {
                    made.selectedSubset.assign(S, 0);
                    made.selectedSubsetMarks.assign(S, 0);
                }) &&
           make(kNoMemoryForSubsetArraySize, [&] { made.selectedSubsetArraySize.assign(R, 0); }) &&
           make(kNoMemoryForPossibleSubsetArrayRect,
                [&] {
                    made.possibleSubsetArrayRect.assign(R, std::vector<platform::Rect>(S + 1));
                    made.patternTuplesRect.assign(R, platform::Rect{});
                }) &&
           make(kNoMemoryForSelectedSubset,
                [&] { made.selectedSubsetArray.assign(R, std::vector<std::int32_t>(S + 1, 0)); });
}

} // namespace

int allocSelectedSubsetArrays(platform::MessageSink& window, SubsetArrays& arrays, std::uint32_t reservedSubsetsMax) {
    // Existing arrays are kept as they are, whatever reserve size is now asked for.
    if (arrays.exist()) return 1;
    // A reserve outside the allowed range is reported and nothing is made.
    if (reservedSubsetsMax < 1 || reservedSubsetsMax > kMaxReservedSubsets) {
        window.messageBox("The reserve of stored tuples must hold from 1 to " + std::to_string(kMaxReservedSubsets) +
                              " tuples (it is set to " + std::to_string(reservedSubsetsMax) + ").",
                          "", platform::MbOk);
        return 0;
    }
    SubsetArrays made;
    if (!makeBlocks(window, made, reservedSubsetsMax)) return 0;

    arrays.possibleSubsetRect = std::move(made.possibleSubsetRect);
    arrays.selectedSubset = std::move(made.selectedSubset);
    arrays.selectedSubsetMarks = std::move(made.selectedSubsetMarks);
    arrays.selectedSubsetArraySize = std::move(made.selectedSubsetArraySize);
    arrays.possibleSubsetArrayRect = std::move(made.possibleSubsetArrayRect);
    arrays.patternTuplesRect = std::move(made.patternTuplesRect);
    arrays.selectedSubsetArray = std::move(made.selectedSubsetArray);
    // Both counts start empty, and both capacities are set from the sizes just allocated.
    arrays.dwSubsetCount = 0;
    arrays.dwReserveCount = 0;
    arrays.dwSubsetCapacity = SubsetArrays::kSubsetCapacity;
    arrays.dwReserveCapacity = reservedSubsetsMax;
    return 1;
}

void freeSelectedSubsetArrays(SubsetArrays& arrays) {
    // The button rectangles are cleared too, although they are not made here.
    arrays.ButtonsWhileSelectedSubsetRect = {};
    arrays.possibleSubsetRect = {};
    arrays.selectedSubset = {};
    arrays.selectedSubsetMarks = {};
    arrays.selectedSubsetArray = {};
    arrays.possibleSubsetArrayRect = {};
    arrays.patternTuplesRect = {};
    arrays.selectedSubsetArraySize = {};
    arrays.dwSubsetCapacity = 0;
    arrays.dwReserveCapacity = 0;
    arrays.dwSubsetCount = 0;
    arrays.dwReserveCount = 0;
}

std::int32_t addSelectedSubsetToReserve(std::span<const std::int32_t> subset, std::int32_t count,
                                        std::span<std::int32_t> lengths, std::span<std::vector<std::int32_t>> rows,
                                        std::int32_t stored, std::int32_t capacity) {
    // The stored count is the next free row; a negative or full reserve returns it unchanged, so
    // the caller sees no growth.
    if (stored < 0 || stored >= capacity) return stored;
    auto slot = static_cast<std::size_t>(stored);
    // This also guards spans shorter than the capacity.
    if (slot >= rows.size() || slot >= lengths.size()) return stored;

    std::vector<std::int32_t>& row = rows[slot];
    // A negative count copies nothing. Example: count 7, subset of 5 and row of 11 copy 5 entries,
    // set the length to 5 and return stored + 1.
    std::size_t n = static_cast<std::size_t>(std::max(count, 0));
    n = std::min({n, subset.size(), row.size()});
    std::copy_n(subset.begin(), n, row.begin());
    lengths[slot] = static_cast<std::int32_t>(n);
    return stored + 1;
}

} // namespace halvern
