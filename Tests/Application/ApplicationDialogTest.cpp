// The new-fractal dialog, driven as the user drives it: "New..." in the main
// window, a choice in the pop-up, then OK, Enter, Cancel or the close box.

#include <RunningApplication.h>

#include <Fractal.h>
#include <FractalWindow.h>
#include <HeadlessDisplay.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <StringView.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>
#include <WindowTesting.h>

#include <gtest/gtest.h>

namespace {

const char* kDialogTitle = "New Fractal";

class ApplicationDialog : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(WaitForWindowCount(1)); }

	// Chooses "New..." by its shortcut and waits for the dialog number `n`.
	BWindow* OpenDialog(size_t n = 1)
	{
		headless::KeyDown(running.app->theMainWindow, 'n', B_COMMAND_KEY);
		if (!WaitUntil([n] { return WindowsTitled(kDialogTitle).size() == n; }))
			return nullptr;
		BWindow* dialog = WindowForId(WindowsTitled(kDialogTitle).back());
		if (dialog != nullptr)
			headless::Sync(dialog);
		return dialog;
	}

	// Picks the pop-up item with this label, as a click on it would.
	void Choose(BWindow* dialog, const char* label)
	{
		ASSERT_TRUE(dialog->Lock());
		BMenuBar* selector = dynamic_cast<BMenuBar*>(dialog->FindView("New Fractal Menu"));
		ASSERT_NE(selector, nullptr);
		BMenuItem* item = selector->SubmenuAt(0)->FindItem(label);
		ASSERT_NE(item, nullptr) << label;
		item->Invoke();
		dialog->Unlock();
		ASSERT_TRUE(headless::Sync(dialog));
	}

	// Waits for the dialog to end and for the one fractal window it opens.
	FractalWindow* AwaitFractalWindow(int32 dialogId)
	{
		if (!headless::WaitClosed(dialogId, 20000000))
			return nullptr;
		if (!WaitForWindowCount(2))
			return nullptr;
		FractalWindow* window = WindowForId<FractalWindow>(DisplayWindows()[1]);
		if (window != nullptr)
			headless::Sync(window);
		return window;
	}

	long FormOf(FractalWindow* window)
	{
		window->Lock();
		long form = window->itsFractal->FractalID + kFirstFormCode;
		window->Unlock();
		return form;
	}

	RunningApplication running;
};

TEST_F(ApplicationDialog, IsLaidOutWithItsControls)
{
	BWindow* dialog = OpenDialog();
	ASSERT_NE(dialog, nullptr);
	int32 id = headless::WindowId(dialog);
	EXPECT_EQ(headless::Frame(id), BRect(200, 160, 600, 300));
	ASSERT_TRUE(dialog->Lock());
	struct Expected {
		const char* name;
		BRect frame;
	};
	const Expected children[] = {
		{"OKButton", BRect(310, 75, 360, 115)},
		{"CancelButton", BRect(40, 80, 110, 110)},
		{"object", BRect(10, 20, 166, 40)},
	};
	for (const Expected& child : children) {
		BView* view = dialog->FindView(child.name);
		ASSERT_NE(view, nullptr) << child.name;
		EXPECT_EQ(view->Frame(), child.frame) << child.name;
	}
	BFont font;
	dialog->FindView("object")->GetFont(&font);
	EXPECT_EQ(font, *be_bold_font);
	EXPECT_EQ(dialog->DefaultButton(), (BButton*)dialog->FindView("OKButton"));

	BMenuBar* selector = dynamic_cast<BMenuBar*>(dialog->FindView("New Fractal Menu"));
	ASSERT_NE(selector, nullptr);
	EXPECT_EQ(selector->Frame().LeftTop(), BPoint(172, 23));
	BMenu* forms = selector->SubmenuAt(0);
	ASSERT_NE(forms, nullptr);
	EXPECT_STREQ(forms->Name(), "Mandelbrot Set");
	EXPECT_STREQ(selector->ItemAt(0)->Label(), "Mandelbrot Set");
	ASSERT_EQ(forms->CountItems(), kFormCount);
	EXPECT_STREQ(forms->ItemAt(0)->Label(), "Mandelbrot Set");
	EXPECT_STREQ(forms->ItemAt(14)->Label(), "Julia Set Z <-- C/tan(Z)");
	for (int32 i = 0; i < kFormCount; i++)
		EXPECT_EQ(forms->ItemAt(i)->Command(), (uint32)(kFirstFormCode + i));
	EXPECT_EQ(forms->FindMarked(), nullptr);
	dialog->Unlock();
	headless::CloseBox(dialog);
	EXPECT_TRUE(headless::WaitClosed(id));
}

