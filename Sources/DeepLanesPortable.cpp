// The deep kernel on two-lane vectors of the compiler's generic vector
// extension, for processors without AVX2 (on x86-64 they become SSE2
// instructions).

#include "DeepKernel.h"

#include <cstring>

namespace {

typedef double VD __attribute__((vector_size(16)));
typedef long long VM __attribute__((vector_size(16)));
typedef long long VN __attribute__((vector_size(16)));

constexpr int kLanes = 2;
constexpr int kVectors = 4;

inline VD Splat(double x) { return VD{x, x}; }
inline VD Add(VD a, VD b) { return a + b; }
inline VD Sub(VD a, VD b) { return a - b; }
inline VD Mul(VD a, VD b) { return a * b; }
inline void LoadOrbit(const Complex* orbit, VN m, VD* real, VD* imag)
{
	*real = VD{orbit[m[0]].real, orbit[m[1]].real};
	*imag = VD{orbit[m[0]].imag, orbit[m[1]].imag};
}
inline VM Less(VD a, VD b) { return a < b; }
inline VM NotLess(VD a, VD b) { return ~(a < b); }
inline VM Or(VM a, VM b) { return a | b; }
inline VM And(VM a, VM b) { return a & b; }
inline VM AndNot(VM a, VM b) { return a & ~b; }
inline VD Select(VM m, VD yes, VD no) { return (VD)(((VM)yes & m) | ((VM)no & ~m)); }
inline int MaskBits(VM m) { return (int)((m[0] & 1) | ((m[1] & 1) << 1)); }
inline VM MaskFromBits(int bits) { return VM{-(long long)(bits & 1), -(long long)((bits >> 1) & 1)}; }
inline VN SplatN(int64 x) { return VN{x, x}; }
inline void StoreN(int64* p, VN a) { __builtin_memcpy(p, &a, sizeof a); }
inline VN IncrementN(VN a) { return a + 1; }
// A live lane's mask is all ones, -1 as an integer.
inline VN CountLive(VN n, VM live) { return n - live; }
inline VM GreaterN(VN a, VN b) { return a > b; }
inline VN SelectN(VM m, VN yes, VN no) { return (yes & m) | (no & ~m); }

#include "DeepLanes.h"

} // namespace

int64 PortableDeepLanes(const DeepLaneJob* job)
{
	return RenderDeepLanes(job);
}
