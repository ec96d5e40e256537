#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/api/message_box.h"

namespace halvern {

// The best candidate placements (chains) of the last processing run, ranked
// by cost ascending. Slot i holds distance[i] (cost), lengths[i] (pulse count)
// and, per pulse in time order, the 1-based etalon number pulsesList[i][k],
// the start positions[i][k] and the kept fragment cutFrom[i][k]..cutTo[i][k].
// Every row has wMaxPulses entries; slots 0..wPretenders-1 are valid.
struct ChainsHeader {
    std::uint16_t wMaxSize = 0;
    std::uint16_t wPretenders = 0;
    std::uint16_t wMaxPulses = 0;
    std::uint16_t wQuanPulses = 0;
    std::uint16_t wSeekingPulsesQuantity = 0;
    std::vector<std::int32_t> distance;
    std::vector<std::int32_t> lengths;
    std::vector<std::vector<std::int16_t>> pulsesList;
    std::vector<std::vector<std::int16_t>> positions;
    std::vector<std::vector<std::int16_t>> cutFrom;
    std::vector<std::vector<std::int16_t>> cutTo;
    std::uint16_t wKind = 0;
    std::uint16_t wSeriesType = 0;
    std::uint16_t wProcessingMode = 0;
    const char* lpTaskName = nullptr;       // static text or none
    const char* lpSeriesTypeName = nullptr; // static text or none
    std::uint16_t wMakingLevel = 0;
    std::uint16_t wProcessingLevel = 0;

    bool operator==(const ChainsHeader&) const = default;
};

// How many chains a processing run keeps, at start-up and in a simulation.
constexpr std::uint16_t kChainsKept = 10;

// The most pulse entries (S chains × P pulses) one record may hold: a larger
// request is refused at once as a lack of memory, with the record kept.
constexpr std::size_t kMaxChainCells = std::size_t{1} << 22;

// Makes a record for S chains of up to P pulses, or regrows the one held in
// `record` (a smaller S or P keeps the storage and the stored capacities), then
// resets the counts and clears the entries in use. On a failed allocation it
// shows which block failed and returns false with `record` as it was.
bool getChainsHeader(platform::MessageSink& window, std::uint16_t S, std::uint16_t P,
                     std::unique_ptr<ChainsHeader>& record);

// Labels the record with the run's series type, processing mode, their printed
// names and the two saved-energy levels. 0 (after a message) when there is no record.
int addToChainsHeader(platform::MessageSink& window, std::uint16_t seriesType, std::uint16_t processingMode,
                      std::uint16_t makingLevel, std::uint16_t processingLevel, ChainsHeader* record);

// Releases the record; an absent one is accepted. Always 1.
int freeChainsHeader(std::unique_ptr<ChainsHeader>& record);

// Shows the record as text in a message box and returns the box's result.
int aboutChainsHeader(platform::MessageSink& window, const ChainsHeader& record);

// Opens the record for a programme's run: no chain stored, the two pulse
// counts set, the costs (when asked) and the first `rowEntries` entries of
// every row cleared. The lengths stay as they were.
void openChainsHeader(ChainsHeader& record, std::uint16_t quanPulses, std::uint16_t seekingPulses,
                      std::uint16_t rowEntries, bool clearCosts = true);

} // namespace halvern
