#ifndef PRECISE_COMPLEX_H
#define PRECISE_COMPLEX_H

// A complex number held in as many bits as a deep view's position needs,
// beside the double Complex that everything else uses. Like Complex, its
// operations are free functions taking operands and result by pointer, the
// result last.

#include <Geometry.h>

#include <mpfr.h>

// The precision of a new value: enough to hold any double exactly.
constexpr long kPreciseMinimumBits = 64;

class PreciseComplex {
public:
	explicit PreciseComplex(long bits = kPreciseMinimumBits);
	PreciseComplex(const PreciseComplex& other);
	PreciseComplex& operator=(const PreciseComplex& other);
	~PreciseComplex();

	mpfr_t real;
	mpfr_t imag;
};

// The bits of the value (both parts have the same).
long PreciseComplexPrecision(const PreciseComplex* A);
// Changes the precision to `bits` (at least kPreciseMinimumBits), rounding
// the value to nearest when it shrinks.
void PreciseComplexSetPrecision(long bits, PreciseComplex* A);
// B = A exactly.
void PreciseComplexFromComplex(const Complex* A, PreciseComplex* B);
// B = A rounded to the nearest doubles.
void PreciseComplexToComplex(const PreciseComplex* A, Complex* B);

#endif
