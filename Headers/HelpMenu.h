// The Help menu that ends every menu bar: the keyboard shortcuts and the
// About window, each an alert the user dismisses.
#ifndef HELP_MENU_H
#define HELP_MENU_H

#include <SupportDefs.h>

class BMenu;
class BMessage;

enum : uint32 {
	kMsgShowShortcuts = 110,
	kMsgShowAbout = 111
};

// A new "Help" menu whose items send kMsgShowShortcuts and kMsgShowAbout to
// the window of its bar.
BMenu* NewHelpMenu();

// Shows what a Help item asks for; false for any other message.
bool ShowHelp(BMessage* theEvent);

// The texts the two alerts show.
const char* ShortcutsText();
const char* AboutText();

#endif
