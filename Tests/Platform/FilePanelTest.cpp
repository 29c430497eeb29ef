// The file panels driven as a user would: clicks and keys injected into the
// in-memory display, against a temporary folder tree, with the messages the
// panel sends caught by a looper.

#include "../../Platform/src/interface/FilePanelList.h"
#include "../../Platform/src/interface/FilePanelNameField.h"
#include "../../Platform/src/interface/FilePanelWindow.h"
#include "FilePanelTree.h"

#include <Alert.h>
#include <Application.h>
#include <Button.h>
#include <FilePanel.h>
#include <HeadlessAlerts.h>
#include <HeadlessDisplay.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <StringView.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

void PrintTo(const entry_ref& ref, std::ostream* out)
{
	*out << '{' << ref.directory << ", " << ref.name << '}';
}

namespace {

// A looper that keeps a copy of every message it receives.
class Recorder : public BLooper {
public:
	Recorder() : BLooper("recorder") {}

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> hold(fLock);
		fMessages.push_back(*message);
		fArrived.notify_all();
	}

	// Waits until at least count messages have come.
	bool WaitFor(size_t count)
	{
		std::unique_lock<std::mutex> hold(fLock);
		return fArrived.wait_for(hold, std::chrono::seconds(5),
			[&] { return fMessages.size() >= count; });
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> hold(fLock);
		return fMessages;
	}

private:
	std::mutex fLock;
	std::condition_variable fArrived;
	std::vector<BMessage> fMessages;
};

std::vector<entry_ref> Refs(const BMessage& message, const char* field)
{
	std::vector<entry_ref> refs;
	entry_ref ref;
	for (int32 i = 0; message.FindRef(field, i, &ref) == B_OK; i++)
		refs.push_back(ref);
	return refs;
}

std::string String(const BMessage& message, const char* field)
{
	const char* text = nullptr;
	return message.FindString(field, &text) == B_OK ? text : "(none)";
}

// A view's centre (or another point of it) in its window's coordinates.
BPoint InWindow(BView* view, BPoint local)
{
	return view->ConvertToScreen(local) - view->Window()->Frame().LeftTop();
}

BPoint Centre(BView* view)
{
	BRect bounds = view->Bounds();
	return InWindow(view, BPoint(bounds.Width() / 2, bounds.Height() / 2));
}

class FilePanelTest : public ::testing::Test {
protected:
	static void SetUpTestSuite() { headless::Use(); }

	void SetUp() override
	{
		fApp = new BApplication("application/x-vnd.wexla-panel-test");
		tree.Folder("sub");
		tree.Folder("Beta");
		tree.File("sub/inner.fr");
		tree.File("a.fr", "alpha");
		tree.File("b.fr");
		tree.File("c.txt");
		recorder = new Recorder();
		recorder->Run();
	}

	void TearDown() override
	{
		panel.reset();
		if (recorder->Lock())
			recorder->Quit();
		delete fApp;
	}

	// A panel on the tree's root that reports to the recorder.
	void Make(file_panel_mode mode, bool multiple = true, BMessage* message = nullptr)
	{
		entry_ref root;
		ASSERT_EQ(B_OK, get_ref_for_path(tree.Root().c_str(), &root));
		BMessenger target(recorder);
		panel = std::make_unique<BFilePanel>(mode, &target, &root, 0, multiple, message);
		window = static_cast<PanelWindow*>(panel->Window());
	}

	void Show(const char* saveText = nullptr)
	{
		if (saveText != nullptr)
			panel->SetSaveText(saveText);
		panel->Show();
		Settle();
	}

	// Lets the window handle the injected input and what that input posted
	// to the window in turn.
	void Settle()
	{
		ASSERT_TRUE(headless::Sync(window));
		ASSERT_TRUE(headless::Sync(window));
	}

	// A point on the named entry's row (the row must exist).
	BPoint Row(const std::string& name)
	{
		window->Lock();
		int32 index = window->Directory().IndexOf(name);
		EXPECT_GE(index, 0) << name;
		PanelListView* list = window->List();
		BRect frame = list->RowFrame(index);
		BPoint point = InWindow(list, BPoint(frame.left + 40, (frame.top + frame.bottom) / 2));
		window->Unlock();
		return point;
	}

	void Click(BPoint where, uint32 modifiers = 0)
	{
		headless::Click(window, where, B_PRIMARY_MOUSE_BUTTON, modifiers);
		Settle();
	}

	void ClickButton(BButton* button) { Click(Centre(button)); }

