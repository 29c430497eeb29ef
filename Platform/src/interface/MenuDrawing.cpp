// Measuring and drawing menu items, shared by menu bars, menus and the
// popup windows that show open menus.

#include "MenuPrivate.h"

#include <InterfaceDefs.h>
#include <View.h>

#include <cctype>

namespace {

// kTitlePadding is added on both sides of a title in a row. kMarkColumn is kept free at the left
// of each column item, marked or not, so that the labels line up.
constexpr float kTitlePadding = 8;
constexpr float kMarkColumn = 18;
constexpr float kRightMargin = 10;
constexpr float kShortcutGap = 24;
constexpr float kArrowWidth = 12;
constexpr float kItemExtra = 6;
constexpr float kSeparatorHeight = 7;

const rgb_color kDisabledText = make_color(150, 150, 150);

// With ascent 10, descent 3 and leading 1, an item is 10 + 3 + 1 + 6 = 20 high. Separators ignore
// the font.
float ItemHeight(const BView* view, const MenuRow& row)
{
	if (row.separator)
		return kSeparatorHeight;
	font_height height;
	view->GetFontHeight(&height);
	return height.ascent + height.descent + height.leading + kItemExtra;
}

float TitleWidth(const BView* view, const MenuRow& row)
{
	return view->StringWidth(row.label.c_str()) + 2 * kTitlePadding;
}

// Centres the text between ascent and descent. In a frame of height 19 with ascent 10 and descent
// 3 the baseline is 13 below the top, leaving 3 above and 3 below the text.
float Baseline(const BView* view, BRect frame)
{
	font_height height;
	view->GetFontHeight(&height);
	return frame.top + (frame.Height() + height.ascent - height.descent) / 2;
}

// A short stroke down and a longer one up. It ends 14 from the left edge, inside kMarkColumn, so
// it does not touch the label.
void DrawMark(BView* view, BRect frame)
{
	float y = (frame.top + frame.bottom) / 2;
	float x = frame.left + 5;
	view->StrokeLine(BPoint(x, y), BPoint(x + 3, y + 3));
	view->StrokeLine(BPoint(x + 3, y + 3), BPoint(x + 9, y - 4));
}

void DrawColumnItem(BView* view, const MenuRow& row, BRect frame)
{
	if (row.separator) {
		float y = (frame.top + frame.bottom) / 2;
		view->SetHighColor(kDisabledText);
		view->StrokeLine(BPoint(frame.left + 4, y), BPoint(frame.right - 4, y));
		return;
	}
	float baseline = Baseline(view, frame);
	view->SetHighColor(row.enabled ? ui_color(B_MENU_ITEM_TEXT_COLOR) : kDisabledText);
	if (row.marked)
		DrawMark(view, frame);
	view->DrawString(row.label.c_str(), BPoint(frame.left + kMarkColumn, baseline));
	if (!row.shortcut.empty()) {
		// Measured so that the shortcuts of all rows end at the same right margin.
		float width = view->StringWidth(row.shortcut.c_str());
		view->DrawString(row.shortcut.c_str(),
			BPoint(frame.right - kRightMargin - width, baseline));
	}
	if (row.submenu) {
		float y = (frame.top + frame.bottom) / 2;
		float x = frame.right - kRightMargin;
		view->StrokeLine(BPoint(x - 4, y - 4), BPoint(x, y));
		view->StrokeLine(BPoint(x, y), BPoint(x - 4, y + 4));
	}
}

} // namespace

// "Ctrl+" is put in front regardless of the modifiers, because the menu bar adds B_COMMAND_KEY to
// each shortcut it registers. The key 's' with B_SHIFT_KEY gives "Ctrl+Shift+S".
std::string ShortcutText(const BMenuItem* item)
{
	uint32 modifiers = 0;
	char key = item->Shortcut(&modifiers);
	if (key == 0)
		return "";
	std::string text = "Ctrl+";
	if (modifiers & B_SHIFT_KEY)
		text += "Shift+";
	if (modifiers & B_OPTION_KEY)
		text += "Alt+";
	// toupper is undefined for negative values other than EOF, which a plain char can hold, hence
	// the cast to unsigned char.
	text += (char)std::toupper((unsigned char)key);
	return text;
}

