// Menus: the item list, and opening submenus in popup windows.

#include <Menu.h>

#include "MenuPrivate.h"
#include "MenuWindow.h"

#include "display/WindowPort.h"
#include "interface/WindowInternal.h"

#include <Message.h>
#include <Window.h>

#include <cstring>

// The view starts with an empty frame. A BMenuBar later moves and resizes itself to the frame it
// was given, while an opened submenu is shown by a MenuWindow from a copy of its rows.
BMenu::BMenu(const char* name, menu_layout layout)
	:
	BView(BRect(0, 0, 0, 0), name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW),
	fMenu(std::make_unique<MenuData>())
{
	fMenu->layout = layout;
	SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
}

BMenu::~BMenu()
{
	// The window may be going too: close the popup without drawing.
	if (fMenu->popup.IsValid())
		fMenu->popup.SendMessage(B_QUIT_REQUESTED);
	// The items are destroyed with fMenu, after this body has run. Clearing fSuper first means
	// that a call on an item during that time finds no menu to notify.
	for (auto& item : fMenu->items)
		item->fSuper = nullptr;
}

// Items.

bool BMenu::AddItem(BMenuItem* item)
{
	return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
	// The list owns its items, so an item that already sits in a menu is refused: two owners would
	// delete it twice. On false the caller still owns the item.
	if (item == nullptr || item->fSuper != nullptr || index < 0 || index > CountItems())
		return false;
	item->fSuper = this;
	fMenu->items.emplace(fMenu->items.begin() + index, item);
	// Keeps openIndex on the same item. With item 2 open, an insertion at 1 makes it 3, and one at
	// 3 changes nothing. The closed value -1 never reaches a valid index.
	if (fMenu->openIndex >= index)
		fMenu->openIndex++;
	MenuItemsChanged(this);
	return true;
}

// Wraps the submenu in a new item, whose constructor sets the submenu's superitem. That is why
// adding the same submenu a second time is refused.
bool BMenu::AddItem(BMenu* submenu)
{
	if (submenu == nullptr || submenu->Superitem() != nullptr)
		return false;
	return AddItem(new BMenuItem(submenu));
}

bool BMenu::AddSeparatorItem()
{
	return AddItem(new BSeparatorItem());
}

// Ownership goes back to the caller, who must delete the item or add it to a menu again.
BMenuItem* BMenu::RemoveItem(int32 index)
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	// Closing has to come before the erase, while openIndex still names this item. An open item
	// further down only moves up by one.
	if (index == fMenu->openIndex)
		CloseSubmenu();
	else if (index < fMenu->openIndex)
		fMenu->openIndex--;
	// Releasing leaves an empty pointer in the slot, so the erase below does not delete the item.
	BMenuItem* item = fMenu->items[index].release();
	fMenu->items.erase(fMenu->items.begin() + index);
	item->fSuper = nullptr;
	MenuItemsChanged(this);
	return item;
}

bool BMenu::RemoveItem(BMenuItem* item)
{
	// An item that is not in this menu gives index -1, which the other overload answers with
	// nullptr.
	return RemoveItem(IndexOf(item)) != nullptr;
}

int32 BMenu::CountItems() const
{
	return (int32)fMenu->items.size();
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
	if (index < 0 || index >= CountItems())
		return nullptr;
	return fMenu->items[index].get();
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
	BMenuItem* item = ItemAt(index);
	return item != nullptr ? item->Submenu() : nullptr;
}

// Searches depth first: everything below an item is tried before the next item, so the first match
// in display order wins.
BMenuItem* BMenu::FindItem(const char* label) const
{
	if (label == nullptr)
		return nullptr;
	for (auto& item : fMenu->items) {
		if (std::strcmp(item->Label(), label) == 0)
			return item.get();
		if (item->Submenu() != nullptr) {
			if (BMenuItem* found = item->Submenu()->FindItem(label))
				return found;
		}
	}
	return nullptr;
}

BMenuItem* BMenu::FindItem(uint32 command) const
{
	for (auto& item : fMenu->items) {
		// Items without a message have no command to compare, but their submenus are still
		// searched.
		if (item->Message() != nullptr && item->Command() == command)
			return item.get();
		if (item->Submenu() != nullptr) {
			if (BMenuItem* found = item->Submenu()->FindItem(command))
				return found;
		}
	}
	return nullptr;
}

int32 BMenu::IndexOf(BMenuItem* item) const
{
	for (int32 i = 0; i < CountItems(); i++) {
		if (fMenu->items[i].get() == item)
			return i;
	}
	return -1;
}

BMenuItem* BMenu::FindMarked() const
{
	for (auto& item : fMenu->items) {
		if (item->IsMarked())
			return item.get();
	}
	return nullptr;
}

BMenuItem* BMenu::Superitem() const
{
	return fMenu->superitem;
}

