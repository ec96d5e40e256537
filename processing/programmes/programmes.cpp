/*
 * Picks the processing programme for a mode and series type, then calls that programme from a
 * chosen ProgrammeSet with the arguments its kind takes. fastProgrammes builds the default set
 * once. programmeFor chooses among the eight programmes, and runProgramme unpacks a ProgrammeInput
 * into the argument list of a single-etalon, tuple-detection or tuple-recognition programme. The
 * two predicates tell a caller whether a programme reads the trace flag and whether its result is
 * a tuple.
 */
#include "processing/programmes/programmes.h"

#include "model/series_codes.h"

namespace halvern {

const ProgrammeSet& fastProgrammes() {
    // A function-local static, built on the first call and returned on every later one; the
    // entries fill ProgrammeSet's fields in declaration order, so both lists must stay in the same
    // order.
    static const ProgrammeSet programmes{
        &detectKnownPulses, &recognizeKnownPulses, &detectUnknownPulses, &recognizeUnknownPulses,
        &detectKnownTuples, &recognizeKnownTuples, &detectUnknownTuples, &recognizeUnknownTuples,
    };
    return programmes;
}

Programme programmeFor(std::uint16_t processingMode, std::uint16_t seriesType) {
    // Both flags are computed up front because the single-etalon programmes choose their
    // unknown-count form by a different type test than the tuple programmes do.
    const bool unknownSingle = isUnknownCountSingleType(seriesType);
    const bool unknownTuple = isUnknownCountTupleType(seriesType);
    switch (processingMode) {
    case kTaskRecognition: return unknownSingle ? Programme::RecognizeUnknownPulses : Programme::RecognizeKnownPulses;
    case kModeTupleDetection: return unknownTuple ? Programme::DetectUnknownTuples : Programme::DetectKnownTuples;
    case kModeTupleRecognition:
        return unknownTuple ? Programme::RecognizeUnknownTuples : Programme::RecognizeKnownTuples;
    // Every mode not named above, unknown values included, runs a single-etalon detection.
    default: return unknownSingle ? Programme::DetectUnknownPulses : Programme::DetectKnownPulses;
    }
}

bool readsTraceFlag(Programme programme) {
    return programme == Programme::DetectUnknownTuples || programme == Programme::RecognizeUnknownTuples;
}

bool recognisesTuples(Programme programme) {
    return programme == Programme::RecognizeKnownTuples || programme == Programme::RecognizeUnknownTuples;
}

std::int32_t runProgramme(platform::MessageSink& w, const ProgrammeSet& p, Programme programme,
                          const ProgrammeInput& in) {
    if (!in.series) return 0;
    SeriesHeader& series = *in.series;
    std::uint32_t noTrace = 0;
    // Without a trace flag, the unknown-count tuple programmes get a reference to a local zero, so
    // their traces stay off.
    std::uint32_t& trace = in.dwDebugRepeat ? *in.dwDebugRepeat : noTrace;
    // The argument lists of the three kinds; the trace flag follows them in
    // the unknown-count tuple programmes.
    auto single = [&](auto run) {
        run(w, in.etalons, in.required, in.Tmin, in.Tmax, in.level, in.chains, series);
        // Single-etalon and tuple-detection programmes give no result here; only tuple recognition
        // returns a value.
        return 0;
    };
    auto detectTuple = [&](auto run, auto&&... flag) {
        run(w, in.etalons, in.subset, in.proceeding, in.Tmin, in.Tmax, in.level, in.chains, series, flag...);
        return 0;
    };
    auto recogniseTuple = [&](auto run, auto&&... flag) -> std::int32_t {
        return run(w, in.etalons, in.reserveSizes, in.reserveRows, in.reserveCount, in.proceeding, in.Tmin, in.Tmax,
                   in.level, in.chains, series, flag...);
    };
    switch (programme) {
    case Programme::None: return 0;
    case Programme::DetectKnownPulses: return single(p.detectKnownPulses);
    case Programme::RecognizeKnownPulses: return single(p.recognizeKnownPulses);
    case Programme::DetectUnknownPulses: return single(p.detectUnknownPulses);
    case Programme::RecognizeUnknownPulses: return single(p.recognizeUnknownPulses);
    case Programme::DetectKnownTuples: return detectTuple(p.detectKnownTuples);
    case Programme::RecognizeKnownTuples: return recogniseTuple(p.recognizeKnownTuples);
    case Programme::DetectUnknownTuples: return detectTuple(p.detectUnknownTuples, trace);
    case Programme::RecognizeUnknownTuples: return recogniseTuple(p.recognizeUnknownTuples, trace);
    }
    // Reached only for a Programme value outside the named ones, such as one cast from an integer.
    return 0;
}

} // namespace halvern
