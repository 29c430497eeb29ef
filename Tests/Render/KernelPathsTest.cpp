// Every fast path of the kernel must give every pixel exactly the count and
// colour of the reference: at each form's defaults, and over seeded random
// regions, limits, escape radii and constants.

#include "RenderFixture.h"

#include <Fractal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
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
	Fractal copy(f.FractalID + 3001, gTitle);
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
	for (long form = 3001; form <= 3015; form++) {
		Fractal f(form, gTitle);
		EXPECT_EQ(FirstDifference(f, DefaultRegion(f)), "") << "form " << form;
	}
}

TEST(KernelPaths, RandomRegionsAndLimitsMatchTheReference)
{
	std::mt19937_64 random(20261222);
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	for (long form = 3001; form <= 3015; form++) {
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

} // namespace

namespace {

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
