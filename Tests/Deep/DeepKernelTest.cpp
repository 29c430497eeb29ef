// The deep kernel: every vector path gives every pixel exactly the colour of
// the plain one-pixel-at-a-time statement, and the reference orbits hold
// what the pixels are iterated against.

#include "DeepLocations.h"
#include "DeepReference.h"
#include "RenderFixture.h"

#include <Bitmap.h>
#include <ColourMap.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <FractalLimits.h>

#include <climits>
#include <cmath>
#include <random>
#include <sstream>
#include <string>

namespace {

struct Place {
	const char* real;
	const char* imag;
	long FractalID;
	Complex c;
	double pixelWidth;	// 0: any
};

// Points on the boundary, to forty digits: a minibrot's nucleus, a point
// twelve pixels beside it at 1e-20 where the correction of glitches matters
// (DeepAccuracyTest), a Misiurewicz point,
// the tip of the filament at i, and fixed points of the two Julia maps, for
// constants whose orbit of 0 stays bounded and for constants whose orbit of
// 0 escapes (so that the pixels rebase onto a short orbit).
const Place kPlaces[] = {
	{"0.00000000092033307832145319632475", "1.00000000436229405658195086790530", kMandelbrotSet,
		{0, 0}, 0},
	{"0.00000000092033307832145319632475", "1.00000000436229405670195086790530", kMandelbrotSet,
		{0, 0}, 1e-20},
	{"-0.7210531630539531758456329591359936014111", "0.3627471123312541241917541156899237830671",
		kMandelbrotSet, {0, 0}, 0},
	{"0", "1", kMandelbrotSet, {0, 0}, 0},
	{"0.7324540363289899807472647607209803700573", "-0.4517022016834093492740967853290406568865",
		kJuliaSquarePlusC, {0.4, 0.21}, 0},
	{"0.6844231963125543172048719247812420098911", "-0.2713506563884643551598455697843150325137",
		kJuliaCubePlusC, {0.515, 0.09}, 0},
	{"0.8930756888787116430347792929214794647616", "-0.6360098247570344821262112308687457458578",
		kJuliaSquarePlusC, {0.5, 0.5}, 0},
	{"-1.249408422345230490239460299874347792962", "-0.1641078227344085644893090639234568209731",
		kJuliaCubePlusC, {0.6, 0.6}, 0},
};
constexpr int kNPlaces = sizeof kPlaces / sizeof kPlaces[0];

std::string Describe(const Place& place, double pixelWidth, long width, long height,
	long iterations, bool correct)
{
	std::ostringstream text;
	text << "map " << place.FractalID << " at " << place.real << ", " << place.imag
		 << " width " << pixelWidth << " size " << width << "x" << height << " limit "
		 << iterations << (correct ? "" : " uncorrected");
	return text.str();
}

// Sizes that leave lanes idle and workers without rows, widths from just
// below the double's reach to deep, limits from 1 up, both with and without
// the glitch correction, and both step by step and with runs of steps (at
// widths down to 1e-120, where the runs skip most steps).
TEST(DeepKernelPaths, EveryPathGivesEveryPixelTheColourOfTheReference)
{
	std::mt19937 random(20240617);
	const long sizes[][2] = {{37, 29}, {16, 16}, {5, 3}, {1, 9}, {64, 7}};
	for (int round = 0; round < 64; round++) {
		const Place& place = kPlaces[round % kNPlaces];
		const long* size = sizes[(round / kNPlaces) % 5];
		DeepRuns runs = round % 2 == 0 ? kRunsNever : kRunsAlways;
		double deepest = runs == kRunsNever ? 38 : 120;
		double pixelWidth = std::pow(10.0,
			-std::uniform_real_distribution<double>(17, deepest)(random));
		if (place.pixelWidth > 0)
			pixelWidth = place.pixelWidth;
		long iterations = round % 7 == 0
			? 1 + round % 3 : std::uniform_int_distribution<long>(2, 1500)(random);
		bool correct = round % 4 != 3;
		ViewParameters view;
		CentreDeepView(place.real, place.imag, pixelWidth, size[0], size[1], place.FractalID,
			place.c, iterations, &view);
		std::vector<uint8> expected = DeepPathPixels(&view, size[0], size[1], kKernelReference,
			DistinctColours(), correct, runs);
		ASSERT_EQ(expected.size(), (size_t)(size[0] * size[1] * 4));
		const std::vector<uint8> marker(4, 0xab);
		for (size_t i = 0; i < expected.size(); i += 4)
			ASSERT_FALSE(std::equal(marker.begin(), marker.end(), expected.begin() + i))
				<< "pixel " << i / 4 << " unwritten: "
				<< Describe(place, pixelWidth, size[0], size[1], iterations, correct);
		for (KernelPath path : SupportedKernelPaths()) {
			if (path == kKernelReference)
				continue;
			std::vector<uint8> got = DeepPathPixels(&view, size[0], size[1], path,
				DistinctColours(), correct, runs);
			EXPECT_TRUE(got == expected) << KernelPathName(path) << ": "
				<< Describe(place, pixelWidth, size[0], size[1], iterations, correct)
				<< (runs == kRunsAlways ? " with runs" : "");
		}
	}
}

// Views whose pixels take nearly every step in runs, over many periods of
// the reference: lanes that rebase together take the longest start run
// together, and at limits that leave it no room (the limit a few steps past
// a period's end) they fall back on shorter ones, as the plain statement
// does; the Julia maps' lanes go on along the orbit of 0's runs.
TEST(DeepKernelPaths, LongViewsWithRunsGiveEveryPixelTheColourOfTheReference)
{
	struct LongView {
		const char* const* centre;
		long FractalID;
		Complex c;
		double pixelWidth;
		long iterations;
	} views[] = {
		{kMinibrot100, kMandelbrotSet, {0, 0}, 2e-102, 133 * 20 + 3},
		{kMinibrot100, kMandelbrotSet, {0, 0}, 1e-100, 20000},
		{kMinibrot100, kMandelbrotSet, {0, 0}, 4e-101, 133 * 30 + 5},
		{kMinibrot100, kMandelbrotSet, {0, 0}, 4e-101, 133 * 31 - 5},
		{kMinibrot290, kMandelbrotSet, {0, 0}, 1e-290, 387 * 8 + 200},
		{kJuliaSquare, kJuliaSquarePlusC, kSquareConstant, 1e-100, 20000},
		{kJuliaCube, kJuliaCubePlusC, kCubeConstant, 1e-290, 20000},
	};
	const long width = 37, height = 29;
	for (const LongView& place : views) {
		ViewParameters view;
		CentreDeepView(place.centre[0], place.centre[1], place.pixelWidth, width, height,
			place.FractalID, place.c, place.iterations, &view);
		std::vector<uint8> expected = DeepPathPixels(&view, width, height, kKernelReference,
			DistinctColours(), true, kRunsAlways);
		for (KernelPath path : SupportedKernelPaths()) {
			if (path != kKernelReference) {
				EXPECT_TRUE(DeepPathPixels(&view, width, height, path, DistinctColours(), true,
					kRunsAlways) == expected) << KernelPathName(path) << ": map "
					<< place.FractalID << " width " << place.pixelWidth << " limit "
					<< place.iterations;
			}
		}
	}
}

// A table of escaped pixels handed in with the record is the one every path
// colours with, below the reach of doubles too: given the distinct colours'
// table beside the system's colours, each draws the distinct colours. Both
// views have counts past a whole cycle.
TEST(DeepKernelPaths, AGivenTableOfEscapedPixelsIsTheOneColouredWith)
{
	const long side = 24;
	std::string juliaReal = JuliaFixedPointPart(kJuliaSquarePlusC, kSquareConstant,
		kJuliaSquare, 440, false);
	std::string juliaImag = JuliaFixedPointPart(kJuliaSquarePlusC, kSquareConstant,
		kJuliaSquare, 440, true);
	const struct {
		const char* name;
		const char* real;
		const char* imag;
		long FractalID;
		Complex c;
		long double pixelWidth;
	} cases[] = {
		{"minibrot at 4e-60", kMinibrot60[0], kMinibrot60[1], kMandelbrotSet, {0, 0}, 4e-60L},
		{"Julia set at 1e-400", juliaReal.c_str(), juliaImag.c_str(), kJuliaSquarePlusC,
			kSquareConstant, 1e-400L},
	};
	CyclePixels distinct;
	FillCyclePixels(&distinct, DistinctColours());
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		ViewParameters view;
		CentreDeepView(c.real, c.imag, c.pixelWidth, side, side, c.FractalID, c.c, 3000, &view);
		DeepOrbits orbits;
		ASSERT_EQ(MakeDeepOrbits(&view, side, side, &orbits), B_OK);
		for (KernelPath path : SupportedKernelPaths()) {
			std::vector<uint8> expected = DeepPathPixels(&view, side, side, path,
				DistinctColours());
			BBitmap bitmap(BRect(0, 0, side - 1, side - 1), B_RGB32);
			DeepData data;
			FillDeepData(&data, &view, &orbits, SystemColourTable(), &bitmap);
			EXPECT_EQ(data.cyclePixels, nullptr);
			data.cyclePixels = &distinct;
			for (long k = 0; k < kRenderWorkers; k++) {
				data.start = k;
				RenderDeepRows(&data, path);
			}
			EXPECT_TRUE(BitmapPixels(bitmap) == expected) << KernelPathName(path);
		}
		FreeDeepOrbits(&orbits);
	}
}

