// Every fast path of the kernel must give every pixel exactly the count and
// colour of the reference: at each form's defaults, and over seeded random
// regions, limits, escape radii and constants.

#include "RenderFixture.h"

#include <Bitmap.h>
#include <Fractal.h>
#include <ViewParameters.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <set>
#include <sstream>

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

char gTitle[] = "test";

struct Region {
	double left;
	double top;
	double pixelWidth;
};

Region DefaultRegion(const Fractal& f)
{
	return Region{f.TopLeft.real, f.TopLeft.imag, (f.BotRight.real - f.TopLeft.real) / kWidth};
}

// Compares every fast path with the reference for one record; returns the
// first difference found, or an empty text.
std::string FirstDifference(const Fractal& f, const Region& region)
{
	Fractal copy(f.FractalID + kFirstFormCode, gTitle);
	copy.MaxModulus = f.MaxModulus;
	copy.MaxIterations = f.MaxIterations;
	copy.ConstantC = f.ConstantC;
	copy.ConstantD = f.ConstantD;
	copy.TopLeft.real = region.left;
	copy.TopLeft.imag = region.top;
	RenderedImage expected = RenderSequentially(copy, region.pixelWidth, kWidth, kHeight,
		kKernelReference);
	for (KernelPath path : SupportedKernelPaths()) {
		if (path == kKernelReference)
			continue;
		RenderedImage got = RenderSequentially(copy, region.pixelWidth, kWidth, kHeight, path);
		for (size_t i = 0; i < expected.pixels.size(); i++) {
			if (got.pixels[i] != expected.pixels[i]) {
				std::ostringstream text;
				text.precision(17);
				text << KernelPathName(path) << ": map " << f.FractalID << " pixel "
					 << (i / 4) % kWidth << "," << (i / 4) / kWidth << " byte " << i % 4
					 << " is " << int(got.pixels[i]) << ", reference " << int(expected.pixels[i])
					 << " (left " << region.left << " top " << region.top << " width "
					 << region.pixelWidth << " limit " << f.MaxIterations << ")";
				return text.str();
			}
		}
		if (got.iterations != expected.iterations)
			return std::string(KernelPathName(path)) + ": iteration totals differ";
	}
	return "";
}

TEST(KernelPaths, EveryFormAtItsDefaultsMatchesTheReference)
{
	for (long form = kFirstFormCode; form < kFirstFormCode + kFormCount; form++) {
		Fractal f(form, gTitle);
		EXPECT_EQ(FirstDifference(f, DefaultRegion(f)), "") << "form " << form;
	}
}

TEST(KernelPaths, RandomRegionsAndLimitsMatchTheReference)
{
	std::mt19937_64 random(20261222);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	for (long form = kFirstFormCode; form < kFirstFormCode + kFormCount; form++) {
		for (int trial = 0; trial < 8; trial++) {
			Fractal f(form, gTitle);
			Region home = DefaultRegion(f);
			double span = home.pixelWidth * kWidth;
			// Centres anywhere in and around the default region, widths from
			// the whole region down to deep zooms.
			double centreReal = home.left + span * (unit(random) * 1.5 - 0.25);
			double centreImag = home.top - span * (unit(random) * 1.5 - 0.25) * 0.75;
			double pixelWidth = home.pixelWidth * std::pow(2.0, -40.0 * unit(random) * unit(random));
			Region region{centreReal - pixelWidth * kWidth / 2, centreImag + pixelWidth * kHeight / 2,
				pixelWidth};
			f.MaxIterations = trial % 4 == 0 ? long(unit(random) * 8) : long(unit(random) * 1000);
			if (trial % 3 == 1)
				f.MaxModulus = 0.5 + unit(random) * 20;
			if (trial % 3 == 2) {
				f.ConstantC.real += (unit(random) - 0.5) * 0.1;
				f.ConstantC.imag += (unit(random) - 0.5) * 0.1;
				f.ConstantD.real += (unit(random) - 0.5) * 0.1;
			}
			EXPECT_EQ(FirstDifference(f, region), "") << "form " << form << " trial " << trial;
		}
	}
}

