// Both modes of the file panels: what the user's clicks and keys choose and
// the messages that choice sends.

#include "FilePanelFixture.h"

#include <cstdlib>
#include <filesystem>

namespace {

class FilePanelTest : public FilePanelFixture {};

} // namespace

TEST_F(FilePanelTest, IsCreatedHiddenAndStartsAtHomeWithoutAFolder)
{
	const char* saved = getenv("HOME");
	std::string keep = saved != nullptr ? saved : "";
	setenv("HOME", tree.Root().c_str(), 1);
	// The home folder is taken while the panel is constructed, so HOME can be put back before the
	// panel is first shown.
	panel = std::make_unique<BFilePanel>(B_OPEN_PANEL);
	window = static_cast<PanelWindow*>(panel->Window());
	if (saved != nullptr)
		setenv("HOME", keep.c_str(), 1);

	EXPECT_EQ(B_OPEN_PANEL, panel->PanelMode());
	EXPECT_FALSE(panel->IsShowing());
	EXPECT_EQ(tree.Root(), Folder());
	// The id is kept as a number because the window object is gone by the time WaitClosed asks
	// about it.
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

	// The reply arrives in the recorder's own thread, so wait for it before reading the messages.
	ASSERT_TRUE(recorder->WaitFor(1));
	BMessage reply = recorder->Messages()[0];
	EXPECT_EQ(B_REFS_RECEIVED, reply.what);
	int32 command = 0;
	EXPECT_EQ(B_OK, reply.FindInt32("command", &command));
	EXPECT_EQ(102, command);
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "b.fr")}), Refs(reply, "refs"));
	EXPECT_FALSE(panel->IsShowing());
}

// Each case clicks a.fr plainly and then c.fr with the modifier, so that only the modifier and the
// selection mode decide which refs go out.
TEST_F(FilePanelTest, MultipleSelectionWithCtrlAndShiftClicks)
{
	struct Case {
		const char* name;
		bool multiple;
		uint32 modifiers;
		std::vector<const char*> expected;
	} cases[] = {
		{"ctrl adds", true, B_COMMAND_KEY, {"a.fr", "c.fr"}},
		{"shift takes the range", true, B_SHIFT_KEY, {"a.fr", "b.fr", "c.fr"}},
		{"single selection ignores ctrl", false, B_COMMAND_KEY, {"c.fr"}},
	};
	BMessage open(B_REFS_RECEIVED);
	open.AddInt32("command", 102);
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		Make(B_OPEN_PANEL, c.multiple, &open);
		Show();
		Click(Row("a.fr"));
		Click(Row("c.fr"), c.modifiers);
		// The recorder outlives the panels made in this loop and keeps the earlier replies. In the
		// second round one message is already there, so the test waits for two and reads index 1.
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

// The selection grows from sub to sub, a.fr and b.fr, then loses a.fr to the second Ctrl click. Of
// the remaining sub and b.fr only the file is sent, and the selected folder is not entered either.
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
	// A second click at the same point makes the double click.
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
	// The panel now shows the parent of the temporary tree, which has no Beta row to click, so it
	// is led back first.
	panel->SetPanelDirectory(tree.Root().c_str());
	Click(Row("Beta"));
	ClickButton(window->ConfirmButton());
	EXPECT_EQ(tree.Path("Beta"), Folder());
	EXPECT_TRUE(panel->IsShowing());
	// Going through folders, even with the Open button, is not a choice: no message goes out and
	// the panel stays open.
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, DoubleClickOnAFileOpensIt)
{
	Make(B_OPEN_PANEL);
	Show();
	Click(Row("sub"));
	Click(Row("sub"));
	// This row exists only once the double click above has opened sub. The expected ref therefore
	// names sub, not the root, as its directory.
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
	// Folders come first: Beta, sub, then a.fr, b.fr, c.fr (d.txt is not a fractal file).
	for (int i = 0; i < 3; i++)
		Key(B_DOWN_ARROW);
	// Three plain presses end on a.fr, at index 2. With Shift that row stays selected and the
	// selection grows to b.fr at index 3.
	Key(B_DOWN_ARROW, B_SHIFT_KEY);
	Key(B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "a.fr"),
		entry_ref(tree.Root().c_str(), "b.fr")}), Refs(recorder->Messages()[0], "refs"));
}