ViewParameters ViewAt(Complex corner, long FractalID, Complex c, long iterations)
{
	ViewParameters view;
	view.TopLeft = corner;
	PreciseComplexFromComplex(&corner, &view.PreciseTopLeft);
	view.PixelWidth = 1e-30;
	view.radius = 5.0;
	view.radiusSquared = 25.0;
	view.ConstantC = c;
	view.ConstantD = Complex{0, 0};
	view.MaxIterations = iterations;
	view.FractalID = FractalID;
	return view;
}

// The reference pixel of a 1 x 1 view is its corner.
TEST(DeepOrbits, TheMandelbrotOrbitEndsWithItsFirstEscapedValue)
{
	ViewParameters view = ViewAt(Complex{1.0, 0.0}, kMandelbrotSet, Complex{0, 0}, 100);
	DeepOrbits orbits;
	ASSERT_EQ(MakeDeepOrbits(&view, 1, 1, &orbits), B_OK);
	// 0, 1, 2, 5: |5|^2 reaches the squared radius 25.
	ASSERT_EQ(orbits.criticalLength, 4);
	EXPECT_EQ(orbits.startIndex, 0);
	EXPECT_EQ(orbits.startLength, 4);
	const double values[] = {0.0, 1.0, 2.0, 5.0};
	for (int n = 0; n < 4; n++) {
		EXPECT_EQ(orbits.values[n].real, values[n]);
		EXPECT_EQ(orbits.values[n].imag, 0.0);
	}
	FreeDeepOrbits(&orbits);
}

