// The escape test, the guard and the colouring rule of the iteration
// kernel, checked on single pixels along every path the processor has.

#include "RenderFixture.h"

#include <Bitmap.h>
#include <Fractal.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Rgb {
	int red, green, blue;
};

Rgb Shaded(int entry, int tenths)
{
	const rgb_color& c = DistinctColours()[entry];
	return Rgb{c.red * tenths / 10, c.green * tenths / 10, c.blue * tenths / 10};
}

Rgb ColourOf(long n, long limit)
{
	uint8 p[4];
	StoreFractalPixel(p, n, limit, DistinctColours());
	return Rgb{p[2], p[1], p[0]};
}

void ExpectRgb(const Rgb& got, const Rgb& expected, const std::string& what)
{
	EXPECT_EQ(got.red, expected.red) << what;
	EXPECT_EQ(got.green, expected.green) << what;
	EXPECT_EQ(got.blue, expected.blue) << what;
}

TEST(KernelColour, CountsPickBandsAndShades)
{
	struct Case {
		long n;
		int entry, tenths;
	};
	const Case cases[] = {
		{0, 2, 10}, {1, 2, 6}, {2, 2, 7}, {4, 2, 9}, {5, 3, 10}, {6, 3, 6},
		{1205, 243, 10}, {1209, 243, 9}, {1214, 244, 9}, {1215, 2, 10}, {1216, 2, 6}, {2430 + 5, 3, 10},
	};
	for (const Case& c : cases)
		ExpectRgb(ColourOf(c.n, 100000), Shaded(c.entry, c.tenths), "n = " + std::to_string(c.n));
}

TEST(KernelColour, EscapedPixelTakesTheEntrysAlphaAndBoundedIsBlack)
{
	uint8 p[4];
	StoreFractalPixel(p, 7, 8, DistinctColours());
	EXPECT_EQ(p[3], DistinctColours()[3].alpha);
	for (long n : {8L, 9L}) {
		StoreFractalPixel(p, n, 8, DistinctColours());
		EXPECT_EQ(p[0] | p[1] | p[2], 0) << n;
	}
}

