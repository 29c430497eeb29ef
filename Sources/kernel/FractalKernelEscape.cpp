// When an escaped orbit stays escaped: the condition under which the fast
// kernel may test for escape only at the ends of blocks.

#include "FractalKernel.h"

#include <cmath>

namespace {

// Each rational map is Z <- T + S with |T| = a |Z|^k and |S| <= b / |Z|^m:
// T the power of Z (times C in maps 8..10), S the constant or quotient.
// In the Mandelbrot map S is the point P; along an escaped orbit |Z| stays
// at least |P| (the first escaped value is P itself when |P| is beyond the
// radius, and |Z| only grows from there), which m = -1 states as
// |S| <= b |Z|.
struct Growth {
	double a;
	int k;
	double b;
	int m;
};

bool GrowthOf(long map, Complex c, Complex d, Growth* g)
{
	double absC = std::hypot(c.real, c.imag);
	double absD = std::hypot(d.real, d.imag);
	switch (map) {
		case 0: *g = Growth{1.0, 2, 1.0, -1}; return true;
		case 1: *g = Growth{1.0, 2, absC, 0}; return true;
		case 2: *g = Growth{1.0, 2, absC, 1}; return true;
		case 3: *g = Growth{1.0, 2, absC, 2}; return true;
		case 4: *g = Growth{1.0, 3, absC, 0}; return true;
		case 5: *g = Growth{1.0, 3, absC, 1}; return true;
		case 6: *g = Growth{1.0, 3, absC, 2}; return true;
		case 7: *g = Growth{1.0, 3, absC, 3}; return true;
		case 8: *g = Growth{absC, 1, absD, 1}; return true;
		case 9: *g = Growth{absC, 1, absD, 2}; return true;
		case 10: *g = Growth{absC, 2, absD, 2}; return true;
		default: return false;
	}
}

double Power(double x, int k)
{
	double p = 1.0;
	for (int i = 0; i < k; i++)
		p = p * x;
	return p;
}

} // namespace

// With R the escape radius, an escaped Z has |Z| >= X0 = R (1 - s) (the
// squared modulus is rounded). If |T + S| >= |Z| (1 + 3s) for every
// |Z| >= X0, the next value has modulus above R (1 + s) and has escaped
// too. The rounding of every product, quotient and sum is a few units of
// 2^-53 of the terms, far inside the slack s, which also covers the
// rounding of this test; NaN and infinite values make it fail. With
// a X0^k (1 - s) - B (1 + s) >= X0 (1 + 4s) at X0, a X0^(k-1) exceeds 1 + 4s,
// so the difference only grows with |Z| beyond X0. Divisors there have
// modulus at least 1, so the quotient is the plain one. An infinite or NaN
// value stays so (any product with it is), and counts as escaped.
bool EscapeIsLasting(long map, double radiusSquared, Complex c, Complex d)
{
	Growth g;
	if (!GrowthOf(map, c, d, &g) || !std::isfinite(radiusSquared))
		return false;
	const double s = 1e-6;
	double x0 = std::sqrt(radiusSquared) * (1 - s);
	double power = g.a * Power(x0, g.k);
	double rest = g.m >= 0 ? g.b / Power(x0, g.m) : g.b * x0;
	return x0 >= 1.0 && power * (1 - s) - rest * (1 + s) >= x0 * (1 + 4 * s);
}
