#ifndef LANE_OPS_PORTABLE_H
#define LANE_OPS_PORTABLE_H

// The lane types and operations on two-lane vectors of the compiler's
// generic vector extension that the kernels' portable paths are written over
// (FractalLanes.h and DeepLanes.h list what each takes). Included inside an
// unnamed namespace.

typedef double VD __attribute__((vector_size(16)));
typedef long long VM __attribute__((vector_size(16)));
typedef long long VN __attribute__((vector_size(16)));

constexpr int kLanes = 2;

inline VD Splat(double x) { return VD{x, x}; }
inline VD Load(const double* p)
{
	VD a;
	__builtin_memcpy(&a, p, sizeof a);
	return a;
}
inline void Store(double* p, VD a) { __builtin_memcpy(p, &a, sizeof a); }
inline VD Add(VD a, VD b) { return a + b; }
inline VD Sub(VD a, VD b) { return a - b; }
inline VD Mul(VD a, VD b) { return a * b; }
inline VD Div(VD a, VD b) { return a / b; }
inline VD Abs(VD a) { return (VD)((VM)a & VM{0x7fffffffffffffffLL, 0x7fffffffffffffffLL}); }
inline VM Less(VD a, VD b) { return a < b; }
inline VM Greater(VD a, VD b) { return a > b; }
inline VM NotLess(VD a, VD b) { return ~(a < b); }
inline VM Equal(VD a, VD b) { return a == b; }
inline VM SameBits(VD a, VD b) { return (VM)a == (VM)b; }
inline VM Or(VM a, VM b) { return a | b; }
inline VM And(VM a, VM b) { return a & b; }
inline VM AndNot(VM a, VM b) { return a & ~b; }
inline VD Select(VM m, VD yes, VD no) { return (VD)(((VM)yes & m) | ((VM)no & ~m)); }
inline int MaskBits(VM m) { return (int)((m[0] & 1) | ((m[1] & 1) << 1)); }
inline VM MaskFromBits(int bits) { return VM{-(long long)(bits & 1), -(long long)((bits >> 1) & 1)}; }
inline bool Any(VM m) { return (m[0] | m[1]) != 0; }
inline VN SplatN(int64 x) { return VN{x, x}; }
inline VN LoadN(const int64* p)
{
	VN a;
	__builtin_memcpy(&a, p, sizeof a);
	return a;
}
inline void StoreN(int64* p, VN a) { __builtin_memcpy(p, &a, sizeof a); }
inline VN IncrementN(VN a) { return a + 1; }
// A live lane's mask is all ones, -1 as an integer.
inline VN CountLive(VN n, VM live) { return n - live; }
inline VM GreaterN(VN a, VN b) { return a > b; }
inline VN SelectN(VM m, VN yes, VN no) { return (yes & m) | (no & ~m); }
inline VN DoubleN(VN a) { return a + a; }
inline VN AddN(VN a, VN b) { return a + b; }
inline VN SubN(VN a, VN b) { return a - b; }
inline VN AndN(VN a, VN b) { return a & b; }
inline VM EqualN(VN a, VN b) { return a == b; }

#endif
