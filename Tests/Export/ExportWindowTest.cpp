// The export against real fractal windows on the in-memory display: at the
// view's own size the picture is the view's bitmap, pixel for pixel, and at
// other widths it keeps the view's region.

#include "ExportTesting.h"

#include <WindowTesting.h>

#include <CharBuffer.h>
#include <FractalExport.h>

using namespace window_testing;
using namespace export_testing;

namespace {

::testing::Environment* const gDesktop
	= ::testing::AddGlobalTestEnvironment(new ApplicationDesktop);

// The record of the window's fractal at `width` pixels, with the text that
// Copy as Text gives, made under the window's lock.
ExportRecord RecordOf(FractalWindow* window, long width)
{
	return Locked(window, [window, width] {
		FractalView* view = window->itsFractal->itsView;
		BRect bounds = view->Bounds();
		ExportRecord theRecord;
		EXPECT_EQ(ExportRecordSet(&theRecord, window->itsFractal, view->PixelWidth,
			(long)bounds.Width() + 1, (long)bounds.Height() + 1, width), B_OK);
		CharBuffer* text = window->itsFractal->FractalToText(nullptr);
		theRecord.text.assign(text->theData, text->size - 1);
		delete text;
		theRecord.title = window->Title();
		return theRecord;
	});
}

long ViewWidth(FractalWindow* window)
{
	return Locked(window, [window] {
		return (long)window->itsFractal->itsView->Bounds().Width() + 1;
	});
}

TEST(ExportWindow, EachFormAtItsDefaultsIsTheWindowsBitmap)
{
	ScratchFolder folder;
	for (long form = 3001; form <= 3015; form++) {
		SCOPED_TRACE(testing::Message() << "form " << form);
		FractalWindow* window = OpenFractalWindow(form, "form", false);
		ExportRecord theRecord = RecordOf(window, ViewWidth(window));
		ASSERT_EQ(ExportFractalImage(&theRecord, gApp->GGColours, 0,
			(folder / "form.png").c_str(), nullptr), B_OK);
		Picture picture = Decode(folder / "form.png");
		Locked(window, [&] {
			BBitmap* bitmap = window->itsFractal->itsView->itsBitMap;
			ASSERT_NE(bitmap, nullptr);
			EXPECT_TRUE(SamePixels(picture, (const uint8*)bitmap->Bits(), theRecord.width,
				theRecord.height));
		});
		CloseFractalWindow(window);
	}
}

TEST(ExportWindow, OtherWidthsKeepTheViewsCornersAndScaleTheirPixelWidth)
{
	ScratchFolder folder;
	FractalWindow* window = OpenFractalWindow(3001, "widths");
	long viewWidth = ViewWidth(window);
	Complex topLeft{}, botRight{};
	double viewPixelWidth = 0;
	std::vector<uint8> firstPixel(4);
	Locked(window, [&] {
		Fractal* f = window->itsFractal;
		topLeft = f->TopLeft;
		botRight = f->BotRight;
		viewPixelWidth = f->itsView->PixelWidth;
		memcpy(firstPixel.data(), f->itsView->itsBitMap->Bits(), 4);
	});
	for (long width : {viewWidth / 2, 2 * viewWidth - 1, 3 * viewWidth + 7}) {
		SCOPED_TRACE(testing::Message() << width << " pixels wide");
		ExportRecord r = RecordOf(window, width);
		EXPECT_DOUBLE_EQ(r.PixelWidth, viewPixelWidth * (viewWidth - 1) / (width - 1));
		EXPECT_EQ(r.TopLeft.real, topLeft.real);
		EXPECT_EQ(r.TopLeft.imag, topLeft.imag);
		EXPECT_NEAR(r.TopLeft.real + r.PixelWidth * (width - 1), botRight.real, 1e-12);
		EXPECT_LE(std::fabs(r.TopLeft.imag - r.PixelWidth * (r.height - 1) - botRight.imag),
			r.PixelWidth / 2);

		ASSERT_EQ(ExportFractalImage(&r, gApp->GGColours, 0, (folder / "w.png").c_str(),
			nullptr), B_OK);
		Picture picture = Decode(folder / "w.png");
		ASSERT_TRUE(picture.decoded);
		EXPECT_EQ(picture.width, width);
		EXPECT_EQ(picture.height, r.height);
		// Both show the top-left corner itself at their first pixel.
		EXPECT_TRUE(picture.SameAs(firstPixel.data(), 0, 0));
	}
	CloseFractalWindow(window);
}

} // namespace
