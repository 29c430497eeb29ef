// The colour mapping: the system's colouring to the bit, palettes with their
// density, shift and interior colour, the counts and moduli every kernel path
// keeps, and smooth counts that run on across the bands.

#include <RenderFixture.h>

#include <Bitmap.h>
#include <ColourMap.h>
#include <ColouringChoices.h>
#include <Fractal.h>
#include <FractalForms.h>
#include <FractalRender.h>
#include <Gradients.h>
#include <ViewParameters.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Fractal of `form` at its defaults, with the pixel width that fits its
// region across `width` pixels.
Fractal* DefaultFractal(long form, int width, double* pixelWidth)
{
	char title[] = "colours";
	Fractal* f = new Fractal(form, title);
	*pixelWidth = (f->BotRight.real - f->TopLeft.real) / width;
	return f;
}

std::vector<uint8> Pixel(const ColourMap& map, int64 n, float fraction, long limit)
{
	std::vector<uint8> pixel(4);
	map.Store(pixel.data(), n, fraction, limit);
	return pixel;
}

std::vector<uint8> Bgra(uint8 red, uint8 green, uint8 blue)
{
	return {blue, green, red, 255};
}

} // namespace

TEST(ColourMap, TheSystemColouringIsStoreFractalPixelForEveryCount)
{
	Colouring classic = ClassicColouring();
	for (const rgb_color* table : {SystemColourTable(), DistinctColours()}) {
		ColourMap map(&classic, table);
		EXPECT_TRUE(map.IsClassic());
		const long limit = 4 * kColourCycle;
		for (long n = 0; n <= limit; n++) {
			uint8 expected[4];
			StoreFractalPixel(expected, n, limit, table);
			ASSERT_EQ(Pixel(map, n, 0.0f, limit), std::vector<uint8>(expected, expected + 4))
				<< "count " << n;
		}
	}
}

// A palette of red and blue, 2 iterations a pass: count 0 falls on red, 1 on
// blue, and the steps between blend them.
TEST(ColourMap, APaletteTakesItsDensityShiftFractionAndInterior)
{
	Colouring colouring = ClassicColouring();
	colouring.palette = {{255, 0, 0, 255}, {0, 0, 255, 255}};
	colouring.density = 2;
	colouring.interior = {10, 20, 30, 255};
	struct Case {
		double shift;
		int64 n;
		float fraction;
		std::vector<uint8> pixel;
	} cases[] = {
		{0, 0, 0.0f, Bgra(255, 0, 0)},
		{0, 1, 0.0f, Bgra(0, 0, 255)},
		{0, 2, 0.0f, Bgra(255, 0, 0)},
		{0, 0, 0.5f, Bgra(128, 0, 128)},
		{0, 1, 0.5f, Bgra(128, 0, 128)},
		{0.5, 0, 0.0f, Bgra(0, 0, 255)},
		{0.25, 0, 0.0f, Bgra(128, 0, 128)},
		{0, 7, 0.0f, Bgra(10, 20, 30)},
	};
	for (const Case& c : cases) {
		colouring.shift = c.shift;
		ColourMap map(&colouring, SystemColourTable());
		EXPECT_FALSE(map.IsClassic());
		EXPECT_EQ(Pixel(map, c.n, c.fraction, 7), c.pixel)
			<< "shift " << c.shift << ", count " << c.n << " + " << c.fraction;
	}
}

