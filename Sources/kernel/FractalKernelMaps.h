// The fifteen maps on vectors of lanes, for the fast kernels of
// FractalLanes.h (included there, inside each instruction set's unnamed
// namespace, after its lane operations).
//
// Every map is written once, in the definition's operations and order. How a
// quotient and a guard are taken is left to an "ends" policy:
// - ExactEnds is the definition: the guarded quotient, and a guard that
//   records the lanes where it fires;
// - MarkedEnds is the block kernel's: a plain quotient, and the lanes whose
//   divisor comes near zero (where the guard or the small-divisor factor
//   might apply) recorded instead, so that they can be followed again by the
//   definition.

#include "LaneComplex.h"

struct Constants {
	CV c;
	CV d;
};

inline VD SquaredModulus(const CV& a)
{
	return Add(Mul(a.r, a.r), Mul(a.i, a.i));
}

// a / b with the factor k for b's squared modulus d.
inline CV Quotient(const CV& a, const CV& b, VD k)
{
	return CV{Mul(Add(Mul(a.r, b.r), Mul(a.i, b.i)), k), Mul(Sub(Mul(a.i, b.r), Mul(a.r, b.i)), k)};
}

struct ExactEnds {
	VM guard;

	CV Divide(const CV& a, const CV& b)
	{
		VD d = SquaredModulus(b);
		return Quotient(a, b, Select(Greater(d, Splat(1e-10)), Div(Splat(1.0), d), Splat(1e10)));
	}

	void Guard(const CV& x)
	{
		guard = And(Less(Abs(x.r), Splat(0.001)), Less(Abs(x.i), Splat(0.001)));
	}
};

// A guard can fire only where the divisor's squared modulus is below this:
// maps that guard the divisor itself fire below 2e-6, maps that guard Z
// and divide by its square or cube below 1e-11; both lie above the 1e-10
// under which the quotient takes its fixed factor.
constexpr double NearZeroDivisor(int map)
{
	return map == 2 || map == 3 || map == 5 || map == 8 ? 2.1e-6 : 2e-10;
}

template <int Map>
struct MarkedEnds {
	VM nearZero;

	CV Divide(const CV& a, const CV& b)
	{
		VD d = SquaredModulus(b);
		nearZero = Less(d, Splat(NearZeroDivisor(Map)));
		return Quotient(a, b, Div(Splat(1.0), d));
	}

	void Guard(const CV&) {}
};

// The library's transcendental functions, lane by lane, so that each lane
// takes exactly the library's result. Lanes outside `live` are skipped.
template <void (*F)(Complex*, Complex*)>
inline CV PerLane(const CV& a, VM live)
{
	double re[kLanes], im[kLanes];
	Store(re, a.r);
	Store(im, a.i);
	int bits = MaskBits(live);
	for (int l = 0; l < kLanes; l++) {
		if (!(bits & (1 << l)))
			continue;
		Complex in = {re[l], im[l]};
		Complex out;
		F(&in, &out);
		re[l] = out.real;
		im[l] = out.imag;
	}
	return CV{Load(re), Load(im)};
}

// One application of map `Map` to z (p is the pixel's point). The lanes
// outside `live` may take any value.
template <int Map, class Ends>
inline CV MapStep(const CV& z, const CV& p, const Constants& k, VM live, Ends& e)
{
	CV w1, w2, w3;
	switch (Map) {
		case 0:
			return CAdd(CMul(z, z), p);
		case 1:
			return CAdd(CMul(z, z), k.c);
		case 2:
			w1 = CMul(z, z);
			e.Guard(z);
			return CAdd(w1, e.Divide(k.c, z));
		case 3:
			w1 = CMul(z, z);
			e.Guard(w1);
			return CAdd(w1, e.Divide(k.c, w1));
		case 4:
			w1 = CMul(z, z);
			return CAdd(k.c, CMul(z, w1));
		case 5:
			e.Guard(z);
			w1 = CMul(z, z);
			w2 = CMul(z, w1);
			return CAdd(w2, e.Divide(k.c, z));
		case 6:
			e.Guard(z);
			w1 = CMul(z, z);
			w2 = CMul(z, w1);
			w3 = e.Divide(k.c, w1);
			return CAdd(w3, w2);
		case 7:
			e.Guard(z);
			w1 = CMul(z, z);
			w2 = CMul(z, w1);
			return CAdd(w2, e.Divide(k.c, w2));
		case 8:
			e.Guard(z);
			w2 = e.Divide(k.d, z);
			return CAdd(CMul(z, k.c), w2);
		case 9:
			e.Guard(z);
			w3 = e.Divide(k.d, CMul(z, z));
			return CAdd(CMul(z, k.c), w3);
		case 10:
			e.Guard(z);
			w2 = CMul(z, z);
			w3 = e.Divide(k.d, w2);
			return CAdd(CMul(w2, k.c), w3);
		case 11:
			return CMul(k.c, PerLane<ComplexExp>(z, live));
		case 12:
			w1 = PerLane<ComplexSin>(z, live);
			e.Guard(w1);
			return e.Divide(k.c, w1);
		case 13:
			w1 = PerLane<ComplexCos>(z, live);
			e.Guard(w1);
			return e.Divide(k.c, w1);
		default:
			w1 = PerLane<ComplexTan>(z, live);
			e.Guard(w1);
			return e.Divide(k.c, w1);
	}
}

constexpr bool HasGuard(int map)
{
	return map != 0 && map != 1 && map != 4 && map != 11;
}

// The maps whose step is made of products, quotients and sums only, which
// the block kernel can run.
constexpr bool IsRational(int map)
{
	return map >= 0 && map <= 10;
}
