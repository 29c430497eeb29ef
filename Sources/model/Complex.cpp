// The complex-number library. The formulas are evaluated exactly in the
// order written here: every rendered image depends on these roundings, so
// none of them may be rearranged or simplified.

#include <Geometry.h>

#include <math.h>

namespace {

// 1 / |w|², or the fixed factor 1e10 when the divisor is too close to zero.
double GuardedReciprocal(const Complex* w)
{
	double d = w->real * w->real + w->imag * w->imag;
	if (d > 1e-10)
		return 1.0 / d;
	return 1e10;
}

// The sine of x taken from its cosine, with the sign of x (exact only for
// -pi <= x <= pi).
double SineFromCosine(double c, double x)
{
	double s = sqrt(1 - c * c);
	if (x < 0)
		s = -s;
	return s;
}

// An angle folded into [0, 2 pi) with the nine-decimal full turn.
double FoldedAngle(const Complex* A)
{
	double t = atan2(A->imag, A->real);
	if (t < 0)
		t = t + 6.283185307;
	return t;
}

} // namespace

void ComplexSet(Complex* C, double x, double y)
{
	C->real = x;
	C->imag = y;
}

void ComplexAdd(Complex* A, Complex* B, Complex* C)
{
	double re = A->real + B->real;
	double im = A->imag + B->imag;
	C->real = re;
	C->imag = im;
}

void ComplexMultiply(Complex* A, Complex* B, Complex* C)
{
	double re = A->real * B->real - A->imag * B->imag;
	double im = A->imag * B->real + A->real * B->imag;
	C->real = re;
	C->imag = im;
}

void ComplexDivide(Complex* A, Complex* B, Complex* C)
{
	double k = GuardedReciprocal(B);
	double re = (A->real * B->real + A->imag * B->imag) * k;
	double im = (A->imag * B->real - A->real * B->imag) * k;
	C->real = re;
	C->imag = im;
}

double ComplexModulus(Complex* A)
{
	return A->real * A->real + A->imag * A->imag;
}

void ComplexExp(Complex* A, Complex* B)
{
	double r = exp(A->real);
	double im = A->imag;
	B->real = r * cos(im);
	B->imag = r * sin(im);
}

void ComplexSin(Complex* A, Complex* B)
{
	double e = exp(A->imag);
	double f = 1.0 / e;
	double c = cos(A->real);
	double s = SineFromCosine(c, A->real);
	B->real = (e + f) * (s * 0.5);
	B->imag = (e - f) * (c * 0.5);
}

void ComplexCos(Complex* A, Complex* B)
{
	double e = exp(A->imag);
	double f = 1.0 / e;
	double c = cos(A->real);
	double s = SineFromCosine(c, A->real);
	B->real = (e + f) * (c * 0.5);
	B->imag = (e - f) * (s * -0.5);
}

void ComplexTan(Complex* A, Complex* B)
{
	double e = exp(2 * A->imag);
	double f = 1.0 / e;
	double c = cos(2 * A->real);
	double s = sqrt(1 - c * c);
	if (fabs(A->real) > 1.5707963267)
		s = -s;
	if (A->real < 0)
		s = -s;
	double re = s;
	double im = (e - f) * 0.5;
	double q = 1.0 / ((e + f) * 0.5 + c);
	B->real = re * q;
	B->imag = im * q;
}

void ComplexSubtract(Complex* A, Complex* B, Complex* C)
{
	double re = A->real - B->real;
	double im = A->imag - B->imag;
	C->real = re;
	C->imag = im;
}

void ComplexInverse(Complex* A, Complex* B)
{
	double k = GuardedReciprocal(A);
	double re = A->real * k;
	double im = (-A->imag) * k;
	B->real = re;
	B->imag = im;
}

void ComplexLog(Complex* A, Complex* B)
{
	double m = sqrt(A->real * A->real + A->imag * A->imag);
	double t = FoldedAngle(A);
	B->real = m > 1e-10 ? log(m) : -1e10;
	B->imag = t;
}

void ComplexScale(Complex* A, Complex* B, double alpha)
{
	B->real = A->real * alpha;
	B->imag = A->imag * alpha;
}

// The root whose argument is half the argument of A in [0, 2 pi), so its
// imaginary part is never negative. Near zero, and on the negative real axis
// where the algebraic formula would divide zero by zero, the polar form is
// used.
void ComplexSqrt(Complex* A, Complex* B)
{
	double r = sqrt(A->real * A->real + A->imag * A->imag);
	if (r < 1e-10 || (A->imag == 0 && A->real < 0)) {
		double t = 0.5 * FoldedAngle(A);
		double rho = sqrt(r);
		B->real = rho * cos(t);
		B->imag = rho * sin(t);
		return;
	}
	double u = sqrt(0.5 * r);
	double v = sqrt(A->real / r + 1);
	double re = u * v;
	double im = fabs(A->imag) * u / (r * v);
	if (A->imag < 0)
		re = -re;
	B->real = re;
	B->imag = im;
}

// The root whose argument lies in [0, 2 pi / 3).
void ComplexCbrt(Complex* A, Complex* B)
{
	double r = sqrt(A->real * A->real + A->imag * A->imag);
	double t = FoldedAngle(A) / 3.0;
	double rho = cbrt(r);
	B->real = rho * cos(t);
	B->imag = rho * sin(t);
}