// Copies all that drawing needs, strings included, so the rows stay usable after the menu changes.
// They do not follow later changes; callers ask for new ones.
std::vector<MenuRow> MenuRows(const BMenu* menu)
{
	std::vector<MenuRow> rows;
	for (int32 i = 0; i < menu->CountItems(); i++) {
		const BMenuItem* item = menu->ItemAt(i);
		MenuRow row;
		row.separator = dynamic_cast<const BSeparatorItem*>(item) != nullptr;
		row.label = item->Label();
		row.shortcut = ShortcutText(item);
		row.marked = item->IsMarked();
		row.enabled = item->IsEnabled();
		row.submenu = item->Submenu() != nullptr;
		rows.push_back(row);
	}
	return rows;
}

// Adds up the sizes of the rows before the index, which must be a valid one. Frames include their
// last pixel, so 1 is taken off: titles 40 and 50 wide cover 0 to 39 and 40 to 89.
BRect MenuRowFrame(const BView* view, const std::vector<MenuRow>& rows, menu_layout layout,
	int32 index)
{
	BRect bounds = view->Bounds();
	if (layout == B_ITEMS_IN_ROW) {
		float left = bounds.left;
		for (int32 i = 0; i < index; i++)
			left += TitleWidth(view, rows[i]);
		return BRect(left, bounds.top, left + TitleWidth(view, rows[index]) - 1, bounds.bottom);
	}
	float top = bounds.top;
	for (int32 i = 0; i < index; i++)
		top += ItemHeight(view, rows[i]);
	return BRect(bounds.left, top, bounds.right, top + ItemHeight(view, rows[index]) - 1);
}

// The widest row sets the width and the heights add up. A label 60 wide with a shortcut 40 wide
// needs 18 + 60 + 10 + 24 + 40 = 152. Without rows the size is 0 by 0.
BPoint MenuColumnSize(const BView* view, const std::vector<MenuRow>& rows)
{
	float width = 0;
	float height = 0;
	for (const MenuRow& row : rows) {
		float itemWidth = kMarkColumn + view->StringWidth(row.label.c_str()) + kRightMargin;
		if (!row.shortcut.empty())
			itemWidth += kShortcutGap + view->StringWidth(row.shortcut.c_str());
		if (row.submenu)
			itemWidth += kArrowWidth;
		width = std::max(width, itemWidth);
		height += ItemHeight(view, row);
	}
	return BPoint(width, height);
}

float MenuRowWidth(const BView* view, const std::vector<MenuRow>& rows)
{
	float width = 0;
	for (const MenuRow& row : rows)
		width += TitleWidth(view, row);
	return width;
}

int32 MenuRowAt(const BView* view, const std::vector<MenuRow>& rows, menu_layout layout,
	BPoint where)
{
	for (int32 i = 0; i < (int32)rows.size(); i++) {
		BRect frame = MenuRowFrame(view, rows, layout, i);
		// The added 1 closes the gap between neighbouring frames: with frames 0 to 39 and 40 to
		// 89, a point at 39.5 belongs to the first.
		bool inside = layout == B_ITEMS_IN_ROW
			? where.x >= frame.left && where.x < frame.right + 1
			: where.y >= frame.top && where.y < frame.bottom + 1;
		// The test above looks at one axis only; the bounds take care of the other.
		if (inside && view->Bounds().Contains(where))
			return rows[i].separator ? -1 : i;
	}
	return -1;
}

void DrawMenuRows(BView* view, const std::vector<MenuRow>& rows, menu_layout layout,
	int32 highlight)
{
	view->FillRect(view->Bounds(), ui_color(B_MENU_BACKGROUND_COLOR));
	for (int32 i = 0; i < (int32)rows.size(); i++) {
		BRect frame = MenuRowFrame(view, rows, layout, i);
		// A disabled row or a separator is never drawn as selected, even if its index is passed
		// in.
		if (i == highlight && rows[i].enabled && !rows[i].separator)
			view->FillRect(frame, ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
		if (layout == B_ITEMS_IN_ROW) {
			view->SetHighColor(rows[i].enabled ? ui_color(B_MENU_ITEM_TEXT_COLOR) : kDisabledText);
			view->DrawString(rows[i].label.c_str(),
				BPoint(frame.left + kTitlePadding, Baseline(view, frame)));
		} else {
			DrawColumnItem(view, rows[i], frame);
		}
	}
}
