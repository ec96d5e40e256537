/*
 * Makes and frees free-standing etalons. The header and its samples are allocated in two steps,
 * each reporting its own text on failure; the sizes are then set and the values copied.
 */
#include "model/pulse_header.h"

#include <algorithm>

#include "model/memory_texts.h"
#include "platform/api/allocation.h"

namespace halvern {

std::unique_ptr<PulseHeader> getPulseHeader(platform::MessageSink& w, std::uint16_t count, std::uint16_t number,
                                            std::span<const std::int16_t> values) {
    std::unique_ptr<PulseHeader> header;
    if (!allocateOrReport(w, kNoMemoryForPulseHeader, "", platform::MbOk,
                          [&] { header = std::make_unique<PulseHeader>(); }))
        return nullptr;
    // Returning nullptr here drops header, which frees the header made above.
    if (!allocateOrReport(w, kNoMemoryForPulseData, "", platform::MbOk, [&] { header->lpData.assign(count, 0); }))
        return nullptr;
    header->wReservedSize = count;
    header->wSize = count;
    header->wNumber = number;
    // Copies at most count values; the rest stay zero from assign.
    std::copy_n(values.begin(), std::min<std::size_t>(values.size(), count), header->lpData.begin());
    return header;
}

void freePulseHeader(std::unique_ptr<PulseHeader>& header) { header.reset(); }

} // namespace halvern
