#ifndef LANE_OPS_AVX2_H
#define LANE_OPS_AVX2_H

// The lane types and operations on four-lane AVX2 vectors that the kernels'
// AVX2 paths are written over (FractalLanes.h and DeepLanes.h list what each
// takes). Included inside an unnamed namespace of a file compiled for AVX2,
// after <immintrin.h>.

typedef __m256d VD;
typedef __m256d VM;
typedef __m256i VN;
constexpr int kLanes = 4;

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
inline VM Equal(VD a, VD b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
inline VM SameBits(VD a, VD b)
{
	return _mm256_castsi256_pd(_mm256_cmpeq_epi64(_mm256_castpd_si256(a), _mm256_castpd_si256(b)));
}
inline VM Or(VM a, VM b) { return _mm256_or_pd(a, b); }
inline VM And(VM a, VM b) { return _mm256_and_pd(a, b); }
inline VM AndNot(VM a, VM b) { return _mm256_andnot_pd(b, a); }
inline VD Select(VM m, VD yes, VD no) { return _mm256_blendv_pd(no, yes, m); }
inline int MaskBits(VM m) { return _mm256_movemask_pd(m); }
// Lane l is set where bit l is: the bits, splat, keep in each lane only
// that lane's bit, which a compare turns into the lane's mask.
inline VM MaskFromBits(int bits)
{
	const __m256i laneBits = _mm256_set_epi64x(8, 4, 2, 1);
	__m256i own = _mm256_and_si256(_mm256_set1_epi64x(bits), laneBits);
	return _mm256_castsi256_pd(_mm256_cmpeq_epi64(own, laneBits));
}
inline bool Any(VM m) { return _mm256_movemask_pd(m) != 0; }
inline VN SplatN(int64 x) { return _mm256_set1_epi64x(x); }
inline VN LoadN(const int64* p) { return _mm256_loadu_si256((const __m256i*)p); }
inline void StoreN(int64* p, VN a) { _mm256_storeu_si256((__m256i*)p, a); }
inline VN IncrementN(VN a) { return _mm256_add_epi64(a, _mm256_set1_epi64x(1)); }
// A live lane's mask is all ones, -1 as an integer.
inline VN CountLive(VN n, VM live) { return _mm256_sub_epi64(n, _mm256_castpd_si256(live)); }
inline VM GreaterN(VN a, VN b) { return _mm256_castsi256_pd(_mm256_cmpgt_epi64(a, b)); }
inline VN SelectN(VM m, VN yes, VN no) { return _mm256_blendv_epi8(no, yes, _mm256_castpd_si256(m)); }
inline VN DoubleN(VN a) { return _mm256_add_epi64(a, a); }
inline VN AddN(VN a, VN b) { return _mm256_add_epi64(a, b); }
inline VN SubN(VN a, VN b) { return _mm256_sub_epi64(a, b); }
inline VN AndN(VN a, VN b) { return _mm256_and_si256(a, b); }
inline VM EqualN(VN a, VN b) { return _mm256_castsi256_pd(_mm256_cmpeq_epi64(a, b)); }

#endif
