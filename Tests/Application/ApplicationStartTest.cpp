// Start-up and ending of the whole program on the in-memory display.

#include <RunningApplication.h>

#include <Cursor.h>
#include <Cursors.h>
#include <HeadlessDisplay.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(ApplicationStart, ShowsOnlyTheMainWindowWithItsMenus)
{
	RunningApplication running;
	ASSERT_TRUE(WaitForWindowCount(1));
	int32 id = DisplayWindows()[0];
	EXPECT_EQ(headless::Title(id), "WexlaSets");
	BRect frame = headless::Frame(id);
	EXPECT_EQ(frame, BRect(150, 60, 700, 150));

	MainWindow* window = running.app->theMainWindow;
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(headless::WindowId(window), id);
	ASSERT_TRUE(window->Lock());
	BMenuBar* bar = dynamic_cast<BMenuBar*>(window->FindView("Menu Bar"));
	ASSERT_NE(bar, nullptr);
	EXPECT_EQ(bar->Frame(), BRect(0, 0, 550, 20));
	ASSERT_EQ(bar->CountItems(), 3);
	EXPECT_STREQ(bar->ItemAt(0)->Label(), "File");
	EXPECT_STREQ(bar->ItemAt(1)->Label(), "Edit");
	EXPECT_STREQ(bar->ItemAt(2)->Label(), "Help");

	struct Expected {
		const char* label;
		uint32 command;
		char shortcut;
	};
	const Expected file[] = {
		{"New...", 101, 'N'}, {"Open...", 102, 'O'}, {"Read Clipboard", 106, 0}, {"Quit", 145, 'Q'},
	};
	BMenu* fileMenu = bar->SubmenuAt(0);
	ASSERT_EQ(fileMenu->CountItems(), 5);
	EXPECT_STREQ(fileMenu->ItemAt(4)->Label(), "Open Recent");
	EXPECT_NE(fileMenu->ItemAt(4)->Submenu(), nullptr);
	for (int32 i = 0; i < 4; i++) {
		BMenuItem* item = fileMenu->ItemAt(i);
		uint32 modifiers = 1;
		EXPECT_STREQ(item->Label(), file[i].label);
		EXPECT_EQ(item->Command(), file[i].command) << file[i].label;
		EXPECT_EQ(item->Shortcut(&modifiers), file[i].shortcut) << file[i].label;
		EXPECT_EQ(modifiers, 0u) << file[i].label;
	}
	BMenu* editMenu = bar->SubmenuAt(1);
	ASSERT_EQ(editMenu->CountItems(), 1);
	EXPECT_STREQ(editMenu->ItemAt(0)->Label(), "Can't Undo");
	EXPECT_EQ(editMenu->ItemAt(0)->Message(), nullptr);
	window->Unlock();
}

TEST(ApplicationStart, BuildsTheSharedStateBeforeTheLoopRuns)
{
	RunningApplication running;
	WexlaApplication* app = running.app;
	EXPECT_NE(app->itsSavePanel, nullptr);
	EXPECT_EQ(app->theDebugWindow, nullptr);
	EXPECT_EQ(app->RecentWindow, nullptr);
	EXPECT_EQ(app->RecentType, 0);
	EXPECT_STREQ(app->Signature(), "application/Wexl");

	struct Expected {
		BCursor* cursor;
		int32 row;
		int32 column;
	};
	const Expected cursors[] = {
		{app->arrow, 0, 0}, {app->pencil, 15, 0}, {app->fatPencil, 15, 0},
		{app->sputnik, 6, 11}, {app->addPt, 7, 7}, {app->slideZone, 10, 8},
		{app->flag, 15, 0}, {app->eyeDropper, 14, 0}, {app->paintBrush, 14, 0},
	};
	for (const Expected& expected : cursors) {
		ASSERT_NE(expected.cursor, nullptr);
		EXPECT_EQ(expected.cursor->InitCheck(), B_OK);
		EXPECT_EQ(expected.cursor->HotSpotRow(), expected.row);
		EXPECT_EQ(expected.cursor->HotSpotColumn(), expected.column);
	}
}

