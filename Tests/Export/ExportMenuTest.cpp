// Export Image... in the fractal window: the width dialog and the height it
// shows, the save panel's suggested name, the export's window with its
// progress and Cancel (or Escape), the result it shows, and the window's closing
// cancelling the export.

#include "ExportTesting.h"

#include <Button.h>
#include <Entry.h>
#include <ExpectedAlerts.h>
#include <ExportWindows.h>
#include <FilePanel.h>
#include <RunningApplication.h>
#include <StatusBar.h>
#include <WindowTesting.h>

using namespace window_testing;
using namespace export_testing;

namespace {

::testing::Environment* const gDesktop
	= ::testing::AddGlobalTestEnvironment(new ApplicationDesktop);

// The first shown window of the class, once there is one.
template <class Kind>
Kind* WaitForWindow()
{
	Kind* found = nullptr;
	WaitUntil([&found] {
		for (int32 id : DisplayWindows())
			if ((found = WindowForId<Kind>(id)) != nullptr)
				return true;
		return false;
	});
	return found;
}

bool NoWindow(const char* title)
{
	return WaitUntil([title] { return WindowsTitled(title).empty(); });
}

// Whether a thread of this process bears the name.
bool ThreadRuns(const std::string& name)
{
	bool runs = false;
	if (DIR* tasks = opendir("/proc/self/task")) {
		while (dirent* task = readdir(tasks)) {
			std::string comm = FileContents(std::string("/proc/self/task/") + task->d_name + "/comm");
			if (task->d_name[0] != '.' && comm == name + "\n")
				runs = true;
		}
		closedir(tasks);
	}
	return runs;
}

std::string FieldText(BWindow* window, const char* name)
{
	return Locked(window, [&] { return Text(window->FindView(name)); });
}

struct ExportMenu : ::testing::Test {
	ScratchFolder folder;
	FractalWindow* window = OpenFractalWindow(kFirstFormCode, "spiral");

	void TearDown() override
	{
		if (window != nullptr)
			CloseFractalWindow(window);
		EXPECT_TRUE(NoWindow("Export Image"));
	}

	// What the save panel sends when the user confirms the name.
	void Choose(const std::string& name)
	{
		BMessage message(kMsgExportChosen);
		entry_ref directory;
		get_ref_for_path(folder.path.c_str(), &directory);
		message.AddRef("directory", &directory);
		message.AddString("name", name.c_str());
		window->PostMessage(&message);
	}

	// The dialog's answer, as its OK button gives it.
	void ChooseWidth(long width)
	{
		BMessage message(kMsgExportWidth);
		message.AddInt32("width", (int32)width);
		window->PostMessage(&message);
		ASSERT_TRUE(headless::Sync(window));
		gApp->itsSavePanel->Hide();
	}

	// A fractal that takes minutes to export at this width.
	void MakeSlow()
	{
		Locked(window, [this] { window->itsFractal->MaxIterations = 1000000; });
		ChooseWidth(8000);
	}

	// The window of a slow export over an older file.
	ExportProgressWindow* StartSlowExport()
	{
		WriteFile(folder / "slow.png", "older");
		MakeSlow();
		Choose("slow.png");
		return WaitForWindow<ExportProgressWindow>();
	}

