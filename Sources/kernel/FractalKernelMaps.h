// The forms' maps on vectors of lanes, for the fast kernels of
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

template <int Map>
struct MarkedEnds {
	VM nearZero;

	CV Divide(const CV& a, const CV& b)
	{
		VD d = SquaredModulus(b);
		nearZero = Less(d, Splat(kFractalForms[Map].nearZeroDivisor));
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
	if constexpr (Map == kMandelbrotSet) {
		return CAdd(CMul(z, z), p);
	} else if constexpr (Map == kJuliaSquarePlusC) {
		return CAdd(CMul(z, z), k.c);
	} else if constexpr (Map == 2) {
		CV w1 = CMul(z, z);
		e.Guard(z);
		return CAdd(w1, e.Divide(k.c, z));
	} else if constexpr (Map == 3) {
		CV w1 = CMul(z, z);
		e.Guard(w1);
		return CAdd(w1, e.Divide(k.c, w1));
	} else if constexpr (Map == kJuliaCubePlusC) {
		CV w1 = CMul(z, z);
		return CAdd(k.c, CMul(z, w1));
	} else if constexpr (Map >= 5 && Map <= 7) {
		// Z^3 + C/Z, Z^3 + C/Z^2 and Z^3 + C/Z^3.
		e.Guard(z);
		CV w1 = CMul(z, z);
		CV w2 = CMul(z, w1);
		if constexpr (Map == 5)
			return CAdd(w2, e.Divide(k.c, z));
		else if constexpr (Map == 6)
			return CAdd(e.Divide(k.c, w1), w2);
		else
			return CAdd(w2, e.Divide(k.c, w2));
	} else if constexpr (Map == 8) {
		e.Guard(z);
		CV w2 = e.Divide(k.d, z);
		return CAdd(CMul(z, k.c), w2);
	} else if constexpr (Map == 9) {
		e.Guard(z);
		CV w3 = e.Divide(k.d, CMul(z, z));
		return CAdd(CMul(z, k.c), w3);
	} else if constexpr (Map == 10) {
		e.Guard(z);
		CV w2 = CMul(z, z);
		CV w3 = e.Divide(k.d, w2);
		return CAdd(CMul(w2, k.c), w3);
	} else if constexpr (Map == 11) {
		return CMul(k.c, PerLane<ComplexExp>(z, live));
	} else if constexpr (Map == 12) {
		CV w1 = PerLane<ComplexSin>(z, live);
		e.Guard(w1);
		return e.Divide(k.c, w1);
	} else if constexpr (Map == 13) {
		CV w1 = PerLane<ComplexCos>(z, live);
		e.Guard(w1);
		return e.Divide(k.c, w1);
	} else if constexpr (Map == 14) {
		CV w1 = PerLane<ComplexTan>(z, live);
		e.Guard(w1);
		return e.Divide(k.c, w1);
	} else {
		static_assert(kNoStepFor<Map>, "a lane step for every form");
	}
}
