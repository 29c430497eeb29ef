// The desktop manners of the whole program: the main window's commands from
// a fractal window, the Help menu, and the file a window came from offered
// when it is saved or exported.

#include <RunningApplication.h>

#include <Entry.h>
#include <ExpectedAlerts.h>
#include <ExportWindows.h>
#include <FilePanel.h>
#include <FractalTexts.h>
#include <FractalWindow.h>
#include <HeadlessDisplay.h>
#include <HelpMenu.h>
#include <Locked.h>
#include <Message.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>
#include <WindowTesting.h>

#include <ExportTesting.h>
#include <gtest/gtest.h>

#include <string>

using export_testing::ScratchFolder;
using export_testing::WriteFile;
using window_testing::CloseFractalWindow;
using window_testing::SaveChosen;
using window_testing::Text;

namespace {

class DesktopManners : public testing::Test {
protected:
	void SetUp() override { ASSERT_TRUE(WaitForWindowCount(1)); }

	void Hand(const std::string& path)
	{
		BMessage message(B_REFS_RECEIVED);
		entry_ref ref;
		get_ref_for_path(path.c_str(), &ref);
		message.AddRef("refs", &ref);
		running.app->PostMessage(&message);
	}

	// Hands the file to the program and waits for the windows it opens.
	std::vector<FractalWindow*> Open(const std::string& path, size_t windows = 1)
	{
		size_t before = RunningWindows<FractalWindow>().size();
		Hand(path);
		EXPECT_TRUE(WaitUntil([&] {
			return RunningWindows<FractalWindow>().size() == before + windows;
		}));
		std::vector<FractalWindow*> all = RunningWindows<FractalWindow>();
		return std::vector<FractalWindow*>(all.begin() + before, all.end());
	}

	BFilePanel* SavePanel() { return running.app->itsSavePanel; }

	// What the save panel offers once the window has shown it: its folder
	// and its name.
	std::pair<std::string, std::string> Offered(FractalWindow* window, BMessage message)
	{
		SavePanel()->Hide();
		window->PostMessage(&message);
		EXPECT_TRUE(headless::Sync(window));
		EXPECT_TRUE(WaitUntil([&] { return SavePanel()->IsShowing(); }));
		entry_ref folder;
		SavePanel()->GetPanelDirectory(&folder);
		BWindow* panel = SavePanel()->Window();
		std::string name = Locked(panel, [&] { return Text(panel->FindView("name")); });
		SavePanel()->Hide();
		return {folder.Path(), name};
	}

	// The same for the export's panel, after its dialog answered a width.
	std::pair<std::string, std::string> OfferedPicture(FractalWindow* window)
	{
		BMessage width(kMsgExportWidth);
		width.AddInt32("width", 20);
		return Offered(window, width);
	}

	RunningApplication running;
	ScratchFolder folder;
};

// The first shown window of that title, waited for.
BWindow* ShownWindow(const char* title)
{
	BWindow* window = nullptr;
	WaitUntil([&] {
		std::vector<int32> ids = WindowsTitled(title);
		return !ids.empty() && (window = WindowForId(ids[0])) != nullptr;
	});
	return window;
}

TEST_F(DesktopManners, TheMainMenusKeysWorkFromEveryWindow)
{
	WriteFile(folder / "m.fr", SmallMandelbrot(300, 300));
	FractalWindow* window = Open(folder / "m.fr")[0];
	window->PostMessage(kMsgIterationLimit);
	window->PostMessage(kMsgExportImage);
	BFilePanel* openPanel = running.app->theMainWindow->itsOpenPanel;
	BWindow* windows[] = {window, ShownWindow("Iteration Limit"), ShownWindow("Export Image")};
	for (BWindow* from : windows) {
		ASSERT_NE(from, nullptr);
		size_t dialogs = WindowsTitled("New Fractal").size();
		headless::KeyDown(from, 'n', B_COMMAND_KEY);
		EXPECT_TRUE(WaitUntil([&] { return WindowsTitled("New Fractal").size() == dialogs + 1; }))
			<< from->Title();
		headless::KeyDown(from, 'o', B_COMMAND_KEY);
		EXPECT_TRUE(WaitUntil([openPanel] { return openPanel->IsShowing(); })) << from->Title();
		openPanel->Hide();
	}
	headless::KeyDown(ShownWindow("New Fractal"), 'q', B_COMMAND_KEY);
	EXPECT_TRUE(running.WaitForEnd());
}

TEST_F(DesktopManners, HelpShowsTheShortcutsAndTheVersionFromEveryBar)
{
	WriteFile(folder / "m.fr", SmallMandelbrot(300, 300));
	FractalWindow* window = Open(folder / "m.fr")[0];
	EXPECT_NE(std::string(AboutText()).find(std::string("Wexla ") + WEXLA_VERSION), std::string::npos);
	for (BWindow* target : {(BWindow*)running.app->theMainWindow, (BWindow*)window}) {
		target->PostMessage(kMsgShowAbout);
		EXPECT_TRUE(AnswerAlertSaying("About Wexla", AboutText()));
		target->PostMessage(kMsgShowShortcuts);
		EXPECT_TRUE(AnswerAlertSaying("Keyboard Shortcuts", ShortcutsText()));
	}
}

TEST_F(DesktopManners, AWindowFromAFileOffersThatFilesNameAndFolder)
{
	struct Case {
		const char* file;
		const char* text;
		const char* picture;
	} cases[] = {
		{"julia1.fr", "julia1.fr", "julia1.png"},
		{"saved fractal", "saved fractal", "saved fractal.png"},
		{"Julia.FR", "Julia.FR", "Julia.FR.png"},
	};
	for (const Case& c : cases) {
		WriteFile(folder / c.file, SmallMandelbrot(300, 300));
		FractalWindow* window = Open(folder / c.file)[0];
		EXPECT_EQ(Offered(window, BMessage(kMsgSave)), std::make_pair(folder.path, std::string(c.text)));
		EXPECT_EQ(Offered(window, BMessage(kMsgSaveAs)), std::make_pair(folder.path, std::string(c.text)));
		EXPECT_EQ(OfferedPicture(window), std::make_pair(folder.path, std::string(c.picture)));
		CloseFractalWindow(window);
	}
}

TEST_F(DesktopManners, AWindowOffersTheFileItWasLastSavedTo)
{
	WriteFile(folder / "first.fr", SmallMandelbrot(300, 300));
	FractalWindow* window = Open(folder / "first.fr")[0];
	ScratchFolder other;
	BMessage chosen = SaveChosen(other.path, "second.fr");
	window->PostMessage(&chosen);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(Offered(window, BMessage(kMsgSave)), std::make_pair(other.path, std::string("second.fr")));
	CloseFractalWindow(window);
}

// Saving one window of a file of several under the file's name would leave
// the file with that one fractal alone: those windows offer their titles.
TEST_F(DesktopManners, WindowsOfAFileOfSeveralFractalsOfferTheirTitles)
{
	WriteFile(folder / "two.fr", SmallMandelbrot(300, 300) + SmallMandelbrot(400, 400));
	for (FractalWindow* window : Open(folder / "two.fr", 2)) {
		EXPECT_EQ(Offered(window, BMessage(kMsgSave)).second, "Mandelbrot.fr");
		CloseFractalWindow(window);
	}
}

} // namespace
