// A menu bar: titles in a row, each opening its menu below it. Attached to a
// window, it registers every item's shortcut with the window (the letter with
// the command key), so the key invokes the item as a click would.

#include <MenuBar.h>

#include "MenuPrivate.h"

#include <Message.h>
#include <Window.h>

namespace {

const rgb_color kBarEdge = make_color(152, 152, 152);

void RegisterShortcuts(BMenu* menu, BWindow* window, BHandler* bar)
{
	for (int32 i = 0; i < menu->CountItems(); i++) {
		BMenuItem* item = menu->ItemAt(i);
		uint32 modifiers = 0;
		char key = item->Shortcut(&modifiers);
		if (key != 0) {
			BMessage* message = new BMessage(kMenuShortcut);
			message->AddInt64("item", (int64)(intptr_t)item);
			window->AddShortcut((uint8)key, modifiers | B_COMMAND_KEY, message, bar);
		}
		if (item->Submenu() != nullptr)
			RegisterShortcuts(item->Submenu(), window, bar);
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
	RegisterShortcuts(this, Window(), this);
}

void BMenuBar::Draw(BRect updateRect)
{
	BMenu::Draw(updateRect);
	BRect bounds = Bounds();
	SetHighColor(kBarEdge);
	StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
}