BMenu* BMenu::Supermenu() const
{
	return fMenu->superitem != nullptr ? fMenu->superitem->Menu() : nullptr;
}

// Modes.

void BMenu::SetRadioMode(bool on)
{
	fMenu->radioMode = on;
}

bool BMenu::IsRadioMode() const
{
	return fMenu->radioMode;
}

void BMenu::SetLabelFromMarked(bool on)
{
	fMenu->labelFromMarked = on;
	// Turning the mode on sets the superitem's label at once. Turning it off leaves the last label
	// in place.
	UpdateSuperitemLabel(this);
}

bool BMenu::IsLabelFromMarked() const
{
	return fMenu->labelFromMarked;
}

menu_layout BMenu::Layout() const
{
	return fMenu->layout;
}

// Goes on after a failure, so one bad item does not keep the rest from getting the target; the
// last error is returned. Items inside submenus are not touched.
status_t BMenu::SetTargetForItems(BHandler* target)
{
	status_t result = B_OK;
	for (auto& item : fMenu->items) {
		status_t status = item->SetTarget(target);
		if (status != B_OK)
			result = status;
	}
	return result;
}

// The view.

void BMenu::AttachedToWindow()
{
	BView::AttachedToWindow();
	MenuItemsChanged(this);
}

void BMenu::DetachedFromWindow()
{
	// CloseSubmenu needs Window() to clear the window's open menu and to call MenusEnded, so it
	// runs ahead of the base class's detaching.
	CloseSubmenu();
	BView::DetachedFromWindow();
}

void BMenu::Draw(BRect)
{
	DrawMenuRows(this, MenuRows(this), fMenu->layout, fMenu->openIndex);
}

void BMenu::MouseDown(BPoint where)
{
	// MenuRowAt answers -1 for separators and for points outside the rows, and ItemAt turns that
	// into nullptr. Such a press just closes what is open.
	int32 index = MenuRowAt(this, MenuRows(this), fMenu->layout, where);
	BMenuItem* item = ItemAt(index);
	if (item == nullptr || !item->IsEnabled()) {
		CloseSubmenu();
		return;
	}
	if (item->Submenu() == nullptr) {
		// The menu closes first, so the window sees MenusEnded before the item's message is sent.
		CloseSubmenu();
		item->Invoke();
	} else if (index == fMenu->openIndex) {
		CloseSubmenu();
	} else {
		OpenSubmenu(index);
	}
}

void BMenu::MouseUp(BPoint)
{
}

void BMenu::MouseMoved(BPoint where, uint32, const BMessage*)
{
	// Moving the pointer opens nothing by itself. It only switches to another submenu once one is
	// open.
	if (fMenu->openIndex < 0)
		return;
	int32 index = MenuRowAt(this, MenuRows(this), fMenu->layout, where);
	BMenuItem* item = ItemAt(index);
	if (item != nullptr && index != fMenu->openIndex && item->Submenu() != nullptr
		&& item->IsEnabled())
		OpenSubmenu(index);
}

void BMenu::MessageReceived(BMessage* message)
{
	int32 token = -1;
	switch (message->what) {
		case kMenuItemChosen: {
			int32 index = -1;
			message->FindInt32("token", &token);
			message->FindInt32("index", &index);
			// The token alone is not enough: openToken keeps its value after a close, so openIndex
			// must also show that a popup is open. After popup 4 was replaced by popup 5, a choice
			// carrying token 4 is dropped.
			if (token != fMenu->openToken || fMenu->openIndex < 0)
				return;
			// Fetched before CloseSubmenu resets openIndex to -1.
			BMenu* submenu = SubmenuAt(fMenu->openIndex);
			CloseSubmenu();
			// The popup worked from a copy of the rows, so the index and the enabled state are
			// checked again against the menu as it is now.
			BMenuItem* item = submenu != nullptr ? submenu->ItemAt(index) : nullptr;
			if (item != nullptr && item->IsEnabled())
				item->Invoke();
			return;
		}
		// A popup also sends this when the menu itself asked it to quit. By then openIndex is -1
		// or the token is newer, so the message changes nothing.
		case kMenuClosed:
			message->FindInt32("token", &token);
			if (token == fMenu->openToken && fMenu->openIndex >= 0) {
				// The popup is already on its way out.
				fMenu->popup = BMessenger();
				CloseSubmenu();
			}
			return;
		case kMenuKey: {
			const char* bytes = nullptr;
			if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr)
				KeyWhileOpen(bytes);
			return;
		}
		case kMenuStep: {
			int32 direction = 0;
			message->FindInt32("token", &token);
			message->FindInt32("direction", &direction);
			if (token == fMenu->openToken)
				StepTitle(direction);
			return;
		}
		case kMenuShortcut: {
			int64 address = 0;
			message->FindInt64("item", &address);
			// Only an address at this point: MenuHoldsItem compares it with the items in the tree,
			// and it is followed only after a match.
			BMenuItem* item = reinterpret_cast<BMenuItem*>((intptr_t)address);
			// The item may have been removed since its shortcut was registered.
			if (MenuHoldsItem(this, item) && item->IsEnabled())
				item->Invoke();
			return;
		}
		default:
			BView::MessageReceived(message);
	}
}

