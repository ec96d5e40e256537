#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/api/message_box.h"

namespace halvern {

// One table of the error record: row i per noise level, cell j per pulse
// value. Every row holds wReservedPulses cells; the first wVariousPulses of
// the first wNoiseLevels rows are in use.
using ErrorTable = std::vector<std::vector<std::int32_t>>;

constexpr std::size_t kErrorTables = 6;

// The result of one statistical simulation: the simulated pulse counts
// (pulse values), the noise levels, the repeats, six tables of cells
// [noise level][pulse value], the labels of the run and a completion flag.
struct RestoreErrorHeader {
    std::uint16_t wReservedPulses = 0;
    std::uint16_t wVariousPulses = 0;
    std::uint16_t wReservedLevels = 0;
    std::uint16_t wNoiseLevels = 0;
    std::int32_t repeats = 0;
    std::vector<std::int16_t> wPulseValues;  // wReservedPulses entries
    std::vector<std::int16_t> lpNoiseLevels; // wReservedLevels entries (sigmas)
    ErrorTable lpErrors;                     // table 0: mean residual energy per repeat
    ErrorTable lpDetectionErrors;            // table 1: position error
    ErrorTable lpErrorsTable2;               // table 2: always 0
    ErrorTable lpRecognitionErrors;          // table 3: repeats whose recognised tuple was not the generated one
    ErrorTable lpErrorsTable4;               // table 4: always 0
    ErrorTable lpErrorsTable5;               // table 5: always 0
    std::uint16_t wKind = 0;                 // 0 until labelled, then 2
    std::uint16_t wSeriesType = 0;
    std::uint16_t wProcessingMode = 0;
    const char* lpTaskName = nullptr;       // static text or none
    const char* lpSeriesTypeName = nullptr; // static text or none
    std::uint16_t wMakingLevel = 0;
    std::uint16_t wProcessingLevel = 0;
    std::uint16_t ifComplete = 0; // 1 once a simulation has filled the tables

    bool operator==(const RestoreErrorHeader&) const = default;
};

// Table t (0..5) of the record, in the order of its fields.
ErrorTable& errorTable(RestoreErrorHeader& record, std::size_t t);
const ErrorTable& errorTable(const RestoreErrorHeader& record, std::size_t t);

// The most cells one table may hold; a larger request is refused as a lack
// of memory, since pulse values and levels come straight from a dialog.
constexpr std::size_t kMaxErrorCells = std::size_t{1} << 22;

// Makes the record (none given) or reuses it for V pulse values and Lv noise
// levels, laying it out anew when either exceeds what it is laid out for;
// then sets the counts and repeats and clears the axes and every cell in use.
// Returns false after a reported lack of memory, the record then as it was.
bool getRestErrHeader(platform::MessageSink& w, std::uint16_t V, std::uint16_t Lv, std::int32_t repeats,
                      std::unique_ptr<RestoreErrorHeader>& record);

// Releases the record; accepts none. Always 1.
int freeRestErrHeader(std::unique_ptr<RestoreErrorHeader>& record);

// Fills the axes: pulse value j = valueStart + valueStep * j and noise level
// i = levelStart + levelStep * i (both truncated to 16 bits), sets the
// counts and repeats, clears table 0 and ifComplete. Returns 0 after a
// reported refusal (no record, more values or levels than laid out for),
// the record then unchanged.
int initRestErrHeader(platform::MessageSink& w, std::uint16_t V, std::uint16_t valueStart, std::uint16_t valueStep,
                      std::uint16_t Lv, std::uint16_t levelStart, std::uint16_t levelStep, std::int32_t repeats,
                      RestoreErrorHeader* record);

// Labels the record with the run's codes, their printed names and the two
// saved-energy levels. 0 after a reported refusal (no record).
int addInitRestErrHeader(platform::MessageSink& w, std::uint16_t seriesType, std::uint16_t processingMode,
                         std::uint16_t makingLevel, std::uint16_t processingLevel, RestoreErrorHeader* record);

// The printed name of a processing mode in the error record.
const char* restErrTaskName(std::uint16_t processingMode);

// The record's dump: counts, axes, and tables 0 and 1 by pulse value.
std::string restErrHeaderText(const RestoreErrorHeader& record);

// Shows the dump in a plain box captioned "aboutRestErrHeader Info".
void aboutRestErrHeader(platform::MessageSink& w, const RestoreErrorHeader& record);

} // namespace halvern
