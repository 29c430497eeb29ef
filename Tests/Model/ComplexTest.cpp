// The complex library's own numerical character: the guarded reciprocal,
// the sine taken from the cosine, angles folded into [0, 2 pi) and the
// chosen roots.

#include <Geometry.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

Complex Make(double re, double im)
{
	Complex c;
	ComplexSet(&c, re, im);
	return c;
}

TEST(Complex, ModulusIsTheSquareOfTheModulus)
{
	Complex a = Make(3, 4);
	EXPECT_EQ(ComplexModulus(&a), 25.0);
}

TEST(Complex, DivisionByNearZeroUsesTheFixedFactor)
{
	Complex a = Make(1, 1), zero = Make(0, 0), tiny = Make(1e-6, 0), r;
	ComplexDivide(&a, &zero, &r);
	EXPECT_EQ(r.real, 0.0);
	EXPECT_EQ(r.imag, 0.0);
	ComplexDivide(&a, &tiny, &r);
	EXPECT_DOUBLE_EQ(r.real, 1e4);
	EXPECT_DOUBLE_EQ(r.imag, 1e4);
	// Just above the threshold the true quotient is taken.
	Complex small = Make(1e-5, 1e-5);
	ComplexDivide(&a, &small, &r);
	EXPECT_DOUBLE_EQ(r.real, 1e5);
	EXPECT_NEAR(r.imag, 0.0, 1e-6);
}

TEST(Complex, InverseIsGuardedLikeDivision)
{
	Complex a = Make(0, 2), tiny = Make(0, 1e-6), r;
	ComplexInverse(&a, &r);
	EXPECT_DOUBLE_EQ(r.real, 0.0);
	EXPECT_DOUBLE_EQ(r.imag, -0.5);
	ComplexInverse(&tiny, &r);
	EXPECT_DOUBLE_EQ(r.imag, -1e4);
}

TEST(Complex, SineTakesItsSignFromTheRealPart)
{
	Complex a = Make(4, 0), r;
	ComplexSin(&a, &r);
	EXPECT_NEAR(r.real, 0.7568, 1e-4);
	EXPECT_EQ(r.imag, 0.0);
	Complex b = Make(-4, 0);
	ComplexSin(&b, &r);
	EXPECT_NEAR(r.real, -0.7568, 1e-4);
	// Within -pi..pi it is the true sine, also off the real axis.
	Complex c = Make(0.5, 0.3);
	ComplexSin(&c, &r);
	EXPECT_NEAR(r.real, std::sin(0.5) * std::cosh(0.3), 1e-12);
	EXPECT_NEAR(r.imag, std::cos(0.5) * std::sinh(0.3), 1e-12);
}

TEST(Complex, CosineWithinHalfATurnIsTheTrueCosine)
{
	Complex c = Make(0.5, 0.3), r;
	ComplexCos(&c, &r);
	EXPECT_NEAR(r.real, std::cos(0.5) * std::cosh(0.3), 1e-12);
	EXPECT_NEAR(r.imag, -std::sin(0.5) * std::sinh(0.3), 1e-12);
}

TEST(Complex, TangentFollowsItsSignRules)
{
	Complex a = Make(2, 0), r;
	ComplexTan(&a, &r);
	EXPECT_NEAR(r.real, -2.185, 1e-3);
	EXPECT_EQ(r.imag, 0.0);
	Complex b = Make(-1, 0.5);
	ComplexTan(&b, &r);
	EXPECT_NEAR(r.real, std::sin(-2.0) / (std::cos(-2.0) + std::cosh(1.0)), 1e-12);
	EXPECT_NEAR(r.imag, std::sinh(1.0) / (std::cos(-2.0) + std::cosh(1.0)), 1e-12);
}