void BMenu::OpenSubmenu(int32 index)
{
	BMenu* submenu = SubmenuAt(index);
	BWindow* window = Window();
	if (submenu == nullptr || window == nullptr)
		return;
	// Read before ClosePopup resets openIndex. Switching from one submenu to another calls neither
	// MenusBeginning nor MenusEnded, so the window sees one pair for the whole visit.
	bool wasOpen = fMenu->openIndex >= 0;
	ClosePopup();
	if (!wasOpen)
		window->MenusBeginning();

	// The rows are read after MenusBeginning, so labels and marks that the window changes there
	// are already shown.
	std::vector<MenuRow> rows = MenuRows(this);
	BRect frame = MenuRowFrame(this, rows, fMenu->layout, index);
	// A bar opens its menu below the title, a column to the right of the item. Bounds include
	// their last pixel, so a bar with bottom 19 opens the popup at 20.
	BPoint where = fMenu->layout == B_ITEMS_IN_ROW
		? ConvertToScreen(BPoint(frame.left, Bounds().bottom + 1))
		: ConvertToScreen(BPoint(Bounds().right + 1, frame.top));
	fMenu->openIndex = index;
	int32 token = ++fMenu->openToken;
	MenuWindow* popup = new MenuWindow(where, MenuRows(submenu), BMessenger(this, window), token);
	fMenu->popup = BMessenger(nullptr, popup);
	interface::SetOpenMenu(window, this);
	popup->Show();
	Invalidate();
}

void BMenu::KeyWhileOpen(const char* bytes)
{
	// Only single-byte keys matter here; an empty string or a multi-byte UTF-8 character is
	// ignored.
	if (fMenu->openIndex < 0 || std::strlen(bytes) != 1)
		return;
	switch (bytes[0]) {
		case B_ESCAPE:
			CloseSubmenu();
			break;
		case B_LEFT_ARROW:
			StepTitle(-1);
			break;
		case B_RIGHT_ARROW:
			StepTitle(1);
			break;
		case B_UP_ARROW:
		case B_DOWN_ARROW:
		case B_ENTER: {
			// The popup keeps the highlight: it takes the key as its own.
			BMessage key(display::kMsgKeyDown);
			key.AddString("bytes", bytes);
			key.AddInt32("modifiers", 0);
			fMenu->popup.SendMessage(&key);
			break;
		}
		default:
			break;
	}
}

// Moves to the next enabled title with a submenu, wrapping at the ends. Adding count keeps the
// remainder from going negative: from 0 with direction -1 and 4 items, (0 - 1 + 4) % 4 is 3. The
// loop stops short of the title it started from.
void BMenu::StepTitle(int32 direction)
{
	int32 count = CountItems();
	if (fMenu->layout != B_ITEMS_IN_ROW || fMenu->openIndex < 0 || count == 0)
		return;
	int32 index = fMenu->openIndex;
	for (int32 tries = 1; tries < count; tries++) {
		index = (index + direction + count) % count;
		BMenuItem* item = ItemAt(index);
		if (item->Submenu() != nullptr && item->IsEnabled()) {
			OpenSubmenu(index);
			return;
		}
	}
}

// Closes the popup without calling MenusEnded, so OpenSubmenu can use it to switch. CloseSubmenu
// adds that call when the menus really end.
void BMenu::ClosePopup()
{
	if (fMenu->popup.IsValid())
		fMenu->popup.SendMessage(B_QUIT_REQUESTED);
	fMenu->popup = BMessenger();
	if (fMenu->openIndex >= 0) {
		fMenu->openIndex = -1;
		Invalidate();
	}
	// Another menu may have registered itself as the window's open menu since; its entry is left
	// alone.
	if (Window() != nullptr && interface::OpenMenu(Window()) == this)
		interface::SetOpenMenu(Window(), nullptr);
}

// Calls MessageReceived directly instead of posting, so the key has been handled when this
// returns.
void SendMenuKey(BView* menu, const char* bytes)
{
	BMessage key(kMenuKey);
	key.AddString("bytes", bytes);
	menu->MessageReceived(&key);
}

void BMenu::CloseSubmenu()
{
	bool wasOpen = fMenu->openIndex >= 0;
	ClosePopup();
	if (wasOpen && Window() != nullptr)
		Window()->MenusEnded();
}
