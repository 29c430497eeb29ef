// Which views the deep path takes: exactly those where the exact kernel's
// walk gives two neighbouring pixels the same coordinate, for the forms the
// deep path follows only; and the precision their reference orbits get.

#include <DeepRender.h>
#include <FractalForms.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct View {
	const char* what;
	double left;
	double top;
	double pixelWidth;
	long width;
	long height;
	long FractalID;
	long iterations;
	bool deep;
};

bool Needed(const View& v)
{
	ViewParameters view;
	view.radius = 5.0;
	view.radiusSquared = 25.0;
	view.PixelWidth = v.pixelWidth;
	view.TopLeft = Complex{v.left, v.top};
	PreciseComplexFromComplex(&view.TopLeft, &view.PreciseTopLeft);
	view.ConstantC = Complex{0.4, 0.21};
	view.ConstantD = Complex{0.0, 0.0};
	view.MaxIterations = v.iterations;
	view.FractalID = v.FractalID;
	return DeepPathNeeded(&view, v.width, v.height);
}

// The unit in the last place of 0.75 and of numbers up to 1.
const double kUlp = std::ldexp(1.0, -53);
const double kHalfUlp = kUlp / 2;
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const View kViews[] = {
	{"the whole set", -2.0, 2.0, 0.01, 400, 300, kMandelbrotSet, 50, false},
	{"nine units in the last place", 0.75, 0.0, 9 * kUlp, 400, 300, kMandelbrotSet, 50, false},
	// Adding exactly half a unit to 0.75 rounds to even and leaves it.
	{"half a unit: columns collide", 0.75, 0.0, kHalfUlp, 400, 300, kMandelbrotSet, 50, true},
	{"just over half a unit: every column moves", 0.75, 0.0,
		std::nextafter(kHalfUlp, 1.0), 400, 300, kMandelbrotSet, 50, false},
	{"rows collide, columns do not", 0.0, 0.75, kUlp / 4, 400, 300, kMandelbrotSet, 50, true},
	{"a tiny width near 0 keeps distinct coordinates", 0.0, 0.0, 1e-300, 400, 300, kMandelbrotSet,
		50, false},
	{"one pixel has no neighbour", 0.75, 0.75, kUlp / 4, 1, 1, kMandelbrotSet, 50, false},
	{"one column: only the rows count", 0.75, 0.0, kUlp / 4, 1, 300, kMandelbrotSet, 50, false},
	{"Z*Z + C", 0.75, 0.0, kUlp / 4, 40, 30, kJuliaSquarePlusC, 50, true},
	{"Z^3 + C", 0.75, 0.0, kUlp / 4, 40, 30, kJuliaCubePlusC, 50, true},
	{"Z*Z + C/Z keeps the exact kernel", 0.75, 0.0, kUlp / 4, 40, 30, 2, 50, false},
	{"C*exp(Z) keeps the exact kernel", 0.75, 0.0, kUlp / 4, 40, 30, 11, 50, false},
	{"no iterations: every pixel is black anyway", 0.75, 0.0, kUlp / 4, 40, 30, kMandelbrotSet, 0,
		false},
	{"zero width", 0.75, 0.0, 0.0, 40, 30, kMandelbrotSet, 50, false},
	{"negative width", 0.75, 0.0, -kUlp / 4, 40, 30, kMandelbrotSet, 50, false},
	{"width not a number", 0.75, 0.0, kNaN, 40, 30, kMandelbrotSet, 50, false},
	{"infinite corner", kInf, 0.0, kUlp / 4, 40, 30, kMandelbrotSet, 50, false},
};

TEST(DeepPathChoice, TakesExactlyTheViewsWhosePixelsCollide)
{
	for (const View& v : kViews)
		EXPECT_EQ(Needed(v), v.deep) << v.what;
}

TEST(DeepPathChoice, PrecisionFollowsTheDepth)
{
	ViewParameters view;
	view.radius = 5.0;
	view.radiusSquared = 25.0;
	view.ConstantC = Complex{0.0, 0.0};
	view.ConstantD = Complex{0.0, 0.0};
	view.MaxIterations = 100;
	view.FractalID = kMandelbrotSet;
	Complex corner = {-0.75, 0.1};
	view.TopLeft = corner;
	PreciseComplexFromComplex(&corner, &view.PreciseTopLeft);
	long previous = 0;
	for (double width : {1e-17, 1e-60, 1e-150, 1e-300}) {
		view.PixelWidth = width;
		long bits = DeepPrecision(&view, 1920, 1080);
		// The binary orders between 0.75 and the width, and the margin.
		EXPECT_GE(bits, (long)std::log2(0.75 / width) + 64) << width;
		EXPECT_LE(bits, (long)std::log2(0.75 / width) + 64 + 4) << width;
		EXPECT_GT(bits, previous);
		previous = bits;
	}
	// A far corner needs the bits from its own magnitude down.
	corner = Complex{-1e6, 0.0};
	view.TopLeft = corner;
	PreciseComplexFromComplex(&corner, &view.PreciseTopLeft);
	view.PixelWidth = 1e-20;
	EXPECT_GE(DeepPrecision(&view, 100, 100), (long)std::log2(1e6 / 1e-20) + 64);
}

} // namespace
