#pragma once

namespace halvern {

// Which build of the hot loops runs. One binary carries both: the plain one
// for any x86-64 processor and a wide one for processors with AVX2, chosen
// at run time. Both do the same integer operations in the same order, so
// their results are identical; only the width of the registers differs.
enum class KernelPath { Plain, Wide };

// The path in use: Wide where the processor supports it, unless a caller
// chose Plain. The kernels ask it each time they choose their build.
KernelPath kernelPath();

// How many times the calling thread was told each path by kernelPath(): a
// test reads it to see which build its call of a programme ran.
unsigned long long kernelPathAnswers(KernelPath path);

// True when the processor can run the wide path.
bool wideKernelsSupported();

// Chooses the path for every later call on any thread (Wide only where it is
// supported; otherwise Plain stays). For comparing the two builds of a loop.
void setKernelPath(KernelPath path);

// Within the wide path, how the blocked correlation multiplies pairs of
// 16-bit samples into 32-bit sums: the AVX2 multiply-add followed by an add,
// or the single fused instruction of AVX-VNNI. Both wrap modulo 2^32 alike,
// so their sums are identical; the fused one is about twice as fast.
enum class PairProduct { MultiplyAdd, DotProduct };

// The product in use: DotProduct where the processor has it, unless a caller
// chose MultiplyAdd.
PairProduct pairProduct();

// True when the processor has the fused instruction.
bool dotProductSupported();

// Whether the processor has the 512-bit integer instructions (AVX-512 F and
// BW) and the operating system saves their registers.
bool widestRegistersSupported();

// Chooses the product for every later call on any thread (DotProduct only
// where it is supported). For comparing the two forms.
void setPairProduct(PairProduct product);

// Within the wide path, the register width of the kernels built for both
// 256 and 512 bits: 512 where the processor has AVX-512 F and BW and the
// system saves the registers, unless a caller chose 256. Both widths give
// the same results.
enum class RegisterWidth { Bits256, Bits512 };
RegisterWidth registerWidth();
void setRegisterWidth(RegisterWidth width);

// True when the fused pair product also exists for 512-bit registers
// (AVX-512 VNNI); at that width the kernels use it when pairProduct() is
// DotProduct.
bool widestDotProductSupported();

} // namespace halvern

// Marks the two builds of a kernel entry point. `flatten` inlines every
// helper the entry calls, so that the helpers are compiled for the entry's
// instruction set too.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HALVERN_WIDE_KERNEL __attribute__((target("avx2"), flatten))
#define HALVERN_PLAIN_KERNEL __attribute__((flatten))
#define HALVERN_HAS_WIDE_KERNELS 1
#else
#define HALVERN_WIDE_KERNEL
#define HALVERN_PLAIN_KERNEL
#define HALVERN_HAS_WIDE_KERNELS 0
#endif
