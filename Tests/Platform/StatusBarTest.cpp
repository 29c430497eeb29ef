// The status bar: its value kept within its range, its texts, and a bar
// drawn in proportion to the value.

#include "ControlsTesting.h"

#include <StatusBar.h>

using namespace controls_testing;

namespace {

::testing::Environment* const gDesktop = ::testing::AddGlobalTestEnvironment(new HeadlessDesktop);

TEST(StatusBar, KeepsItsValueWithinZeroAndTheMaximum)
{
	BStatusBar bar(BRect(0, 0, 200, 40), "bar", "Exporting: ", " done");
	EXPECT_EQ(bar.MaxValue(), 100);
	EXPECT_EQ(bar.CurrentValue(), 0);
	bar.Update(30, "a.png");
	bar.Update(30);
	EXPECT_EQ(bar.CurrentValue(), 60);
	EXPECT_STREQ(bar.Text(), "a.png");
	bar.Update(70, nullptr, "100%");
	EXPECT_EQ(bar.CurrentValue(), 100);
	EXPECT_STREQ(bar.TrailingText(), "100%");
	bar.SetTo(-5);
	EXPECT_EQ(bar.CurrentValue(), 0);
	bar.SetTo(8);
	bar.SetMaxValue(4);
	EXPECT_EQ(bar.CurrentValue(), 4);
	bar.Reset("Again: ");
	EXPECT_EQ(bar.CurrentValue(), 0);
	EXPECT_STREQ(bar.Label(), "Again: ");
	EXPECT_STREQ(bar.TrailingLabel(), "");
	EXPECT_STREQ(bar.Text(), "");
	EXPECT_STREQ(bar.TrailingText(), "");
}

// The bar's colour fills the part of the bar up to the value and no more.
TEST(StatusBar, FillsTheBarInProportionToTheValue)
{
	BWindow* window = new BWindow(BRect(100, 100, 320, 160), "Status", B_TITLED_WINDOW, 0);
	BStatusBar* bar = new BStatusBar(BRect(10, 10, 210, 50), "bar", "Label");
	bar->SetBarColor(make_color(200, 0, 0));
	window->AddChild(bar);
	bar->SetMaxValue(200);
	bar->SetTo(50);
	window->Show();
	ASSERT_TRUE(headless::Sync(window));
	auto red = [window](float x) {
		rgb_color c = headless::Capture(window).At((int32)x, 45);
		return c.red == 200 && c.green == 0 && c.blue == 0;
	};
	EXPECT_TRUE(red(20));
	EXPECT_TRUE(red(55));
	EXPECT_FALSE(red(70));
	EXPECT_FALSE(red(200));
	window->Lock();
	bar->SetTo(200);
	window->Unlock();
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_TRUE(red(200));
	Close(window);
}

} // namespace
