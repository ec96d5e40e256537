#pragma once

// The builds of the hot loops a test runs its cases on: the plain path and
// each wide one this processor can run, by pair product and register width.

#include <vector>

#include "processing/kernels/kernel_path.h"

namespace halvern::testing {

struct KernelBuild {
    const char* name;
    KernelPath path;
    PairProduct product;
    RegisterWidth width;
};

// Every build this processor can run, the plain one first.
inline std::vector<KernelBuild> kernelBuilds() {
    std::vector<KernelBuild> builds = {{"plain", KernelPath::Plain, PairProduct::MultiplyAdd, RegisterWidth::Bits256}};
    if (!wideKernelsSupported()) return builds;
    builds.push_back({"256-bit multiply-add", KernelPath::Wide, PairProduct::MultiplyAdd, RegisterWidth::Bits256});
    if (dotProductSupported())
        builds.push_back({"256-bit dot product", KernelPath::Wide, PairProduct::DotProduct, RegisterWidth::Bits256});
    if (widestRegistersSupported()) {
        builds.push_back({"512-bit multiply-add", KernelPath::Wide, PairProduct::MultiplyAdd, RegisterWidth::Bits512});
        if (widestDotProductSupported())
            builds.push_back(
                {"512-bit dot product", KernelPath::Wide, PairProduct::DotProduct, RegisterWidth::Bits512});
    }
    return builds;
}

// Runs the code of its scope on one build, then restores the one in use.
class OnKernelBuild {
public:
    explicit OnKernelBuild(const KernelBuild& build)
        : path_(kernelPath()), product_(pairProduct()), width_(registerWidth()) {
        setKernelPath(build.path);
        setPairProduct(build.product);
        setRegisterWidth(build.width);
    }
    ~OnKernelBuild() {
        setKernelPath(path_);
        setPairProduct(product_);
        setRegisterWidth(width_);
    }
    OnKernelBuild(const OnKernelBuild&) = delete;
    OnKernelBuild& operator=(const OnKernelBuild&) = delete;

private:
    KernelPath path_;
    PairProduct product_;
    RegisterWidth width_;
};

} // namespace halvern::testing
