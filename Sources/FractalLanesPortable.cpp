// The fast kernel on two-lane vectors of the compiler's generic vector
// extension, for processors without the vector extensions the other paths
// need (on x86-64 they become SSE2 instructions).

#include "FractalKernel.h"

#include <cstring>

namespace {

typedef double VD __attribute__((vector_size(16)));
typedef long long VM __attribute__((vector_size(16)));
typedef long long VN __attribute__((vector_size(16)));

constexpr int kLanes = 2;
// Vectors side by side, iterations per block and between marks; see
// FractalLanes.h.
constexpr int kBlockVectors[2] = {6, 5};
constexpr int kBlockLength[2] = {32, 32};
constexpr int kMarkSpacing[2] = {4, 4};
constexpr int kTestedVectors[2] = {4, 4};
constexpr int kReplayVectors = 3;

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
// A live lane's mask is all ones, -1 as an integer.
inline VN CountLive(VN n, VM live) { return n - live; }
inline VM GreaterN(VN a, VN b) { return a > b; }
inline VN SelectN(VM m, VN yes, VN no) { return (yes & m) | (no & ~m); }
inline VN DoubleN(VN a) { return a + a; }
inline VN SubN(VN a, VN b) { return a - b; }
inline VN AddN(VN a, VN b) { return a + b; }
// Of two lanes, only the second alone moves: to the front when packed, to
// the back when spread.
inline VD Pack(VD a, int bits) { return bits == 2 ? VD{a[1], a[1]} : a; }
inline VN PackN(VN a, int bits) { return bits == 2 ? VN{a[1], a[1]} : a; }
inline VD Spread(VD a, int bits) { return bits == 2 ? VD{a[0], a[0]} : a; }
inline VN SpreadN(VN a, int bits) { return bits == 2 ? VN{a[0], a[0]} : a; }

#include "FractalLanes.h"

} // namespace

RowTotals PortableRenderLanes(const LaneJob* job)
{
	return RenderLanes(job);
}
