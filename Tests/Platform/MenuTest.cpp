// Menus: opening from the bar, choosing by click and by shortcut, closing,
// switching between titles, marks and the pop-up field's label.

#include "ControlsTesting.h"
#include "InterfaceFixture.h"

#include "interface/MenuPrivate.h"

#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <PopUpMenu.h>

#include <string>

using namespace controls_testing;

namespace {

// The popup window that the menu has open, once its window has handled the
// click that opens it; null when none is open.
BWindow* OpenPopup(BWindow* window, BMenu* menu)
{
	// Waiting comes first so that earlier input has been handled; the lock then keeps the menu's
	// state still while it is read.
	if (!headless::Sync(window) || !window->Lock())
		return nullptr;
	BLooper* looper = nullptr;
	menu->MenuInternal()->popup.Target(&looper);
	window->Unlock();
	// Without an open popup looper is null, and the cast passes that on as null.
	BWindow* popup = dynamic_cast<BWindow*>(looper);
	if (popup != nullptr)
		headless::Sync(popup);
	return popup;
}

::testing::Environment* const gDesktop = ::testing::AddGlobalTestEnvironment(new HeadlessDesktop);

// A window with a bar like the main window's: File (New..., Open...,
// Read Clipboard, Quit) and Edit (Can't Undo, without a message).
// Below the bar lies a view that records what reaches it.
struct MainMenu : ::testing::Test {
	// The test framework builds a new fixture for each test, so each starts with its own window,
	// bar and menus.
	RecordingWindow* window = new RecordingWindow(BRect(150, 60, 700, 150));
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 550, 20), "Menu Bar");
	BMenu* file = new BMenu("File");
	BMenu* edit = new BMenu("Edit");
	RecordingView* below = new RecordingView(BRect(0, 21, 550, 90), "below");

	void SetUp() override
	{
		// The modifiers are 0 because the command key is implied: the tests below invoke this item
		// with "n" and B_COMMAND_KEY.
		file->AddItem(new BMenuItem("New...", new BMessage(101), 'N', 0));
		file->AddItem(new BMenuItem("Open...", new BMessage(102), 'O', 0));
		file->AddItem(new BMenuItem("Read Clipboard", new BMessage(106)));
		file->AddItem(new BMenuItem("Quit", new BMessage(145), 'Q', 0));
		// An item without a message can be clicked but has nothing to send.
		edit->AddItem(new BMenuItem("Can't Undo", nullptr));
		bar->AddItem(file);
		bar->AddItem(edit);
		window->AddChild(bar);
		window->AddChild(below);
		window->Show();
		ASSERT_TRUE(headless::Sync(window));
	}

	void TearDown() override
	{
		Close(window);
		// Popups are bordered windows. Waiting until none is left keeps one test's menu out of the
		// next test.
		WaitUntilNoWindowOfType(B_BORDERED_WINDOW);
	}

	// The middle of a title in the bar, in window coordinates.
	BPoint Title(int index)
	{
		window->Lock();
		// A title is as wide as its label plus 16. With labels 20 and 24 wide, the second title
		// starts at 36, is 40 wide and has its middle at 56.
		float left = 0;
		for (int i = 0; i < index; i++)
			left += bar->StringWidth(bar->ItemAt(i)->Label()) + 16;
		float width = bar->StringWidth(bar->ItemAt(index)->Label()) + 16;
		window->Unlock();
		return BPoint(left + width / 2, 10);
	}

	// Expects the menu to be closed, since a click on the title of an open menu closes it. The
	// result is null if no popup opened.
	BWindow* OpenMenu(int index)
	{
		headless::Click(window, Title(index));
		return OpenPopup(window, bar);
	}

	// The middle of item row of a popup with count rows of equal height.
	static BPoint Row(BWindow* popup, int row, int count)
	{
		BRect frame = popup->Frame();
		float height = frame.Height() / count;
		// In the popup's own coordinates. For row 1 of 4 in a popup 80 high, each row is 20 high
		// and the middle lies at 30.
		return BPoint(frame.Width() / 2, (row + 0.5f) * height);
	}

	std::vector<std::string> BelowEvents()
	{
		// Waits until the input sent so far has been handled, then copies the list under the lock
		// so that the caller can compare it freely.
		EXPECT_TRUE(headless::Sync(window));
		window->Lock();
		std::vector<std::string> events = below->events;
		window->Unlock();
		return events;
	}
};

