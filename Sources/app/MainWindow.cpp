// The main window: its menu with the recent files, the open panel it shows,
// and reading fractals from the clipboard.

#include <WexlaWindows.h>

#include <CharBuffer.h>
#include <Entry.h>
#include <Clipboard.h>
#include <FilePanel.h>
#include <HelpMenu.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <RecentFiles.h>
#include <WexlaApplication.h>
#include <WindowLayout.h>

#include <cstring>
#include <new>
#include <string>

namespace {

// The most recent files File > Open Recent lists.
const size_t kRecentItems = 10;

// Fills Open Recent with Wexla's recent files, each item labelled with the
// file's path; an empty list shows one item that cannot be chosen.
void ListRecentFiles(BMenu* menu)
{
	while (menu->CountItems() > 0)
		delete menu->RemoveItem((int32)0);
	for (const std::string& path : RecentFiles(kRecentItems)) {
		BMessage* message = new BMessage(kMsgOpenRecent);
		message->AddString("path", path.c_str());
		menu->AddItem(new BMenuItem(path.c_str(), message));
	}
	if (menu->CountItems() == 0) {
		BMenuItem* none = new BMenuItem("No Recent Files", nullptr);
		none->SetEnabled(false);
		menu->AddItem(none);
	}
}

BMenu* RecentMenu(BWindow* window)
{
	BMenuBar* bar = static_cast<BMenuBar*>(window->FindView("Menu Bar"));
	BMenuItem* item = bar != nullptr ? bar->SubmenuAt(0)->FindItem("Open Recent") : nullptr;
	return item != nullptr ? item->Submenu() : nullptr;
}

void OpenRecentFile(BMessage* theEvent)
{
	const char* path = nullptr;
	entry_ref ref;
	if (theEvent->FindString("path", &path) != B_OK || get_ref_for_path(path, &ref) != B_OK)
		return;
	BMessage refs(B_REFS_RECEIVED);
	refs.AddRef("refs", &ref);
	refs.AddInt32("command", kMsgOpenRecent);
	be_app->PostMessage(&refs);
}

BMenuBar* NewMainMenuBar(BRect frame)
{
	BMenuBar* menuBar = new BMenuBar(frame, "Menu Bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		B_ITEMS_IN_ROW, true);

	BMenu* fileMenu = new BMenu("File", B_ITEMS_IN_COLUMN);
	fileMenu->AddItem(new BMenuItem("New...", new BMessage(kMsgNew), 'N', 0));
	fileMenu->AddItem(new BMenuItem("Open...", new BMessage(kMsgOpen), 'O', 0));
	fileMenu->AddItem(new BMenuItem("Read Clipboard", new BMessage(kMsgReadClipboard), 0, 0));
	fileMenu->AddItem(new BMenuItem("Quit", new BMessage(kMsgQuit), 'Q', 0));
	BMenu* recentMenu = new BMenu("Open Recent", B_ITEMS_IN_COLUMN);
	ListRecentFiles(recentMenu);
	fileMenu->AddItem(recentMenu);
	menuBar->AddItem(fileMenu);

	BMenu* editMenu = new BMenu("Edit", B_ITEMS_IN_COLUMN);
	editMenu->AddItem(new BMenuItem("Can't Undo", nullptr, 0, 0));
	menuBar->AddItem(editMenu);
	menuBar->AddItem(NewHelpMenu());
	return menuBar;
}

} // namespace

void AddMainMenuShortcuts(BWindow* window)
{
	window->AddShortcut('N', B_COMMAND_KEY, new BMessage(kMsgNew), be_app);
	window->AddShortcut('O', B_COMMAND_KEY, new BMessage(kMsgOpen), be_app);
	window->AddShortcut('Q', B_COMMAND_KEY, new BMessage(kMsgQuit), be_app);
}

MainWindow* OpenMainWindow()
{
	BRect frame(150, 60, 700, 150);
	MainWindow* window = new MainWindow(frame);
	BRect barFrame = frame;
	barFrame.bottom = barFrame.top + kMenuBarHeight;
	barFrame.OffsetTo(0, 0);
	window->AddChild(NewMainMenuBar(barFrame));
	window->Show();
	return window;
}

MainWindow::MainWindow(BRect frame)
	: BWindow(frame, "WexlaSets", B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE)
{
	itsOpenPanel = new BFilePanel(B_OPEN_PANEL, nullptr, nullptr, 0, true, nullptr, nullptr,
		false, true);
	inputBuffer = nullptr;
	mainPerm = nullptr;
	saveString = nullptr;
	dialogN = 0;
	dialogM = 0;
	inputName[0] = '\0';
}

// The open panel is normally released by QuitRequested; when the application
// ends the window without asking it, the panel goes with the window.
MainWindow::~MainWindow()
{
	delete itsOpenPanel;
}

void MainWindow::MessageReceived(BMessage* theEvent)
{
	switch (theEvent->what) {
		case kMsgNew:
			new NewObjectDialog();
			break;
		case kMsgOpen: {
			BMessage* openMessage = new BMessage(B_REFS_RECEIVED);
			openMessage->AddInt32("command", kMsgOpen);
			itsOpenPanel->SetMessage(openMessage);
			itsOpenPanel->Show();
			delete openMessage;
			break;
		}
		case kMsgReadClipboard:
			ReadClipboard();
			break;
		case kMsgQuit:
			RequestApplicationQuit();
			break;
		case kMsgShowShortcuts:
		case kMsgShowAbout:
			ShowHelp(theEvent);
			break;
		case kMsgOpenRecent:
			OpenRecentFile(theEvent);
			break;
		case kMsgRecentChanged:
			if (BMenu* recentMenu = RecentMenu(this))
				ListRecentFiles(recentMenu);
			break;
		default:
			BWindow::MessageReceived(theEvent);
			break;
	}
}

bool MainWindow::QuitRequested()
{
	delete itsOpenPanel;
	itsOpenPanel = nullptr;
	RequestApplicationQuit();
	return true;
}

// Clipboard text has no terminator: the reader gets a copy with a NUL after
// it, counted in the buffer's length. The clipboard stays locked while the
// fractals are read and their windows are made.
void MainWindow::ReadClipboard()
{
	if (!be_clipboard->Lock())
		return;
	BMessage* clip = be_clipboard->Data();
	const void* text = nullptr;
	ssize_t length = 0;
	if (clip != nullptr
		&& clip->FindData("text/plain", B_MIME_TYPE, &text, &length) == B_OK) {
		char* copy = new (std::nothrow) char[length + 1];
		if (copy != nullptr) {
			memcpy(copy, text, length);
			copy[length] = '\0';
			CharBuffer* buffer = new CharBuffer(copy, length + 1);
			ReadFractalText(buffer, nullptr);
			delete buffer;
		}
	}
	be_clipboard->Unlock();
}
