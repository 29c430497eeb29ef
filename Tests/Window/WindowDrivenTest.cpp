// A fractal window driven only by what a person does: a menu command, a
// click in the image, an edit typed into a field and Enter. The image must
// then be the render of the region and parameters that the fields show.

#include <WindowTesting.h>

#include "interface/MenuPrivate.h"

#include <MenuBar.h>

#include <cstdio>

using namespace window_testing;

namespace {

::testing::Environment* const gDesktop
	= ::testing::AddGlobalTestEnvironment(new ApplicationDesktop);

// The middle of the bar's title `index`, in window coordinates.
BPoint MenuTitle(FractalWindow* window, BMenuBar* bar, int index)
{
	return Locked(window, [&] {
		float left = 0;
		for (int i = 0; i < index; i++)
			left += bar->StringWidth(bar->ItemAt(i)->Label()) + 16;
		float width = bar->StringWidth(bar->ItemAt(index)->Label()) + 16;
		return BPoint(left + width / 2, 10);
	});
}

// Chooses row `row` of the bar's menu `index` with two clicks.
void ChooseMenuItem(FractalWindow* window, int index, int row)
{
	BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("Fractal Menus"));
	headless::Click(window, MenuTitle(window, bar, index));
	ASSERT_TRUE(headless::Sync(window));
	BWindow* popup = nullptr;
	WaitUntil([&] {
		BLooper* looper = nullptr;
		Locked(window, [&] { bar->MenuInternal()->popup.Target(&looper); });
		popup = dynamic_cast<BWindow*>(looper);
		return popup != nullptr;
	});
	ASSERT_NE(popup, nullptr) << "the menu opens";
	ASSERT_TRUE(headless::Sync(popup));
	int rows = Locked(window, [&] { return bar->SubmenuAt(index)->CountItems(); });
	BRect frame = popup->Frame();
	float height = frame.Height() / rows;
	int32 popupId = headless::WindowId(popup);
	headless::Click(popup, BPoint(frame.Width() / 2, (row + 0.5f) * height));
	ASSERT_TRUE(headless::WaitClosed(popupId));
	// The choice travels from the popup through the bar to the window.
	ASSERT_TRUE(headless::Sync(window));
	ASSERT_TRUE(headless::Sync(window));
}

double Number(const std::string& text, const char* format)
{
	double value = NAN;
	sscanf(text.c_str(), format, &value);
	return value;
}

TEST(WindowDrivenTest, MenuClickAndEditShowTheRegionTheFieldsDescribe)
{
	FractalWindow* window = OpenFractalWindow(3002, "Julia Set");
	Fractal* fractal = window->itsFractal;
	FractalView* view = fractal->itsView;

	ChooseMenuItem(window, 2, 0);	// Fractal > Zoom In
	EXPECT_EQ(Locked(window, [&] { return view->NZooms; }), 1);
	EXPECT_EQ(Locked(window, [&] { return Text(view->iter); }), "218");

	headless::Click(window, BPoint(kInfoBarWidth + 100, kMenuBarHeight + 80));
	ASSERT_TRUE(headless::Sync(window));

	// Click at the end of the iteration field, clear it and type a limit.
	headless::Click(window, BPoint(80, 223));
	for (int k = 0; k < 4; k++)
		headless::KeyDown(window, (char)B_BACKSPACE);
	headless::Type(window, "300");
	headless::KeyDown(window, (char)B_ENTER);
	ASSERT_TRUE(headless::Sync(window));

	Locked(window, [&] {
		// What the fields show is the record, to their number of decimals.
		EXPECT_NEAR(Number(Text(view->left), "L: %lf"), fractal->TopLeft.real, 1e-8);
		EXPECT_NEAR(Number(Text(view->top), "T: %lf"), fractal->TopLeft.imag, 1e-8);
		EXPECT_NEAR(Number(Text(view->right), "R: %lf"), fractal->BotRight.real, 1e-8);
		EXPECT_NEAR(Number(Text(view->bottom), "B: %lf"), fractal->BotRight.imag, 1e-8);
		EXPECT_NEAR(Number(Text(view->pixel), "%lf"), view->PixelWidth, 1e-10);
		EXPECT_EQ(Text(view->iter), "300");
		EXPECT_EQ(fractal->MaxIterations, 300);
		EXPECT_NEAR(Number(Text(view->realC), "%lf"), fractal->ConstantC.real, 1e-8);
		EXPECT_NEAR(Number(Text(view->modulus), "%lf"), fractal->MaxModulus, 1e-8);
		double shift = (100 - 156.5) * view->PixelWidth;
		double centre = (fractal->TopLeft.real + fractal->BotRight.real) * 0.5;
		EXPECT_NEAR(Number(Text(view->realOr), "%lf"), centre, 1e-8);
		EXPECT_LT(shift, 0) << "the click left of the middle moved the region left";

		EXPECT_TRUE(MatchesReference(view));
	});

	// The window shows the view's bitmap where the view lies.
	headless::Image image = headless::Capture(window);
	ASSERT_EQ(image.width, 401);
	Locked(window, [&] {
		const uint8* bits = (const uint8*)view->itsBitMap->Bits();
		int32 bytesPerRow = view->itsBitMap->BytesPerRow();
		int differing = 0;
		for (int y = 0; y <= 320; y++) {
			for (int x = 0; x <= 313; x++) {
				const uint8* pixel = bits + y * bytesPerRow + x * 4;
				rgb_color shown = image.At(kInfoBarWidth + x, kMenuBarHeight + y);
				if (shown.blue != pixel[0] || shown.green != pixel[1] || shown.red != pixel[2])
					differing++;
			}
		}
		EXPECT_EQ(differing, 0);
	});
	CloseFractalWindow(window);
}

} // namespace
