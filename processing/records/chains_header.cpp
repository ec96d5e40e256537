/*
 * Creates, regrows, resets, labels and releases ChainsHeader records, and reports each failed
 * allocation by the name of its block. getChainsHeader makes a record when none is held, calls
 * remake only when S or P exceeds the stored capacities, then zeroes the three counts and clears
 * the entries in use. remake builds all new storage in locals and moves it in only after every
 * block has succeeded, so a failure leaves the record as it was. openChainsHeader prepares a
 * record for one run without allocating.
 */
#include "processing/records/chains_header.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "platform/api/allocation.h"
#include "processing/programmes/printed_names.h"

namespace halvern {

namespace {

using Rows = std::vector<std::vector<std::int16_t>>;

const char* const kCaption = " getChainsHeader ";

// Names the block that could not be made, joined only when it is shown.
platform::MemoryText noMemoryText(const char* block) { return {"Нет памяти для ", block, "!"}; }

// Runs allocate(); when it runs out of memory, names the block that failed.
template <class Allocate>
bool allocateBlock(platform::MessageSink& window, const char* block, Allocate&& allocate) {
    return allocateOrReport(window, noMemoryText(block), kCaption, platform::MbOk, std::forward<Allocate>(allocate));
}

// The four row groups in the order their entries follow each other in
// storage; an array, so that clearing the record allocates nothing.
std::array<Rows*, 4> rowGroups(ChainsHeader& record) {
    return {&record.pulsesList, &record.positions, &record.cutFrom, &record.cutTo};
}

// Makes fresh storage for S chains of P pulses; false after reporting the block that failed.
bool remake(platform::MessageSink& window, ChainsHeader& record, std::uint16_t S, std::uint16_t P) {
    // The product is taken in size_t, so 65535 × 65535 cannot overflow. S = 100 and P = 50000 give
    // 5,000,000 cells, above 4,194,304, and are refused before anything is allocated.
    if (std::size_t{S} * P > kMaxChainCells) {
        platform::reportLackOfMemory(window, noMemoryText("newChainsHeader->pulsesList[0]"), kCaption, platform::MbOk);
        return false;
    }
    std::vector<std::int32_t> distance, lengths;
    Rows groups[4];
    // The && chain stops at the first failing block, so only that block's name is reported and the
    // later blocks are never tried.
    const bool allocated = allocateBlock(window, "newChainsHeader->distance",
                                         [&] {
                                             distance.assign(S, 0);
                                             lengths.assign(S, 0);
                                         }) &&
                           allocateBlock(window, "newChainsHeader->pulsesList",
                                         [&] {
                                             for (Rows& rows : groups) rows.resize(S);
                                         }) &&
                           allocateBlock(window, "newChainsHeader->pulsesList[0]", [&] {
                               for (Rows& rows : groups)
                                   for (auto& row : rows) row.assign(P, 0);
                           });
    if (!allocated) return false;
    // Reached only when all three blocks succeeded; these moves replace the record's old storage.
    record.distance = std::move(distance);
    record.lengths = std::move(lengths);
    record.pulsesList = std::move(groups[0]);
    record.positions = std::move(groups[1]);
    record.cutFrom = std::move(groups[2]);
    record.cutTo = std::move(groups[3]);
    record.wMaxSize = S;
    record.wMaxPulses = P;
    return true;
}

// Clears the first `count` cost entries, the lengths following the costs.
void clearCostEntries(ChainsHeader& record, std::size_t count) {
    // The two blocks are treated as one run, distance before lengths. With both of size S, S = 4
    // gives count 8, which clears distance[0..3] and then lengths[0..3].
    for (auto* block : {&record.distance, &record.lengths}) {
        std::size_t n = std::min(count, block->size());
        std::fill_n(block->begin(), n, 0);
        count -= n;
    }
}

// Clears the first `count` row entries, walking the rows in storage order.
void clearRowEntries(ChainsHeader& record, std::size_t count) {
    // When every group holds S rows of P entries, count 4SP clears them all. S = 2 and P = 3 clear
    // 6 entries in each group, through pulsesList, positions, cutFrom and cutTo in turn.
    for (Rows* rows : rowGroups(record)) {
        for (auto& row : *rows) {
            std::size_t n = std::min(count, row.size());
            std::fill_n(row.begin(), n, 0);
            count -= n;
        }
    }
}

} // namespace

bool getChainsHeader(platform::MessageSink& window, std::uint16_t S, std::uint16_t P,
                     std::unique_ptr<ChainsHeader>& record) {
    std::unique_ptr<ChainsHeader> fresh;
    // A record is allocated only when none is held; otherwise fresh stays empty and the held
    // record is reused.
    if (!record && !allocateBlock(window, "newChainsHeader", [&] { fresh = std::make_unique<ChainsHeader>(); }))
        return false;
    ChainsHeader& target = fresh ? *fresh : *record;
    if ((S > target.wMaxSize || P > target.wMaxPulses) && !remake(window, target, S, P)) return false;
    target.wPretenders = 0;
    target.wQuanPulses = 0;
    target.wSeekingPulsesQuantity = 0;
    clearCostEntries(target, 2u * S);
    clearRowEntries(target, 4u * S * P);
    // The new record reaches the caller only after every step has succeeded; on a failure fresh is
    // destroyed and record stays null.
    if (fresh) record = std::move(fresh);
    return true;
}

int addToChainsHeader(platform::MessageSink& window, std::uint16_t seriesType, std::uint16_t processingMode,
                      std::uint16_t makingLevel, std::uint16_t processingLevel, ChainsHeader* record) {
    if (!record) {
        window.messageBox("Не определен lpChainsHeader!", " addToChainsHeader ", platform::MbOk);
        return 0;
    }
    record->wKind = 2;
    record->wSeriesType = seriesType;
    record->lpSeriesTypeName = seriesTypeName(seriesType);
    record->wProcessingMode = processingMode;
    record->lpTaskName = processingModeName(processingMode);
    record->wMakingLevel = makingLevel;
    record->wProcessingLevel = processingLevel;
    return 1;
}

int freeChainsHeader(std::unique_ptr<ChainsHeader>& record) {
    record.reset();
    return 1;
}

// Nothing is allocated here: the costs are cleared whole, and each row only up to rowEntries,
// capped at its own size.
void openChainsHeader(ChainsHeader& record, std::uint16_t quanPulses, std::uint16_t seekingPulses,
                      std::uint16_t rowEntries, bool clearCosts) {
    record.wPretenders = 0;
    record.wQuanPulses = quanPulses;
    record.wSeekingPulsesQuantity = seekingPulses;
    if (clearCosts) std::fill(record.distance.begin(), record.distance.end(), 0);
    for (Rows* rows : rowGroups(record))
        for (auto& row : *rows) std::fill_n(row.begin(), std::min<std::size_t>(rowEntries, row.size()), 0);
}

} // namespace halvern
