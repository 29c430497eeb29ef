// The deep kernel below the reach of doubles: views whose pixel width is a
// double scaled by a binary exponent of its own (WidePixelWidth.h). A
// pixel's difference from the reference orbit is a double mantissa with an
// exponent of its own wherever a double alone would underflow, so that views
// down to pixel widths of 1e-1000 and beyond render.
//
// The reference orbit is stored in doubles as for the other deep views,
// with its tiny values (near 0, as once a period near a minibrot) also in
// long double: rounded to doubles they would be 0, and the term 2 Z dz they
// add is there as large as dz^2. The difference of constant dc is the job's
// offset scaled by the view's exponent.

#include "DeepKernel.h"

#include <algorithm>
#include <cmath>

namespace {

// A difference from this size up is a plain double (exponent 0): its
// square, 2^-800 or more, and its products with reference values of squared
// modulus kTinySquaredReference or more are normal doubles, and a difference of constant
// of a view below the reach of doubles (at most 2^-985 or so) is lost in
// their rounding.
constexpr double kPlainFrom = 0x1p-400;
// Below it the mantissa is kept between these, so that its square and its
// products with the reference values neither overflow nor underflow.
constexpr double kMantissaFrom = 0x1p-64;
constexpr double kMantissaBelow = 0x1p64;
// Reference values smaller than kTinySquaredReference (squared) make the
// first-order term of a step no longer the largest; such steps, rare, are
// made in long double from the orbit's long double copy of the value, as
// the exponent of long double reaches the cube of the deepest difference.
// The difference of constant in units of the difference's exponent is
// dcw * 2^(Sc - S); beyond this many binary orders it no longer fits a
// double, and the step is made in long double.
constexpr long kWidestConstantScale = 960;

// dz = (r + i i) 2^S, with unit = 2^S as a double (0 far below the doubles)
// and constantUnit = 2^(Sc - S), which takes the mantissa of dc (in units
// of 2^Sc, the view's scale) to units of 2^S.
struct WideDifference {
	double r;
	double i;
	long S;
	double unit;
	double constantUnit;
};

struct WideConstant {
	double r;	// the mantissa of dc, the job's offset
	double i;
	long Sc;	// the view's scale
	bool present;	// the Mandelbrot set's; the Julia maps have none
};

void SetScale(long S, const WideConstant& dc, WideDifference* dz)
{
	dz->S = S;
	dz->unit = std::ldexp(1.0, (int)std::max(S, -2000L));
	long constantScale = std::min(dc.Sc - S, kWidestConstantScale);
	dz->constantUnit = std::ldexp(1.0, (int)constantScale);
}

// Sets dz to r + i i, exactly up to the rounding to a double mantissa. A
// zero difference takes the view's exponent, so that dc is added to it
// whole.
void SetDifference(long double r, long double i, const WideConstant& dc, WideDifference* dz)
{
	long double size = std::max(std::fabs(r), std::fabs(i));
	long S = dc.Sc;
	if (size >= (long double)kPlainFrom)
		S = 0;
	else if (size > 0)
		S = std::ilogb(size);
	dz->r = (double)std::ldexp(r, (int)-S);
	dz->i = (double)std::ldexp(i, (int)-S);
	SetScale(S, dc, dz);
}

long double WideReal(const WideDifference& dz)
{
	return std::ldexp((long double)dz.r, (int)dz.S);
}

long double WideImag(const WideDifference& dz)
{
	return std::ldexp((long double)dz.i, (int)dz.S);
}

// Keeps the mantissa within its bounds after a step; a difference that
// became 0 takes the view's exponent again, so that dc is not lost.
void Normalize(const WideConstant& dc, WideDifference* dz)
{
	double size = std::max(std::fabs(dz->r), std::fabs(dz->i));
	bool fits = dz->S == 0 ? size >= kPlainFrom
		: size >= kMantissaFrom && size < kMantissaBelow;
	if (!fits && std::isfinite(size))
		SetDifference(WideReal(*dz), WideImag(*dz), dc, dz);
}

bool FastStep(double ZSquaredModulus, const WideConstant& dc, const WideDifference& dz)
{
	return ZSquaredModulus >= kTinySquaredReference
		&& (!dc.present || dc.Sc - dz.S <= kWidestConstantScale);
}

// One step in units of 2^S (the steps of DeepKernelReference.cpp with each
// power of dz beyond the first scaled by the unit): terms that fall below
// the doubles there are below the rounding of the first-order one.
void StepScaled(long FractalID, double Zr, double Zi, const WideConstant& dc,
	WideDifference* dz)
{
	double dzr = dz->r * dz->unit;
	double dzi = dz->i * dz->unit;
	double br, bi;
	if (FractalID == kJuliaCubePlusC) {
		double ar = Zr * 3.0 + dzr;
		double ai = Zi * 3.0 + dzi;
		double sr = Zr * Zr - Zi * Zi;
		double si = Zi * Zr + Zr * Zi;
		br = (ar * dzr - ai * dzi) + sr * 3.0;
		bi = (ai * dzr + ar * dzi) + si * 3.0;
	} else {
		br = (Zr + Zr) + dzr;
		bi = (Zi + Zi) + dzi;
	}
	double nr = br * dz->r - bi * dz->i;
	double ni = bi * dz->r + br * dz->i;
	if (dc.present) {
		nr = nr + dc.r * dz->constantUnit;
		ni = ni + dc.i * dz->constantUnit;
	}
	dz->r = nr;
	dz->i = ni;
	Normalize(dc, dz);
}

// The same step in long double, for reference values near 0.
void StepWide(long FractalID, long double zr, long double zi, const WideConstant& dc,
	WideDifference* dz)
{
	long double dzr = WideReal(*dz), dzi = WideImag(*dz);
	long double br, bi;
	if (FractalID == kJuliaCubePlusC) {
		long double ar = zr * 3 + dzr;
		long double ai = zi * 3 + dzi;
		br = (ar * dzr - ai * dzi) + (zr * zr - zi * zi) * 3;
		bi = (ai * dzr + ar * dzi) + (zi * zr + zr * zi) * 3;
	} else {
		br = (zr + zr) + dzr;
		bi = (zi + zi) + dzi;
	}
	long double nr = br * dzr - bi * dzi;
	long double ni = bi * dzr + br * dzi;
	if (dc.present) {
		nr += std::ldexp((long double)dc.r, (int)dc.Sc);
		ni += std::ldexp((long double)dc.i, (int)dc.Sc);
	}
	SetDifference(nr, ni, dc, dz);
}

// A run of steps at once, dz -> A dz + B dc, in long double: A multiplies
// a tiny difference by as much as a double holds.
long TakeWideSkip(const DeepLaneJob* job, long m, long stepsLeft, const WideConstant& dc,
	WideDifference* dz)
{
	double size = (std::fabs(dz->r) + std::fabs(dz->i)) * dz->unit;
	long steps = 0;
	const DeepSkip* run = FindDeepSkip(job->skips, m, stepsLeft, size, &steps);
	if (run == nullptr)
		return 0;
	long double dzr = WideReal(*dz), dzi = WideImag(*dz);
	long double r = (long double)run->A.real * dzr - (long double)run->A.imag * dzi;
	long double i = (long double)run->A.real * dzi + (long double)run->A.imag * dzr;
	if (dc.present) {
		long double dcr = std::ldexp((long double)dc.r, (int)dc.Sc);
		long double dci = std::ldexp((long double)dc.i, (int)dc.Sc);
		r += (long double)run->B.real * dcr - (long double)run->B.imag * dci;
		i += (long double)run->B.real * dci + (long double)run->B.imag * dcr;
	}
	SetDifference(r, i, dc, dz);
	return steps;
}

// Whether the orbit rebases before its step, as DeepPixelCount tells it:
// the reference has no further value, or the orbit comes closer to 0 than
// to the reference, or (with runs, for the Mandelbrot set) the reference
// value closer to 0 than the difference. A difference below kPlainFrom
// beside a reference value of squared modulus kTinySquaredReference or more
// does neither of the last two; the others are told in long double.
bool Rebases(const DeepLaneJob* job, long m, long rebaseAfter, long double Zr, long double Zi,
	double ZSquaredModulus, const WideDifference& dz)
{
	if (m > rebaseAfter)
		return true;
	bool mandelbrotRuns = job->skips != nullptr && job->view.FractalID == kMandelbrotSet;
	if (ZSquaredModulus >= kTinySquaredReference) {
		if (dz.S < 0)
			return false;
		// A plain difference: the double kernel's own test.
		double zr = (double)Zr + dz.r, zi = (double)Zi + dz.i;
		double dzSquaredModulus = dz.r * dz.r + dz.i * dz.i;
		return (job->CorrectGlitches && zr * zr + zi * zi < dzSquaredModulus)
			|| (mandelbrotRuns && ZSquaredModulus < dzSquaredModulus);
	}
	long double dzr = WideReal(dz), dzi = WideImag(dz);
	long double zr = Zr + dzr, zi = Zi + dzi;
	long double dzSquaredModulus = dzr * dzr + dzi * dzi;
	bool closerToZero = mandelbrotRuns && Zr * Zr + Zi * Zi < dzSquaredModulus;
	return (job->CorrectGlitches && zr * zr + zi * zi < dzSquaredModulus) || closerToZero;
}

// The reference value at m in long double: its tiny copy when a run of
// them holds m.
void PreciseReference(const DeepLaneJob* job, long m, long double* Zr, long double* Zi)
{
	const TinyReference* end = job->tiny + job->tinyCount;
	const TinyReference* found = std::lower_bound(job->tiny, end, m,
		[](const TinyReference& t, long index) { return t.last < index; });
	if (found != end && found->index <= m) {
		*Zr = found->real;
		*Zi = found->imag;
	} else {
		*Zr = job->orbit[m].real;
		*Zi = job->orbit[m].imag;
	}
}

} // namespace