TEST(DeepOrbits, ABoundedOrbitRunsToTheLimitAndTheCentrePixelIsTheReference)
{
	// The centre pixel of 3 x 3 lies one pixel right of and below the
	// corner; at 1e-30 its orbit stays at 0 to double precision.
	ViewParameters view = ViewAt(Complex{-1e-30, 1e-30}, kMandelbrotSet, Complex{0, 0}, 50);
	DeepOrbits orbits;
	ASSERT_EQ(MakeDeepOrbits(&view, 3, 3, &orbits), B_OK);
	EXPECT_EQ(orbits.refColumn, 1);
	EXPECT_EQ(orbits.refRow, 1);
	EXPECT_EQ(orbits.criticalLength, 51);
	for (long n = 0; n < orbits.criticalLength; n++)
		EXPECT_EQ(orbits.values[n].real * orbits.values[n].real + orbits.values[n].imag * orbits.values[n].imag, 0.0) << n;
	FreeDeepOrbits(&orbits);
}

TEST(DeepOrbits, AJuliaMapKeepsTheOrbitOfZeroAndTheReferencePixelsOrbit)
{
	Complex c = {0.4, 0.21};
	ViewParameters view = ViewAt(Complex{3.0, 0.0}, kJuliaSquarePlusC, c, 10);
	DeepOrbits orbits;
	ASSERT_EQ(MakeDeepOrbits(&view, 1, 1, &orbits), B_OK);
	// The reference pixel starts at 3 and has escaped after one step.
	ASSERT_EQ(orbits.startLength, 2);
	EXPECT_EQ(orbits.values[orbits.startIndex].real, 3.0);
	EXPECT_EQ(orbits.values[orbits.startIndex + 1].real, 9.4);
	EXPECT_EQ(orbits.values[orbits.startIndex + 1].imag, 0.21);
	// The orbit of 0: 0, c, c^2 + c, ...
	ASSERT_GE(orbits.criticalLength, 3);
	EXPECT_LE(orbits.criticalLength, orbits.startIndex);
	EXPECT_EQ(orbits.values[0].real, 0.0);
	EXPECT_EQ(orbits.values[1].real, c.real);
	EXPECT_EQ(orbits.values[1].imag, c.imag);
	EXPECT_DOUBLE_EQ(orbits.values[2].real, c.real * c.real - c.imag * c.imag + c.real);
	FreeDeepOrbits(&orbits);
}

