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

// Vectors side by side, iterations per block and between marks; see
// FractalLanes.h. What the sixteen registers do not hold stays in the
// first-level cache.
constexpr int kBlockVectors[2] = {6, 5};
constexpr int kPointBlockVectors = 7;
constexpr int kBlockLength[2] = {32, 32};
constexpr int kMarkSpacing[2] = {4, 4};
constexpr int kTestedVectors[2] = {3, 3};
constexpr int kReplayVectors = 6;

// For each set of lanes (bit l: lane l), the 32-bit indices that move lanes
// for a permutation: packing the set lanes to the front in order, and
// spreading the front lanes in order over the set ones.
struct LaneTables {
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
// A splat whose value the compiler cannot see, so that it keeps an operation
// with it as written.
inline VD OpaqueSplat(double x)
{
	VD a = Splat(x);
	asm("" : "+x"(a));
	return a;
}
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

#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
