// The popup window of an open menu and the view that tracks the pointer in it.

#include "MenuWindow.h"

#include "WindowInternal.h"

#include <Message.h>
#include <Screen.h>
#include <View.h>

namespace {

// Works on its own copy of the rows and changes nothing in the menu. Choices and Left or Right go
// to the owner as messages carrying the token of this opening.
class MenuPopupView : public BView {
public:
	MenuPopupView(BRect frame, std::vector<MenuRow> rows, BMessenger owner, int32 token)
		:
		BView(frame, "menu", B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
		fRows(std::move(rows)),
		fOwner(owner),
		fToken(token)
	{
		SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
	}

	void Draw(BRect) override
	{
		DrawMenuRows(this, fRows, B_ITEMS_IN_COLUMN, fHighlight);
		SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
		StrokeRect(Bounds());
	}

	void MouseMoved(BPoint where, uint32, const BMessage*) override
	{
		// Over a separator or outside the rows the index is -1, which clears the highlight.
		Highlight(MenuRowAt(this, fRows, B_ITEMS_IN_COLUMN, where));
	}

	void MouseDown(BPoint where) override
	{
		int32 index = MenuRowAt(this, fRows, B_ITEMS_IN_COLUMN, where);
		Highlight(index);
		Choose(index);
	}

	void KeyDown(const char* bytes, int32 numBytes) override
	{
		if (numBytes != 1)
			return;
		switch (bytes[0]) {
			case B_ESCAPE:
				Window()->PostMessage(B_QUIT_REQUESTED);
				break;
			case B_UP_ARROW:
				Step(-1);
				break;
			case B_DOWN_ARROW:
				Step(1);
				break;
			case B_ENTER:
				Choose(fHighlight);
				break;
			case B_LEFT_ARROW:
			case B_RIGHT_ARROW: {
				// The menu that opened the popup switches to its neighbour.
				BMessage step(kMenuStep);
				step.AddInt32("token", fToken);
				step.AddInt32("direction", bytes[0] == B_LEFT_ARROW ? -1 : 1);
				fOwner.SendMessage(&step);
				break;
			}
			default:
				break;
		}
	}

private:
	// Rows with a submenu can be highlighted but not chosen, so a press or Enter on them leaves
	// the popup open.
	bool Choosable(int32 index) const
	{
		return index >= 0 && index < (int32)fRows.size() && fRows[index].enabled
			&& !fRows[index].separator && !fRows[index].submenu;
	}

	void Choose(int32 index)
	{
		if (!Choosable(index))
			return;
		BMessage chosen(kMenuItemChosen);
		chosen.AddInt32("token", fToken);
		chosen.AddInt32("index", index);
		// The choice must go out before the quit. QuitRequested sends kMenuClosed, and if that
		// arrived first the owner would reset its open index and ignore the choice.
		fOwner.SendMessage(&chosen);
		Window()->PostMessage(B_QUIT_REQUESTED);
	}

	void Step(int32 direction)
	{
		int32 count = (int32)fRows.size();
		// With nothing highlighted, Down starts at -1 and lands on row 0, while Up starts at count
		// and lands on the last row. Separators and disabled rows are skipped, and if no row
		// qualifies the highlight stays as it was.
		int32 index = fHighlight >= 0 ? fHighlight : (direction > 0 ? -1 : count);
		for (int32 tries = 0; tries < count; tries++) {
			index = (index + direction + count) % count;
			if (fRows[index].enabled && !fRows[index].separator) {
				Highlight(index);
				return;
			}
		}
	}

	void Highlight(int32 index)
	{
		// The pointer moves many times within one row; only a change of row redraws.
		if (index == fHighlight)
			return;
		fHighlight = index;
		Invalidate();
	}

	std::vector<MenuRow> fRows;
	BMessenger fOwner;
	int32 fToken;
	int32 fHighlight = -1;
};

// The frame of the given size at the point, kept on the screen.
BRect PopupFrame(BPoint where, BPoint size)
{
	BRect frame(where.x, where.y, where.x + size.x, where.y + size.y);
	BRect screen = BScreen().Frame();
	if (screen.IsValid()) {
		// On a screen whose right edge is 1023, a popup from 950 to 1100 moves left by 77 and
		// covers 873 to 1023.
		if (frame.right > screen.right)
			frame.OffsetBy(screen.right - frame.right, 0);
		if (frame.bottom > screen.bottom)
			frame.OffsetBy(0, screen.bottom - frame.bottom);
		// Done last, so a popup larger than the screen keeps its top left corner visible and runs
		// over at the right or bottom.
		frame.OffsetBy(std::max(0.0f, screen.left - frame.left),
			std::max(0.0f, screen.top - frame.top));
	}
	return frame;
}

// Measures rows with a font like the popup view's own, before any window exists.
BPoint PopupSize(const std::vector<MenuRow>& rows)
{
	BView probe(BRect(0, 0, 10, 10), "probe", B_FOLLOW_NONE, 0);
	BPoint size = MenuColumnSize(&probe, rows);
	// The minimum gives a menu without items a window of usable size.
	return BPoint(std::max(size.x, 40.0f), std::max(size.y, 6.0f));
}

} // namespace

MenuWindow::MenuWindow(BPoint where, std::vector<MenuRow> rows, BMessenger owner, int32 token)
	:
	BWindow(PopupFrame(where, PopupSize(rows)), "menu", B_BORDERED_WINDOW,
		B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
	fOwner(owner),
	fToken(token)
{
	// The rows can be moved only now, because the base class initialiser has already measured
	// them.
	MenuPopupView* view = new MenuPopupView(Bounds(), std::move(rows), owner, token);
	AddChild(view);
	view->MakeFocus(true);
	// A press in any other window (a click elsewhere) closes the menu.
	interface::SetOutsidePressHandler(this, [this] { PostMessage(B_QUIT_REQUESTED); });
}

// Each way of closing by B_QUIT_REQUESTED passes here, so the owner hears of it whether the user
// or the menu closed the popup. The token lets it ignore old news.
bool MenuWindow::QuitRequested()
{
	BMessage closed(kMenuClosed);
	closed.AddInt32("token", fToken);
	fOwner.SendMessage(&closed);
	return true;
}
