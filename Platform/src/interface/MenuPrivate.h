// What menus, menu bars and menu items share behind their public classes:
// the item list and open state of a menu, the rows that describe items for
// drawing, and the messages a menu exchanges with its popup window.
#ifndef PLATFORM_INTERFACE_MENU_PRIVATE_H
#define PLATFORM_INTERFACE_MENU_PRIVATE_H

#include <Menu.h>
#include <MenuItem.h>
#include <Messenger.h>

#include <memory>
#include <string>
#include <vector>

// Sent by a popup window to the menu that opened it: "index" (int32) was
// chosen, or the popup closed. "token" (int32) names the opening, so that
// news from a popup that has since been replaced is ignored.
enum : uint32 {
	kMenuItemChosen = 'mnCh',
	kMenuClosed = 'mnCl',
	// Posted by a window shortcut to the menu bar; "item" (pointer) is the
	// item to invoke.
	kMenuShortcut = 'mnSc',
	// Handed by the window to the menu whose popup is open: a key ("bytes")
	// pressed in the window.
	kMenuKey = 'mnKy',
	// Sent by a popup window to the menu that opened it: Left or Right was
	// pressed in it; "direction" (int32) is -1 or 1, "token" as above.
	kMenuStep = 'mnSt'
};

struct BMenu::MenuData {
	std::vector<std::unique_ptr<BMenuItem>> items;
	menu_layout layout = B_ITEMS_IN_COLUMN;
	bool radioMode = false;
	bool labelFromMarked = false;
	BMenuItem* superitem = nullptr;

	// The item whose submenu is open in a popup window, or -1.
	int32 openIndex = -1;
	int32 openToken = 0;
	BMessenger popup;

	// Menu bars only: widen to fit the titles.
	bool resizeToFit = false;
};

// One item as drawn.
struct MenuRow {
	std::string label;
	std::string shortcut;
	bool marked = false;
	bool enabled = true;
	bool separator = false;
	bool submenu = false;
};

std::vector<MenuRow> MenuRows(const BMenu* menu);
// "Ctrl+S" for the item's shortcut, or "" when it has none.
std::string ShortcutText(const BMenuItem* item);

// Geometry of rows in a view: a row layout places items side by side from
// the left, a column layout one below another from the top.
BRect MenuRowFrame(const BView* view, const std::vector<MenuRow>& rows, menu_layout layout,
	int32 index);
// The size a column of the rows needs, and the width a row of them needs.
BPoint MenuColumnSize(const BView* view, const std::vector<MenuRow>& rows);
float MenuRowWidth(const BView* view, const std::vector<MenuRow>& rows);
int32 MenuRowAt(const BView* view, const std::vector<MenuRow>& rows, menu_layout layout,
	BPoint where);
// Draws the items over the menu background; the highlighted one (or none
// for -1) in the selection colour.
void DrawMenuRows(BView* view, const std::vector<MenuRow>& rows, menu_layout layout,
	int32 highlight);

// Hands a key pressed in the window to the menu whose popup is open.
void SendMenuKey(BView* menu, const char* bytes);

// The root of the chain of menus that a menu hangs from.
BMenu* RootMenu(BMenu* menu);
// The label of a label-from-marked menu's superitem follows its marked item.
void UpdateSuperitemLabel(BMenu* menu);
// Redraws the menu and lets a menu bar widen for its titles.
void MenuItemsChanged(BMenu* menu);
// Whether the item sits somewhere in the tree below the menu.
bool MenuHoldsItem(const BMenu* menu, const BMenuItem* item);

#endif