TEST_F(MainMenu, ClickOnATitleOpensItsMenuBelowIt)
{
	BWindow* popup = OpenMenu(0);
	ASSERT_NE(popup, nullptr);
	BRect frame = popup->Frame();
	EXPECT_NEAR(frame.left, window->Frame().left, 2);
	EXPECT_NEAR(frame.top, window->Frame().top + 21, 2) << "just below the bar";
	// Four items of more than ten pixels each, so the popup shows all of them.
	EXPECT_GT(frame.Height(), 4 * 10);
	headless::Image image = headless::Capture(popup);
	ASSERT_FALSE(image.IsEmpty());
	// Hovering highlights the row under the pointer.
	BPoint second = Row(popup, 1, 4);
	// The same pixel is read before and after the pointer arrives, so a difference comes from the
	// highlight and not from the place chosen.
	rgb_color before = image.At((int)second.x + 30, (int)second.y);
	headless::MouseMoved(popup, second);
	ASSERT_TRUE(headless::Sync(popup));
	image = headless::Capture(popup);
	EXPECT_NE(image.At((int)second.x + 30, (int)second.y), before);
	EXPECT_TRUE(window->Codes().empty()) << "opening a menu sends nothing";
}

TEST_F(MainMenu, ShortcutsAreShownAtTheRightOfTheirItems)
{
	BWindow* popup = OpenMenu(0);
	ASSERT_NE(popup, nullptr);
	headless::Image image = headless::Capture(popup);
	ASSERT_FALSE(image.IsEmpty());
	// Dark pixels near the right edge of a row: the shortcut text.
	auto inkNearRight = [&](int row) {
		BPoint middle = Row(popup, row, 4);
		int ink = 0;
		// Looks at eleven lines around the row's middle and fourteen columns that end eleven
		// pixels before the right edge.
		for (int y = (int)middle.y - 5; y <= (int)middle.y + 5; y++)
			for (int x = image.width - 25; x < image.width - 11; x++)
				ink += image.At(x, y).red < 100;
		return ink;
	};
	EXPECT_GT(inkNearRight(0), 0) << "New... shows Ctrl+N";
	EXPECT_GT(inkNearRight(3), 0) << "Quit shows Ctrl+Q";
	// This row also proves the measurement: with no shortcut nothing dark lies in the area, so
	// neither a border nor a long label was counted above.
	EXPECT_EQ(inkNearRight(2), 0) << "Read Clipboard has no shortcut";
}

TEST_F(MainMenu, ClickOnAnItemChoosesItAndClosesTheMenu)
{
	BWindow* popup = OpenMenu(0);
	ASSERT_NE(popup, nullptr);
	// Row 1 is Open..., whose message is 102.
	headless::Click(popup, Row(popup, 1, 4));
	EXPECT_TRUE(window->WaitFor(1));
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{102}));
	// The menu must be gone before the next click on its title, which would otherwise close it
	// instead of opening it.
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));

	popup = OpenMenu(0);
	ASSERT_NE(popup, nullptr);
	headless::Click(popup, Row(popup, 3, 4));
	EXPECT_TRUE(window->WaitFor(2));
	// The window keeps all codes since the start, so the first choice is still in the list.
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{102, 145}));
}

TEST_F(MainMenu, AnItemWithoutAMessageDoesNothing)
{
	BWindow* popup = OpenMenu(1);
	ASSERT_NE(popup, nullptr);
	headless::Click(popup, Row(popup, 0, 1));
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
	// Gives a message sent by mistake the time to arrive before the list is checked.
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_TRUE(window->Codes().empty());
}

