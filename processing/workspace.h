#pragma once

#include "model/workspace.h"

namespace halvern {

struct Chain;
struct KnownDetectionWork;
struct KnownRecognitionWork;
struct UnknownDetectionWork;
struct UnknownRecognitionWork;
struct ListTaps;
struct BlockScratch;
struct LeastScratch;
struct PairScratch;
struct SlotStack;

// Every work area of one thread that runs programmes (and synthesises
// their series), each defined beside the routine that uses it. A
// simulation's workers, the shell's thread and a test's thread each have
// one; release() gives its memory back after a run (one at N = 32767 holds
// megabytes).
struct Workspace {
    ModelWorkspace& model = threadModelWorkspace();
    WorkArea<KnownDetectionWork> knownDetection; // tables of a known-pulse detection
    WorkArea<Chain> foundChain;                  // the chain a known-chain detection found
    WorkArea<KnownRecognitionWork> knownRecognition;
    WorkArea<UnknownDetectionWork> unknownDetection; // tables and sets of an unknown-count detection
    WorkArea<ListTaps> listTaps;                     // an etalon list laid out for the blocked correlation
    WorkArea<BlockScratch> fitKernel;                // prefix rows and fragment minima of a block of starts
    WorkArea<LeastScratch> leastCosts;               // least costs and labels of the correlation
    WorkArea<PairScratch> pairedTaps;                // the series and taps in pairs for the wide path
    WorkArea<SlotStack> savedRecords;                // the programme guard's copies of the records
    // Tables and sets of an unknown-count recognition.
    WorkArea<UnknownRecognitionWork> unknownRecognition;

    // Gives back every area's memory, the model's included; only between
    // programmes, none running on this thread.
    void release() noexcept;
    bool holdsNone() const;
};

// The calling thread's workspace: the one way every area is reached.
Workspace& threadWorkspace();

} // namespace halvern
