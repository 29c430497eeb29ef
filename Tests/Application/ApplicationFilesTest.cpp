// Fractal text reaching the application: files handed to it in a
// B_REFS_RECEIVED message, and the clipboard read by the main window.

#include <RunningApplication.h>

#include <Alert.h>
#include <Entry.h>
#include <FilePanel.h>
#include <HeadlessDisplay.h>
#include <Message.h>
#include <WexlaApplication.h>
#include <WexlaWindows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A Mandelbrot record whose window has its top-left corner at (left, top)
// and a small fractal view of 20 x 20, cheap to render.
std::string Record(int left, int top)
{
	char frame[64];
	snprintf(frame, sizeof frame, "%d %d %d %d\n", top, top + 40, left, left + 107);
	return std::string("$\n&Fractal\n&Mandelbrot\n") + frame
		+ "&Iterations\n50\n&Zooms\n0\n&Modulus\n5.000\n&Pixel\n0.0100000000\n"
		  "&Corner\n-2.0000000000\n2.0000000000\n";
}

// Comment lines, which the reader passes over, of `size` bytes in all.
std::string Padding(size_t size)
{
	const std::string line = "&Comment " + std::string(54, 'x') + "\n";
	std::string padding;
	while (size - padding.size() > 2 * line.size())
		padding += line;
	size_t rest = size - padding.size();
	padding.insert(0, "&Comment " + std::string(rest - 10, 'y') + "\n");
	return padding;
}

class ApplicationFiles : public testing::Test {
protected:
	void SetUp() override
	{
		char pattern[] = "/tmp/wexla-files-XXXXXX";
		ASSERT_NE(mkdtemp(pattern), nullptr);
		fFolder = pattern;
		ASSERT_TRUE(WaitForWindowCount(1));
	}

	void TearDown() override
	{
		std::string command = "rm -rf '" + fFolder + "'";
		EXPECT_EQ(system(command.c_str()), 0);
	}

	entry_ref File(const std::string& name, const std::string& contents)
	{
		std::string path = fFolder + "/" + name;
		std::ofstream(path, std::ios::binary) << contents;
		return entry_ref(fFolder.c_str(), name.c_str());
	}

	void Hand(std::initializer_list<entry_ref> refs)
	{
		BMessage message(B_REFS_RECEIVED);
		for (const entry_ref& ref : refs)
			message.AddRef("refs", &ref);
		message.AddInt32("command", kMsgOpen);
		running.app->PostMessage(&message);
	}

	// The top-left corners of the fractal windows, oldest first.
	std::vector<BPoint> FractalCorners()
	{
		std::vector<BPoint> corners;
		for (int32 id : WindowsTitled("Mandelbrot"))
			corners.push_back(headless::Frame(id).LeftTop());
		return corners;
	}

	// Hands a file of one record at a corner no other test file uses and
	// waits for its window: everything posted before it has been handled.
	void HandMarkerAndWait(size_t windowsBefore)
	{
		Hand({File("marker.fr", Record(900, 900))});
		ASSERT_TRUE(WaitForWindowCount(windowsBefore + 1));
		EXPECT_EQ(FractalCorners().back(), BPoint(900, 900));
	}

	std::string fFolder;
	RunningApplication running;
};

TEST_F(ApplicationFiles, OpensTheFilesOfOneMessageFromTheLast)
{
	Hand({File("a.fr", Record(10, 100)), File("b.fr", Record(20, 100)),
		File("c.fr", Record(30, 100))});
	ASSERT_TRUE(WaitForWindowCount(4));
	EXPECT_EQ(FractalCorners(),
		(std::vector<BPoint>{BPoint(30, 100), BPoint(20, 100), BPoint(10, 100)}));
	int32 id = DisplayWindows()[1];
	EXPECT_EQ(headless::Frame(id), BRect(30, 100, 137, 140));
	EXPECT_EQ(headless::Title(id), "Mandelbrot");
}

