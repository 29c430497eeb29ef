// Menu items: label, message, shortcut, marks and submenus.

#include <MenuItem.h>

#include "MenuPrivate.h"

#include <Menu.h>
#include <Message.h>
#include <Window.h>

BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
	:
	BInvoker(message, nullptr),
	fLabel(label != nullptr ? label : ""),
	fShortcut(shortcut),
	fModifiers(modifiers)
{
}

BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
	:
	BInvoker(message, nullptr),
	fLabel(submenu != nullptr && submenu->Name() != nullptr ? submenu->Name() : ""),
	fShortcut(0),
	fModifiers(0),
	fSubmenu(submenu)
{
	if (submenu != nullptr) {
		// The link must be set before the call below, which finds this item through the submenu's
		// Superitem(). In a label-from-marked menu that call may replace the label taken from the
		// submenu's name.
		submenu->MenuInternal()->superitem = this;
		UpdateSuperitemLabel(submenu);
	}
}

BMenuItem::~BMenuItem()
{
	// The item owns its submenu, so deleting an item deletes the whole tree below it.
	delete fSubmenu;
}

void BMenuItem::SetLabel(const char* label)
{
	fLabel = label != nullptr ? label : "";
	if (fSuper != nullptr)
		MenuItemsChanged(fSuper);
}

const char* BMenuItem::Label() const
{
	return fLabel.c_str();
}

void BMenuItem::SetEnabled(bool enabled)
{
	fEnabled = enabled;
	if (fSuper != nullptr)
		MenuItemsChanged(fSuper);
}

bool BMenuItem::IsEnabled() const
{
	return fEnabled;
}

void BMenuItem::SetMarked(bool marked)
{
	// Clears fMarked directly instead of calling SetMarked(false), so the menu is updated once at
	// the end and not for each item. Unmarking leaves the others alone, so a radio menu can end up
	// with no mark.
	if (marked && fSuper != nullptr && fSuper->IsRadioMode()) {
		for (int32 i = 0; i < fSuper->CountItems(); i++)
			fSuper->ItemAt(i)->fMarked = false;
	}
	fMarked = marked;
	if (fSuper != nullptr)
		MenuItemsChanged(fSuper);
}

bool BMenuItem::IsMarked() const
{
	return fMarked;
}

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
	fShortcut = shortcut;
	fModifiers = modifiers;
	if (fSuper != nullptr)
		MenuItemsChanged(fSuper);
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
	if (modifiers != nullptr)
		*modifiers = fModifiers;
	return fShortcut;
}

BMenu* BMenuItem::Submenu() const
{
	return fSubmenu;
}

BMenu* BMenuItem::Menu() const
{
	return fSuper;
}

status_t BMenuItem::Invoke(BMessage* message)
{
	if (!fEnabled)
		return B_NOT_ALLOWED;
	if (fSuper != nullptr && (fSuper->IsRadioMode() || fSuper->IsLabelFromMarked())) {
		// A label-from-marked menu keeps only the last choice marked, radio mode or not.
		for (int32 i = 0; i < fSuper->CountItems(); i++)
			fSuper->ItemAt(i)->fMarked = false;
		// Marking comes before the message is looked at, so a choice is recorded even for an item
		// that has nothing to send.
		SetMarked(true);
	}
	BMessage* toSend = message != nullptr ? message : Message();
	if (toSend == nullptr)
		return B_BAD_VALUE;
	// A target set on the item wins. Otherwise the message goes to the window of the root menu,
	// since an open submenu is shown by a popup and is not itself attached.
	if (IsTargetSet())
		return BInvoker::Invoke(toSend);
	BMenu* root = RootMenu(fSuper);
	BWindow* window = root != nullptr ? root->Window() : nullptr;
	if (window == nullptr)
		return B_BAD_PORT_ID;
	return window->PostMessage(toSend);
}

BSeparatorItem::BSeparatorItem()
	:
	BMenuItem("", nullptr)
{
	// Being disabled makes Invoke answer B_NOT_ALLOWED.
	SetEnabled(false);
}

BSeparatorItem::~BSeparatorItem() = default;