TEST(ApplicationStart, RandomNumbersFollowTheMinimalStandardGenerator)
{
	RunningApplication running;
	WexlaApplication* app = running.app;
	EXPECT_EQ(app->RandomInt(), 1335813881);
	EXPECT_EQ(app->RandomInt(), 1229852229);
	for (int i = 0; i < 1000; i++) {
		ASSERT_EQ(app->RandomInt(1), 0);
		long n = app->RandomInt(7);
		ASSERT_GE(n, 0);
		ASSERT_LT(n, 7);
		double x = app->RandomDbl();
		ASSERT_GT(x, 0.0);
		ASSERT_LT(x, 1.0);
	}
	// The largest seed still steps without overflow.
	app->randomSeed = 2147483646;
	EXPECT_EQ(app->RandomInt(), 2147466840);
}

// The cursor images keep their fixed layout whatever their pictures.
TEST(ApplicationStart, CursorImagesHaveTheirLayout)
{
	const CursorImage* images[] = {
		&kArrowCursor, &kPencilCursor, &kFatPencilCursor, &kSputnikCursor, &kAddPointCursor,
		&kSlideZoneCursor, &kFlagCursor, &kEyeDropperCursor, &kPaintBrushCursor,
	};
	for (const CursorImage* image : images) {
		EXPECT_EQ((*image)[0], 16);
		EXPECT_EQ((*image)[1], 1);
		bool anyImageBit = false;
		for (int i = 4; i < 36; i++)
			anyImageBit |= (*image)[i] != 0;
		EXPECT_TRUE(anyImageBit);
	}
	for (int i = 36; i < 68; i++)
		EXPECT_EQ(kFlagCursor[i], 0) << "flag mask byte " << i;
	EXPECT_EQ(kPaintBrushCursor, kEyeDropperCursor);
	// Every other cursor covers at least its picture with its mask.
	for (const CursorImage* image : images) {
		if (image == &kFlagCursor)
			continue;
		for (int i = 4; i < 36; i++)
			EXPECT_EQ((*image)[i] & ~(*image)[i + 32], 0);
	}
}

struct EndingCase {
	const char* name;
	void (*act)(MainWindow* window);
};

class ApplicationEnding : public testing::TestWithParam<EndingCase> {};

TEST_P(ApplicationEnding, EndsRun)
{
	RunningApplication running;
	ASSERT_TRUE(WaitForWindowCount(1));
	GetParam().act(running.app->theMainWindow);
	EXPECT_TRUE(running.WaitForEnd());
}

INSTANTIATE_TEST_SUITE_P(Ways, ApplicationEnding,
	testing::Values(
		EndingCase{"QuitCommand", [](MainWindow* w) { w->PostMessage(kMsgQuit); }},
		EndingCase{"QuitShortcut", [](MainWindow* w) { headless::KeyDown(w, 'q', B_COMMAND_KEY); }},
		EndingCase{"CloseBox", [](MainWindow* w) { headless::CloseBox(w); }}),
	[](const testing::TestParamInfo<EndingCase>& info) { return std::string(info.param.name); });

TEST(ApplicationStart, CantUndoDoesNothing)
{
	RunningApplication running;
	ASSERT_TRUE(WaitForWindowCount(1));
	MainWindow* window = running.app->theMainWindow;
	ASSERT_TRUE(window->Lock());
	BMenuBar* bar = dynamic_cast<BMenuBar*>(window->FindView("Menu Bar"));
	bar->SubmenuAt(1)->ItemAt(0)->Invoke();
	window->Unlock();
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(DisplayWindows().size(), 1u);
	EXPECT_FALSE(running.HasEnded());
}

} // namespace