// One pixel rendered at point P with the given map.
struct PixelCase {
	const char* what;
	long map;
	Complex point;
	double modulus;
	long limit;
	long expectedCount;		// -1: bounded, black
	Complex c = {0.2, 0.1};
	Complex d = {0, 0};
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

const PixelCase kPixels[] = {
	{"Julia point already outside", kJuliaSquarePlusC, {5, 0}, 25, 50, 0},
	{"Julia point just inside", kJuliaSquarePlusC, {4.999, 0}, 25, 50, 1},
	{"Mandelbrot at 0 stays bounded", kMandelbrotSet, {0, 0}, 25, 50, -1},
	{"Mandelbrot at 1: 0, 1, 2, 5 reaches 25", kMandelbrotSet, {1, 0}, 25, 50, 3},
	{"Mandelbrot at -2 with modulus 4 escapes on equality", kMandelbrotSet, {-2, 0}, 4, 50, 1},
	{"Mandelbrot at -1 cycles between 0 and -1", kMandelbrotSet, {-1, 0}, 25, 100000, -1},
	{"no iterations at all", kMandelbrotSet, {1, 0}, 25, 0, -1},
	{"negative limit", kJuliaSquarePlusC, {5, 0}, 25, -3, -1},
	{"map 2 at 0 stops through the guard", 2, {0, 0}, 25, 50, 1},
	{"map 3 guard on the square", 3, {0.03, 0.0}, 25, 50, 1},
	{"map 5 guard on Z", 5, {0.0005, -0.0009}, 25, 50, 1},
	{"map 6 guard on Z, not on its square", 6, {0.0009, 0.0009}, 25, 50, 1},
	{"map 8 guard", 8, {-0.0001, 0.0001}, 25, 50, 1},
	{"map 12 guard on the sine", 12, {0, 0}, 25, 50, 1},
	{"map 13 guard on the cosine", 13, {1.5707963267948966, 0}, 25, 50, 1},
	{"map 14 guard on the tangent", 14, {0, 0}, 25, 50, 1},
	{"unknown map inside stays bounded", 99, {1, 1}, 25, 50, -1},
	{"unknown map outside", 99, {3, 4}, 25, 50, 0},
	{"negative map outside", -1, {30, 0}, 25, 50, 0},
	{"NaN Julia point counts as escaped at once", kJuliaSquarePlusC, {kNaN, 0}, 25, 50, 0},
	{"NaN Mandelbrot point escapes after one step", kMandelbrotSet, {kNaN, 0}, 25, 50, 1},
	{"NaN modulus ends every orbit", kJuliaSquarePlusC, {0, 0}, kNaN, 50, 0},
	{"infinite point", kJuliaSquarePlusC, {INFINITY, 0}, 25, 50, 0},
	// Orbits that can be followed by hand: C = 0 or C = 1, D = 0.
	{"map 1 squares: 2, 4, 16", kJuliaSquarePlusC, {2, 0}, 25, 50, 2, {0, 0}},
	{"map 4 cubes: 2, 8", kJuliaCubePlusC, {2, 0}, 25, 50, 1, {0, 0}},
	{"map 4 on the imaginary axis: i, -i, i, ... with C = 0", kJuliaCubePlusC, {0, 1}, 25, 1000,
		-1, {0, 0}},
	{"map 8 doubles: 1, 2, 4, 8", 8, {1, 0}, 25, 50, 3, {2, 0}},
	{"map 9 doubles: 1, 2, 4, 8", 9, {1, 0}, 25, 50, 3, {2, 0}},
	{"map 10 squares and doubles: 1, 2, 8", 10, {1, 0}, 25, 50, 2, {2, 0}},
	{"map 11 exponentials: 0, 1, e, e^e", 11, {0, 0}, 25, 50, 3, {1, 0}},
	{"map 3 with C = 0: 2, 4, 16", 3, {2, 0}, 25, 50, 2, {0, 0}},
	{"map 7 with C = 0: 2, 8", 7, {2, 0}, 25, 50, 1, {0, 0}},
};

class KernelPixel : public testing::TestWithParam<KernelPath> {};

TEST_P(KernelPixel, EscapeGuardAndLimit)
{
	if (!KernelPathSupported(GetParam()))
		GTEST_SKIP() << "processor lacks " << KernelPathName(GetParam());
	char title[] = "pixel";
	for (const PixelCase& c : kPixels) {
		Fractal f(3001, title);
		f.FractalID = c.map;
		f.TopLeft = c.point;
		f.MaxModulus = std::sqrt(c.modulus);
		f.MaxIterations = c.limit;
		f.ConstantC = c.c;
		f.ConstantD = c.d;
		RenderedImage image = RenderSequentially(f, 0.01, 1, 1, GetParam());
		ASSERT_EQ(image.pixels.size(), 4u);
		Rgb got{image.pixels[2], image.pixels[1], image.pixels[0]};
		Rgb expected = c.expectedCount < 0 ? Rgb{0, 0, 0} : ColourOf(c.expectedCount, c.limit);
		ExpectRgb(got, expected, c.what);
		long count = c.expectedCount < 0 ? std::max(c.limit, 0L) : c.expectedCount;
		EXPECT_EQ(image.iterations, count) << c.what;
	}
}

// The forms said to have a guard are those whose orbit the definition ends
// where the guarded value vanishes: at 0, or at pi/2 for the cosine, with
// C = D = 0, where the others stay at 0 for good.
TEST(KernelForms, TheFormsWithAGuardAreThoseItEnds)
{
	char title[] = "guard";
	for (long id = 0; id < kFormCount; id++) {
		Fractal f(kFirstFormCode + id, title);
		f.TopLeft = Complex{id == 13 ? 1.5707963267948966 : 0.0, 0.0};
		f.ConstantC = Complex{0, 0};
		f.ConstantD = Complex{0, 0};
		f.MaxIterations = 50;
		RenderedImage image = RenderSequentially(f, 0.01, 1, 1, kKernelReference);
		EXPECT_EQ(image.iterations, kFractalForms[id].hasGuard ? 1 : 50) << "form " << id;
	}
}

// A wide row where the lanes hold pixels that end after very different
// counts; every pixel must still be written, in its own place, once.
TEST_P(KernelPixel, EveryPixelOfEveryRowIsWritten)
{
	if (!KernelPathSupported(GetParam()))
		GTEST_SKIP() << "processor lacks " << KernelPathName(GetParam());
	char title[] = "rows";
	for (int height : {1, 3, 8, 9, 17}) {
		for (int width : {1, 5, 37}) {
			Fractal f(3001, title);
			f.MaxIterations = 40;
			RenderedImage image = RenderSequentially(f, 4.0 / width, width, height, GetParam());
			for (size_t i = 0; i < image.pixels.size(); i += 4) {
				bool black = (image.pixels[i] | image.pixels[i + 1] | image.pixels[i + 2]) == 0;
				bool marker = image.pixels[i] == 0xab && image.pixels[i + 1] == 0xab
					&& image.pixels[i + 2] == 0xab && image.pixels[i + 3] == 0xab;
				EXPECT_FALSE(marker) << width << "x" << height << " pixel " << i / 4;
				if (black) {
					EXPECT_EQ(image.pixels[i + 3], 255);
				}
			}
		}
	}
}

// Rows go down the imaginary axis and columns along the real one.
TEST_P(KernelPixel, PixelsMapToTheirPoints)
{
	if (!KernelPathSupported(GetParam()))
		GTEST_SKIP() << "processor lacks " << KernelPathName(GetParam());
	char title[] = "map";
	Fractal f(3001, title);
	f.FractalID = 99;	// Z stays P: inside radius 1 black, outside entry 2
	f.MaxModulus = 1.0;
	f.TopLeft = Complex{-2, 2};
	RenderedImage image = RenderSequentially(f, 0.5, 9, 9, GetParam());
	for (int y = 0; y < 9; y++) {
		for (int x = 0; x < 9; x++) {
			double re = -2 + 0.5 * x, im = 2 - 0.5 * y;
			bool inside = re * re + im * im < 1.0;
			const uint8* p = &image.pixels[(y * 9 + x) * 4];
			EXPECT_EQ(p[0] == 0 && p[1] == 0 && p[2] == 0, inside) << x << "," << y;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(Paths, KernelPixel,
	testing::Values(kKernelReference, kKernelPortable, kKernelAVX2, kKernelAVX512),
	[](const testing::TestParamInfo<KernelPath>& info) {
		return std::string(KernelPathName(info.param));
	});

} // namespace
