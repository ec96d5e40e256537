#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "model/series_header.h"
#include "model/series_settings.h"
#include "platform/api/allocation.h"
#include "platform/api/message_box.h"
#include "processing/records/chains_header.h"

namespace halvern {

// What a programme may write of its two records, saved before it runs: the
// series record without its samples (no programme writes those) and the
// whole chains record. Saving may throw std::bad_alloc with both records
// unchanged; restoring only moves and cannot fail.
// The copies go to slots of the calling thread, one per nesting depth, that
// keep their storage from call to call: a thread that runs programme after
// programme on records of one size (a simulation's worker) allocates for
// them only on its first call.
class SavedRecords {
public:
    SavedRecords(SeriesHeader& series, ChainsHeader* chains);
    ~SavedRecords();
    SavedRecords(const SavedRecords&) = delete;
    SavedRecords& operator=(const SavedRecords&) = delete;
    void restore() noexcept;

    struct Slot {
        SeriesHeader series;
        ChainsHeader chains;
    };

private:
    SeriesHeader& series_;
    ChainsHeader* chains_;
    Slot* slot_ = nullptr;
};

// Runs a programme's body so that neither a bad level nor a lack of memory
// escapes it: a processing level outside 0..100 is refused with a warning
// under `caption` before anything runs, and a std::bad_alloc from anywhere
// in the body shows `outOfMemory` and puts both records back as they were.
// Returns the body's result, or the programme's failure value after either
// report.
template <class Body>
auto guardProgramme(platform::MessageSink& window, const char* caption, std::uint16_t level, const char* outOfMemory,
                    SeriesHeader& series, ChainsHeader* chains, decltype(std::declval<Body>()()) failure, Body&& body)
    -> decltype(body()) {
    try {
        if (!checkSavedEnergyLevel(window, caption, "processing level", level)) return failure;
        SavedRecords saved(series, chains);
        try {
            return body();
        } catch (const std::bad_alloc&) {
            saved.restore();
            throw;
        }
    } catch (const std::bad_alloc&) {
        platform::reportLackOfMemory(window, outOfMemory, "", platform::MbOk);
        return failure;
    }
}

} // namespace halvern
