/*
 * Gathers one thread's work areas: release frees each, the model's too, holdsNone is true only
 * when every area is empty, and threadWorkspace returns one instance per thread.
 */
#include "processing/workspace.h"

namespace halvern {

void Workspace::release() noexcept {
    model.release();
    knownDetection.release();
    foundChain.release();
    knownRecognition.release();
    unknownDetection.release();
    unknownRecognition.release();
    listTaps.release();
    fitKernel.release();
    leastCosts.release();
    pairedTaps.release();
    savedRecords.release();
}

bool Workspace::holdsNone() const {
    return model.holdsNone() && !knownDetection.held() && !foundChain.held() && !knownRecognition.held() &&
           !unknownDetection.held() && !unknownRecognition.held() && !listTaps.held() && !fitKernel.held() &&
           !leastCosts.held() && !pairedTaps.held() && !savedRecords.held();
}

Workspace& threadWorkspace() {
    // thread_local builds it on a thread's first call and destroys it when that thread exits.
    thread_local Workspace workspace;
    return workspace;
}

} // namespace halvern
