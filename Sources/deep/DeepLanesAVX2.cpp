// The deep kernel on four-lane AVX2 vectors. Compiled for AVX2 without fused
// multiply-add; called only on processors that have AVX2.

#include "DeepKernel.h"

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

// Three vectors keep their lanes' state in the sixteen registers, with room
// for the gathers' indices.
constexpr int kVectors = 3;

// Each lane's value is loaded whole and the four are shuffled into parts,
// which is quicker than two gathers.
inline void LoadOrbit(const Complex* orbit, VN m, VD* real, VD* imag)
{
	alignas(32) int64 index[4];
	_mm256_store_si256((__m256i*)index, m);
	__m128d v0 = _mm_loadu_pd(&orbit[index[0]].real);
	__m128d v1 = _mm_loadu_pd(&orbit[index[1]].real);
	__m128d v2 = _mm_loadu_pd(&orbit[index[2]].real);
	__m128d v3 = _mm_loadu_pd(&orbit[index[3]].real);
	__m256d a = _mm256_insertf128_pd(_mm256_castpd128_pd256(v0), v2, 1);
	__m256d b = _mm256_insertf128_pd(_mm256_castpd128_pd256(v1), v3, 1);
	*real = _mm256_unpacklo_pd(a, b);
	*imag = _mm256_unpackhi_pd(a, b);
}

inline VD LoadRadius(const double* radius, VN k)
{
	return _mm256_i64gather_pd(radius, _mm256_srli_epi64(k, kSkipFirstLevel), 8);
}

#include "DeepLanes.h"

} // namespace

int64 AVX2DeepLanes(const DeepLaneJob* job)
{
	return RenderDeepLanes(job);
}

#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
