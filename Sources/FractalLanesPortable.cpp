// The fast kernel on four lanes held in plain arrays, for processors
// without the vector extensions the other paths need.

#include "FractalKernel.h"

namespace {

constexpr int kLanes = 4;

struct VD {
	double v[kLanes];
};

struct VM {
	bool m[kLanes];
};

struct VN {
	int64 v[kLanes];
};

template <class F>
inline VD Each(F f)
{
	VD r;
	for (int l = 0; l < kLanes; l++)
		r.v[l] = f(l);
	return r;
}

template <class F>
inline VM EachMask(F f)
{
	VM r;
	for (int l = 0; l < kLanes; l++)
		r.m[l] = f(l);
	return r;
}

inline uint64 BitsOf(double x)
{
	uint64 b;
	__builtin_memcpy(&b, &x, sizeof b);
	return b;
}

inline VD Splat(double x) { return Each([&](int) { return x; }); }
inline VD Load(const double* p) { return Each([&](int l) { return p[l]; }); }
inline void Store(double* p, VD a)
{
	for (int l = 0; l < kLanes; l++)
		p[l] = a.v[l];
}
inline VD Add(VD a, VD b) { return Each([&](int l) { return a.v[l] + b.v[l]; }); }
inline VD Sub(VD a, VD b) { return Each([&](int l) { return a.v[l] - b.v[l]; }); }
inline VD Mul(VD a, VD b) { return Each([&](int l) { return a.v[l] * b.v[l]; }); }
inline VD Div(VD a, VD b) { return Each([&](int l) { return a.v[l] / b.v[l]; }); }
inline VD Abs(VD a) { return Each([&](int l) { return __builtin_fabs(a.v[l]); }); }
inline VM Less(VD a, VD b) { return EachMask([&](int l) { return a.v[l] < b.v[l]; }); }
inline VM Greater(VD a, VD b) { return EachMask([&](int l) { return a.v[l] > b.v[l]; }); }
inline VM NotLess(VD a, VD b) { return EachMask([&](int l) { return !(a.v[l] < b.v[l]); }); }
inline VM Equal(VD a, VD b) { return EachMask([&](int l) { return a.v[l] == b.v[l]; }); }
inline VM SameBits(VD a, VD b)
{
	return EachMask([&](int l) { return BitsOf(a.v[l]) == BitsOf(b.v[l]); });
}
inline VM Or(VM a, VM b) { return EachMask([&](int l) { return a.m[l] || b.m[l]; }); }
inline VM And(VM a, VM b) { return EachMask([&](int l) { return a.m[l] && b.m[l]; }); }
inline VM AndNot(VM a, VM b) { return EachMask([&](int l) { return a.m[l] && !b.m[l]; }); }
inline VD Select(VM m, VD yes, VD no) { return Each([&](int l) { return m.m[l] ? yes.v[l] : no.v[l]; }); }
inline int MaskBits(VM m)
{
	int bits = 0;
	for (int l = 0; l < kLanes; l++)
		bits |= m.m[l] << l;
	return bits;
}
inline VM MaskFromBits(int bits) { return EachMask([&](int l) { return ((bits >> l) & 1) != 0; }); }
inline bool Any(VM m) { return MaskBits(m) != 0; }

template <class F>
inline VN EachCount(F f)
{
	VN r;
	for (int l = 0; l < kLanes; l++)
		r.v[l] = f(l);
	return r;
}

inline VN SplatN(int64 x) { return EachCount([&](int) { return x; }); }
inline VN LoadN(const int64* p) { return EachCount([&](int l) { return p[l]; }); }
inline void StoreN(int64* p, VN a)
{
	for (int l = 0; l < kLanes; l++)
		p[l] = a.v[l];
}
inline VN CountLive(VN n, VM live) { return EachCount([&](int l) { return n.v[l] + live.m[l]; }); }
inline VM GreaterN(VN a, VN b) { return EachMask([&](int l) { return a.v[l] > b.v[l]; }); }
inline VN SelectN(VM m, VN yes, VN no) { return EachCount([&](int l) { return m.m[l] ? yes.v[l] : no.v[l]; }); }
inline VN DoubleN(VN a) { return EachCount([&](int l) { return a.v[l] + a.v[l]; }); }

#include "FractalLanes.h"

} // namespace

int64 PortableRenderLanes(const LaneJob* job)
{
	return RenderLanes(job);
}