	void Key(char byte, uint32 modifiers = 0)
	{
		headless::KeyDown(window, byte, modifiers);
		Settle();
	}

	std::string Folder()
	{
		entry_ref ref;
		panel->GetPanelDirectory(&ref);
		return ref.Path();
	}

	std::string NameText()
	{
		window->Lock();
		std::string text = window->NameField()->Text();
		window->Unlock();
		return text;
	}

	// The alert the panel's thread waits on. The input that raises it is
	// sent without Settle(), since the panel answers nothing meanwhile.
	BAlert* WaitForAlert() { return headless::WaitForAlert(); }

	// Answers the alert with the key and waits until the panel has gone on.
	void Answer(BAlert* alert, char key)
	{
		int32 id = headless::WindowId(alert);
		headless::KeyDown(alert, key);
		ASSERT_TRUE(headless::WaitClosed(id));
		Settle();
	}

	FilePanelTree tree;
	Recorder* recorder = nullptr;
	std::unique_ptr<BFilePanel> panel;
	PanelWindow* window = nullptr;

	// For a test that brings its own application object.
	void ReplaceApplication()
	{
		delete fApp;
		fApp = nullptr;
	}

	BApplication* fApp = nullptr;
};

} // namespace

TEST_F(FilePanelTest, IsCreatedHiddenAndStartsAtHomeWithoutAFolder)
{
	const char* saved = getenv("HOME");
	std::string keep = saved != nullptr ? saved : "";
	setenv("HOME", tree.Root().c_str(), 1);
	panel = std::make_unique<BFilePanel>(B_OPEN_PANEL);
	window = static_cast<PanelWindow*>(panel->Window());
	if (saved != nullptr)
		setenv("HOME", keep.c_str(), 1);

	EXPECT_EQ(B_OPEN_PANEL, panel->PanelMode());
	EXPECT_FALSE(panel->IsShowing());
	EXPECT_EQ(tree.Root(), Folder());
	int32 id = headless::WindowId(window);
	EXPECT_FALSE(headless::IsShown(id));

	Show();
	EXPECT_TRUE(panel->IsShowing());
	EXPECT_TRUE(headless::IsShown(id));
	EXPECT_EQ("Open", headless::Title(id));
	window->Lock();
	EXPECT_EQ(tree.Root(), std::string(window->PathBar()->Text()));
	window->Unlock();

	panel->Hide();
	EXPECT_FALSE(panel->IsShowing());
	panel.reset();
	EXPECT_TRUE(headless::WaitClosed(id));
}

TEST_F(FilePanelTest, OpenSendsTheSetMessageWithTheChosenRefAndHides)
{
	BMessage message(B_REFS_RECEIVED);
	message.AddInt32("command", 102);
	Make(B_OPEN_PANEL, true, &message);
	Show();
	Click(Row("b.fr"));
	ClickButton(window->ConfirmButton());

	ASSERT_TRUE(recorder->WaitFor(1));
	BMessage reply = recorder->Messages()[0];
	EXPECT_EQ(B_REFS_RECEIVED, reply.what);
	int32 command = 0;
	EXPECT_EQ(B_OK, reply.FindInt32("command", &command));
	EXPECT_EQ(102, command);
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "b.fr")}), Refs(reply, "refs"));
	EXPECT_FALSE(panel->IsShowing());
}

TEST_F(FilePanelTest, MultipleSelectionWithCtrlAndShiftClicks)
{
	struct Case {
		const char* name;
		bool multiple;
		uint32 modifiers;
		std::vector<const char*> expected;
	} cases[] = {
		{"ctrl adds", true, B_COMMAND_KEY, {"a.fr", "c.txt"}},
		{"shift takes the range", true, B_SHIFT_KEY, {"a.fr", "b.fr", "c.txt"}},
		{"single selection ignores ctrl", false, B_COMMAND_KEY, {"c.txt"}},
	};
	BMessage open(B_REFS_RECEIVED);
	open.AddInt32("command", 102);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Make(B_OPEN_PANEL, c.multiple, &open);
		Show();
		Click(Row("a.fr"));
		Click(Row("c.txt"), c.modifiers);
		size_t before = recorder->Messages().size();
		Key(B_ENTER);
		ASSERT_TRUE(recorder->WaitFor(before + 1));
		BMessage reply = recorder->Messages()[before];
		EXPECT_EQ(B_REFS_RECEIVED, reply.what);
		int32 command = 0;
		EXPECT_EQ(B_OK, reply.FindInt32("command", &command));
		EXPECT_EQ(102, command);
		std::vector<entry_ref> expected;
		for (const char* name : c.expected)
			expected.push_back(entry_ref(tree.Root().c_str(), name));
		EXPECT_EQ(expected, Refs(reply, "refs"));
	}
}

