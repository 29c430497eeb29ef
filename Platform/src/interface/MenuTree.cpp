// Walking the tree of menus and keeping labels and sizes up to date.

#include "MenuPrivate.h"

#include <MenuBar.h>

// A menu without a supermenu is its own root, and nullptr gives nullptr.
BMenu* RootMenu(BMenu* menu)
{
	while (menu != nullptr && menu->Supermenu() != nullptr)
		menu = menu->Supermenu();
	return menu;
}

void UpdateSuperitemLabel(BMenu* menu)
{
	BMenuItem* superitem = menu->Superitem();
	if (superitem == nullptr || !menu->IsLabelFromMarked())
		return;
	BMenuItem* marked = menu->FindMarked();
	const char* label = marked != nullptr ? marked->Label() : menu->Name();
	if (label == nullptr)
		label = "";
	// SetLabel updates the menu that holds the superitem, which can pass the change further up. An
	// unchanged label stops here and causes no redraw.
	if (superitem->Label() != std::string(label))
		superitem->SetLabel(label);
}

void MenuItemsChanged(BMenu* menu)
{
	UpdateSuperitemLabel(menu);
	menu->Invalidate();
	auto* bar = dynamic_cast<BMenuBar*>(menu);
	if (bar == nullptr || !menu->MenuInternal()->resizeToFit)
		return;
	// The bar only grows: when titles get shorter or go away it keeps its width.
	float width = MenuRowWidth(menu, MenuRows(menu));
	if (width > menu->Bounds().Width())
		menu->ResizeTo(width, menu->Bounds().Height());
}

// Compares addresses and never reads through the item pointer, so it can be asked about an item
// that may be gone.
bool MenuHoldsItem(const BMenu* menu, const BMenuItem* item)
{
	for (int32 i = 0; i < menu->CountItems(); i++) {
		const BMenuItem* candidate = menu->ItemAt(i);
		if (candidate == item)
			return true;
		if (candidate->Submenu() != nullptr && MenuHoldsItem(candidate->Submenu(), item))
			return true;
	}
	return false;
}