// Regions where orbits end in every way at once: escapes after one step,
// guards, exact cycles and the limit, all side by side so lanes are
// refilled at very different times.
TEST(KernelPaths, MixedEndingsMatchTheReference)
{
	struct Case {
		long form;
		double left, top, pixelWidth;
		long limit;
	};
	const Case cases[] = {
		{3001, -2.0, 1.125, 4.0 / kWidth, 1000},
		{3001, -0.7436447860 - 1.5e-5, 0.1318252536 + 1.1e-5, 3e-5 / kWidth, 2000},
		{3001, -0.1 - 0.1, 0.075, 0.2 / kWidth, 300},
		{3001, -0.75 - 1e-3, 1e-3, 2e-3 / kWidth, 5000},
		{3003, -0.05, 0.05, 0.1 / kWidth, 177},
		{3013, -0.5, 0.5, 1.0 / kWidth, 1000},
		{3006, -0.01, 0.01, 0.02 / kWidth, 240},
	};
	for (const Case& c : cases) {
		Fractal f(c.form, gTitle);
		f.MaxIterations = c.limit;
		EXPECT_EQ(FirstDifference(f, Region{c.left, c.top, c.pixelWidth}), "");
	}
}

// True when `image` holds, for every remainder modulo `period`, a pixel
// coloured as some count below `limit` with that remainder.
bool EndsAtEveryRemainder(const RenderedImage& image, long limit, long period)
{
	std::set<uint32> colours;
	for (size_t i = 0; i + 4 <= image.pixels.size(); i += 4) {
		uint32 pixel;
		memcpy(&pixel, &image.pixels[i], 4);
		colours.insert(pixel);
	}
	for (long remainder = 0; remainder < period; remainder++) {
		bool found = false;
		for (long n = remainder; n < limit && !found; n += period) {
			uint8 p[4];
			uint32 pixel;
			StoreFractalPixel(p, n, limit, DistinctColours());
			memcpy(&pixel, p, 4);
			found = colours.count(pixel) != 0;
		}
		if (!found)
			return false;
	}
	return true;
}

// In the Mandelbrot set's valley between the main cardioid and the disc to
// its left, and near the parabolic point of the Julia map with C = 1/4, the
// counts change slowly from pixel to pixel, so
// orbits end at every iteration of a block of the fast paths: the first,
// the last and all between, under limits below, at and past a block's
// length.
TEST(KernelPaths, OrbitsEndingAtEveryPlaceInABlockMatchTheReference)
{
	struct SlowRegion {
		long form;
		double left, top, pixelWidth;
		Complex c;
	};
	const SlowRegion regions[] = {
		{3001, -0.7564, 0.03, 0.0002, {0, 0}},
		{3002, 0.505, 0.001, 0.00004, {0.25, 0}},
	};
	for (const SlowRegion& r : regions) {
		Fractal f(r.form, gTitle);
		f.ConstantC = r.c;
		f.MaxIterations = 1000;
		f.TopLeft.real = r.left;
		f.TopLeft.imag = r.top;
		RenderedImage image = RenderSequentially(f, r.pixelWidth, kWidth, kHeight, kKernelReference);
		ASSERT_TRUE(EndsAtEveryRemainder(image, f.MaxIterations, 64)) << "form " << r.form;
		for (long limit : {0L, 1L, 2L, 3L, 4L, 5L, 15L, 16L, 17L, 31L, 32L, 33L, 63L, 64L, 65L, 100L,
				 1000L}) {
			f.MaxIterations = limit;
			EXPECT_EQ(FirstDifference(f, Region{r.left, r.top, r.pixelWidth}), "")
				<< "form " << r.form << " limit " << limit;
		}
	}
}