// Counts kept beside the pixels change nothing of them, and every path keeps
// the reference's counts and final moduli to the bit, on every form.
TEST(KeptCounts, EveryPathKeepsTheReferencesCountsAndModuli)
{
	const int width = 64, height = 48;
	Colouring classic = ClassicColouring();
	ColourMap map(&classic, SystemColourTable());
	for (long form = kFirstFormCode; form < kFirstFormCode + kFormCount; form++) {
		double pixelWidth;
		std::unique_ptr<Fractal> f(DefaultFractal(form, width, &pixelWidth));
		RenderedImage plain = RenderSequentially(*f, pixelWidth, width, height, kKernelReference,
			SystemColourTable());
		KeptRender reference = RenderKept(*f, pixelWidth, width, height, kKernelReference, true);
		ASSERT_EQ(reference.pixels, plain.pixels) << "form " << form;
		for (size_t k = 0; k < reference.counts.counts.size(); k++) {
			uint8 drawn[4];
			map.StoreKept(drawn, &reference.counts, k);
			ASSERT_EQ(memcmp(drawn, &plain.pixels[4 * k], 4), 0) << "form " << form << " pixel " << k;
		}
		for (KernelPath path : SupportedKernelPaths()) {
			SCOPED_TRACE(testing::Message() << "form " << form << ", " << KernelPathName(path));
			KeptRender kept = RenderKept(*f, pixelWidth, width, height, path, true);
			EXPECT_EQ(kept.pixels, plain.pixels);
			EXPECT_EQ(kept.counts.counts, reference.counts.counts);
			// The fractions, which the escaped pixels alone take: a bounded
			// orbit's final value is no colour's.
			for (size_t k = 0; k < kept.counts.counts.size(); k++) {
				if (reference.counts.counts[k] >= (uint32)f->MaxIterations)
					continue;
				ASSERT_EQ(SmoothFraction(&kept.counts.smooth, kept.counts.moduli[k]),
					SmoothFraction(&reference.counts.smooth, reference.counts.moduli[k]))
					<< "pixel " << k << ": " << kept.counts.moduli[k] << " for "
					<< reference.counts.moduli[k];
			}
			KeptRender countsOnly = RenderKept(*f, pixelWidth, width, height, path, false);
			EXPECT_EQ(countsOnly.counts.counts, reference.counts.counts);
		}
	}
}

// Away from the set, where the continuous count n + fraction changes
// slowly, horizontal and vertical neighbours differ in it by at most
// kMostStep, while their whole counts step by 1 at every band edge: a
// fraction taken the wrong way, or from the wrong value, jumps by about a
// whole count there.
TEST(SmoothColouring, NeighbouringEscapedPixelsRunOnAcrossBandEdges)
{
	constexpr double kMostStep = 0.2;
	// The sets of these maps lie within |P| < 2; from this far out the
	// counts' slope stays gentle.
	constexpr double kOuterModulus = 3;
	struct Case {
		long form;
		long limit;
		Complex c;
	} cases[] = {
		{3001, 200, {0, 0}},		// degree 2
		{3005, 200, {0.515, 0.09}},	// degree 3
		{3009, 600, {1.6, 0.2}},	// degree 1, growing by |C|
		{3011, 100, {1.0, 0.2}},	// degree 2, C Z^2
	};
	const int side = 400;
	const double pixelWidth = 40.0 / side;
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "form " << c.form);
		char title[] = "smooth";
		Fractal f(c.form, title);
		f.TopLeft = {-20, 20};
		f.MaxIterations = c.limit;
		f.ConstantC = c.c;
		KeptRender kept = RenderKept(f, pixelWidth, side, side, BestKernelPath(), true);
		const PixelCounts& counts = kept.counts;
		ASSERT_NE(counts.smooth.kind, SmoothRule::kPlain);
		auto outer = [&](int x, int y) {
			size_t k = (size_t)y * side + x;
			return std::hypot(-20 + x * pixelWidth, 20 - y * pixelWidth) >= kOuterModulus
				&& counts.counts[k] < (uint32)c.limit
				&& counts.moduli[k] >= counts.smooth.radiusSquared;
		};
		auto continuous = [&](int x, int y) {
			size_t k = (size_t)y * side + x;
			return counts.counts[k] + (double)SmoothFraction(&counts.smooth, counts.moduli[k]);
		};
		double largest = 0;
		long bandEdges = 0;
		for (int y = 0; y + 1 < side; y++) {
			for (int x = 0; x + 1 < side; x++) {
				for (auto [nx, ny] : {std::pair<int, int>{x + 1, y}, {x, y + 1}}) {
					if (!outer(x, y) || !outer(nx, ny))
						continue;
					bandEdges += counts.counts[(size_t)y * side + x]
						!= counts.counts[(size_t)ny * side + nx];
					largest = std::max(largest, std::fabs(continuous(x, y) - continuous(nx, ny)));
				}
			}
		}
		EXPECT_GT(bandEdges, 100);
		EXPECT_LE(largest, kMostStep);
	}
}

