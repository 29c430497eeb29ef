// The deep kernel on four-lane AVX2 vectors. Compiled for AVX2 without fused
// multiply-add; called only on processors that have AVX2.

#include "DeepKernel.h"

#include <cstring>
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

typedef __m256d VD;
typedef __m256d VM;
typedef __m256i VN;
constexpr int kLanes = 4;
// Three vectors keep their lanes' state in the sixteen registers, with room
// for the gathers' indices.
constexpr int kVectors = 3;

inline VD Splat(double x) { return _mm256_set1_pd(x); }
inline VD Add(VD a, VD b) { return _mm256_add_pd(a, b); }
inline VD Sub(VD a, VD b) { return _mm256_sub_pd(a, b); }
inline VD Mul(VD a, VD b) { return _mm256_mul_pd(a, b); }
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
inline VM Less(VD a, VD b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
inline VM NotLess(VD a, VD b) { return _mm256_cmp_pd(a, b, _CMP_NLT_UQ); }
inline VM Or(VM a, VM b) { return _mm256_or_pd(a, b); }
inline VM And(VM a, VM b) { return _mm256_and_pd(a, b); }
inline VM AndNot(VM a, VM b) { return _mm256_andnot_pd(b, a); }
inline VD Select(VM m, VD yes, VD no) { return _mm256_blendv_pd(no, yes, m); }
inline int MaskBits(VM m) { return _mm256_movemask_pd(m); }
inline VM MaskFromBits(int bits)
{
	return _mm256_castsi256_pd(_mm256_set_epi64x(-(long long)((bits >> 3) & 1),
		-(long long)((bits >> 2) & 1), -(long long)((bits >> 1) & 1), -(long long)(bits & 1)));
}
inline VN SplatN(int64 x) { return _mm256_set1_epi64x(x); }
inline void StoreN(int64* p, VN a) { _mm256_storeu_si256((__m256i*)p, a); }
inline VN IncrementN(VN a) { return _mm256_add_epi64(a, _mm256_set1_epi64x(1)); }
// A live lane's mask is all ones, -1 as an integer.
inline VN CountLive(VN n, VM live) { return _mm256_sub_epi64(n, _mm256_castpd_si256(live)); }
inline VM GreaterN(VN a, VN b) { return _mm256_castsi256_pd(_mm256_cmpgt_epi64(a, b)); }
inline VN SelectN(VM m, VN yes, VN no) { return _mm256_blendv_epi8(no, yes, _mm256_castpd_si256(m)); }

#include "DeepLanes.h"

} // namespace

int64 AVX2DeepLanes(const DeepLaneJob* job)
{
	return RenderDeepLanes(job);
}

#pragma GCC pop_options