// Even an orbit of 0 that escapes at once keeps two values, so a pixel can
// always rebase onto it and take one step.
TEST(DeepOrbits, TheOrbitOfZeroHasTwoValuesWhateverTheRadius)
{
	ViewParameters view = ViewAt(Complex{1.0, 0.0}, kJuliaCubePlusC, Complex{0.5, 0.0}, 10);
	view.radius = 0.0;
	view.radiusSquared = 0.0;
	DeepOrbits orbits;
	ASSERT_EQ(MakeDeepOrbits(&view, 1, 1, &orbits), B_OK);
	EXPECT_EQ(orbits.criticalLength, 2);
	EXPECT_EQ(orbits.startLength, 1);
	FreeDeepOrbits(&orbits);
}

TEST(DeepOrbits, AnOrbitWhoseSizeCannotBeCountedIsRefused)
{
	ViewParameters view = ViewAt(Complex{-1e-30, 0.0}, kMandelbrotSet, Complex{0, 0}, LONG_MAX);
	DeepOrbits orbits;
	EXPECT_EQ(MakeDeepOrbits(&view, 1, 1, &orbits), B_NO_MEMORY);
}

// A view below the reach of doubles within 1e-90 of 0 lies inside the
// cardioid, and its reference orbit stays at one value too small for a
// double from its second step to its last: one copy of it is kept for the
// whole run, where a copy for each step took 48 bytes a step. The pixels
// still step from it, every one of them bounded.
TEST(DeepOrbits, AnOrbitHeldAtOneTinyValueKeepsOneCopyOfIt)
{
	const long side = 4, iterations = 50000;
	ViewParameters view;
	CentreDeepView("1e-95", "-2e-95", 1e-400L, side, side, kMandelbrotSet, Complex{0, 0},
		iterations, &view);
	ASSERT_LT(view.PixelScale, 0);
	DeepOrbits orbits;
	ASSERT_EQ(MakeDeepOrbits(&view, side, side, &orbits), B_OK);
	EXPECT_EQ(orbits.criticalLength, iterations + 1);
	EXPECT_LE(orbits.tinyCount, 2);
	ASSERT_GE(orbits.tinyCount, 1);
	EXPECT_EQ(orbits.tiny[orbits.tinyCount - 1].last, iterations);
	FreeDeepOrbits(&orbits);
	std::vector<long> counts = DeepPathCounts(&view, side, side, BestKernelPath(), true,
		kRunsNever);
	EXPECT_EQ(counts, std::vector<long>(side * side, iterations));
}

