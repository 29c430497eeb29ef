// The fast kernel on four-lane AVX2 vectors. Compiled for AVX2 without fused
// multiply-add; called only on processors that have AVX2.

#include "FractalKernel.h"

#include <cstring>
#include <immintrin.h>

// clang does not take GCC's target pragma: it gives each function of the
// file the target instead.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

#include "LaneOpsAVX2.h"

// Three vectors keep the state of their lanes in the sixteen registers.
constexpr int kVectors = 3;

#include "FractalLanes.h"

} // namespace

int64 AVX2RenderLanes(const LaneJob* job)
{
	return RenderLanes(job);
}

#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