TEST(SmoothColouring, TheTranscendentalFormsKeepThePlainCount)
{
	for (long id = 0; id < kFormCount; id++) {
		SmoothRule rule = SmoothRuleFor(id, 25.0, Complex{0.8, 0.9});
		bool transcendental = kFractalForms[id].degree == 0;
		EXPECT_EQ(rule.kind == SmoothRule::kPlain, transcendental) << "form " << id;
		if (transcendental) {
			EXPECT_EQ(SmoothFraction(&rule, 1e6), 0.0f);
		}
	}
	// A final value below the radius (a guard ended the orbit) or not finite
	// adds nothing; one at the radius adds a whole count.
	SmoothRule rule = SmoothRuleFor(kMandelbrotSet, 4.0, Complex{0, 0});
	EXPECT_EQ(SmoothFraction(&rule, 3.9), 0.0f);
	EXPECT_EQ(SmoothFraction(&rule, INFINITY), 0.0f);
	EXPECT_EQ(SmoothFraction(&rule, NAN), 0.0f);
	EXPECT_NEAR(SmoothFraction(&rule, 4.0), 1.0f, 1e-5);
	EXPECT_NEAR(SmoothFraction(&rule, 16.0), 0.0f, 1e-5);
	EXPECT_NEAR(SmoothFraction(&rule, 8.0), 1 - std::log2(1.5), 1e-5);
	// So in every path's lanes, wherever such a value falls in a vector.
	const double unescaped[] = {3.9, INFINITY, NAN, -NAN, -4.0, 0.0, 4.9e-324, -INFINITY};
	std::vector<double> moduli(37, 8.0);
	for (size_t k = 0; k < moduli.size(); k += 5)
		moduli[k] = unescaped[(k / 5) % std::size(unescaped)];
	std::vector<float> fractions(moduli.size());
	for (KernelPath path : SupportedKernelPaths()) {
		SmoothFractions(&rule, moduli.data(), fractions.data(), moduli.size(), path);
		for (size_t k = 0; k < moduli.size(); k++)
			EXPECT_EQ(fractions[k], k % 5 == 0 ? 0.0f : SmoothFraction(&rule, 8.0))
				<< KernelPathName(path) << ", modulus " << moduli[k];
	}
}

