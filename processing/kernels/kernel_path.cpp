#include "processing/kernels/kernel_path.h"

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

bool detectDotProduct() {
#if HALVERN_HAS_WIDE_KERNELS
    return detectWide() && __builtin_cpu_supports("avxvnni");
#else
    return false;
#endif
}

std::atomic<KernelPath>& chosenPath() {
    static std::atomic<KernelPath> path{detectWide() ? KernelPath::Wide : KernelPath::Plain};
    return path;
}

std::atomic<PairProduct>& chosenProduct() {
    static std::atomic<PairProduct> product{detectDotProduct() ? PairProduct::DotProduct : PairProduct::MultiplyAdd};
    return product;
}

// Per thread, so that counting costs the kernels no shared cache line.
thread_local unsigned long long answers[2] = {0, 0};

} // namespace

bool wideKernelsSupported() {
    static const bool supported = detectWide();
    return supported;
}

KernelPath kernelPath() {
    const KernelPath path = chosenPath().load(std::memory_order_relaxed);
    ++answers[static_cast<int>(path)];
    return path;
}

unsigned long long kernelPathAnswers(KernelPath path) { return answers[static_cast<int>(path)]; }

void setKernelPath(KernelPath path) {
    if (path == KernelPath::Wide && !wideKernelsSupported()) path = KernelPath::Plain;
    chosenPath().store(path, std::memory_order_relaxed);
}

bool dotProductSupported() {
    static const bool supported = detectDotProduct();
    return supported;
}

PairProduct pairProduct() { return chosenProduct().load(std::memory_order_relaxed); }

void setPairProduct(PairProduct product) {
    if (product == PairProduct::DotProduct && !dotProductSupported()) product = PairProduct::MultiplyAdd;
    chosenProduct().store(product, std::memory_order_relaxed);
}

} // namespace halvern