TEST_F(ApplicationDialog, OkWithoutAChoiceOpensTheMandelbrotSet)
{
	BWindow* dialog = OpenDialog();
	ASSERT_NE(dialog, nullptr);
	int32 id = headless::WindowId(dialog);
	headless::Click(dialog, BPoint(335, 95));
	FractalWindow* window = AwaitFractalWindow(id);
	ASSERT_NE(window, nullptr);
	int32 windowId = headless::WindowId(window);
	EXPECT_EQ(headless::Title(windowId), "Mandelbrot");
	EXPECT_EQ(headless::Frame(windowId), BRect(150, 160, 550, 500));
	EXPECT_EQ(FormOf(window), 3001);
	ASSERT_TRUE(window_testing::WaitForPicture(window));
	ASSERT_TRUE(window->Lock());
	EXPECT_STREQ(window->itsFractal->itsTitle, "Mandelbrot");
	FractalView* view = window->itsFractal->itsView;
	ASSERT_NE(view, nullptr);
	EXPECT_NE(view->itsBitMap, nullptr);
	// The creator fills the pixel-width field before showing the window.
	ASSERT_NE(view->pixel, nullptr);
	EXPECT_STRNE(view->pixel->Text(), "");
	window->Unlock();
}

TEST_F(ApplicationDialog, TheLastChoiceCounts)
{
	struct Case {
		std::vector<const char*> choices;
		long form;
		const char* title;
	};
	const Case cases[] = {
		{{"Julia Set Z <-- C/tan(Z)"}, 3015, "Julia Set"},
		{{"Julia Set Z <-- C*exp(Z)", "Julia Set Z <-- Z*Z + C"}, 3002, "Julia Set"},
		{{"Julia Set Z <-- Z^3 + C", "Mandelbrot Set"}, 3001, "Mandelbrot"},
	};
	for (const Case& c : cases) {
		BWindow* dialog = OpenDialog();
		ASSERT_NE(dialog, nullptr);
		int32 id = headless::WindowId(dialog);
		for (const char* label : c.choices)
			Choose(dialog, label);
		// Enter presses the default button, OK.
		headless::KeyDown(dialog, (char)B_ENTER);
		FractalWindow* window = AwaitFractalWindow(id);
		ASSERT_NE(window, nullptr) << c.form;
		int32 windowId = headless::WindowId(window);
		EXPECT_EQ(FormOf(window), c.form);
		EXPECT_EQ(headless::Title(windowId), c.title);
		EXPECT_EQ(headless::Frame(windowId), BRect(150, 160, 550, 500));
		headless::CloseBox(window);
		ASSERT_TRUE(headless::WaitClosed(windowId));
	}
}

TEST_F(ApplicationDialog, CancelAndTheCloseBoxCreateNothing)
{
	for (bool closeBox : {false, true}) {
		BWindow* dialog = OpenDialog();
		ASSERT_NE(dialog, nullptr);
		int32 id = headless::WindowId(dialog);
		Choose(dialog, "Julia Set Z <-- C/sin(Z)");
		if (closeBox)
			headless::CloseBox(dialog);
		else
			headless::Click(dialog, BPoint(75, 95));
		ASSERT_TRUE(headless::WaitClosed(id)) << closeBox;
		ASSERT_TRUE(headless::Sync(running.app->theMainWindow));
		EXPECT_EQ(DisplayWindows().size(), 1u) << closeBox;
	}
}

TEST_F(ApplicationDialog, TwoNewCommandsGiveTwoIndependentDialogs)
{
	BWindow* first = OpenDialog(1);
	ASSERT_NE(first, nullptr);
	BWindow* second = OpenDialog(2);
	ASSERT_NE(second, nullptr);
	ASSERT_NE(first, second);
	int32 firstId = headless::WindowId(first);
	int32 secondId = headless::WindowId(second);

	Choose(second, "Julia Set Z <-- C/cos(Z)");
	headless::CloseBox(first);
	ASSERT_TRUE(headless::WaitClosed(firstId));
	headless::KeyDown(second, (char)B_ENTER);
	FractalWindow* window = AwaitFractalWindow(secondId);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(FormOf(window), 3014);
}

// A message that is not one of the pop-up's form codes leaves the choice alone.
TEST_F(ApplicationDialog, StrayMessagesDoNotChangeTheChoice)
{
	BWindow* dialog = OpenDialog();
	ASSERT_NE(dialog, nullptr);
	int32 id = headless::WindowId(dialog);
	Choose(dialog, "Julia Set Z <-- Z^3 + C/Z^3");
	for (long code : {kFirstFormCode - 1, kFirstFormCode + kFormCount, 4242L, 0L})
		dialog->PostMessage(code);
	ASSERT_TRUE(headless::Sync(dialog));
	ASSERT_TRUE(dialog->Lock());
	EXPECT_EQ(((NewObjectDialog*)dialog)->whichFractal, 3008u);
	dialog->Unlock();
	headless::KeyDown(dialog, (char)B_ENTER);
	FractalWindow* window = AwaitFractalWindow(id);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(FormOf(window), 3008);
}

} // namespace
