/*
 * Keeps one ModelWorkspace per thread, made at its first call; release drops the synthesis area.
 */
#include "model/workspace.h"

namespace halvern {

void ModelWorkspace::release() noexcept { synthesis.release(); }

bool ModelWorkspace::holdsNone() const { return !synthesis.held(); }

ModelWorkspace& threadModelWorkspace() {
    thread_local ModelWorkspace workspace;
    return workspace;
}

} // namespace halvern