// The capital B has to match b.fr, so the search by typing ignores case.
TEST_F(FilePanelTest, TypingTheStartOfANameSelectsIt)
{
	Make(B_OPEN_PANEL);
	Show();
	// "b" alone would find the folder Beta; "b." finds the file.
	headless::Type(window, "B.");
	Settle();
	Key(B_ENTER);
	ASSERT_TRUE(recorder->WaitFor(1));
	EXPECT_EQ((std::vector<entry_ref>{entry_ref(tree.Root().c_str(), "b.fr")}),
		Refs(recorder->Messages()[0], "refs"));
}

TEST_F(FilePanelTest, CancelEscapeAndTheCloseBoxSendNothing)
{
	Make(B_OPEN_PANEL);
	Show();
	// A file is selected before leaving, so that the missing message is due to the cancel and not
	// to an empty selection.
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

TEST_F(FilePanelTest, AFolderThatCannotBeReadShowsAnEmptyListAndANote)
{
	Make(B_OPEN_PANEL);
	// A folder that does not exist is still taken as the panel's folder; the failure shows as a
	// note instead of falling back to another folder.
	panel->SetPanelDirectory(tree.Path("missing").c_str());
	Show();
	window->Lock();
	EXPECT_EQ(0, window->Directory().CountEntries());
	EXPECT_NE("", window->Directory().Note());
	// The list's rectangle is brought from screen to window coordinates, because the captured
	// image is read from the window's top left corner.
	BRect list = window->List()->ConvertToScreen(window->List()->Bounds());
	list.OffsetBy(-window->Frame().left, -window->Frame().top);
	window->Unlock();

	// The note is written at the top of the list.
	headless::Image image = headless::Capture(window);
	int32 inked = 0;
	for (int32 y = (int32)list.top + 4; y < (int32)list.top + 40; y++) {
		for (int32 x = (int32)list.left + 4; x < (int32)list.right - 4; x++) {
			rgb_color pixel = image.At(x, y);
			// A pixel counts as ink when all three channels are below 160; the comparison adds 1
			// or 0.
			inked += pixel.red < 160 && pixel.green < 160 && pixel.blue < 160;
		}
	}
	EXPECT_GT(inked, 20);
	// Without rows, the arrow, Enter and the Open button have nothing to act on and must leave the
	// panel open. The parent button still works, since it needs only the path.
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
		// Two digits make the order by name the same as the order by number, so f59.fr is the last
		// row, behind the fixture's own entries.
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
	// Two units above the bar's end lies below the thumb while the list is at its top, so a click
	// there pages down.
	BPoint barBottom = InWindow(list, BPoint((bar.left + bar.right) / 2, bar.bottom - 2));
	// List state is read under the window's lock, which must be released before input is sent: the
	// window's thread needs it to handle the click.
	window->Unlock();

	Click(barBottom);
	window->Lock();
	// One page is exactly the number of visible rows, so the top row goes from 0 to that number.
	EXPECT_EQ(visible, list->TopRow());
	window->Unlock();

	// A click above the thumb pages back; dragging the thumb down past the
	// bar's end scrolls to the last page.
	window->Lock();
	BRect track = list->ScrollBarFrame();
	// After the page down the thumb has moved away from the start of the track, so this point lies
	// above it.
	BPoint thumb = InWindow(list, BPoint((track.left + track.right) / 2, track.top + 4));
	window->Unlock();
	Click(thumb);
	window->Lock();
	EXPECT_EQ(0, list->TopRow());
	// Back at row 0 the thumb sits at the start of the track again, so nearly the same point now
	// grabs it.
	BPoint from = InWindow(list, BPoint((track.left + track.right) / 2, track.top + 6));
	window->Unlock();
	headless::MouseDown(window, from);
	headless::MouseMoved(window, BPoint(from.x, from.y + 2000));
	headless::MouseUp(window, BPoint(from.x, from.y + 2000));
	Settle();
	window->Lock();
	// The drag is clamped to the last full page: with 65 entries and 10 visible rows, for example,
	// the top row would stop at 55.
	EXPECT_EQ(window->Directory().CountEntries() - visible, list->TopRow());
	window->Unlock();

	Key(B_END);
	window->Lock();
	int32 count = window->Directory().CountEntries();
	// End moves the current row to the last entry. The top row keeps its value, since the last
	// page was already in view.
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
	// The panel only reports the folder and the name; creating the file is left to whoever
	// receives the message.
	EXPECT_FALSE(std::filesystem::exists(tree.Path("julia.fr")));
}

TEST_F(FilePanelTest, SaveIntoASubfolderAndWithTheButton)
{
	Make(B_SAVE_PANEL);
	// A null message is allowed and leaves the default code, B_SAVE_REQUESTED, for the reply.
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
	// The typed name survives the change of folder, as opening sub by double click does not write
	// "sub" into the field.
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
	// Escape takes the cancelling button and Enter, further down, the Replace button at index 1.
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
	// The fixture wrote "alpha" into this file, so the same text shows that agreeing to replace
	// did not touch it.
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
		// One button marks a plain refusal, as opposed to the two of the question about replacing.
		// Once it is answered the panel stays open for another name.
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
	// The fixture made sub as a folder, so Enter opens it instead of asking about replacing. No
	// alert comes up, which is why Key() with its Settle() can be used here.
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
	// Quit() needs the looper locked and ends by deleting it, so the pointer must not be used
	// after this line.
	second->Quit();
	Show("two.fr");
	Key(B_ENTER);
	// The panel hides although its reply cannot be delivered, and the reply does not fall back to
	// the earlier target.
	EXPECT_FALSE(panel->IsShowing());
	EXPECT_TRUE(recorder->Messages().empty());
}

TEST_F(FilePanelTest, ResizingKeepsTheLayoutAndShortensALongPathAtItsStart)
{
	std::string deep = "a-rather-long-folder/another-long-folder/yet-another-folder/the-end";
	// The whole chain of nested folders is made, so that the path is far too long for the narrow
	// window set below.
	tree.Folder(deep);
	Make(B_SAVE_PANEL);
	panel->SetPanelDirectory(tree.Path(deep).c_str());
	Show("x.fr");
	headless::UserResize(window, 300, 320);
	Settle();

	window->Lock();
	std::string shown = window->PathBar()->Text();
	EXPECT_EQ("...", shown.substr(0, 3));
	// The last 8 characters are "/the-end": the cut takes the start of the path and keeps the
	// folder the user is in.
	EXPECT_EQ("/the-end", shown.substr(shown.size() - 8));
	EXPECT_LE(window->PathBar()->StringWidth(shown.c_str()), window->PathBar()->Bounds().Width());
	BRect list = window->List()->Frame();
	BRect name = window->NameField()->Frame();
	BRect save = window->ConfirmButton()->Frame();
	// The list and the button keep a margin of 10 from the resized window's edges, giving a right
	// edge of 290 and a bottom of 310. In between, list, name field and button follow from top to
	// bottom without overlapping.
	EXPECT_FLOAT_EQ(300 - 10, list.right);
	EXPECT_LT(list.bottom, name.top);
	EXPECT_LT(name.bottom, save.top);
	EXPECT_FLOAT_EQ(320 - 10, save.bottom);
	window->Unlock();
}
