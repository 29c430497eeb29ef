// Deep views keep their pixels' counts and final moduli as the exact kernel
// does: every path the same counts and smooth fractions, below the reach of
// doubles too, with the pixels of the system's colouring unchanged.

#include <DeepLocations.h>
#include <DeepReference.h>
#include <RenderFixture.h>

#include <Bitmap.h>
#include <ColourMap.h>
#include <DeepRender.h>
#include <FractalForms.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A deep view's picture with its counts and final moduli kept, as
// RenderKept keeps a shallow one's.
KeptRender RenderDeepKept(const ViewParameters* view, long side, KernelPath path)
{
	BBitmap bitmap(BRect(0, 0, side - 1, side - 1), B_RGB32);
	KeptRender kept;
	PixelCounts& counts = kept.counts;
	counts = MarkedCounts(view, side, side, true);
	CountPlanes planes = {(const uint8*)bitmap.Bits(), counts.counts.data(), counts.moduli.data()};
	DeepOrbits orbits;
	EXPECT_EQ(MakeDeepOrbits(view, side, side, &orbits), B_OK);
	DeepData data;
	FillDeepData(&data, view, &orbits, SystemColourTable(), &bitmap);
	data.planes = &planes;
	for (long k = 0; k < kRenderWorkers; k++) {
		data.start = k;
		RenderDeepRows(&data, path);
	}
	FreeDeepOrbits(&orbits);
	FindFractions(&counts, 0, counts.fractions.size());
	kept.pixels = BitmapPixels(bitmap);
	return kept;
}

} // namespace

TEST(DeepColour, EveryPathKeepsTheSameCountsAndFractions)
{
	const long side = 40;
	// The tip of a filament of the Mandelbrot set, i, and the repelling
	// fixed point of a Julia set, both on the boundary, so that about half
	// the pixels escape; the second below the reach of doubles.
	const struct {
		const char* name;
		long FractalID;
		Complex c;
		long double pixelWidth;
		long iterations;
	} cases[] = {
		{"Mandelbrot set at 1e-60", kMandelbrotSet, {0, 0}, 1e-60L, 3000},
		{"Julia set at 1e-400", kJuliaSquarePlusC, kSquareConstant, 1e-400L, 3000},
	};
	Colouring classic = ClassicColouring();
	ColourMap map(&classic, SystemColourTable());
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		std::string real = "0", imag = "1";
		if (c.FractalID != kMandelbrotSet) {
			real = JuliaFixedPointPart(c.FractalID, c.c, kJuliaSquare, 440, false);
			imag = JuliaFixedPointPart(c.FractalID, c.c, kJuliaSquare, 440, true);
		}
		ViewParameters view;
		CentreDeepView(real.c_str(), imag.c_str(), c.pixelWidth, side, side, c.FractalID, c.c,
			c.iterations, &view);
		EXPECT_EQ(view.PixelScale < 0, c.pixelWidth < 1e-300L);
		KeptRender reference = RenderDeepKept(&view, side, kKernelReference);
		long between = 0;
		for (size_t k = 0; k < reference.counts.counts.size(); k++) {
			uint8 drawn[4];
			map.StoreKept(drawn, &reference.counts, k);
			ASSERT_EQ(memcmp(drawn, &reference.pixels[4 * k], 4), 0) << "pixel " << k;
			float fraction = reference.counts.fractions[k];
			between += fraction > 0 && fraction < 1;
		}
		EXPECT_GT(between, side * side / 4) << "escaped pixels with fractions of a count";
		for (KernelPath path : SupportedKernelPaths()) {
			SCOPED_TRACE(KernelPathName(path));
			KeptRender kept = RenderDeepKept(&view, side, path);
			EXPECT_EQ(kept.pixels, reference.pixels);
			EXPECT_EQ(kept.counts.counts, reference.counts.counts);
			EXPECT_EQ(kept.counts.fractions, reference.counts.fractions);
		}
	}
}
