/*
 * Recognises which of several stored tuples best explains a series of unknown pulse count. It runs
 * the layered search of each tuple in turn over one prepared work and keeps the strictly cheapest
 * chain. The unguarded body checks and collects the stored tuples and checks the layered input. It
 * prepares the work once for all tuples, and only then opens the chains record. After the loop,
 * the kept chain, its groups and the tuple's 1-based number are written to the series record.
 */
#include "processing/programmes/unknown_tuple_recognition.h"

#include "processing/programmes/memory_texts.h"
#include "processing/programmes/programme_guard.h"
#include "processing/records/found_placement.h"
#include "processing/records/tuple_groups.h"
#include "processing/searches/layered_run.h"

namespace halvern {

namespace {

const char* const kCaption = " recognizeUnknownTuples ";

} // namespace

static int recognizeUnknownTuplesUnguarded(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                                           std::span<const std::int32_t> sizes,
                                           std::span<const std::vector<std::int32_t>> tuples, std::int32_t count,
                                           std::uint16_t, std::uint16_t Tmin, std::uint16_t Tmax, std::uint16_t level,
                                           ChainsHeader* chains, SeriesHeader& series, std::uint32_t& dwDebugRepeat) {
    std::vector<TupleMembers> stored;
    if (!checkStoredTuples(window, kCaption, etalons, sizes, tuples, count, series.wImpulseSize, stored)) return 0;
    const SearchInput input = checkLayeredInput(window, kCaption, etalons, stored, Tmin, chains, series);
    if (input == SearchInput::Refused) return 0;
    // The chains record is opened once the work is made, so that a lack of
    // memory leaves it as it was.
    LayeredWork work;
    if (!prepareLayeredWork(window, input, etalons, stored, Tmin, Tmax, level, series, work)) return 0;
    openChainsHeader(*chains, 0, 0, series.wMaxPulses);
    // best starts at the unreached cost, so a tuple whose chain stays unreached never wins, and
    // result stays 0 when none does. The strict < keeps the earlier tuple on a tie: distances 500,
    // 300, 300 give result 2.
    std::int32_t best = kUnreachedTuple;
    int result = 0;
    Chain chain, kept;
    TupleGroups keptGroups;
    for (std::size_t t = 0; t < stored.size(); ++t) {
        searchLayeredTuple(window, work, t, Tmin, Tmax, kUnreachedTuple, dwDebugRepeat != 0, chain);
        if (chain.distance < best) {
            best = chain.distance;
            result = static_cast<int>(t + 1);
            kept = chain;
            keptGroups = formTupleGroups(chain.size(), stored[t].size(), 0);
        }
        // Every tuple's chain is offered, won or not, so the chains record ranks all tuples.
        offerChain(*chains, chain);
    }
    writeFoundPlacement(series, kept);
    // When no tuple won, kept and keptGroups are still default, so an empty placement and empty
    // groups are written alongside 0.
    series.wRecognizedSubset = static_cast<std::uint16_t>(result);
    writeTupleGroups(series, keptGroups);
    chains->wSeekingPulsesQuantity = static_cast<std::uint16_t>(kept.size());
    // Cleared only after a completed call; refused or failed calls keep the traces on.
    dwDebugRepeat = 0;
    return result;
}

int recognizeUnknownTuples(platform::MessageSink& window, std::span<const PulseHeader> etalons,
                           std::span<const std::int32_t> sizes, std::span<const std::vector<std::int32_t>> tuples,
                           std::int32_t count, std::uint16_t proceeding, std::uint16_t Tmin, std::uint16_t Tmax,
                           std::uint16_t level, ChainsHeader* chains, SeriesHeader& series,
                           std::uint32_t& dwDebugRepeat) {
    return guardProgramme(window, kCaption, level, kNoMemoryForLayers, series, chains, 0, [&] {
        return recognizeUnknownTuplesUnguarded(window, etalons, sizes, tuples, count, proceeding, Tmin, Tmax, level,
                                               chains, series, dwDebugRepeat);
    });
}

} // namespace halvern