TEST_F(MainMenu, EscapeAClickElsewhereOrTheTitleAgainCloseTheMenu)
{
	BWindow* popup = OpenMenu(0);
	ASSERT_NE(popup, nullptr);
	headless::KeyDown(popup, (char)B_ESCAPE);
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));

	ASSERT_NE(OpenMenu(0), nullptr);
	// This point lies in the view below the bar, outside the popup's title.
	headless::Click(window, BPoint(300, 60));
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));

	ASSERT_NE(OpenMenu(1), nullptr);
	// The second click must not close the menu and open it again at once, which would leave a
	// popup behind.
	headless::Click(window, Title(1));
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_TRUE(window->Codes().empty());
}


TEST_F(MainMenu, TheClickThatClosesAMenuReachesNoView)
{
	ASSERT_NE(OpenMenu(0), nullptr);
	// The whole gesture is played, since swallowing the press alone would still let the move and
	// the release through to the view.
	headless::MouseDown(window, BPoint(300, 60));
	headless::MouseMoved(window, BPoint(310, 62));
	headless::MouseUp(window, BPoint(310, 62));
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
	EXPECT_TRUE(BelowEvents().empty());
	headless::Click(window, BPoint(300, 60));
	// The view starts at 21 in the window, so y 60 arrives as 39.
	EXPECT_EQ(BelowEvents(), (std::vector<std::string>{"down 300,39", "up 300,39"}))
		<< "the next click is the view's";

	// A press in another window of the program closes the menu just the same.
	RecordingWindow* other = new RecordingWindow(BRect(150, 300, 450, 400));
	RecordingView* view = new RecordingView(BRect(0, 0, 300, 100), "other");
	other->AddChild(view);
	other->Show();
	ASSERT_NE(OpenMenu(0), nullptr);
	// This click is at 50 and the next one at 60, so the list below shows which of the two reached
	// the view.
	headless::Click(other, BPoint(50, 50));
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
	ASSERT_TRUE(headless::Sync(other));
	headless::Click(other, BPoint(60, 50));
	ASSERT_TRUE(headless::Sync(other));
	other->Lock();
	EXPECT_EQ(view->events, (std::vector<std::string>{"down 60,50", "up 60,50"}));
	other->Unlock();
	Close(other);
	EXPECT_TRUE(window->Codes().empty());
}

TEST_F(MainMenu, TheWindowsKeysDriveItsOpenMenu)
{
	window->Lock();
	// Gives the view the focus, so that it would record the keys if the menu did not take them.
	below->MakeFocus(true);
	window->Unlock();
	ASSERT_NE(OpenMenu(0), nullptr);
	// The first Down goes to the first item and the second to Open..., which Enter then chooses.
	for (char key : {(char)B_DOWN_ARROW, (char)B_DOWN_ARROW, (char)B_ENTER})
		headless::KeyDown(window, key);
	EXPECT_TRUE(window->WaitFor(1));
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{102})) << "the second item";
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));

	// Right and Left switch titles, wrapping around; Escape closes.
	BWindow* popup = OpenMenu(0);
	ASSERT_NE(popup, nullptr);
	// File has four items and Edit one, so the height tells which of the two is open.
	float fileHeight = popup->Frame().Height();
	headless::KeyDown(window, (char)B_RIGHT_ARROW);
	popup = OpenPopup(window, bar);
	ASSERT_NE(popup, nullptr);
	EXPECT_LT(popup->Frame().Height(), fileHeight) << "the Edit menu";
	// There are only two titles, so Right on the last one has to wrap around.
	headless::KeyDown(window, (char)B_RIGHT_ARROW);
	popup = OpenPopup(window, bar);
	ASSERT_NE(popup, nullptr);
	EXPECT_EQ(popup->Frame().Height(), fileHeight) << "back to File";
	// The popup that takes the key goes as the menu switches.
	int32 fileId = headless::WindowId(popup);
	headless::KeyDown(popup, (char)B_LEFT_ARROW);
	// Waits by id, because the popup behind the old pointer may already be deleted.
	ASSERT_TRUE(headless::WaitClosed(fileId));
	popup = OpenPopup(window, bar);
	ASSERT_NE(popup, nullptr);
	EXPECT_LT(popup->Frame().Height(), fileHeight) << "Left in the popup itself";
	// A letter that chooses nothing is still kept from the focused view while the menu is open.
	headless::Type(window, "x");
	headless::KeyDown(window, (char)B_ESCAPE);
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
	EXPECT_TRUE(BelowEvents().empty()) << "keys went to the menu, not the focus";
	// With the menu closed the same sort of key goes to the view again, so the empty list above
	// was not for lack of focus.
	headless::Type(window, "y");
	EXPECT_EQ(BelowEvents(), (std::vector<std::string>{"key y"}));

	// A shortcut still works while a menu is open, and closes it.
	ASSERT_NE(OpenMenu(1), nullptr);
	// Edit is the open menu, but the shortcut belongs to Quit in File: it is looked up in the
	// whole bar.
	headless::KeyDown(window, "q", B_COMMAND_KEY);
	EXPECT_TRUE(window->WaitFor(2));
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{102, 145}));
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
}

