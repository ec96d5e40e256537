#include "processing/kernel_path.h"

#include <atomic>

namespace halvern {

namespace {

bool detectWide() {
#if HALVERN_HAS_WIDE_KERNELS
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

std::atomic<KernelPath>& chosenPath() {
    static std::atomic<KernelPath> path{detectWide() ? KernelPath::Wide : KernelPath::Plain};
    return path;
}

} // namespace

bool wideKernelsSupported() {
    static const bool supported = detectWide();
    return supported;
}

KernelPath kernelPath() { return chosenPath().load(std::memory_order_relaxed); }

void setKernelPath(KernelPath path) {
    if (path == KernelPath::Wide && !wideKernelsSupported()) path = KernelPath::Plain;
    chosenPath().store(path, std::memory_order_relaxed);
}

} // namespace halvern
