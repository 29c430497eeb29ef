// The deep render driver on the eight real workers, with the application's
// colour table and with a table of the test's own.

#include "DeepReference.h"
#include "RenderFixture.h"

#include <Bitmap.h>
#include <WexlaApplication.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

class DeepDriver : public RenderingSuite {};

// Beside a minibrot at 1e-20: the pixels rebase, and the workers share the
// reference orbits.
TEST_F(DeepDriver, EightWorkersRenderEveryRowAsOneThreadDoes)
{
	for (long rows : {75, 7, 1}) {
		ViewParameters view;
		CentreDeepView("0.00000000092033307832145319632475", "1.00000000436229405670195086790530",
			1e-20, 100, rows, kMandelbrotSet, Complex{0, 0}, 290, &view);
		std::unique_ptr<BBitmap> bitmap(new BBitmap(BRect(0, 0, 99, rows - 1), B_RGB32));
		ASSERT_EQ(RenderDeepView(&view, sApp->GGColours, bitmap.get()), B_OK);
		EXPECT_EQ(bitmap->BytesPerRow(), 100 * 4);
		EXPECT_EQ(bitmap->BitsLength(), 100 * rows * 4);
		EXPECT_TRUE(BitmapPixels(*bitmap)
			== DeepPathPixels(&view, 100, rows, kKernelReference, sApp->GGColours))
			<< rows << " rows";
	}
}

// Each cause is told as the memory it lacks: the bitmap's pixels, or the
// reference orbits'.
TEST_F(DeepDriver, NoImageWhenTheMemoryCannotBeHad)
{
	ViewParameters view;
	CentreDeepView("0", "1", 1e-20, 10, 10, kMandelbrotSet, Complex{0, 0}, 100, &view);
	ViewParameters endless = view;
	endless.MaxIterations = LONG_MAX;
	BBitmap tooLarge(BRect(0, 0, 99999, 99999), B_RGB32);
	BBitmap empty(BRect(0, 0, -1, -1), B_RGB32);
	BBitmap small(BRect(0, 0, 9, 9), B_RGB32);
	struct Case {
		const char* name;
		const ViewParameters* view;
		BBitmap* bitmap;
	} cases[] = {
		{"pixels refused", &view, &tooLarge},
		{"no pixels", &view, &empty},
		{"orbits no allocation holds", &endless, &small},
	};
	for (const Case& c : cases)
		EXPECT_EQ(RenderDeepView(c.view, sApp->GGColours, c.bitmap), B_NO_MEMORY) << c.name;
}

// The deep workers draw in the table they are handed, and need no
// application: none runs outside the suite above.
TEST(DeepDriverColours, TheWorkersDrawInTheTableTheyAreHanded)
{
	ViewParameters view;
	CentreDeepView("0.00000000092033307832145319632475", "1.00000000436229405670195086790530",
		1e-20, 40, 30, kMandelbrotSet, Complex{0, 0}, 290, &view);
	BBitmap bitmap(BRect(0, 0, 39, 29), B_RGB32);
	ASSERT_EQ(RenderDeepView(&view, DistinctColours(), &bitmap), B_OK);
	EXPECT_TRUE(BitmapPixels(bitmap)
		== DeepPathPixels(&view, 40, 30, kKernelReference, DistinctColours()));
}

} // namespace