TEST_F(MainMenu, MovingAcrossTitlesSwitchesMenus)
{
	BWindow* popup = OpenMenu(0);
	ASSERT_NE(popup, nullptr);
	float fileHeight = popup->Frame().Height();
	int32 fileId = headless::WindowId(popup);
	// No button is pressed here: with one menu open, pointing at another title is enough.
	headless::MouseMoved(window, Title(1));
	BWindow* editPopup = OpenPopup(window, bar);
	// The File popup has to go as well, or two menus would be open at once.
	ASSERT_TRUE(headless::WaitClosed(fileId));
	ASSERT_NE(editPopup, nullptr);
	EXPECT_LT(editPopup->Frame().Height(), fileHeight) << "the Edit menu has one item";
	// The new popup hangs under its own title and not at the left edge, where File's was.
	EXPECT_GT(editPopup->Frame().left, window->Frame().left + 10);
	headless::Click(editPopup, Row(editPopup, 0, 1));
	EXPECT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
}

TEST_F(MainMenu, ShortcutsWithTheCommandKeyInvokeItems)
{
	headless::KeyDown(window, "q", B_COMMAND_KEY);
	headless::KeyDown(window, "n", B_COMMAND_KEY);
	headless::KeyDown(window, "o", B_COMMAND_KEY);
	EXPECT_TRUE(window->WaitFor(3));
	// The codes come in the order of the keys, not of the items, and no menu had to be opened for
	// them.
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{145, 101, 102}));
	// Without the command key the letters are just keys.
	headless::KeyDown(window, "q");
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_EQ(window->Codes().size(), 3u);
	// A disabled item's shortcut does nothing.
	window->Lock();
	// Finds Quit by the code of its message, under the lock because the window is running.
	file->FindItem(145u)->SetEnabled(false);
	window->Unlock();
	headless::KeyDown(window, "q", B_COMMAND_KEY);
	ASSERT_TRUE(headless::Sync(window));
	// Still the three from before: neither the plain letter nor the disabled item added one.
	EXPECT_EQ(window->Codes().size(), 3u);
}

TEST_F(MainMenu, ARemovedBarTakesItsShortcutsAlong)
{
	window->Lock();
	window->RemoveChild(bar);
	window->Unlock();
	headless::KeyDown(window, "q", B_COMMAND_KEY);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_TRUE(window->Codes().empty());
	// Once removed, the bar no longer goes with the window, so the test has to delete it.
	delete bar;
}

TEST(MenuLifetime, QuittingTheWindowWithAMenuOpenClosesTheMenu)
{
	BWindow* window = new BWindow(BRect(100, 100, 300, 200), "short-lived", B_TITLED_WINDOW, 0);
	BMenuBar* bar = new BMenuBar(BRect(0, 0, 200, 20), "bar");
	BMenu* file = new BMenu("File");
	file->AddItem(new BMenuItem("Save", new BMessage(104), 'S'));
	bar->AddItem(file);
	window->AddChild(bar);
	window->Show();
	headless::Click(window, BPoint(10, 10));
	BWindow* popup = OpenPopup(window, bar);
	ASSERT_NE(popup, nullptr);
	// Fetched while the popup is open, as its pointer may not be used once the window is closed.
	int32 popupId = headless::WindowId(popup);
	Close(window);
	EXPECT_TRUE(headless::WaitClosed(popupId));
}

