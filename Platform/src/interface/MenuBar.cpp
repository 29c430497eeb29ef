// A menu bar: titles in a row, each opening its menu below it. Attached to a
// window, it registers every item's shortcut with the window (the letter with
// the command key), so the key invokes the item as a click would.

#include <MenuBar.h>

#include "MenuPrivate.h"

#include <Message.h>
#include <Window.h>

namespace {

const rgb_color kBarEdge = make_color(152, 152, 152);

// Registers (or, with add off, removes) the shortcuts of every item in
// the tree below the menu.
void UpdateShortcuts(BMenu* menu, BWindow* window, BHandler* bar, bool add)
{
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		uint32 modifiers = 0;
		char key = item->Shortcut(&modifiers);
		if (key != 0 && add) {
			BMessage* message = new BMessage(kMenuShortcut);
			message->AddInt64("item", (int64)(intptr_t)item);
			window->AddShortcut((uint8)key, modifiers | B_COMMAND_KEY, message, bar);
		} else if (key != 0) {
			window->RemoveShortcut((uint8)key, modifiers | B_COMMAND_KEY);
		}
		if (item->Submenu() != nullptr)
			UpdateShortcuts(item->Submenu(), window, bar, add);
	}
}

} // namespace

BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout,
	bool resizeToFit)
	:
	BMenu(name, layout)
{
	MenuInternal()->resizeToFit = resizeToFit;
	SetResizingMode(resizingMode);
	MoveTo(frame.LeftTop());
	ResizeTo(frame.Width(), frame.Height());
}

BMenuBar::~BMenuBar() = default;

void BMenuBar::AttachedToWindow()
{
	BMenu::AttachedToWindow();
	UpdateShortcuts(this, Window(), this, true);
}

void BMenuBar::DetachedFromWindow()
{
	UpdateShortcuts(this, Window(), this, false);
	BMenu::DetachedFromWindow();
}

void BMenuBar::Draw(BRect updateRect)
{
	BMenu::Draw(updateRect);
	BRect bounds = Bounds();
	SetHighColor(kBarEdge);
	StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
}
