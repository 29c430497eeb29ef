#ifndef _MENU_ITEM_H
#define _MENU_ITEM_H

#include <Invoker.h>
#include <string>

class BMenu;

// An item of a menu: a label, an optional message sent when it is chosen,
// an optional shortcut letter (used with the command key, Ctrl, and shown
// beside the label) and an optional submenu, owned by the item.
class BMenuItem : public BInvoker {
public:
	BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
	explicit BMenuItem(BMenu* submenu, BMessage* message = nullptr);
	virtual ~BMenuItem();

	virtual void SetLabel(const char* label);
	const char* Label() const;
	virtual void SetEnabled(bool enabled);
	bool IsEnabled() const;
	virtual void SetMarked(bool marked);
	bool IsMarked() const;
	virtual void SetShortcut(char shortcut, uint32 modifiers);
	char Shortcut(uint32* modifiers = nullptr) const;

	BMenu* Submenu() const;
	BMenu* Menu() const;

	virtual status_t Invoke(BMessage* message = nullptr) override;

private:
	friend class BMenu;
	std::string fLabel;
	char fShortcut;
	uint32 fModifiers;
	bool fEnabled = true;
	bool fMarked = false;
	BMenu* fSubmenu = nullptr;
	BMenu* fSuper = nullptr;
};

class BSeparatorItem : public BMenuItem {
public:
	BSeparatorItem();
	virtual ~BSeparatorItem();
};

#endif