TEST_F(FilePanelTest, CtrlClickAgainDeselectsAndFoldersInASelectionAreLeftOut)
{
	Make(B_OPEN_PANEL);
	Show();
	Click(Row("sub"));
	Click(Row("a.fr"), B_COMMAND_KEY);
	Click(Row("b.fr"), B_COMMAND_KEY);
	Click(Row("a.fr"), B_COMMAND_KEY);
	ClickButton(window->ConfirmButton());
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "b.fr")}),
		Refs(recorder->Messages()[0], "refs"));
}

TEST_F(FilePanelTest, FoldersOpenByDoubleClickEnterAndTheOpenButtonAndLeadBackUp)
{
	Make(B_OPEN_PANEL);
	Show();
	BPoint sub = Row("sub");
	Click(sub);
	Click(sub);
	EXPECT_EQ(tree.Path("sub"), Folder());

	Key(B_BACKSPACE);
	EXPECT_EQ(tree.Root(), Folder());
	// Coming back up selects the folder just left, so Enter goes in again.
	Key(B_ENTER);
	EXPECT_EQ(tree.Path("sub"), Folder());

	ClickButton(window->ParentButton());
	EXPECT_EQ(tree.Root(), Folder());
	// The keys still reach the list after a click on the button.
	Key(B_BACKSPACE);
	EXPECT_EQ(std::filesystem::path(tree.Root()).parent_path().string(), Folder());
	panel->SetPanelDirectory(tree.Root().c_str());
	Click(Row("Beta"));
	ClickButton(window->ConfirmButton());
	EXPECT_EQ(tree.Path("Beta"), Folder());
	EXPECT_TRUE(panel->IsShowing());
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, DoubleClickOnAFileOpensIt)
{
	Make(B_OPEN_PANEL);
	Show();
	Click(Row("sub"));
	Click(Row("sub"));
	Click(Row("inner.fr"));
	Click(Row("inner.fr"));
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Path("sub").c_str(), "inner.fr")}),
		Refs(recorder->Messages()[0], "refs"));
}

TEST_F(FilePanelTest, ArrowKeysChooseAndShiftExtends)
{
	Make(B_OPEN_PANEL);
	Show();
	// Folders come first: Beta, sub, then a.fr, b.fr, c.txt.
	for (int i = 0; i < 3; i++)
		Key(B_DOWN_ARROW);
	Key(B_DOWN_ARROW, B_SHIFT_KEY);
	Key(B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "a.fr"),
		entry_ref(tree.Root().c_str(), "b.fr")}), Refs(recorder->Messages()[0], "refs"));
}

TEST_F(FilePanelTest, CancelEscapeAndTheCloseBoxSendNothing)
{
	Make(B_OPEN_PANEL);
	Show();
	Click(Row("a.fr"));
	ClickButton(window->CancelButton());
	EXPECT_FALSE(panel->IsShowing());

	Show();
	Click(Row("a.fr"));
	Key(B_ESCAPE);
	EXPECT_FALSE(panel->IsShowing());

	Show();
	headless::CloseBox(window);
	Settle();
	EXPECT_FALSE(panel->IsShowing());

	// The window is still there to be shown again.
	Show();
	EXPECT_TRUE(panel->IsShowing());
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, WithoutATargetTheApplicationGetsRefsReceived)
{
	class App : public BApplication {
	public:
		App() : BApplication("application/x-vnd.wexla-panel-app") {}
		void RefsReceived(BMessage* message) override { received.push_back(*message); }
		std::vector<BMessage> received;
	};
	ReplaceApplication();
	App* app = new App();
	fApp = app;

	entry_ref root;
	get_ref_for_path(tree.Root().c_str(), &root);
	panel = std::make_unique<BFilePanel>(B_OPEN_PANEL, nullptr, &root);
	window = static_cast<PanelWindow*>(panel->Window());
	Show();
	Click(Row("c.txt"));
	Click(Row("c.txt"));
	app->PostMessage(B_QUIT_REQUESTED);
	app->Run();

	ASSERT_EQ(1u, app->received.size());
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "c.txt")}),
		Refs(app->received[0], "refs"));
	// The application ends the windows it leaves open; the panel copes.
	panel.reset();
}

