// The fast kernel on eight-lane AVX-512 vectors. Compiled for AVX-512F
// without fused multiply-add; called only on processors that have it.

#include "FractalKernel.h"

#include <cstring>
#include <immintrin.h>

// clang does not take GCC's target pragma: it gives each function of the
// file the target instead.
#ifdef __clang__
#pragma clang attribute push(__attribute__((target("avx512f"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx512f")
#endif

namespace {

typedef __m512d VD;
typedef __mmask8 VM;
typedef __m512i VN;
constexpr int kLanes = 8;
// Vectors side by side, iterations per block and between marks; see
// FractalLanes.h. The 32 registers hold the state of every vector.
constexpr int kBlockVectors[2] = {6, 5};
constexpr int kPointBlockVectors = 6;
constexpr int kBlockLength[2] = {32, 32};
constexpr int kMarkSpacing[2] = {4, 4};
constexpr int kTestedVectors[2] = {4, 4};
constexpr int kReplayVectors = 3;

inline VD Splat(double x) { return _mm512_set1_pd(x); }
// A splat whose value the compiler cannot see, so that it keeps an operation
// with it as written.
inline VD OpaqueSplat(double x)
{
	VD a = Splat(x);
	asm("" : "+v"(a));
	return a;
}
inline VD Load(const double* p) { return _mm512_loadu_pd(p); }
inline void Store(double* p, VD a) { _mm512_storeu_pd(p, a); }
inline VD Add(VD a, VD b) { return _mm512_add_pd(a, b); }
inline VD Sub(VD a, VD b) { return _mm512_sub_pd(a, b); }
inline VD Mul(VD a, VD b) { return _mm512_mul_pd(a, b); }
inline VD Div(VD a, VD b) { return _mm512_div_pd(a, b); }
inline VD Abs(VD a) { return _mm512_abs_pd(a); }
inline VM Less(VD a, VD b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
inline VM Greater(VD a, VD b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
inline VM NotLess(VD a, VD b) { return _mm512_cmp_pd_mask(a, b, _CMP_NLT_UQ); }
inline VM SameBits(VD a, VD b)
{
	return _mm512_cmpeq_epi64_mask(_mm512_castpd_si512(a), _mm512_castpd_si512(b));
}
inline VM Or(VM a, VM b) { return (VM)(a | b); }
inline VM And(VM a, VM b) { return (VM)(a & b); }
inline VM AndNot(VM a, VM b) { return (VM)(a & ~b); }
inline VD Select(VM m, VD yes, VD no) { return _mm512_mask_blend_pd(m, no, yes); }
inline int MaskBits(VM m) { return m; }
inline VM MaskFromBits(int bits) { return (VM)bits; }
inline bool Any(VM m) { return m != 0; }
inline VN SplatN(int64 x) { return _mm512_set1_epi64(x); }
inline VN LoadN(const int64* p) { return _mm512_loadu_si512(p); }
inline void StoreN(int64* p, VN a) { _mm512_storeu_si512(p, a); }
inline VN CountLive(VN n, VM live) { return _mm512_mask_add_epi64(n, live, n, _mm512_set1_epi64(1)); }
inline VM GreaterN(VN a, VN b) { return _mm512_cmpgt_epi64_mask(a, b); }
inline VN SelectN(VM m, VN yes, VN no) { return _mm512_mask_blend_epi64(m, no, yes); }
inline VN DoubleN(VN a) { return _mm512_add_epi64(a, a); }
inline VN SubN(VN a, VN b) { return _mm512_sub_epi64(a, b); }
inline VN AddN(VN a, VN b) { return _mm512_add_epi64(a, b); }
inline VD Pack(VD a, int bits) { return _mm512_maskz_compress_pd((__mmask8)bits, a); }
inline VN PackN(VN a, int bits) { return _mm512_maskz_compress_epi64((__mmask8)bits, a); }
inline VD Spread(VD a, int bits) { return _mm512_maskz_expand_pd((__mmask8)bits, a); }
inline VN SpreadN(VN a, int bits) { return _mm512_maskz_expand_epi64((__mmask8)bits, a); }

#include "FractalLanes.h"

} // namespace

RowTotals AVX512RenderLanes(const LaneJob* job)
{
	return RenderLanes(job);
}

#ifdef __clang__
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
