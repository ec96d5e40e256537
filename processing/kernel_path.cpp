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