TEST_F(FilePanelTest, ShowFromAnotherThreadReadsTheFolderAgain)
{
	Make(B_OPEN_PANEL);
	Show();
	panel->Hide();
	tree.File("later.fr");
	std::thread([this] { panel->Show(); }).join();
	Settle();
	Click(Row("later.fr"));
	Key(B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "later.fr")}),
		Refs(recorder->Messages()[0], "refs"));
}

TEST_F(FilePanelTest, AFolderThatCannotBeReadShowsAnEmptyListAndANote)
{
	Make(B_OPEN_PANEL);
	panel->SetPanelDirectory(tree.Path("missing").c_str());
	Show();
	window->Lock();
	EXPECT_EQ(0, window->Directory().CountEntries());
	EXPECT_NE("", window->Directory().Note());
	window->Unlock();
	Key(B_DOWN_ARROW);
	Key(B_ENTER);
	ClickButton(window->ConfirmButton());
	EXPECT_TRUE(panel->IsShowing());
	ClickButton(window->ParentButton());
	EXPECT_EQ(tree.Root(), Folder());
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, LongFoldersScrollWithKeysAndTheScrollBar)
{
	for (int i = 0; i < 60; i++) {
		char name[16];
		snprintf(name, sizeof name, "f%02d.fr", i);
		tree.File(name);
	}
	Make(B_OPEN_PANEL);
	Show();
	window->Lock();
	PanelListView* list = window->List();
	ASSERT_TRUE(list->HasScrollBar());
	int32 visible = list->VisibleRows();
	BRect bar = list->ScrollBarFrame();
	BPoint barBottom = InWindow(list, BPoint((bar.left + bar.right) / 2, bar.bottom - 2));
	window->Unlock();

	Click(barBottom);
	window->Lock();
	EXPECT_EQ(visible, list->TopRow());
	window->Unlock();

	// A click above the thumb pages back; dragging the thumb down past the
	// bar's end scrolls to the last page.
	window->Lock();
	BRect track = list->ScrollBarFrame();
	BPoint thumb = InWindow(list, BPoint((track.left + track.right) / 2, track.top + 4));
	window->Unlock();
	Click(thumb);
	window->Lock();
	EXPECT_EQ(0, list->TopRow());
	BPoint from = InWindow(list, BPoint((track.left + track.right) / 2, track.top + 6));
	window->Unlock();
	headless::MouseDown(window, from);
	headless::MouseMoved(window, BPoint(from.x, from.y + 2000));
	headless::MouseUp(window, BPoint(from.x, from.y + 2000));
	Settle();
	window->Lock();
	EXPECT_EQ(window->Directory().CountEntries() - visible, list->TopRow());
	window->Unlock();

	Key(B_END);
	window->Lock();
	int32 count = window->Directory().CountEntries();
	EXPECT_EQ(count - 1, list->CurrentRow());
	EXPECT_EQ(count - visible, list->TopRow());
	window->Unlock();
	Key(B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ("f59.fr", Refs(recorder->Messages()[0], "refs").at(0).name);
}

TEST_F(FilePanelTest, SaveSendsTheFolderAndTheTypedNameAndWritesNothing)
{
	BMessage save('SAVE');
	Make(B_SAVE_PANEL, true, &save);
	Show("spiral.fr");
	EXPECT_EQ("Save", headless::Title(headless::WindowId(window)));
	EXPECT_EQ("spiral.fr", NameText());
	// The save text is selected: typing replaces it.
	headless::Type(window, "julia.fr");
	Key(B_ENTER);

	ASSERT_TRUE(recorder->WaitFor(1));
	BMessage reply = recorder->Messages()[0];
	EXPECT_EQ((uint32)'SAVE', reply.what);
	entry_ref folder;
	get_ref_for_path(tree.Root().c_str(), &folder);
	EXPECT_EQ((std::vector<entry_ref>{folder}), Refs(reply, "directory"));
	EXPECT_EQ("julia.fr", String(reply, "name"));
	EXPECT_FALSE(panel->IsShowing());
	EXPECT_FALSE(std::filesystem::exists(tree.Path("julia.fr")));
}

TEST_F(FilePanelTest, SaveIntoASubfolderAndWithTheButton)
{
	Make(B_SAVE_PANEL);
	panel->SetMessage(nullptr);
	Show("x.fr");
	Click(Row("sub"));
	Click(Row("sub"));
	ClickButton(window->ConfirmButton());
	ASSERT_TRUE(recorder->WaitFor(1));
	BMessage reply = recorder->Messages()[0];
	EXPECT_EQ(B_SAVE_REQUESTED, reply.what);
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "sub")}),
		Refs(reply, "directory"));
	EXPECT_EQ("x.fr", String(reply, "name"));
}

