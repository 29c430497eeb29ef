// When an escaped orbit stays escaped: the condition under which the fast
// kernel may test for escape only at the ends of blocks.

#include "FractalKernel.h"

#include <cmath>

namespace {

// Each rational map is Z <- T + S with |T| = a |Z|^k and |S| <= b / |Z|^m:
// T the power of Z (times C in maps 8..10), S the constant or quotient; k is
// the form's degree and a, b, m its growth (FractalForms.h). In the
// Mandelbrot map S is the point P; along an escaped orbit |Z| stays at least
// |P| (the first escaped value is P itself when |P| is beyond the radius,
// and |Z| only grows from there), which m = -1 states as |S| <= b |Z|.
struct Growth {
	double a;
	int k;
	double b;
	int m;
};

double FactorOf(GrowthFactor factor, Complex c, Complex d)
{
	switch (factor) {
		case GrowthFactor::kOne:
			return 1.0;
		case GrowthFactor::kAbsC:
			return std::hypot(c.real, c.imag);
		case GrowthFactor::kAbsD:
			return std::hypot(d.real, d.imag);
	}
	return 1.0;
}

bool GrowthOf(long map, Complex c, Complex d, Growth* g)
{
	const FractalForm* form = FormOf(map);
	if (form == nullptr || !form->growth.known)
		return false;
	*g = Growth{FactorOf(form->growth.a, c, d), form->degree, FactorOf(form->growth.b, c, d),
		form->growth.m};
	return true;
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