TEST_F(ApplicationFiles, AnEmptyFileIsReportedAndTheOthersStillOpen)
{
	Hand({File("first.fr", Record(10, 100)), File("empty.fr", ""),
		File("third.fr", Record(30, 100))});
	ASSERT_TRUE(WaitUntil([] { return !WindowsTitled("file error").empty(); }));
	BAlert* alert = dynamic_cast<BAlert*>(WindowForId(WindowsTitled("file error")[0]));
	ASSERT_NE(alert, nullptr);
	EXPECT_STREQ(alert->Text(), "Attempt to read empty file.");
	ASSERT_EQ(alert->CountButtons(), 1);
	// Only the file after the empty one has been read while the alert waits.
	EXPECT_EQ(FractalCorners(), (std::vector<BPoint>{BPoint(30, 100)}));

	headless::KeyDown(alert, (char)B_ENTER);
	ASSERT_TRUE(WaitUntil([this] { return FractalCorners().size() == 2; }));
	EXPECT_EQ(FractalCorners(), (std::vector<BPoint>{BPoint(30, 100), BPoint(10, 100)}));
}

// Files below 32768 bytes are read whole; longer ones are streamed through
// the array and the rest of the file. The record at each file's end shows
// that the whole text was read.
TEST_F(ApplicationFiles, ReadsFilesOfAnySizeToTheirEnd)
{
	const std::string record = Record(40, 200);
	size_t count = 1;
	for (size_t size : {record.size(), (size_t)32767, (size_t)32768, (size_t)32769, (size_t)100000}) {
		std::string text = (size > record.size() ? Padding(size - record.size()) : "") + record;
		ASSERT_EQ(text.size(), size);
		Hand({File("sized.fr", text)});
		ASSERT_TRUE(WaitForWindowCount(++count)) << size;
		EXPECT_EQ(FractalCorners().back(), BPoint(40, 200)) << size;
	}
}

TEST_F(ApplicationFiles, AReadOnlyFileOpensLikeAnyOther)
{
	entry_ref ref = File("locked.fr", Record(50, 100));
	ASSERT_EQ(chmod(ref.Path().c_str(), 0444), 0);
	Hand({ref});
	ASSERT_TRUE(WaitForWindowCount(2));
	EXPECT_EQ(FractalCorners(), (std::vector<BPoint>{BPoint(50, 100)}));
}

TEST_F(ApplicationFiles, SkipsWhatCannotBeReadWithoutAMessage)
{
	Hand({entry_ref(fFolder.c_str(), "missing.fr")});
	Hand({entry_ref("/", "tmp")});
	BMessage noRefs(B_REFS_RECEIVED);
	running.app->PostMessage(&noRefs);
	BMessage wrongType(B_REFS_RECEIVED);
	wrongType.AddString("refs", "not a ref");
	running.app->PostMessage(&wrongType);
	HandMarkerAndWait(1);
	EXPECT_EQ(FractalCorners().size(), 1u);
}

TEST_F(ApplicationFiles, TextThatIsNotFractalTextOpensNothing)
{
	Hand({File("notes.fr", "Just some notes\n")});
	HandMarkerAndWait(1);
	EXPECT_EQ(FractalCorners().size(), 1u);
}

TEST_F(ApplicationFiles, ReadClipboardOpensEveryRecordOfItsText)
{
	// Copy as Text leaves no final line feed: the last digit ends the text.
	std::string text = Record(60, 100) + Record(70, 100);
	text.pop_back();
	headless::SetClipboardText(text);
	running.app->theMainWindow->PostMessage(kMsgReadClipboard);
	ASSERT_TRUE(WaitForWindowCount(3));
	EXPECT_EQ(FractalCorners(), (std::vector<BPoint>{BPoint(60, 100), BPoint(70, 100)}));
}

TEST_F(ApplicationFiles, ReadClipboardWithoutTextDoesNothing)
{
	headless::SetClipboardNonText();
	running.app->theMainWindow->PostMessage(kMsgReadClipboard);
	ASSERT_TRUE(headless::Sync(running.app->theMainWindow));
	HandMarkerAndWait(1);
	EXPECT_EQ(FractalCorners().size(), 1u);
}

TEST_F(ApplicationFiles, OpenShowsTheOpenPanel)
{
	MainWindow* window = running.app->theMainWindow;
	headless::KeyDown(window, 'o', B_COMMAND_KEY);
	ASSERT_TRUE(headless::Sync(window));
	ASSERT_TRUE(window->Lock());
	BFilePanel* panel = window->itsOpenPanel;
	window->Unlock();
	ASSERT_NE(panel, nullptr);
	EXPECT_TRUE(WaitUntil([panel] { return panel->IsShowing(); }));
	EXPECT_EQ(panel->PanelMode(), B_OPEN_PANEL);
}

} // namespace
