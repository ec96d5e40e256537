/*
 * Creates, sizes, fills and labels the restoring-error record that holds the simulation's error
 * tables. getRestErrHeader creates the record when it is absent and rebuilds its axes and six
 * tables only when the request exceeds the reserve, reporting a failed step in a box. Otherwise it
 * zeroes the in-use part. initRestErrHeader fills the axes as progressions, and
 * addInitRestErrHeader stamps the series type, mode, levels and printed names.
 */
#include "simulation/restore_error_header.h"

#include <algorithm>

#include "model/series_codes.h"
#include "platform/api/allocation.h"
#include "processing/programmes/printed_names.h"
#include "simulation/memory_texts.h"

namespace halvern {

namespace {

const char* const kUndefined = "Не определен lpErrorHeader!";

// The record's tables and axes as laid out for V pulse values and Lv levels.
struct Layout {
    std::vector<std::int16_t> values, levels;
    std::array<ErrorTable, kErrorTables> tables;
};

// The six table fields in their order, of a record or of a const record.
template <class Record>
auto tableFields(Record& r) {
    // This order fixes the index t that errorTable takes: 0 is lpErrors, 1 lpDetectionErrors, 3
    // lpRecognitionErrors.
    return std::array{&r.lpErrors,       &r.lpDetectionErrors, &r.lpErrorsTable2, &r.lpRecognitionErrors,
                      &r.lpErrorsTable4, &r.lpErrorsTable5};
}

void allocateAxes(std::uint16_t V, std::uint16_t Lv, Layout& layout) {
    layout.values.assign(V, 0);
    layout.levels.assign(Lv, 0);
}

void allocateRows(std::uint16_t Lv, Layout& layout) {
    for (ErrorTable& table : layout.tables) table.resize(Lv);
}

// Too many cells count as a lack of memory.
void allocateCells(std::uint16_t V, std::uint16_t Lv, Layout& layout) {
    // The product is taken in size_t so it cannot wrap. For example, V = Lv = 65535 gives about
    // 4.3e9 cells, checked against kMaxErrorCells before any row is filled.
    if (std::size_t{V} * Lv > kMaxErrorCells) throw std::bad_alloc();
    for (ErrorTable& table : layout.tables)
        for (auto& row : table) row.assign(V, 0);
}

template <class Allocate>
bool reportNoMemory(platform::MessageSink& w, const char* block, Allocate&& allocate) {
    return allocateOrReport(w, {kNoMemoryForErrorBlockHead, block, kNoMemoryForErrorBlockTail}, kErrorRecordCaption,
                            platform::MbOk, std::forward<Allocate>(allocate));
}

// Allocates a layout the way the record's blocks are made: the axes, then
// the rows of every table, then their cells; false after reporting the step
// that failed.
bool allocateLayout(platform::MessageSink& w, std::uint16_t V, std::uint16_t Lv, Layout& layout) {
    // && stops at the first failing step, so only that step's block name is reported. The partly
    // filled layout is discarded and the record keeps its old storage.
    return reportNoMemory(w, "lpNoiseLevel", [&] { allocateAxes(V, Lv, layout); }) &&
           reportNoMemory(w, "lpErrors", [&] { allocateRows(Lv, layout); }) &&
           reportNoMemory(w, "lpErrors[]", [&] { allocateCells(V, Lv, layout); });
}

void adoptLayout(RestoreErrorHeader& record, std::uint16_t V, std::uint16_t Lv, Layout& layout) {
    record.wPulseValues = std::move(layout.values);
    record.lpNoiseLevels = std::move(layout.levels);
    for (std::size_t t = 0; t < kErrorTables; ++t) errorTable(record, t) = std::move(layout.tables[t]);
    record.wReservedPulses = V;
    record.wReservedLevels = Lv;
}

void clearInUse(RestoreErrorHeader& record) {
    std::fill_n(record.wPulseValues.begin(), record.wVariousPulses, 0);
    std::fill_n(record.lpNoiseLevels.begin(), record.wNoiseLevels, 0);
    for (std::size_t t = 0; t < kErrorTables; ++t) {
        ErrorTable& table = errorTable(record, t);
        for (std::size_t i = 0; i < record.wNoiseLevels; ++i) std::fill_n(table[i].begin(), record.wVariousPulses, 0);
    }
}

std::int16_t axisValue(std::uint16_t start, std::uint16_t step, std::size_t index) {
    // The sum is formed in unsigned 32 bits and cut to 16, so a progression past 65535 wraps:
    // start 65000, step 1000, index 1 gives 66000 - 65536 = 464.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(start + step * static_cast<std::uint32_t>(index)));
}

} // namespace

ErrorTable& errorTable(RestoreErrorHeader& record, std::size_t t) { return *tableFields(record)[t]; }

const ErrorTable& errorTable(const RestoreErrorHeader& record, std::size_t t) { return *tableFields(record)[t]; }

bool getRestErrHeader(platform::MessageSink& w, std::uint16_t V, std::uint16_t Lv, std::int32_t repeats,
                      std::unique_ptr<RestoreErrorHeader>& record) {
    std::unique_ptr<RestoreErrorHeader> made;
    if (!record && !allocateOrReport(w, kNoMemoryForErrorRecord, kErrorRecordCaption, platform::MbOk,
                                     [&] { made = std::make_unique<RestoreErrorHeader>(); }))
        return false;
    // For a fresh record, made owns it until success; on a later failure it is dropped and the
    // caller's pointer stays null.
    RestoreErrorHeader& target = record ? *record : *made;
    // Growth is checked per axis, but a rebuild sizes both axes and all six tables to the
    // requested V and Lv, which can shrink the reserve of the axis that did not grow.
    if (made || V > target.wReservedPulses || Lv > target.wReservedLevels) {
        Layout layout;
        if (!allocateLayout(w, V, Lv, layout)) return false;
        adoptLayout(target, V, Lv, layout);
    }
    target.wNoiseLevels = Lv;
    target.wVariousPulses = V;
    target.repeats = repeats;
    // Runs after the counts are set, because clearInUse zeroes only the first V values, the first
    // Lv levels and the Lv by V cells of each table.
    clearInUse(target);
    if (made) record = std::move(made);
    return true;
}

int freeRestErrHeader(std::unique_ptr<RestoreErrorHeader>& record) {
    // Always returns 1, even when the record was already empty.
    record.reset();
    return 1;
}

int initRestErrHeader(platform::MessageSink& w, std::uint16_t V, std::uint16_t valueStart, std::uint16_t valueStep,
                      std::uint16_t Lv, std::uint16_t levelStart, std::uint16_t levelStep, std::int32_t repeats,
                      RestoreErrorHeader* record) {
    const char* const caption = " initRestErrHeader ";
    // The checks run in order, so a null record is reported before any size. Only growth beyond
    // the reserve is refused, since this function never allocates.
    const char* refusal = !record                        ? kUndefined
                          : V > record->wReservedPulses  ? "Неверно задан wVariousPulsesNumber!"
                          : Lv > record->wReservedLevels ? "Неверно задан wNoiseLevels!"
                                                         : nullptr;
    if (refusal) {
        w.messageBox(refusal, caption, platform::MbOk);
        return 0;
    }
    record->wVariousPulses = V;
    record->wNoiseLevels = Lv;
    record->repeats = repeats;
    record->ifComplete = 0;
    for (std::size_t j = 0; j < V; ++j) record->wPulseValues[j] = axisValue(valueStart, valueStep, j);
    for (std::size_t i = 0; i < Lv; ++i) record->lpNoiseLevels[i] = axisValue(levelStart, levelStep, i);
    // Only lpErrors is zeroed here, and only its first V cells per row. The zeroing covers every
    // reserved row, not just the first Lv.
    for (auto& row : record->lpErrors) std::fill_n(row.begin(), V, 0);
    return 1;
}

const char* restErrTaskName(std::uint16_t processingMode) {
    switch (processingMode) {
    case kModeJointEstimation:
    case kModeJointEstimationVariant: return "joint detection and estimation";
    case kModeBlindDetection: return "blind detection";
    default: return processingModeName(processingMode);
    }
}

int addInitRestErrHeader(platform::MessageSink& w, std::uint16_t seriesType, std::uint16_t processingMode,
                         std::uint16_t makingLevel, std::uint16_t processingLevel, RestoreErrorHeader* record) {
    if (!record) {
        w.messageBox(kUndefined, " addInitRestErrHeader ", platform::MbOk);
        return 0;
    }
    record->wKind = 2;
    record->wSeriesType = seriesType;
    record->wProcessingMode = processingMode;
    record->wMakingLevel = makingLevel;
    record->wProcessingLevel = processingLevel;
    record->lpSeriesTypeName = seriesTypeName(seriesType);
    record->lpTaskName = restErrTaskName(processingMode);
    return 1;
}

} // namespace halvern