TEST_F(FilePanelTest, ChoosingAFileFillsTheNameAndReplacingAsksFirst)
{
	BMessage save('SAVE');
	Make(B_SAVE_PANEL, true, &save);
	Show("new.fr");
	Click(Row("a.fr"));
	EXPECT_EQ("a.fr", NameText());

	// Cancel in the question: nothing is sent and the panel stays.
	headless::Click(window, Centre(window->ConfirmButton()));
	BAlert* alert = WaitForAlert();
	ASSERT_NE(nullptr, alert);
	EXPECT_EQ(2, alert->CountButtons());
	EXPECT_STREQ("Replace", alert->ButtonAt(1)->Label());
	Answer(alert, B_ESCAPE);
	EXPECT_TRUE(panel->IsShowing());
	EXPECT_TRUE(recorder->Messages().empty());

	// Replace: the choice is reported; the file itself is left alone.
	headless::KeyDown(window, B_ENTER);
	alert = WaitForAlert();
	ASSERT_NE(nullptr, alert);
	Answer(alert, B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ("a.fr", String(recorder->Messages()[0], "name"));
	EXPECT_EQ("alpha", tree.Content("a.fr"));
	EXPECT_FALSE(panel->IsShowing());
}

TEST_F(FilePanelTest, EmptyNamesAndNamesWithASlashAreRefused)
{
	for (const char* name : {"", "a/b.fr", "../up.fr"}) {
		SCOPED_TRACE(name);
		BMessage save('SAVE');
		Make(B_SAVE_PANEL, true, &save);
		Show(name);
		headless::KeyDown(window, B_ENTER);
		BAlert* alert = WaitForAlert();
		ASSERT_NE(nullptr, alert);
		EXPECT_EQ(1, alert->CountButtons());
		Answer(alert, B_ENTER);
		EXPECT_TRUE(panel->IsShowing());
	}
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, TypingTheNameOfAFolderGoesIntoIt)
{
	BMessage save('SAVE');
	Make(B_SAVE_PANEL, true, &save);
	Show("sub");
	Key(B_ENTER);
	EXPECT_EQ(tree.Path("sub"), Folder());
	EXPECT_TRUE(panel->IsShowing());
	Key(B_ESCAPE);
	EXPECT_FALSE(panel->IsShowing());
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, RetargetingSendsTheNextReplyToTheNewTarget)
{
	Make(B_SAVE_PANEL);
	Recorder* second = new Recorder();
	second->Run();
	panel->SetTarget(BMessenger(second));
	BMessage save('SAVE');
	panel->SetMessage(&save);
	Show("one.fr");
	Key(B_ENTER);
	ASSERT_TRUE(second->WaitFor(1));
	EXPECT_EQ((uint32)'SAVE', second->Messages()[0].what);
	EXPECT_TRUE(recorder->Messages().empty());

	// A target that has gone gets nothing, and nothing breaks.
	second->Lock();
	second->Quit();
	Show("two.fr");
	Key(B_ENTER);
	EXPECT_FALSE(panel->IsShowing());
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, ResizingKeepsTheLayoutAndShortensALongPathAtItsStart)
{
	std::string deep = "a-rather-long-folder/another-long-folder/yet-another-folder/the-end";
	tree.Folder(deep);
	Make(B_SAVE_PANEL);
	panel->SetPanelDirectory(tree.Path(deep).c_str());
	Show("x.fr");
	headless::UserResize(window, 300, 320);
	Settle();

	window->Lock();
	std::string shown = window->PathBar()->Text();
	EXPECT_EQ("...", shown.substr(0, 3));
	EXPECT_EQ("/the-end", shown.substr(shown.size() - 8));
	EXPECT_LE(window->PathBar()->StringWidth(shown.c_str()), window->PathBar()->Bounds().Width());
	BRect list = window->List()->Frame();
	BRect name = window->NameField()->Frame();
	BRect save = window->ConfirmButton()->Frame();
	EXPECT_FLOAT_EQ(300 - 10, list.right);
	EXPECT_LT(list.bottom, name.top);
	EXPECT_LT(name.bottom, save.top);
	EXPECT_FLOAT_EQ(320 - 10, save.bottom);
	window->Unlock();
}
