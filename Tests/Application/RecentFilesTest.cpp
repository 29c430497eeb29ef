// The desktop's list of recently used files: Wexla's entries noted there
// beside other programs' entries, the bounds on what is read and written,
// and the main window's Open Recent.

#include <RunningApplication.h>

#include <Entry.h>
#include <ExportTesting.h>
#include <FractalTexts.h>
#include <FractalWindow.h>
#include <HeadlessDisplay.h>
#include <Locked.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <RecentFiles.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>
#include <WindowTesting.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using export_testing::FileContents;
using export_testing::ScratchFolder;
using export_testing::WriteFile;

namespace {

// Another program's entry, with metadata of its own that Wexla does not
// know and must keep.
const char kOtherList[] =
	"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
	"<xbel version=\"1.0\"\n"
	"      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
	"      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
	"  <bookmark href=\"file:///home/someone/notes.txt\" added=\"2026-05-01T10:00:00Z\""
	" modified=\"2026-05-01T10:00:00Z\" visited=\"2026-05-01T10:00:00Z\">\n"
	"    <info>\n"
	"      <metadata owner=\"http://freedesktop.org\">\n"
	"        <mime:mime-type type=\"text/plain\"/>\n"
	"        <bookmark:applications>\n"
	"          <bookmark:application name=\"gedit\" exec=\"&apos;gedit %u&apos;\""
	" modified=\"2026-05-01T10:00:00Z\" count=\"3\"/>\n"
	"        </bookmark:applications>\n"
	"      </metadata>\n"
	"    </info>\n"
	"  </bookmark>\n"
	"</xbel>\n";

// The data folder of a desktop of our own, set before any thread of the
// program looks at it.
struct DataHome {
	DataHome()
	{
		const char* old = getenv("XDG_DATA_HOME");
		previous = old != nullptr ? old : "";
		setenv("XDG_DATA_HOME", folder.path.c_str(), 1);
	}
	~DataHome() { setenv("XDG_DATA_HOME", previous.c_str(), 1); }

	std::string List() const { return folder / "recently-used.xbel"; }

	ScratchFolder folder;
	std::string previous;
};

class RecentList : public testing::Test {
protected:
	DataHome data;
	ScratchFolder files;
};

TEST_F(RecentList, NotesWexlasFilesNewestFirstAndKeepsOtherProgramsEntries)
{
	WriteFile(data.List(), kOtherList);
	EXPECT_EQ(RecentListPath(), data.List());
	for (const char* name : {"a.fr", "b.fr", "a.fr", "c d.png"})
		ASSERT_TRUE(NoteRecentFile(files / name, kFractalMimeType)) << name;
	EXPECT_EQ(RecentFiles(10), (std::vector<std::string>{files / "c d.png", files / "a.fr",
		files / "b.fr"}));
	EXPECT_EQ(RecentFiles(1), std::vector<std::string>{files / "c d.png"});
	std::string list = FileContents(data.List());
	EXPECT_NE(list.find("href=\"file:///home/someone/notes.txt\""), std::string::npos);
	EXPECT_NE(list.find("name=\"gedit\""), std::string::npos);
	EXPECT_NE(list.find("count=\"3\""), std::string::npos);
	EXPECT_NE(list.find("c%20d.png"), std::string::npos);
	// Written through a new file renamed over the list: nothing else is left.
	EXPECT_EQ(data.folder.Names(), std::vector<std::string>{"recently-used.xbel"});
}

TEST_F(RecentList, AListTooLargeOrUnreadableIsLeftAsItIs)
{
	const std::string cases[] = {
		"this is not a list of bookmarks",
		"<?xml version=\"1.0\"?>\n<xbel version=\"1.0\"><bookmark href=",
		std::string(kOtherList) + "<!--" + std::string(kMaxRecentListBytes, 'x') + "-->\n",
	};
	for (const std::string& contents : cases) {
		WriteFile(data.List(), contents);
		EXPECT_FALSE(NoteRecentFile(files / "a.fr", kFractalMimeType));
		EXPECT_TRUE(RecentFiles(10).empty());
		EXPECT_TRUE(FileContents(data.List()) == contents);
	}
}

TEST_F(RecentList, AMissingListIsMadeWithItsFolder)
{
	setenv("XDG_DATA_HOME", (data.folder / "deeper").c_str(), 1);
	ASSERT_TRUE(NoteRecentFile(files / "a.fr", kFractalMimeType));
	EXPECT_EQ(RecentFiles(10), std::vector<std::string>{files / "a.fr"});
	unlink((data.folder / "deeper/recently-used.xbel").c_str());
	rmdir((data.folder / "deeper").c_str());
}

// The whole program: what it opens and saves shows in Open Recent, newest
// first, and choosing an item opens it again.
class OpenRecent : public RecentList {
protected:
	void SetUp() override { ASSERT_TRUE(WaitForWindowCount(1)); }

	std::vector<std::string> Listed()
	{
		MainWindow* window = running.app->theMainWindow;
		return Locked(window, [window] {
			BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("Menu Bar"));
			BMenu* menu = bar->SubmenuAt(0)->FindItem("Open Recent")->Submenu();
			std::vector<std::string> labels;
			for (int32 k = 0; k < menu->CountItems(); k++)
				labels.push_back(std::string(menu->ItemAt(k)->Label())
					+ (menu->ItemAt(k)->IsEnabled() ? "" : " (disabled)"));
			return labels;
		});
	}

	RunningApplication running;
};

TEST_F(OpenRecent, ListsWhatWasOpenedAndSavedAndOpensItAgain)
{
	EXPECT_EQ(Listed(), std::vector<std::string>{"No Recent Files (disabled)"});
	WriteFile(files / "m.fr", SmallMandelbrot(300, 300));
	BMessage open(kMsgOpenRecent);
	open.AddString("path", (files / "m.fr").c_str());
	running.app->theMainWindow->PostMessage(&open);
	ASSERT_TRUE(WaitUntil([] { return RunningWindows<FractalWindow>().size() == 1; }));
	EXPECT_TRUE(WaitUntil([&] { return Listed() == std::vector<std::string>{files / "m.fr"}; }));

	FractalWindow* window = RunningWindows<FractalWindow>()[0];
	BMessage chosen = window_testing::SaveChosen(files.path, "saved.fr");
	window->PostMessage(&chosen);
	EXPECT_TRUE(WaitUntil([&] {
		return Listed() == std::vector<std::string>{files / "saved.fr", files / "m.fr"};
	}));
}

} // namespace
