// The borderless popup window that shows an open menu. It draws a snapshot
// of the menu's items taken when it opened, so that it never reads the menu
// from its own thread; what the user does goes back to the menu as messages
// (MenuPrivate.h), and the menu acts on them on its own window's thread.
#ifndef PLATFORM_INTERFACE_MENU_WINDOW_H
#define PLATFORM_INTERFACE_MENU_WINDOW_H

#include "MenuPrivate.h"

#include <Window.h>

class MenuWindow : public BWindow {
public:
	// The window's top-left corner goes to the screen point (moved back
	// onto the screen if the menu would reach past its edge).
	MenuWindow(BPoint where, std::vector<MenuRow> rows, BMessenger owner, int32 token);

	virtual bool QuitRequested() override;

private:
	BMessenger fOwner;
	int32 fToken;
};

#endif