long WideDeepPixelCount(const DeepLaneJob* job, double offReal, double offImag,
	DeepRunTally* tally, Complex* final)
{
	bool mandelbrot = job->view.FractalID == kMandelbrotSet;
	const WideConstant dc = {mandelbrot ? offReal : 0.0, mandelbrot ? offImag : 0.0,
		job->view.PixelScale, mandelbrot};
	WideDifference dz;
	SetDifference(mandelbrot ? 0.0L : std::ldexp((long double)offReal, (int)dc.Sc),
		mandelbrot ? 0.0L : std::ldexp((long double)offImag, (int)dc.Sc), dc, &dz);
	long m = job->startIndex;
	long rebaseAfter = job->startRebaseAfter;
	long n = 0;
	for (;;) {
		double Zr = job->orbit[m].real;
		double Zi = job->orbit[m].imag;
		double zr = Zr + dz.r * dz.unit;
		double zi = Zi + dz.i * dz.unit;
		double squaredModulus = zr * zr + zi * zi;
		if (!(squaredModulus < job->view.radiusSquared) || n >= job->view.MaxIterations) {
			*final = Complex{zr, zi};
			return n;
		}
		double ZSquaredModulus = Zr * Zr + Zi * Zi;
		if (job->skips != nullptr && FastStep(ZSquaredModulus, dc, dz)) {
			long steps = TakeWideSkip(job, m, job->view.MaxIterations - n, dc, &dz);
			if (steps > 0) {
				m += steps;
				n += steps;
				tally->stepsSkipped += steps - 1;
				tally->runsTaken++;
				continue;
			}
		}
		n++;
		long double preciseZr = Zr, preciseZi = Zi;
		if (ZSquaredModulus < kTinySquaredReference)
			PreciseReference(job, m, &preciseZr, &preciseZi);
		if (Rebases(job, m, rebaseAfter, preciseZr, preciseZi, ZSquaredModulus, dz)) {
			SetDifference(preciseZr + WideReal(dz), preciseZi + WideImag(dz), dc, &dz);
			preciseZr = preciseZi = Zr = Zi = 0.0;
			ZSquaredModulus = 0.0;
			m = 0;
			rebaseAfter = job->criticalRebaseAfter;
		}
		if (FastStep(ZSquaredModulus, dc, dz))
			StepScaled(job->view.FractalID, Zr, Zi, dc, &dz);
		else
			StepWide(job->view.FractalID, preciseZr, preciseZi, dc, &dz);
		m++;
	}
}
