// The high-precision complex value of deep views.

#include <PreciseComplex.h>

#include <algorithm>

PreciseComplex::PreciseComplex(long bits)
{
	mpfr_init2(real, std::max(bits, kPreciseMinimumBits));
	mpfr_init2(imag, std::max(bits, kPreciseMinimumBits));
	mpfr_set_zero(real, 1);
	mpfr_set_zero(imag, 1);
}

PreciseComplex::PreciseComplex(const PreciseComplex& other)
{
	mpfr_init2(real, mpfr_get_prec(other.real));
	mpfr_init2(imag, mpfr_get_prec(other.imag));
	mpfr_set(real, other.real, MPFR_RNDN);
	mpfr_set(imag, other.imag, MPFR_RNDN);
}

PreciseComplex& PreciseComplex::operator=(const PreciseComplex& other)
{
	if (this != &other) {
		mpfr_set_prec(real, mpfr_get_prec(other.real));
		mpfr_set_prec(imag, mpfr_get_prec(other.imag));
		mpfr_set(real, other.real, MPFR_RNDN);
		mpfr_set(imag, other.imag, MPFR_RNDN);
	}
	return *this;
}

PreciseComplex::~PreciseComplex()
{
	mpfr_clear(real);
	mpfr_clear(imag);
}

long PreciseComplexPrecision(const PreciseComplex* A)
{
	return (long)mpfr_get_prec(A->real);
}

void PreciseComplexSetPrecision(long bits, PreciseComplex* A)
{
	bits = std::max(bits, kPreciseMinimumBits);
	mpfr_prec_round(A->real, bits, MPFR_RNDN);
	mpfr_prec_round(A->imag, bits, MPFR_RNDN);
}

void PreciseComplexFromComplex(const Complex* A, PreciseComplex* B)
{
	mpfr_set_d(B->real, A->real, MPFR_RNDN);
	mpfr_set_d(B->imag, A->imag, MPFR_RNDN);
}

void PreciseComplexToComplex(const PreciseComplex* A, Complex* B)
{
	B->real = mpfr_get_d(A->real, MPFR_RNDN);
	B->imag = mpfr_get_d(A->imag, MPFR_RNDN);
}
