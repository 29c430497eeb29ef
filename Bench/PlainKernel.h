#ifndef PLAIN_KERNEL_H
#define PLAIN_KERNEL_H

// The iteration kernel written the plain way: the definition's row walk and
// maps as a scalar loop, one pixel after the other, with the complex
// operations inlined and the map chosen once per render. It is the figure a
// reader compares a fast kernel with; its images are the reference's, bit
// for bit.

#include "FractalRowWalk.h"

#include <FractalRender.h>

#include <math.h>

namespace plain {

inline Complex Mul(Complex a, Complex b)
{
	return Complex{a.real * b.real - a.imag * b.imag, a.imag * b.real + a.real * b.imag};
}

inline Complex Add(Complex a, Complex b)
{
	return Complex{a.real + b.real, a.imag + b.imag};
}

inline Complex Div(Complex a, Complex b)
{
	double d = b.real * b.real + b.imag * b.imag;
	double k = d > 1e-10 ? 1.0 / d : 1e10;
	return Complex{(a.real * b.real + a.imag * b.imag) * k, (a.imag * b.real - a.real * b.imag) * k};
}

inline bool Guarded(Complex x)
{
	return fabs(x.real) < 0.001 && fabs(x.imag) < 0.001;
}

inline Complex Exp(Complex a)
{
	double r = exp(a.real);
	return Complex{r * cos(a.imag), r * sin(a.imag)};
}

inline double SineFromCosine(double c, double x)
{
	double s = sqrt(1 - c * c);
	return x < 0 ? -s : s;
}

inline Complex Sin(Complex a)
{
	double e = exp(a.imag);
	double f = 1.0 / e;
	double c = cos(a.real);
	double s = SineFromCosine(c, a.real);
	return Complex{(e + f) * (s * 0.5), (e - f) * (c * 0.5)};
}

inline Complex Cos(Complex a)
{
	double e = exp(a.imag);
	double f = 1.0 / e;
	double c = cos(a.real);
	double s = SineFromCosine(c, a.real);
	return Complex{(e + f) * (c * 0.5), (e - f) * (s * -0.5)};
}

inline Complex Tan(Complex a)
{
	double e = exp(2 * a.imag);
	double f = 1.0 / e;
	double c = cos(2 * a.real);
	double s = sqrt(1 - c * c);
	if (fabs(a.real) > 1.5707963267)
		s = -s;
	if (a.real < 0)
		s = -s;
	double q = 1.0 / ((e + f) * 0.5 + c);
	return Complex{s * q, ((e - f) * 0.5) * q};
}

// One step of map `Map`; false when its guard ends the orbit.
template <int Map>
inline bool Step(Complex* z, Complex p, Complex c, Complex d)
{
	Complex w1, w2;
	switch (Map) {
		case 0: *z = Add(Mul(*z, *z), p); return true;
		case 1: *z = Add(Mul(*z, *z), c); return true;
		case 2:
			w1 = Mul(*z, *z);
			if (Guarded(*z))
				return false;
			*z = Add(w1, Div(c, *z));
			return true;
		case 3:
			w1 = Mul(*z, *z);
			if (Guarded(w1))
				return false;
			*z = Add(w1, Div(c, w1));
			return true;
		case 4: *z = Add(c, Mul(*z, Mul(*z, *z))); return true;
		case 5:
		case 6:
		case 7:
			if (Guarded(*z))
				return false;
			w1 = Mul(*z, *z);
			w2 = Mul(*z, w1);
			*z = Map == 5 ? Add(w2, Div(c, *z)) : Map == 6 ? Add(Div(c, w1), w2) : Add(w2, Div(c, w2));
			return true;
		case 8:
			if (Guarded(*z))
				return false;
			w2 = Div(d, *z);
			*z = Add(Mul(*z, c), w2);
			return true;
		case 9:
			if (Guarded(*z))
				return false;
			w2 = Div(d, Mul(*z, *z));
			*z = Add(Mul(*z, c), w2);
			return true;
		case 10:
			if (Guarded(*z))
				return false;
			w1 = Mul(*z, *z);
			w2 = Div(d, w1);
			*z = Add(Mul(w1, c), w2);
			return true;
		case 11: *z = Mul(c, Exp(*z)); return true;
		default:
			w1 = Map == 12 ? Sin(*z) : Map == 13 ? Cos(*z) : Tan(*z);
			if (Guarded(w1))
				return false;
			*z = Div(c, w1);
			return true;
	}
}

template <int Map>
int64 RenderRowsOfMap(const FractalData* d, const rgb_color* colours)
{
	return WalkFractalRows(d, colours, [d](Complex* P) {
		Complex z = Map == 0 ? Complex{0.0, 0.0} : *P;
		long n = 0;
		while (d->Modulus > z.real * z.real + z.imag * z.imag && n < d->MaxIterations) {
			n = n + 1;
			if (!Step<Map>(&z, *P, d->ConstantC, d->ConstantD))
				break;
		}
		return n;
	});
}

// Renders the rows of one job as RenderFractalRows does, for maps 0..14;
// returns the sum of the counts.
inline int64 RenderRows(const FractalData* d, const rgb_color* colours)
{
	switch (d->FractalID) {
		case 0: return RenderRowsOfMap<0>(d, colours);
		case 1: return RenderRowsOfMap<1>(d, colours);
		case 2: return RenderRowsOfMap<2>(d, colours);
		case 3: return RenderRowsOfMap<3>(d, colours);
		case 4: return RenderRowsOfMap<4>(d, colours);
		case 5: return RenderRowsOfMap<5>(d, colours);
		case 6: return RenderRowsOfMap<6>(d, colours);
		case 7: return RenderRowsOfMap<7>(d, colours);
		case 8: return RenderRowsOfMap<8>(d, colours);
		case 9: return RenderRowsOfMap<9>(d, colours);
		case 10: return RenderRowsOfMap<10>(d, colours);
		case 11: return RenderRowsOfMap<11>(d, colours);
		case 12: return RenderRowsOfMap<12>(d, colours);
		case 13: return RenderRowsOfMap<13>(d, colours);
		case 14: return RenderRowsOfMap<14>(d, colours);
		default: return 0;
	}
}

} // namespace plain

#endif
