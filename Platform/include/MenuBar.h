#ifndef _MENU_BAR_H
#define _MENU_BAR_H

#include <Menu.h>

// A bar of menu titles across the top of a window (or a pop-up field). The
// shortcuts of all items below it become the window's shortcuts when it is
// added to a window, and stop being so when it is removed. With resize to
// fit on, the bar widens when its titles need more room than its frame
// gives; it never narrows.
class BMenuBar : public BMenu {
public:
	BMenuBar(BRect frame, const char* name,
		uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
		menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
	virtual ~BMenuBar();

	virtual void AttachedToWindow() override;
	virtual void DetachedFromWindow() override;
	virtual void Draw(BRect updateRect) override;
};

#endif
