// The smooth fractions on AVX2's eight float lanes, and pixels coloured from
// their counts on four double lanes. Compiled for AVX2 without fused
// multiply-add; called only on processors that have AVX2.

#include "SmoothRuleParts.h"

#include <cmath>
#include <cstring>
#include <immintrin.h>

#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif

namespace {

#include "LaneOpsAVX2.h"

constexpr int kFractionLanes = 8;
typedef float Floats __attribute__((vector_size(32)));
typedef int Ints __attribute__((vector_size(32)));

// Four moduli's significand bits in the low words and exponents in the high
// ones, with their 64-bit masks of having escaped.
inline __m256i SplitFour(const double* moduli, __m256i radiusSquaredBits, __m256i* escaped)
{
	const __m256i bits = _mm256_loadu_si256((const __m256i*)moduli);
	const __m256i infinityBits = _mm256_set1_epi64x(0x7ff0000000000000LL);
	*escaped = _mm256_andnot_si256(_mm256_cmpgt_epi64(radiusSquaredBits, bits),
		_mm256_cmpgt_epi64(infinityBits, bits));
	__m256i significand = _mm256_and_si256(_mm256_srli_epi64(bits, 29),
		_mm256_set1_epi64x(0x007fffff));
	return _mm256_or_si256(significand, _mm256_slli_epi64(_mm256_srli_epi64(bits, 52), 32));
}

// A positive double's bits order as it does, as 64-bit integers; a negative
// one's are below every positive's, and infinity's below only NaN's.
inline void SplitModuli(const double* moduli, double radiusSquared, Ints* significandBits,
	Ints* exponent, Ints* escaped)
{
	const __m256i radiusSquaredBits = _mm256_castpd_si256(_mm256_set1_pd(radiusSquared));
	const __m256i lowsThenHighs = _mm256_setr_epi32(0, 2, 4, 6, 1, 3, 5, 7);
	__m256i escapedLow, escapedHigh;
	__m256i low = _mm256_permutevar8x32_epi32(SplitFour(moduli, radiusSquaredBits, &escapedLow),
		lowsThenHighs);
	__m256i high = _mm256_permutevar8x32_epi32(
		SplitFour(moduli + 4, radiusSquaredBits, &escapedHigh), lowsThenHighs);
	*significandBits = (Ints)_mm256_permute2x128_si256(low, high, 0x20);
	*exponent = (Ints)_mm256_permute2x128_si256(low, high, 0x31);
	*escaped = (Ints)_mm256_permute2x128_si256(
		_mm256_permutevar8x32_epi32(escapedLow, lowsThenHighs),
		_mm256_permutevar8x32_epi32(escapedHigh, lowsThenHighs), 0x20);
}

inline bool NoLaneSet(Ints mask)
{
	return _mm256_testz_si256((__m256i)mask, (__m256i)mask);
}

#include "SmoothLanes.h"

// Four counts as doubles, exactly: the words taken as signed, then moved back.
inline VD LoadCounts(const uint32* p)
{
	__m128i n = _mm_loadu_si128((const __m128i*)p);
	VD biased = _mm256_cvtepi32_pd(_mm_xor_si128(n, _mm_set1_epi32(INT32_MIN)));
	return Add(biased, Splat(2147483648.0));
}

// The lanes' step indices, in the operations and order of ColourMap::Store:
// the position less its whole passes, truncated, then put back into the pass
// where the product's rounding left it one pass out.
inline __m128i Steps(const ColourMap::Layout& layout, VD position)
{
	VD passes = _mm256_floor_pd(Mul(position, Splat(layout.inverseStepCount)));
	__m128i step = _mm256_cvttpd_epi32(Sub(position, Mul(passes, Splat(layout.stepCount))));
	const __m128i stepCount = _mm_set1_epi32((int)layout.stepCount);
	step = _mm_add_epi32(step, _mm_and_si128(_mm_cmplt_epi32(step, _mm_setzero_si128()),
		stepCount));
	return _mm_sub_epi32(step, _mm_andnot_si128(_mm_cmplt_epi32(step, stepCount), stepCount));
}

// The lanes' masks, one 32-bit word each.
inline __m128i NarrowMask(VM m)
{
	__m256i words = _mm256_permutevar8x32_epi32(_mm256_castpd_si256(m),
		_mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6));
	return _mm256_castsi256_si128(words);
}

// The kept fractions, as Store takes them, or 0 without any.
inline VD KeptFractions(const ColourRun& run, size_t k)
{
	return run.kept != nullptr ? _mm256_cvtps_pd(_mm_loadu_ps(run.kept + k)) : Splat(0.0);
}

} // namespace

void AVX2ColourRun(const ColourRun* run, size_t count)
{
	const ColourMap::Layout& layout = run->layout;
	const VD limit = Splat((double)run->maxIterations);
	const __m128i interior = _mm_set1_epi32((int)layout.interior);
	for (size_t k = 0; k + kLanes <= count; k += kLanes) {
		VD n = LoadCounts(run->counts + k);
		VM escaped = Less(n, limit);
		VD position = Add(Mul(Add(n, KeptFractions(*run, k)), Splat(layout.scale)),
			Splat(layout.offset));
		__m128i pixels = _mm_mask_i32gather_epi32(interior, (const int*)layout.steps,
			Steps(layout, position), NarrowMask(escaped), 4);
		_mm_storeu_si128((__m128i*)(run->pixels + 4 * k), pixels);
	}
}

void AVX2SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count)
{
	SmoothFractionLanes(*rule, moduli, fractions, count);
}

#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
