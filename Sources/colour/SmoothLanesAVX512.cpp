// The smooth fractions on AVX-512's sixteen float lanes. Compiled for
// AVX-512F without fused multiply-add; called only on processors that have
// it.

#include "SmoothRuleParts.h"

#include <cmath>
#include <cstring>
#include <immintrin.h>

#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
// GCC 12's own intrinsics start their results from an undefined vector,
// which it then warns may be used uninitialized.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace {

constexpr int kFractionLanes = 16;
typedef float Floats __attribute__((vector_size(64)));
typedef int Ints __attribute__((vector_size(64)));

// Eight moduli's significand bits and exponents, narrowed to 32-bit words,
// and the mask of those that escaped. A positive double's bits order as it
// does, as 64-bit integers; a negative one's are below every positive's, and
// infinity's below only NaN's.
inline void SplitEight(const double* moduli, __m512i radiusSquaredBits, __m256i* significand,
	__m256i* exponent, __mmask8* escaped)
{
	const __m512i bits = _mm512_loadu_si512(moduli);
	const __m512i infinityBits = _mm512_set1_epi64(0x7ff0000000000000LL);
	*escaped = _mm512_cmpge_epi64_mask(bits, radiusSquaredBits)
		& _mm512_cmplt_epi64_mask(bits, infinityBits);
	*significand = _mm256_and_si256(_mm512_cvtepi64_epi32(_mm512_srli_epi64(bits, 29)),
		_mm256_set1_epi32(0x007fffff));
	*exponent = _mm512_cvtepi64_epi32(_mm512_srli_epi64(bits, 52));
}

inline void SplitModuli(const double* moduli, double radiusSquared, Ints* significandBits,
	Ints* exponent, Ints* escaped)
{
	const __m512i radiusSquaredBits = _mm512_castpd_si512(_mm512_set1_pd(radiusSquared));
	__m256i lowSignificand, highSignificand, lowExponent, highExponent;
	__mmask8 lowEscaped, highEscaped;
	SplitEight(moduli, radiusSquaredBits, &lowSignificand, &lowExponent, &lowEscaped);
	SplitEight(moduli + 8, radiusSquaredBits, &highSignificand, &highExponent, &highEscaped);
	*significandBits = (Ints)_mm512_inserti64x4(_mm512_castsi256_si512(lowSignificand),
		highSignificand, 1);
	*exponent = (Ints)_mm512_inserti64x4(_mm512_castsi256_si512(lowExponent), highExponent, 1);
	__mmask16 both = (__mmask16)(lowEscaped | ((unsigned)highEscaped << 8));
	*escaped = (Ints)_mm512_maskz_mov_epi32(both, _mm512_set1_epi32(-1));
}

inline bool NoLaneSet(Ints mask)
{
	return _mm512_test_epi32_mask((__m512i)mask, (__m512i)mask) == 0;
}

#include "SmoothLanes.h"

} // namespace

void AVX512SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count)
{
	SmoothFractionLanes(*rule, moduli, fractions, count);
}

#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
