// The eight-worker render driver on real threads, with the application's
// colour table and with a table of the test's own.

#include "RenderFixture.h"

#include <Bitmap.h>
#include <Fractal.h>
#include <Screen.h>
#include <ViewParameters.h>
#include <WexlaApplication.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

char gTitle[] = "driver";

class RenderDriver : public RenderingSuite {};

TEST_F(RenderDriver, BitmapHasTheBoundsAndEveryPixelIsRendered)
{
	Fractal f(3001, gTitle);
	double pixelWidth = 4.0 / 400;
	std::unique_ptr<BBitmap> bitmap(RenderFractalBitmap(&f, pixelWidth, BRect(0, 0, 399, 299),
		sApp->GGColours));
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->ColorSpace(), B_RGB32);
	EXPECT_EQ(bitmap->BytesPerRow(), 400 * 4);
	EXPECT_EQ(bitmap->BitsLength(), 400 * 300 * 4);
	RenderedImage expected = RenderSequentially(f, pixelWidth, 400, 300, kKernelReference,
		sApp->GGColours);
	EXPECT_TRUE(BitmapPixels(*bitmap) == expected.pixels);
}

TEST_F(RenderDriver, BoundsOfAViewAreOnePixelWiderThanTheirWidth)
{
	Fractal f(3003, gTitle);
	std::unique_ptr<BBitmap> bitmap(
		RenderFractalBitmap(&f, 0.001, BRect(0, 0, 313, 20), sApp->GGColours));
	ASSERT_NE(bitmap, nullptr);
	EXPECT_EQ(bitmap->BytesPerRow(), 314 * 4);
	EXPECT_EQ(bitmap->BitsLength(), 314 * 21 * 4);
}

TEST_F(RenderDriver, FewerRowsThanWorkers)
{
	char title[] = "short";
	for (int rows : {1, 3, 7}) {
		Fractal f(3002, title);
		double pixelWidth = (f.BotRight.real - f.TopLeft.real) / 50;
		std::unique_ptr<BBitmap> bitmap(
			RenderFractalBitmap(&f, pixelWidth, BRect(0, 0, 49, rows - 1), sApp->GGColours));
		ASSERT_NE(bitmap, nullptr);
		RenderedImage expected = RenderSequentially(f, pixelWidth, 50, rows, kKernelReference,
			sApp->GGColours);
		EXPECT_TRUE(BitmapPixels(*bitmap) == expected.pixels) << rows << " rows";
	}
}

TEST_F(RenderDriver, TwoRendersOfOneRecordAreEqual)
{
	Fractal f(3013, gTitle);
	f.MaxIterations = 200;
	BRect bounds(0, 0, 119, 89);
	std::unique_ptr<BBitmap> first(RenderFractalBitmap(&f, 4.0 / 120, bounds, sApp->GGColours));
	std::unique_ptr<BBitmap> second(RenderFractalBitmap(&f, 4.0 / 120, bounds, sApp->GGColours));
	ASSERT_NE(first, nullptr);
	ASSERT_NE(second, nullptr);
	EXPECT_TRUE(BitmapPixels(*first) == BitmapPixels(*second));
}

TEST_F(RenderDriver, ABitmapThatCannotBeMadeGivesNoImage)
{
	Fractal f(3001, gTitle);
	const rgb_color* colours = sApp->GGColours;
	EXPECT_EQ(RenderFractalBitmap(&f, 1e-3, BRect(0, 0, 99999, 99999), colours), nullptr);
	EXPECT_EQ(RenderFractalBitmap(&f, 1e-3, BRect(0, 0, -1, -1), colours), nullptr);
}

// The workers draw in the table they are handed, and need no application:
// none runs outside the suite above.
TEST(RenderDriverColours, TheWorkersDrawInTheTableTheyAreHanded)
{
	Fractal f(3002, gTitle);
	double pixelWidth = (f.BotRight.real - f.TopLeft.real) / 60;
	std::unique_ptr<BBitmap> bitmap(
		RenderFractalBitmap(&f, pixelWidth, BRect(0, 0, 59, 44), DistinctColours()));
	ASSERT_NE(bitmap, nullptr);
	RenderedImage expected = RenderSequentially(f, pixelWidth, 60, 45, kKernelReference,
		DistinctColours());
	EXPECT_TRUE(BitmapPixels(*bitmap) == expected.pixels);
}

