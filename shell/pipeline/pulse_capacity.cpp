/*
 * Derives the pulse-count bounds for a series length and grows the buffers sized by the largest
 * pulse count before that count is adopted. reservedBoundsFor checks the settings and computes the
 * bounds, then reservePulseCapacity grows the chains record and after it both etalon sequences.
 * Each grower leaves its target untouched after a reported failure; the sequences are built as new
 * copies and moved in only once both exist.
 */
#include "shell/pipeline/pulse_capacity.h"

#include <vector>

#include "platform/api/allocation.h"
#include "processing/records/chains_header.h"
#include "shell/commands/memory_texts.h"
#include "shell/dialogs/settings_checks.h"

namespace halvern {
namespace {

// A copy of sequence grown to n entries, the new ones `fill`.
std::vector<std::uint16_t> grownCopy(const std::vector<std::uint16_t>& sequence, std::size_t n, std::uint16_t fill) {
    // The copy keeps every existing entry, and a sequence already at least n long comes back
    // unchanged, never shortened.
    std::vector<std::uint16_t> grown(sequence);
    if (grown.size() < n) grown.resize(n, fill);
    return grown;
}

} // namespace

std::optional<PulseCountBounds> pulseCountBoundsFor(platform::MessageSink& window, std::uint32_t N,
                                                    const SeriesChoice& distances) {
    constexpr std::uint16_t L = WorkbenchState::wEtalonLength;
    // The check shows its own message, so a refusal here returns nothing without a further report.
    if (!checkPulseCountSettings(window, N, L, distances.wTmin, distances.wTmax)) return std::nullopt;
    return boundsOfLength(N, distances, L, false);
}

bool growEtalonSequences(platform::MessageSink& window, EtalonLists& lists, std::uint16_t maxPulses) {
    // The default etalon is narrowed to 16 bits to serve as the fill value.
    const auto fill = static_cast<std::uint16_t>(lists.dwDefaultEtalon);
    const std::size_t etalonSize = std::max<std::size_t>(lists.lpEtalonSequence.size(), maxPulses);
    // The user sequence is sized to at least the etalon sequence's new size; for example, etalon
    // 10, user 4 and maxPulses 12 give 12 and 12.
    const std::size_t userSize = std::max(lists.lpUserSequence.size(), etalonSize);
    // When both sizes are already reached there is no allocation and no message.
    if (lists.lpEtalonSequence.size() == etalonSize && lists.lpUserSequence.size() == userSize) return true;
    std::vector<std::uint16_t> etalon, user;
    if (!platform::allocateOrReport(window, kNoMemoryForEtalonSequence, kInfoCaption,
                                    platform::MbOk | platform::MbIconWarning, [&] {
                                        // Both copies are made inside the guarded call, so a
                                        // failure on the second leaves the lists exactly as they
                                        // were.
                                        etalon = grownCopy(lists.lpEtalonSequence, etalonSize, fill);
                                        user = grownCopy(lists.lpUserSequence, userSize, fill);
                                    }))
        return false;
    // The sequences are moved in only after both copies succeeded, so they never end up at
    // mismatched sizes.
    lists.lpEtalonSequence = std::move(etalon);
    lists.lpUserSequence = std::move(user);
    return true;
}

bool growChainsRecord(platform::MessageSink& window, Records& records, std::uint16_t maxPulses) {
    // An existing record that is long enough is kept; a missing one is always made, even for a
    // small maxPulses.
    if (records.lpChainsHeader && records.wChainsMaxPulses >= maxPulses) return true;
    if (!getChainsHeader(window, records.wChainsMaxSize, maxPulses, records.lpChainsHeader)) return false;
    // The recorded capacity changes only after the maker succeeded, so after a failure the old
    // value still describes the old record.
    records.wChainsMaxPulses = maxPulses;
    return true;
}

bool reservePulseCapacity(platform::MessageSink& window, WorkbenchState& state, std::uint16_t maxPulses) {
    // The chains record first: it is the larger block, and a sequence grown
    // for a refused change would be harmless but needless.
    if (!growChainsRecord(window, state.records, maxPulses)) return false;
    return growEtalonSequences(window, state.lists, maxPulses);
}

std::optional<PulseCountBounds> reservedBoundsFor(platform::MessageSink& window, WorkbenchState& state,
                                                  std::uint32_t N) {
    auto bounds = pulseCountBoundsFor(window, N, state.settings.inForce);
    // Bounds come back only once the capacity for their wMaxPulses is in place.
    if (!bounds || !reservePulseCapacity(window, state, bounds->wMaxPulses)) return std::nullopt;
    return bounds;
}

} // namespace halvern