// A pop-up field like the new-fractal dialog's form selector.
struct PopUpField : ::testing::Test {
	RecordingWindow* window = new RecordingWindow(BRect(200, 160, 600, 300));
	BMenuBar* bar = new BMenuBar(BRect(172, 23, 216, 40), "New Fractal Menu");
	// The first flag turns radio mode off, the second makes the bar show the marked item's label
	// instead of the menu's name.
	BPopUpMenu* forms = new BPopUpMenu("Mandelbrot Set", false, true);

	void SetUp() override
	{
		forms->AddItem(new BMenuItem("Mandelbrot Set", new BMessage(3001)));
		forms->AddItem(new BMenuItem("Julia Set Z <-- Z*Z + C", new BMessage(3002)));
		forms->AddItem(new BMenuItem("Julia Set Z <-- C*Z*Z + D/Z^2", new BMessage(3011)));
		bar->AddItem(forms);
		window->AddChild(bar);
		window->Show();
		ASSERT_TRUE(headless::Sync(window));
	}

	void TearDown() override
	{
		Close(window);
		WaitUntilNoWindowOfType(B_BORDERED_WINDOW);
	}

	void Choose(int row)
	{
		// A point inside the bar, which covers 172 to 216 across and 23 to 40 down.
		headless::Click(window, BPoint(180, 31));
		BWindow* popup = OpenPopup(window, bar);
		ASSERT_NE(popup, nullptr);
		ASSERT_TRUE(headless::Sync(popup));
		// The bar ends at 40, so the popup must open below the field and not cover it.
		EXPECT_GT(popup->Frame().top, window->Frame().top + 39);
		headless::Click(popup, MainMenu::Row(popup, row, 3));
		// Returns only after the popup has closed and the window has caught up, so that the caller
		// can read the new label right away.
		ASSERT_TRUE(WaitUntilNoWindowOfType(B_BORDERED_WINDOW));
		ASSERT_TRUE(headless::Sync(window));
	}

	std::string Label()
	{
		window->Lock();
		// Copied while locked, because the next choice changes the label.
		std::string label = bar->ItemAt(0)->Label();
		window->Unlock();
		return label;
	}
};

TEST_F(PopUpField, ShowsTheMenuNameUntilAnItemIsChosenThenTheLastChoice)
{
	EXPECT_EQ(Label(), "Mandelbrot Set");
	// The menu's name equals the first item's label, so the text alone would not tell them apart.
	// With nothing marked, it must be the name.
	EXPECT_EQ(forms->FindMarked(), nullptr);
	Choose(2);
	EXPECT_EQ(Label(), "Julia Set Z <-- C*Z*Z + D/Z^2");
	window->Lock();
	EXPECT_EQ(forms->FindMarked(), forms->ItemAt(2));
	// Label locks the window again while this test holds it, which works because a looper's lock
	// nests.
	EXPECT_GE(bar->Bounds().Width(), bar->StringWidth(Label().c_str()))
		<< "the bar widens to show the whole label";
	window->Unlock();
	Choose(1);
	EXPECT_EQ(Label(), "Julia Set Z <-- Z*Z + C");
	window->Lock();
	EXPECT_FALSE(forms->ItemAt(2)->IsMarked()) << "only the last choice stays marked";
	EXPECT_TRUE(forms->ItemAt(1)->IsMarked());
	window->Unlock();
	EXPECT_TRUE(window->WaitFor(2));
	// Rows 2 and 1 were chosen in that order, hence 3011 before 3002.
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{3011, 3002}));
}