TEST(Complex, LogarithmAngleLiesInAFullTurn)
{
	Complex a = Make(-1, 0), b = Make(0, -1), zero = Make(0, 0), r;
	ComplexLog(&a, &r);
	EXPECT_EQ(r.real, 0.0);
	EXPECT_DOUBLE_EQ(r.imag, M_PI);
	ComplexLog(&b, &r);
	EXPECT_EQ(r.real, 0.0);
	EXPECT_DOUBLE_EQ(r.imag, -M_PI / 2 + 6.283185307);
	ComplexLog(&zero, &r);
	EXPECT_EQ(r.real, -1e10);
}

TEST(Complex, ExponentialOfAnImaginaryQuarterTurn)
{
	Complex a = Make(1, M_PI / 2), r;
	ComplexExp(&a, &r);
	EXPECT_NEAR(r.real, 0.0, 1e-15);
	EXPECT_DOUBLE_EQ(r.imag, M_E);
}

TEST(Complex, SquareRootHasANonNegativeImaginaryPart)
{
	struct Case {
		double re, im, rootRe, rootIm;
	};
	const Case cases[] = {
		{3, 4, 2, 1},
		{3, -4, -2, 1},
		{4, 0, 2, 0},
		{-4, 0, 0, 2},	// on the negative real axis: the polar form
		{0, 0, 0, 0},
		{1e-22, 0, 1e-11, 0},
	};
	for (const Case& c : cases) {
		Complex a = Make(c.re, c.im), r;
		ComplexSqrt(&a, &r);
		EXPECT_NEAR(r.real, c.rootRe, 1e-12) << c.re << " " << c.im;
		EXPECT_NEAR(r.imag, c.rootIm, 1e-12) << c.re << " " << c.im;
		EXPECT_GE(r.imag, 0.0);
		EXPECT_FALSE(std::isnan(r.real) || std::isnan(r.imag));
	}
}

TEST(Complex, CubeRootHasItsArgumentInAThirdOfATurn)
{
	Complex a = Make(-8, 0), b = Make(0, 8), r;
	ComplexCbrt(&a, &r);
	EXPECT_NEAR(r.real, 1.0, 1e-9);
	EXPECT_NEAR(r.imag, std::sqrt(3.0), 1e-9);
	ComplexCbrt(&b, &r);
	EXPECT_NEAR(r.real, std::sqrt(3.0), 1e-9);
	EXPECT_NEAR(r.imag, 1.0, 1e-9);
}

TEST(Complex, ResultMayBeAnOperand)
{
	Complex z = Make(1, 2), k = Make(3, -1);
	ComplexMultiply(&z, &k, &z);
	EXPECT_EQ(z.real, 5.0);
	EXPECT_EQ(z.imag, 5.0);
	Complex s = Make(1, 2);
	ComplexMultiply(&s, &s, &s);
	EXPECT_EQ(s.real, -3.0);
	EXPECT_EQ(s.imag, 4.0);
	Complex q = Make(1, 1), d = Make(0, 1);
	ComplexDivide(&q, &d, &q);
	EXPECT_EQ(q.real, 1.0);
	EXPECT_EQ(q.imag, -1.0);
	Complex t = Make(0.5, 0.3), expected;
	ComplexTan(&t, &expected);
	ComplexTan(&t, &t);
	EXPECT_EQ(t.real, expected.real);
	EXPECT_EQ(t.imag, expected.imag);
	Complex e = Make(0.5, 0.3);
	ComplexSin(&e, &expected);
	ComplexSin(&e, &e);
	EXPECT_EQ(e.real, expected.real);
	EXPECT_EQ(e.imag, expected.imag);
}

TEST(Complex, AddSubtractScale)
{
	Complex a = Make(1, 2), b = Make(0.5, -3), r;
	ComplexAdd(&a, &b, &r);
	EXPECT_EQ(r.real, 1.5);
	EXPECT_EQ(r.imag, -1.0);
	ComplexSubtract(&a, &b, &r);
	EXPECT_EQ(r.real, 0.5);
	EXPECT_EQ(r.imag, 5.0);
	ComplexScale(&a, &a, -2);
	EXPECT_EQ(a.real, -2.0);
	EXPECT_EQ(a.imag, -4.0);
}

} // namespace