// A run takes a tiny difference where its steps one by one take it, for
// each map, from every index where runs start; a difference beyond the
// runs' radii takes none.
TEST(DeepSkips, ARunTakesATinyDifferenceWhereItsStepsDo)
{
	struct Map {
		long FractalID;
		Complex start;	// the Mandelbrot set's point, or the Julia maps' start
		Complex c;
	} maps[] = {
		{kMandelbrotSet, {-0.1, 0.65}, {0, 0}},
		{kJuliaSquarePlusC, {0.1, 0.1}, {0.4, 0.21}},
		{kJuliaCubePlusC, {0.1, 0.1}, {0.515, 0.09}},
	};
	for (const Map& map : maps) {
		ViewParameters view = ViewAt(map.start, map.FractalID, map.c, 200);
		DeepOrbits orbits;
		ASSERT_EQ(MakeDeepOrbits(&view, 1, 1, &orbits), B_OK);
		FreeDeepSkips(&orbits);
		ASSERT_EQ(MakeDeepSkips(&view, 1, 1, &orbits), B_OK);
		const DeepSkipTable* table = orbits.skips;
		ASSERT_GE(table->reference.levels, 4) << map.FractalID;
		// The Julia maps' orbit of 0 has runs of its own.
		long critical = map.FractalID == kMandelbrotSet ? 0 : orbits.criticalLength;
		ASSERT_GE(critical == 0 ? 4 : table->critical.levels, 4) << map.FractalID;
		long runs = 0;
		for (long m = 0; m < orbits.startIndex + orbits.startLength; m++) {
			if (m >= critical && m < table->reference.firstIndex)
				continue;
			const Complex dc = {0, 0};
			Complex dz = {3e-25, -4e-25};
			long steps = TakeDeepSkip(table, m, 1000, &dc, &dz);
			if (steps == 0)
				continue;
			runs++;
			EXPECT_LT(m + steps, m < critical ? critical : orbits.startIndex + orbits.startLength)
				<< "map " << map.FractalID << " from " << m;
			// The same steps in long double, the difference's square kept.
			long double zr = 3e-25L, zi = -4e-25L;
			for (long k = m; k < m + steps; k++) {
				long double Zr = orbits.values[k].real, Zi = orbits.values[k].imag;
				long double ar = Zr + Zr + zr, ai = Zi + Zi + zi;
				if (map.FractalID == kJuliaCubePlusC) {
					long double br = 3 * Zr + zr, bi = 3 * Zi + zi;
					ar = br * zr - bi * zi + 3 * (Zr * Zr - Zi * Zi);
					ai = bi * zr + br * zi + 6 * Zr * Zi;
				}
				long double nr = ar * zr - ai * zi, ni = ai * zr + ar * zi;
				zr = nr;
				zi = ni;
			}
			long double size = std::hypot(zr, zi);
			EXPECT_LE(std::hypot(dz.real - zr, dz.imag - zi), size * 1e-9L)
				<< "map " << map.FractalID << " from " << m << ", " << steps << " steps";
			Complex far = {0.5, 0.5};
			EXPECT_EQ(TakeDeepSkip(table, m, 1000, &dc, &far), 0);
		}
		EXPECT_GT(runs, 0) << map.FractalID;
		FreeDeepOrbits(&orbits);
	}
}

// The bytes of the orbits and of their table of runs for `FractalID` at a
// limit of `iterations`, for orbits that never escape.
double OrbitsAndTableBytes(long FractalID, long iterations)
{
	const Complex inside = {-0.1, 0.1};
	ViewParameters view = ViewAt(FractalID == kMandelbrotSet ? inside : Complex{0, 0.05},
		FractalID, inside, iterations);
	DeepOrbits orbits;
	EXPECT_EQ(MakeDeepOrbits(&view, 1, 1, &orbits), B_OK);
	EXPECT_EQ(orbits.startLength, iterations + 1);
	EXPECT_EQ(orbits.criticalLength, iterations + 1);
	FreeDeepSkips(&orbits);
	EXPECT_EQ(MakeDeepSkips(&view, 1, 1, &orbits), B_OK);
	double values = orbits.startIndex + orbits.startLength;
	double bytes = values * sizeof(Complex) + DeepSkipTableBytes(orbits.skips);
	FreeDeepOrbits(&orbits);
	return bytes;
}

// The orbits and their table of runs at the deepest limit stay under
// 512 MiB, for the Mandelbrot set (one orbit, one table) and for the Julia
// maps (two orbits, with a table over each): measured at 100,000 and
// 200,000 iterations, whose difference is what every further 100,000 add.
TEST(DeepSkips, OrbitsAndTableStayUnder512MiBAtTheDeepestLimit)
{
	const long iterations = 100000;
	for (long FractalID : {kMandelbrotSet, kJuliaSquarePlusC}) {
		double once = OrbitsAndTableBytes(FractalID, iterations);
		double twice = OrbitsAndTableBytes(FractalID, 2 * iterations);
		double deepest = once + (twice - once) * (kMaxIterations - iterations) / iterations;
		EXPECT_LT(deepest, 512.0 * (1 << 20)) << FractalID;
	}
}

} // namespace
