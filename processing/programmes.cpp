/*
 * Chooses and runs one of eight search programmes. programmeFor maps a processing mode and series
 * type to a Programme. runProgramme calls the matching function pointer of a ProgrammeSet, which
 * fastProgrammes builds once from this library's implementations. Only the two tuple recognitions
 * pass their result back; every other case returns 0.
 */
#include "processing/programmes.h"

#include "model/series_codes.h"

namespace halvern {

const ProgrammeSet& fastProgrammes() {
    // A function-local static is initialised once, on first call, even when several threads call
    // at the same time.
    static const ProgrammeSet programmes{
        &detectKnownPulses, &recognizeKnownPulses, &detectUnknownPulses, &recognizeUnknownPulses,
        &detectKnownTuples, &recognizeKnownTuples, &detectUnknownTuples, &recognizeUnknownTuples,
    };
    return programmes;
}

Programme programmeFor(std::uint16_t processingMode, std::uint16_t seriesType) {
    const bool unknownSingle = isUnknownCountSingleType(seriesType);
    const bool unknownTuple = isUnknownCountTupleType(seriesType);
    switch (processingMode) {
    // Recognition looks only at the single-pulse unknown-count flag, and the tuple modes look only
    // at the tuple flag.
    case kTaskRecognition: return unknownSingle ? Programme::RecognizeUnknownPulses : Programme::RecognizeKnownPulses;
    case kModeTupleDetection: return unknownTuple ? Programme::DetectUnknownTuples : Programme::DetectKnownTuples;
    case kModeTupleRecognition:
        return unknownTuple ? Programme::RecognizeUnknownTuples : Programme::RecognizeKnownTuples;
    // Every other mode, including an unknown one, falls back to pulse detection.
    default: return unknownSingle ? Programme::DetectUnknownPulses : Programme::DetectKnownPulses;
    }
}

bool readsTraceFlag(Programme programme) {
    // These are exactly the two programmes that runProgramme hands the trace counter.
    return programme == Programme::DetectUnknownTuples || programme == Programme::RecognizeUnknownTuples;
}

bool recognisesTuples(Programme programme) {
    return programme == Programme::RecognizeKnownTuples || programme == Programme::RecognizeUnknownTuples;
}

std::int32_t runProgramme(platform::MessageSink& w, const ProgrammeSet& p, Programme programme,
                          const ProgrammeInput& in) {
    // A missing series runs nothing and returns 0.
    if (!in.series) return 0;
    SeriesHeader& series = *in.series;
    std::uint32_t noTrace = 0;
    // Without a caller's counter, trace binds to a local zero, so the programmes always receive a
    // reference.
    std::uint32_t& trace = in.dwDebugRepeat ? *in.dwDebugRepeat : noTrace;
    switch (programme) {
    case Programme::None: return 0;
    case Programme::DetectKnownPulses:
        p.detectKnownPulses(w, in.etalons, in.required, in.Tmin, in.Tmax, in.level, in.chains, series);
        return 0;
    case Programme::RecognizeKnownPulses:
        p.recognizeKnownPulses(w, in.etalons, in.required, in.Tmin, in.Tmax, in.level, in.chains, series);
        return 0;
    case Programme::DetectUnknownPulses:
        p.detectUnknownPulses(w, in.etalons, in.required, in.Tmin, in.Tmax, in.level, in.chains, series);
        return 0;
    case Programme::RecognizeUnknownPulses:
        p.recognizeUnknownPulses(w, in.etalons, in.required, in.Tmin, in.Tmax, in.level, in.chains, series);
        return 0;
    case Programme::DetectKnownTuples:
        p.detectKnownTuples(w, in.etalons, in.subset, in.proceeding, in.Tmin, in.Tmax, in.level, in.chains, series);
        return 0;
    case Programme::RecognizeKnownTuples:
        return p.recognizeKnownTuples(w, in.etalons, in.reserveSizes, in.reserveRows, in.reserveCount, in.proceeding,
                                      in.Tmin, in.Tmax, in.level, in.chains, series);
    case Programme::DetectUnknownTuples:
        p.detectUnknownTuples(w, in.etalons, in.subset, in.proceeding, in.Tmin, in.Tmax, in.level, in.chains, series,
                              trace);
        return 0;
    case Programme::RecognizeUnknownTuples:
        return p.recognizeUnknownTuples(w, in.etalons, in.reserveSizes, in.reserveRows, in.reserveCount,
                                        in.proceeding, in.Tmin, in.Tmax, in.level, in.chains, series, trace);
    }
    // This is reached only for a value outside the listed enumerators.
    return 0;
}

} // namespace halvern