// The view renders at its bounds and pixel width; when no bitmap can be
// made for its size it keeps the one it has.
TEST_F(RenderDriver, ViewRendersAtItsBoundsAndKeepsItsImageWhenNoneCanBeMade)
{
	Fractal f(3002, gTitle);
	FractalView view(BRect(0, 0, 99, 74), &f);
	view.Refresh(FractalView::kRefreshImage);
	ASSERT_NE(view.itsBitMap, nullptr);
	EXPECT_EQ(view.itsBitMap->BytesPerRow(), 100 * 4);
	EXPECT_EQ(view.itsBitMap->BitsLength(), 100 * 75 * 4);
	RenderedImage expected = RenderSequentially(f, view.PixelWidth, 100, 75, kKernelReference,
		sApp->GGColours);
	EXPECT_TRUE(BitmapPixels(*view.itsBitMap) == expected.pixels);

	BBitmap* previous = view.itsBitMap;
	view.ResizeTo(99999, 99999);
	view.ConstructBitMap();
	EXPECT_EQ(view.itsBitMap, previous);
}

// The table holds palette colours: each entry is the palette entry nearest
// to its request, so repeated requests give equal entries.
TEST_F(RenderDriver, ColourTableHoldsTheNearestPaletteColours)
{
	const rgb_color* table = sApp->GGColours;
	const color_map* palette = system_colors();
	BScreen screen(B_MAIN_SCREEN_ID);
	EXPECT_EQ(table[1], palette->color_list[screen.IndexForColor(255, 0, 0, 255)]);
	EXPECT_EQ(table[0], palette->color_list[screen.IndexForColor(255, 255, 255, 255)]);
	EXPECT_EQ(table[255], palette->color_list[screen.IndexForColor(0, 0, 0, 255)]);
	EXPECT_EQ(table[4], palette->color_list[screen.IndexForColor(241, 241, 60, 255)]);
	const int repeats[][2] = {{180, 181}, {182, 175}, {212, 62}, {242, 222}, {243, 65}};
	for (const auto& r : repeats)
		EXPECT_EQ(table[r[0]], table[r[1]]) << r[0] << " and " << r[1];
	for (int i = 0; i < 256; i++) {
		bool inPalette = false;
		for (int k = 0; k < 256 && !inPalette; k++)
			inPalette = table[i] == palette->color_list[k];
		EXPECT_TRUE(inPalette) << "entry " << i;
	}
}

TEST(RenderJob, RecordIsCopiedFromTheFractalAndTheBitmap)
{
	char title[] = "job";
	Fractal f(3009, title);
	BBitmap bitmap(BRect(0, 0, 9, 4), B_RGB32);
	ViewParameters view;
	ViewParametersFromFractal(&f, 0.125, &view);
	FractalData data;
	std::memset(&data, 0x55, sizeof data);
	FillFractalData(&data, &view, &bitmap);
	EXPECT_EQ(data.theBitmap, &bitmap);
	EXPECT_EQ(data.Modulus, 25.0);
	EXPECT_EQ(data.PixelWidth, 0.125);
	EXPECT_EQ(data.TopLeft.real, f.TopLeft.real);
	EXPECT_EQ(data.TopLeft.imag, f.TopLeft.imag);
	EXPECT_EQ(data.ConstantC.imag, f.ConstantC.imag);
	EXPECT_EQ(data.ConstantD.real, f.ConstantD.real);
	EXPECT_EQ(data.MaxIterations, 600);
	EXPECT_EQ(data.FractalID, 8);
	EXPECT_EQ(data.start, 0);
	EXPECT_EQ(data.nBytes, 40);
	EXPECT_EQ(data.nBits, 200);
	EXPECT_EQ(data.thePlanes, nullptr);
	EXPECT_EQ(data.theCyclePixels, nullptr);
}

} // namespace
