/*
 * Runs the layered search for a single tuple over a series of unknown pulse count. The two public
 * entries differ only by caption and by the `older` flag. detect wraps detectUnguarded in
 * guardProgramme, which checks the members, then the layered input, and prepares the work before
 * opening the chains record. It then searches tuple 0 and writes the placement, the groups and the
 * found count. `older` decides whether a chain left at the unreached cost still becomes the
 * result.
 */
#include "processing/programmes/unknown_tuple_detection.h"

#include "processing/programmes/memory_texts.h"
#include "processing/programmes/programme_guard.h"
#include "processing/records/found_placement.h"
#include "processing/records/tuple_groups.h"
#include "processing/searches/layered_run.h"

namespace halvern {

namespace {

int detectUnguarded(platform::MessageSink& window, const char* caption, bool older,
                    std::span<const PulseHeader> etalons, std::span<const std::int32_t> tuple, std::uint16_t Tmin,
                    std::uint16_t Tmax, std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                    std::uint32_t& dwDebugRepeat) {
    // A one-entry list, because the layered checks and preparation take a list of tuples; this
    // programme only ever searches entry 0.
    std::vector<TupleMembers> tuples(1);
    if (!checkTupleMembers(window, caption, etalons, tuple, series.wImpulseSize, tuples[0])) return 0;
    const SearchInput input = checkLayeredInput(window, caption, etalons, tuples, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    // The chains record is opened once the work is made, so that a lack of
    // memory leaves it as it was.
    LayeredWork work;
    if (!prepareLayeredWork(window, input, etalons, tuples, Tmin, Tmax, level, series, work)) return 0;
    openChainsHeader(*chains, 0, 0, series.wMaxPulses);
    Chain chain;
    // kUnreached is the cost of a chain that reaches nothing; a nonzero dwDebugRepeat turns the
    // region traces on.
    searchLayeredTuple(window, work, 0, Tmin, Tmax, kUnreached, dwDebugRepeat != 0, chain);
    // Without `older`, a chain still at kUnreached counts as not found, and an empty Chain stands
    // as the result.
    const bool taken = older || chain.distance < kUnreached;
    // The searched chain is offered whether it was taken or not, so the record holds it even when
    // the placement is empty.
    offerChain(*chains, chain);
    const Chain result = taken ? chain : Chain{};
    writeFoundPlacement(series, result);
    // Groups come from the result's pulse count and the tuple size, starting at member 0; an
    // untaken search writes empty groups.
    writeTupleGroups(series, taken ? formTupleGroups(result.size(), tuple.size(), 0) : TupleGroups{});
    chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(result.size());
    // Cleared only on this completed path, so a refused or failed call leaves the traces on for
    // the next call.
    dwDebugRepeat = 0;
    return 1;
}

int detect(platform::MessageSink& window, const char* caption, bool older, std::span<const PulseHeader> etalons,
           std::span<const std::int32_t> tuple, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
           ChainsHeader* chains, SeriesHeader& series, std::uint32_t& dwDebugRepeat) {
    return guardProgramme(window, caption, level, kNoMemoryForLayers, series, chains, 0, [&] {
        return detectUnguarded(window, caption, older, etalons, tuple, Tmin, Tmax, level, chains, series,
                               dwDebugRepeat);
    });
}

} // namespace

int detectUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                        std::span<const std::int32_t> tuple, std::uint16_t, std::uint16_t Tmin, std::uint16_t Tmax,
                        std::uint16_t level, ChainsHeader* chains, SeriesHeader& series, std::uint32_t& dwDebugRepeat) {
    return detect(window, " detectUnknownTuples ", false, etalons, tuple, Tmin, Tmax, level, chains, series,
                  dwDebugRepeat);
}

int detectUnknownTuplesOld(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> tuple, std::uint16_t, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat) {
    return detect(window, " detectUnknownTuplesOld ", true, etalons, tuple, Tmin, Tmax, level, chains, series,
                  dwDebugRepeat);
}

} // namespace halvern
