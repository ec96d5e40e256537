#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/api/geometry.h"
#include "platform/api/message_box.h"

namespace halvern {

// The current subset (tuple) and the reserve of stored subsets, with the
// rectangles that the subset-selection view and the results view store
// beside them. The blocks exist once allocSelectedSubsetArrays has succeeded;
// until then both capacities are 0 and every block is empty.
struct SubsetArrays {
    static constexpr std::uint32_t kSubsetCapacity = 10; // S: entries per subset

    std::uint32_t dwSubsetCapacity = 0;  // S once made
    std::uint32_t dwReserveCapacity = 0; // R once made

    // Current subset: etalon numbers in the order of entry and a mark (0 or 1) per entry.
    std::vector<std::int32_t> selectedSubset;      // S
    std::vector<std::int32_t> selectedSubsetMarks; // S
    std::int32_t dwSubsetCount = 0;
    std::vector<platform::Rect> possibleSubsetRect; // S cells of the current-subset row
    platform::Rect subsetRowRect;
    std::array<platform::Rect, 20> candidateCellRect{};

    // Reserve: R rows of S + 1 entries, their lengths, the count stored and
    // the 1-based chosen row (0 for none).
    std::vector<std::vector<std::int32_t>> selectedSubsetArray;
    std::vector<std::int32_t> selectedSubsetArraySize;
    std::int32_t dwReserveCount = 0;
    std::int32_t dwChosenReserved = 0;
    // R rows of S + 1 rectangles: S element cells, then the whole row at index S.
    std::vector<std::vector<platform::Rect>> possibleSubsetArrayRect;
    std::vector<platform::Rect> patternTuplesRect; // R rows of the results view's " pattern tuples " box
    std::int32_t dwPatternTuplesShown = 0;         // rows of patternTuplesRect that the last paint drew
    std::uint32_t dwMarkCurrentSubset = 0;

    // Buttons of the subset panels, made at their first drawing.
    std::vector<platform::Rect> ButtonsWhileSelectedSubsetRect;
    std::int32_t dwButtonsNumber = 0;
    std::int32_t dwButtonsDrawn = 0;

    bool exist() const { return dwSubsetCapacity >= kSubsetCapacity; }
};

// Largest reserve the arrays are made for.
constexpr std::uint32_t kMaxReservedSubsets = 1000;

// Makes the blocks for S = 10 entries and R = reservedSubsetsMax rows, all
// cleared. Returns 1 at once when they exist. A reserve size of 0 or above
// kMaxReservedSubsets, or a lack of memory, is reported under no caption and
// gives 0 with the arrays as they were: the capacities are set only together
// with the blocks.
int allocSelectedSubsetArrays(platform::MessageSink& window, SubsetArrays& arrays, std::uint32_t reservedSubsetsMax);

// Releases every block and sets the capacities and counts to 0.
void freeSelectedSubsetArrays(SubsetArrays& arrays);

// Appends the first count entries of subset to the reserve as row `stored`
// and returns the new number of stored rows; a full reserve (stored at or
// past capacity or the rows there are) is left as it was and stored returned.
// count is cut to what the subset and the row hold.
std::int32_t addSelectedSubsetToReserve(std::span<const std::int32_t> subset, std::int32_t count,
                                        std::span<std::int32_t> lengths, std::span<std::vector<std::int32_t>> rows,
                                        std::int32_t stored, std::int32_t capacity);

} // namespace halvern