// Orbits that pass close to zero without the guard firing: the quotient's
// divisor is small enough for the fixed factor, or for a fast path to follow
// the orbit again by the definition, and the orbit goes on for hundreds of
// iterations after it (Z times C, C just above 1, grows slowly).
TEST(KernelPaths, OrbitsPassingCloseToZeroMatchTheReference)
{
	struct Case {
		long form;
		Complex centre;
		double pixelWidth;
		Complex c, d;
		long limit;
	};
	const Case cases[] = {
		{3009, {0.0012, 0.0}, 0.00004, {1.01, 0.0}, {1e-12, 0.0}, 2000},
		{3009, {0.00141, 0.0002}, 1e-9, {1.0, 0.02}, {1e-9, 1e-9}, 2000},
		{3010, {0.0015, 0.0001}, 0.00002, {1.02, 0.0}, {1e-15, 0.0}, 500},
		{3011, {0.0015, 0.0001}, 0.00002, {2.0, 0.5}, {1e-15, 1e-16}, 500},
		{3007, {0.0015, 0.0002}, 0.00002, {1e-14, 0.0}, {0, 0}, 300},
		{3003, {0.0012, 0.0005}, 0.00001, {1e-9, 0.0}, {0, 0}, 300},
		{3006, {0.0014, 0.0003}, 0.00001, {1e-8, 1e-8}, {0, 0}, 300},
	};
	for (const Case& c : cases) {
		Fractal f(c.form, gTitle);
		f.ConstantC = c.c;
		f.ConstantD = c.d;
		f.MaxIterations = c.limit;
		Region region{c.centre.real - c.pixelWidth * kWidth / 2,
			c.centre.imag + c.pixelWidth * kHeight / 2, c.pixelWidth};
		EXPECT_EQ(FirstDifference(f, region), "") << "form " << c.form;
	}
}

} // namespace

namespace {

// A table of escaped pixels handed in with the record is the one the fast
// paths colour with, in place of one built from the colour table on every
// call: given the distinct colours' table beside the system's colours, each
// path draws the distinct colours, counts past a whole cycle included.
TEST(KernelPaths, AGivenTableOfEscapedPixelsIsTheOneColouredWith)
{
	Fractal f(3001, gTitle);
	f.MaxIterations = 2000;
	f.TopLeft.real = -0.7436447860 - 1.5e-5;
	f.TopLeft.imag = 0.1318252536 + 1.1e-5;
	double pixelWidth = 3e-5 / kWidth;
	ViewParameters view;
	ViewParametersFromFractal(&f, pixelWidth, &view);
	CyclePixels distinct;
	FillCyclePixels(&distinct, DistinctColours());
	for (KernelPath path : SupportedKernelPaths()) {
		if (path == kKernelReference)
			continue;
		RenderedImage expected = RenderSequentially(f, pixelWidth, kWidth, kHeight, path);
		BBitmap bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), B_RGB32);
		FractalData data;
		FillFractalData(&data, &view, &bitmap);
		data.theCyclePixels = &distinct;
		for (long k = 0; k < kRenderWorkers; k++) {
			data.start = k;
			RenderFractalRows(&data, SystemColourTable(), path);
		}
		EXPECT_TRUE(BitmapPixels(bitmap) == expected.pixels) << KernelPathName(path);
	}
}

// Asking for a path the processor lacks must not run its instructions: the
// render falls back and still gives the reference image.
TEST(KernelPaths, AnyPathCanBeAskedFor)
{
	Fractal f(3001, gTitle);
	RenderedImage expected = RenderSequentially(f, 4.0 / kWidth, kWidth, kHeight, kKernelReference);
	for (KernelPath path : {kKernelPortable, kKernelAVX2, kKernelAVX512}) {
		RenderedImage got = RenderSequentially(f, 4.0 / kWidth, kWidth, kHeight, path);
		EXPECT_TRUE(got.pixels == expected.pixels) << KernelPathName(path);
	}
	EXPECT_TRUE(KernelPathSupported(BestKernelPath()));
}

} // namespace
