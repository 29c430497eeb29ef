#ifndef _MENU_H
#define _MENU_H

#include <View.h>
#include <memory>
#include <vector>

class BMenuItem;

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX
};

// A list of items. A menu that is the submenu of an item opens in a popup
// window of its own below (or beside) the item; the item under the pointer
// is highlighted and a click invokes it. A click elsewhere or Escape closes
// the popup, and that click does nothing else. Moving the pointer onto
// another item with a submenu while one is open switches to it. While a
// popup is open, the Up and Down keys move through its items, Enter chooses,
// and Left and Right switch to the neighbouring title of a menu bar,
// whichever window has the keyboard. The menu owns its items.
//
// Choosing an item of a radio-mode menu marks it and unmarks the others. A
// label-from-marked menu does the same even when radio mode is off, so that
// the item that opens it always shows the last choice; with both off,
// choosing marks nothing.
class BMenu : public BView {
public:
	explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
	virtual ~BMenu();

	bool AddItem(BMenuItem* item);
	bool AddItem(BMenuItem* item, int32 index);
	// Adds an item that opens the submenu; the menu owns it.
	bool AddItem(BMenu* submenu);
	bool AddSeparatorItem();
	BMenuItem* RemoveItem(int32 index);
	bool RemoveItem(BMenuItem* item);
	int32 CountItems() const;
	BMenuItem* ItemAt(int32 index) const;
	BMenu* SubmenuAt(int32 index) const;
	BMenuItem* FindItem(const char* label) const;
	BMenuItem* FindItem(uint32 command) const;
	int32 IndexOf(BMenuItem* item) const;
	BMenuItem* FindMarked() const;
	BMenuItem* Superitem() const;
	BMenu* Supermenu() const;

	// In radio mode marking an item unmarks the others.
	void SetRadioMode(bool on);
	bool IsRadioMode() const;
	// The item that opens this menu shows the marked item's label.
	void SetLabelFromMarked(bool on);
	bool IsLabelFromMarked() const;
	menu_layout Layout() const;

	virtual status_t SetTargetForItems(BHandler* target);

	virtual void Draw(BRect updateRect) override;
	virtual void MouseDown(BPoint where) override;
	virtual void MouseUp(BPoint where) override;
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	virtual void AttachedToWindow() override;
	virtual void DetachedFromWindow() override;
	virtual void MessageReceived(BMessage* message) override;

	struct MenuData;
	MenuData* MenuInternal() const { return fMenu.get(); }

private:
	void OpenSubmenu(int32 index);
	// Closes the open popup, if any, without telling the window.
	void ClosePopup();
	// Closes the open popup and tells the window that menus have ended.
	void CloseSubmenu();
	// A key pressed in the window while the popup is open.
	void KeyWhileOpen(const char* bytes);
	// Opens the next title with a submenu in the direction (-1 or 1) from
	// the open one, in a menu laid out in a row.
	void StepTitle(int32 direction);

	std::unique_ptr<MenuData> fMenu;
};

#endif