// The fractions of final moduli spread evenly in log log |Z| over one step's
// growth (and a little past both ends, where they are held at 1 and 0), as
// the exact formula in doubles finds them; and the same to the bit whether
// found one at a time or many at once on the processor's widest lanes. The
// float logarithms are within 1e-5 of a count, times 1 / log2 |C|^2 where a
// linear map's slow growth magnifies them.
TEST(SmoothColouring, FractionsKeepToTheExactFormulaOnEveryPath)
{
	struct Case {
		long form;
		double radiusSquared;
		Complex c;
	};
	const Case cases[] = {{kMandelbrotSet, 4.0, {0, 0}}, {kMandelbrotSet, 1e10, {0, 0}},
		{kJuliaCubePlusC, 100.0, {0.3, 0.2}}, {8, 4.0, {1.5, 0.5}}, {8, 1e6, {0.2, 1.01}}};
	const int sampleCount = 20001;
	for (const Case& c : cases) {
		SCOPED_TRACE(testing::Message() << "form " << c.form << " R^2 " << c.radiusSquared);
		SmoothRule rule = SmoothRuleFor(c.form, c.radiusSquared, c.c);
		ASSERT_NE(rule.kind, SmoothRule::kPlain);
		double growth = 1 / rule.inverseLogGrowth;
		auto exact = [&](double modulusSquared) {
			double fall = rule.kind == SmoothRule::kPower
				? std::log2(std::log2(modulusSquared) / rule.logRadiusSquared) / growth
				: (std::log2(modulusSquared) - rule.logRadiusSquared) / growth;
			return std::clamp(1 - fall, 0.0, 1.0);
		};
		std::vector<double> moduli(sampleCount);
		for (int k = 0; k < sampleCount; k++) {
			double step = -0.1 + 1.2 * k / (sampleCount - 1);
			moduli[k] = rule.kind == SmoothRule::kPower
				? std::exp2(rule.logRadiusSquared * std::exp2(growth * step))
				: std::exp2(rule.logRadiusSquared + growth * step);
			moduli[k] = std::max(moduli[k], rule.radiusSquared);
		}
		std::vector<float> fractions(sampleCount);
		for (KernelPath path : SupportedKernelPaths()) {
			SmoothFractions(&rule, moduli.data(), fractions.data(), sampleCount, path);
			for (int k = 0; k < sampleCount; k++) {
				float alone = SmoothFraction(&rule, moduli[k]);
				ASSERT_EQ(std::memcmp(&alone, &fractions[k], sizeof alone), 0)
					<< KernelPathName(path) << ", modulus " << moduli[k];
			}
		}
		double largest = 0;
		for (int k = 0; k < sampleCount; k++) {
			double error = std::fabs(SmoothFraction(&rule, moduli[k]) - exact(moduli[k]));
			largest = std::max(largest, error);
		}
		EXPECT_LE(largest, 1e-5 * std::max(1.0, rule.inverseLogGrowth));
	}
}

TEST(ColouringChoices, GradientsDensityAndShiftKeepTheirBounds)
{
	EXPECT_GE(BuiltInGradientCount(), 8);
	std::set<std::string> names;
	for (long g = 0; g < BuiltInGradientCount(); g++) {
		names.insert(BuiltInGradientName(g));
		std::vector<rgb_color> palette;
		ASSERT_TRUE(BuiltInGradientPalette(BuiltInGradientName(g), &palette));
		EXPECT_EQ((long)palette.size(), kGradientPaletteColours);
	}
	EXPECT_EQ((long)names.size(), BuiltInGradientCount());

	Colouring colouring = ClassicColouring();
	EXPECT_FALSE(ChooseNamedPalette(&colouring, "Mauve"));
	EXPECT_TRUE(IsClassicColouring(&colouring));
	ASSERT_TRUE(ChooseNamedPalette(&colouring, "Ocean"));
	EXPECT_EQ(colouring.paletteName, "Ocean");
	EXPECT_EQ(colouring.density, kGradientDensity);
	colouring.density = 300;
	ASSERT_TRUE(ChooseGradient(&colouring, "Ember"));
	EXPECT_EQ(colouring.density, 300);
	ScaleDensity(&colouring, 1e9);
	EXPECT_EQ(colouring.density, kMostDensity);
	ScaleDensity(&colouring, 1e-12);
	EXPECT_EQ(colouring.density, kLeastDensity);
	EXPECT_FALSE(SetDensity(&colouring, NAN));
	EXPECT_FALSE(SetDensity(&colouring, 0.5));
	ShiftColours(&colouring, -0.25);
	EXPECT_EQ(colouring.shift, 0.75);
	ShiftColours(&colouring, 2.5);
	EXPECT_EQ(colouring.shift, 0.25);
	ASSERT_TRUE(ChooseNamedPalette(&colouring, "classic"));
	EXPECT_TRUE(IsClassicColouring(&colouring));
}