// Marks after choosing item 0 and then item 1 of a three-item menu, by mode.
TEST(MenuMarks, ChoosingMarksByMode)
{
	struct Case {
		bool radio;
		bool labelFromMarked;
		bool marked0, marked1;
	};
	// Either flag is enough to move the mark from item 0 to item 1. With neither, choosing leaves
	// no mark at all.
	for (Case c : {Case{true, true, false, true}, Case{true, false, false, true},
			Case{false, true, false, true}, Case{false, false, false, false}}) {
		// The bar is never put in a window: items can be invoked without one.
		BMenuBar bar(BRect(0, 0, 100, 20), "bar");
		BPopUpMenu* menu = new BPopUpMenu("name", c.radio, c.labelFromMarked);
		for (uint32 code : {1u, 2u, 3u})
			menu->AddItem(new BMenuItem(std::to_string(code).c_str(), new BMessage(code)));
		bar.AddItem(menu);
		menu->ItemAt(0)->Invoke();
		menu->ItemAt(1)->Invoke();
		EXPECT_EQ(menu->ItemAt(0)->IsMarked(), c.marked0) << c.radio << c.labelFromMarked;
		EXPECT_EQ(menu->ItemAt(1)->IsMarked(), c.marked1) << c.radio << c.labelFromMarked;
		// Item 1 is labelled "2". Radio mode alone marks it but leaves the menu's name in the bar.
		EXPECT_EQ(std::string(bar.ItemAt(0)->Label()), c.labelFromMarked ? "2" : "name");
	}
}

TEST(MenuMarks, RadioModeKeepsOneMarkWhenMarkingByHand)
{
	BPopUpMenu radio("radio");
	BMenu plain("plain");
	// Both menus go through the same steps, so the different outcome comes from the kind of menu.
	// The pop-up menu is in radio mode by default.
	for (BMenu* menu : {(BMenu*)&radio, &plain}) {
		menu->AddItem(new BMenuItem("a", nullptr));
		menu->AddItem(new BMenuItem("b", nullptr));
		menu->ItemAt(0)->SetMarked(true);
		menu->ItemAt(1)->SetMarked(true);
	}
	EXPECT_FALSE(radio.ItemAt(0)->IsMarked());
	EXPECT_TRUE(radio.ItemAt(1)->IsMarked());
	EXPECT_TRUE(plain.ItemAt(0)->IsMarked());
	EXPECT_TRUE(plain.ItemAt(1)->IsMarked());
}

TEST(MenuTree, FindsRemovesAndLinksItems)
{
	BMenuBar bar(BRect(0, 0, 100, 20), "bar");
	BMenu* file = new BMenu("File");
	BMenuItem* save = new BMenuItem("Save", new BMessage(104), 'S');
	file->AddItem(save);
	// A separator counts as an item, so Close sits at index 2, and two items are left once Save is
	// removed.
	file->AddSeparatorItem();
	file->AddItem(new BMenuItem("Close", new BMessage(103), 'W'));
	bar.AddItem(file);
	EXPECT_EQ(bar.FindItem("Save"), save) << "found in a submenu";
	EXPECT_EQ(bar.FindItem(103u), file->ItemAt(2));
	EXPECT_EQ(bar.FindItem("Missing"), nullptr);
	EXPECT_EQ(save->Menu(), file);
	EXPECT_EQ(file->Supermenu(), &bar);
	EXPECT_EQ(file->Superitem(), bar.ItemAt(0));
	EXPECT_EQ(bar.SubmenuAt(0), file);
	// The refused item must stay where it was, at index 0 and without a second entry.
	EXPECT_FALSE(file->AddItem(save)) << "an item belongs to one menu";
	EXPECT_EQ(file->IndexOf(save), 0);
	EXPECT_TRUE(file->RemoveItem(save));
	EXPECT_EQ(save->Menu(), nullptr);
	EXPECT_EQ(file->CountItems(), 2);
	// An index past the end gives null and removes nothing.
	EXPECT_EQ(file->RemoveItem(5), nullptr);
	// A removed item belongs to the caller, so the menu will not delete it.
	delete save;
}

} // namespace
