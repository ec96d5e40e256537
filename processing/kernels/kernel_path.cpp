#include "processing/kernels/kernel_path.h"

#include <atomic>

#if HALVERN_HAS_WIDE_KERNELS
#include <cpuid.h>
#endif

namespace halvern {

namespace {

// What the processor and the operating system together allow. Read with
// cpuid directly rather than through the compilers' feature-string builtins,
// whose accepted names differ between compilers and versions.
struct CpuFeatures {
    bool avx2 = false;
    bool avxVnni = false;
    bool avx512 = false;
    bool avx512Vnni = false;
};

CpuFeatures detectFeatures() {
    CpuFeatures features;
#if HALVERN_HAS_WIDE_KERNELS
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return features;
    const bool osSavesWide = (c & bit_OSXSAVE) != 0;
    const bool hasAvx = (c & bit_AVX) != 0;
    if (!osSavesWide || !hasAvx) return features;
    // The 256-bit registers are usable only if the operating system saves
    // both their halves (XMM and YMM state) on a context switch.
    unsigned xcrLow = 0, xcrHigh = 0;
    __asm__ volatile("xgetbv" : "=a"(xcrLow), "=d"(xcrHigh) : "c"(0));
    if ((xcrLow & 0x6) != 0x6) return features;

    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return features;
    const unsigned maxSubLeaf = a;
    features.avx2 = (b & bit_AVX2) != 0;
    // The 512-bit registers also need the mask and both upper halves saved.
    features.avx512 = features.avx2 && (b & bit_AVX512F) != 0 && (b & bit_AVX512BW) != 0 && (xcrLow & 0xE0) == 0xE0;
    features.avx512Vnni = features.avx512 && (c & bit_AVX512VNNI) != 0;
    if (features.avx2 && maxSubLeaf >= 1 && __get_cpuid_count(7, 1, &a, &b, &c, &d))
        features.avxVnni = (a & (1u << 4)) != 0;
#endif
    return features;
}

const CpuFeatures& cpuFeatures() {
    static const CpuFeatures features = detectFeatures();
    return features;
}

std::atomic<KernelPath>& chosenPath() {
    static std::atomic<KernelPath> path{wideKernelsSupported() ? KernelPath::Wide : KernelPath::Plain};
    return path;
}

std::atomic<PairProduct>& chosenProduct() {
    static std::atomic<PairProduct> product{dotProductSupported() ? PairProduct::DotProduct : PairProduct::MultiplyAdd};
    return product;
}

std::atomic<RegisterWidth>& chosenWidth() {
    static std::atomic<RegisterWidth> width{widestRegistersSupported() ? RegisterWidth::Bits512
                                                                       : RegisterWidth::Bits256};
    return width;
}

// Per thread, so that counting costs the kernels no shared cache line.
thread_local unsigned long long answers[2] = {0, 0};

} // namespace

bool wideKernelsSupported() { return cpuFeatures().avx2; }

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

bool dotProductSupported() { return cpuFeatures().avxVnni; }

bool widestRegistersSupported() { return cpuFeatures().avx512; }

PairProduct pairProduct() { return chosenProduct().load(std::memory_order_relaxed); }

void setPairProduct(PairProduct product) {
    if (product == PairProduct::DotProduct && !dotProductSupported()) product = PairProduct::MultiplyAdd;
    chosenProduct().store(product, std::memory_order_relaxed);
}

RegisterWidth registerWidth() { return chosenWidth().load(std::memory_order_relaxed); }

void setRegisterWidth(RegisterWidth width) {
    if (width == RegisterWidth::Bits512 && !widestRegistersSupported()) width = RegisterWidth::Bits256;
    chosenWidth().store(width, std::memory_order_relaxed);
}

bool widestDotProductSupported() { return cpuFeatures().avx512Vnni; }

} // namespace halvern