	// The export's end as a cancelled one: its window closes without an
	// alert to dismiss, the older file whole.
	void ExpectCancelled()
	{
		EXPECT_TRUE(WaitUntil([] { return RunningWindows<ExportProgressWindow>().empty(); }));
		EXPECT_TRUE(WaitUntil([] { return !ThreadRuns("export"); }));
		EXPECT_TRUE(WindowsTitled("Export Image").empty());
		EXPECT_EQ(FileContents(folder / "slow.png"), "older");
		EXPECT_EQ(folder.Names(), std::vector<std::string>{"slow.png"});
	}
};

TEST_F(ExportMenu, TheDialogAsksForTheWidthAndShowsTheHeightThatFollows)
{
	headless::KeyDown(window, 'e', B_COMMAND_KEY);
	ExportDialog* dialog = WaitForWindow<ExportDialog>();
	ASSERT_NE(dialog, nullptr);
	ASSERT_TRUE(headless::Sync(dialog));
	// The new window's view is 313 x 320, of 314 x 321 pixels.
	EXPECT_EQ(FieldText(dialog, "width"), "314");
	EXPECT_EQ(FieldText(dialog, "height"), "x 321 pixels");

	struct Case {
		const char* typed;
		std::string height;
		bool enabled;
	};
	const Case cases[] = {
		{"627", "x 641 pixels", true},		// twice the intervals each way
		{"1", "x 1 pixels", true},
		{"0", "from 1 to 65536 pixels each way", false},
		{"65537", "from 1 to 65536 pixels each way", false},
		{"65000", "from 1 to 65536 pixels each way", false},	// too tall
		{"12a", "from 1 to 65536 pixels each way", false},
		{"3140", "x 3210 pixels", true},
	};
	for (const Case& c : cases) {
		Locked(dialog, [dialog] { static_cast<BTextView*>(dialog->FindView("width"))->SelectAll(); });
		headless::Type(dialog, c.typed);
		ASSERT_TRUE(headless::Sync(dialog));
		EXPECT_EQ(FieldText(dialog, "height"), c.height) << c.typed;
		bool enabled = Locked(dialog, [dialog] {
			return static_cast<BButton*>(dialog->FindView("ok"))->IsEnabled();
		});
		EXPECT_EQ(enabled, c.enabled) << c.typed;
	}

	// Enter presses Export..., which asks for the name: the title as a PNG.
	headless::KeyDown(dialog, (char)B_ENTER);
	EXPECT_TRUE(WaitUntil([] { return gApp->itsSavePanel->IsShowing(); }));
	BWindow* panel = gApp->itsSavePanel->Window();
	EXPECT_EQ(FieldText(panel, "name"), "spiral.png");
	gApp->itsSavePanel->Hide();
	EXPECT_EQ(Locked(window, [this] { return window->itsExportWidth; }), 3140);
}

TEST_F(ExportMenu, TheExportRunsOnItsOwnAndTellsWhenItIsDone)
{
	ChooseWidth(314);
	Choose("spiral.png");
	AnswerAlertSaying("Export Image",
		"Exported " + (folder / "spiral.png") + ", 314 x 321 pixels.");
	Picture picture = Decode(folder / "spiral.png");
	Locked(window, [&] {
		BBitmap* bitmap = window->itsFractal->itsView->itsBitMap;
		EXPECT_TRUE(SamePixels(picture, (const uint8*)bitmap->Bits(), 314, 321));
	});
	EXPECT_EQ(folder.Names(), std::vector<std::string>{"spiral.png"});
}

TEST_F(ExportMenu, TheWindowStaysUsableAndCancelStopsTheExport)
{
	ExportProgressWindow* progress = StartSlowExport();
	ASSERT_NE(progress, nullptr);
	// The fractal window answers while the export runs.
	window->PostMessage(kMsgZoomIn);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(Locked(window, [this] { return window->itsFractal->itsView->NZooms; }), 1);

	BButton* cancel = Locked(progress, [progress] {
		return static_cast<BButton*>(progress->FindView("cancel"));
	});
	headless::Click(progress, Locked(progress, [cancel] {
		BRect frame = cancel->Frame();
		return cancel->Parent()->ConvertToScreen(frame.LeftTop() + BPoint(10, 10))
			- cancel->Window()->Frame().LeftTop();
	}));
	ExpectCancelled();
}

TEST_F(ExportMenu, EscapeCancelsTheExportAsTheButtonDoesWhereverTheFocusWent)
{
	ExportProgressWindow* progress = StartSlowExport();
	ASSERT_NE(progress, nullptr);
	headless::KeyDown(progress, (char)B_TAB);
	headless::KeyDown(progress, (char)B_ESCAPE);
	ExpectCancelled();
}

TEST_F(ExportMenu, ClosingTheWindowCancelsItsExportWithoutAWord)
{
	MakeSlow();
	Choose("slow.png");
	ASSERT_NE(WaitForWindow<ExportProgressWindow>(), nullptr);
	CloseFractalWindow(window);
	window = nullptr;
	EXPECT_TRUE(NoWindow("Export Image"));
	// The window waits for the export's thread as it goes, and the thread
	// leaves nothing behind as it ends.
	EXPECT_TRUE(WaitUntil([] { return !ThreadRuns("export"); }));
	EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ExportMenu, AFailureNamesTheFileAndItsCauseAndKeepsTheOlderFile)
{
	Mount mount(folder.path, "size=64k");
	if (!mount.Mounted())
		GTEST_SKIP() << "needs root to mount small file systems";
	WriteFile(folder / "full.png", "older");
	ChooseWidth(4000);
	Choose("full.png");
	AnswerAlertSaying("Export Image", "Unable to export " + (folder / "full.png")
		+ ": No space left on device.");
	ASSERT_TRUE(mount.MakeReadOnly());
	Choose("full.png");
	AnswerAlertSaying("Export Image", "Unable to export " + (folder / "full.png")
		+ ": Read-only file system.");
	EXPECT_EQ(FileContents(folder / "full.png"), "older");
	EXPECT_EQ(folder.Names(), std::vector<std::string>{"full.png"});
}

TEST_F(ExportMenu, AFolderTheUserMayNotWriteNamesTheCause)
{
	if (getuid() == 0)
		GTEST_SKIP() << "root may write into any folder";
	ASSERT_EQ(chmod(folder.path.c_str(), 0500), 0);
	ChooseWidth(100);
	Choose("denied.png");
	AnswerAlertSaying("Export Image", "Unable to export " + (folder / "denied.png")
		+ ": Permission denied.");
}

} // namespace
