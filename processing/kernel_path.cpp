/*
 * Chooses, for the whole process, whether kernels run their wide (AVX2) build or their plain
 * build. The path starts as wide only when wide kernels are compiled in and the processor reports
 * AVX2. setKernelPath can change it later, and each thread counts how often kernelPath was asked
 * for each path.
 */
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
    // A function-local static is initialised once, on first use, even when several threads reach
    // it together.
    static std::atomic<KernelPath> path{detectWide() ? KernelPath::Wide : KernelPath::Plain};
    return path;
}

// Per thread, so that counting costs the kernels no shared cache line.
thread_local unsigned long long answers[2] = {0, 0};

} // namespace

bool wideKernelsSupported() {
    static const bool supported = detectWide();
    return supported;
}

KernelPath kernelPath() {
    // Relaxed order is enough because the only thing read is the path value itself.
    const KernelPath path = chosenPath().load(std::memory_order_relaxed);
    ++answers[static_cast<int>(path)];
    return path;
}

// Counts only the calling thread's answers.
unsigned long long kernelPathAnswers(KernelPath path) { return answers[static_cast<int>(path)]; }

void setKernelPath(KernelPath path) {
    // A request for the wide path on a processor without it falls back to plain.
    if (path == KernelPath::Wide && !wideKernelsSupported()) path = KernelPath::Plain;
    chosenPath().store(path, std::memory_order_relaxed);
}

} // namespace halvern
