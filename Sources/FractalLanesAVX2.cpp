// The fast kernel on four-lane AVX2 vectors. Compiled for AVX2 without fused
// multiply-add; called only on processors that have AVX2.

#include "FractalKernel.h"

#include <cstring>
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace {

typedef __m256d VD;
typedef __m256d VM;
typedef __m256i VN;
constexpr int kLanes = 4;
// Vectors side by side, iterations per block and between marks; see
// FractalLanes.h. What the sixteen registers do not hold stays in the
// first-level cache.
constexpr int kBlockVectors[2] = {6, 5};
constexpr int kBlockLength[2] = {32, 32};
constexpr int kMarkSpacing[2] = {4, 4};
constexpr int kTestedVectors[2] = {3, 3};
constexpr int kReplayVectors = 6;

inline VD Splat(double x) { return _mm256_set1_pd(x); }
inline VD Load(const double* p) { return _mm256_loadu_pd(p); }
inline void Store(double* p, VD a) { _mm256_storeu_pd(p, a); }
inline VD Add(VD a, VD b) { return _mm256_add_pd(a, b); }
inline VD Sub(VD a, VD b) { return _mm256_sub_pd(a, b); }
inline VD Mul(VD a, VD b) { return _mm256_mul_pd(a, b); }
inline VD Div(VD a, VD b) { return _mm256_div_pd(a, b); }
inline VD Abs(VD a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
inline VM Less(VD a, VD b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
inline VM Greater(VD a, VD b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
inline VM NotLess(VD a, VD b) { return _mm256_cmp_pd(a, b, _CMP_NLT_UQ); }
inline VM SameBits(VD a, VD b)
{
	return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(b)));
}
inline VM Or(VM a, VM b) { return _mm256_or_pd(a, b); }
inline VM And(VM a, VM b) { return _mm256_and_pd(a, b); }
inline VM AndNot(VM a, VM b) { return _mm256_andnot_pd(b, a); }
inline VD Select(VM m, VD yes, VD no) { return _mm256_blendv_pd(no, yes, m); }
inline int MaskBits(VM m) { return _mm256_movemask_pd(m); }
// For each set of lanes (bit l: lane l), the 32-bit indices that move lanes
// for a permutation: the masks themselves, packing the set lanes to the front
// in order, and spreading the front lanes in order over the set ones.
struct LaneTables {
	alignas(32) int masks[16][8];
	alignas(32) int pack[16][8];
	alignas(32) int spread[16][8];
};

constexpr LaneTables MakeLaneTables()
{
	LaneTables t = {};
	for (int bits = 0; bits < 16; bits++) {
		int k = 0;
		for (int l = 0; l < 4; l++) {
			if ((bits >> l & 1) == 0)
				continue;
			t.masks[bits][2 * l] = t.masks[bits][2 * l + 1] = -1;
			t.pack[bits][2 * k] = 2 * l;
			t.pack[bits][2 * k + 1] = 2 * l + 1;
			t.spread[bits][2 * l] = 2 * k;
			t.spread[bits][2 * l + 1] = 2 * k + 1;
			k++;
		}
	}
	return t;
}

constexpr LaneTables kLaneTables = MakeLaneTables();

inline __m256i Row(const int (&row)[8]) { return _mm256_load_si256((const __m256i*)row); }
inline VM MaskFromBits(int bits) { return _mm256_castsi256_pd(Row(kLaneTables.masks[bits])); }
inline bool Any(VM m) { return _mm256_movemask_pd(m) != 0; }
inline VN SplatN(int64 x) { return _mm256_set1_epi64x(x); }
inline VN LoadN(const int64* p) { return _mm256_loadu_si256((const __m256i*)p); }
inline void StoreN(int64* p, VN a) { _mm256_storeu_si256((__m256i*)p, a); }
// A live lane's mask is all ones, -1 as an integer.
inline VN CountLive(VN n, VM live) { return _mm256_sub_epi64(n, _mm256_castpd_si256(live)); }
inline VM GreaterN(VN a, VN b) { return _mm256_castsi256_pd(_mm256_cmpgt_epi64(a, b)); }
inline VN SelectN(VM m, VN yes, VN no) { return _mm256_blendv_epi8(no, yes, _mm256_castpd_si256(m)); }
inline VN DoubleN(VN a) { return _mm256_add_epi64(a, a); }
inline VN SubN(VN a, VN b) { return _mm256_sub_epi64(a, b); }
inline VN AddN(VN a, VN b) { return _mm256_add_epi64(a, b); }
inline VD Pack(VD a, int bits)
{
	return _mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(a), Row(kLaneTables.pack[bits])));
}
inline VN PackN(VN a, int bits) { return _mm256_permutevar8x32_epi32(a, Row(kLaneTables.pack[bits])); }
inline VD Spread(VD a, int bits)
{
	return _mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(a), Row(kLaneTables.spread[bits])));
}
inline VN SpreadN(VN a, int bits) { return _mm256_permutevar8x32_epi32(a, Row(kLaneTables.spread[bits])); }

#include "FractalLanes.h"

} // namespace

RowTotals AVX2RenderLanes(const LaneJob* job)
{
	return RenderLanes(job);
}

#pragma GCC pop_options
