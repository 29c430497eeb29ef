// The list of entries in a file panel: selection by mouse and keys, a
// scroll bar drawn by the list itself, and the rows drawn in the panel style.

#include "FilePanelList.h"

#include "FilePanelDirectory.h"
#include "interface/WindowInternal.h"

#include <Message.h>
#include <OS.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <strings.h>

namespace {

// Shows a PanelDirectory as rows and turns mouse and key input into selection, scrolling and
// messages to the window. The directory owns the entries; the view holds one selection flag per
// row, the current row, the anchor of a range and the top row, all by index, so Reset must follow
// each new reading. Clicks pass through ClickRow and movement keys through MoveCurrent, and both
// end in SelectionChanged. Scrolling goes through ScrollToRow, which keeps the top row in range,
// and the drawing and hit-testing methods share the same geometry helpers.
constexpr float kScrollBarWidth = 14;
// Keeps the thumb large enough to grab when the list is very long.
constexpr float kMinThumb = 16;
constexpr float kTextInset = 24;
// In microseconds, as system_time() counts: half a second.
constexpr bigtime_t kDoubleClickTime = 500000;
// Letters typed within this time of each other make one name to look for.
constexpr bigtime_t kTypeAheadTime = 1000000;
// Rows scrolled by one notch of the mouse wheel.
constexpr float kRowsPerNotch = 3;

// The colour moved towards the other by the fraction.
rgb_color Mix(rgb_color from, rgb_color to, float fraction)
{
	// The uint8 values widen to int, so the difference may be negative: from 200 to 100 by 0.4
	// gives 160.
	auto channel = [fraction](uint8 a, uint8 b) {
		return (uint8)std::lround(a + (b - a) * fraction);
	};
	return make_color(channel(from.red, to.red), channel(from.green, to.green),
		channel(from.blue, to.blue));
}

} // namespace

// The directory is borrowed and read again at each draw, so it must outlive the view.
PanelListView::PanelListView(BRect frame, const PanelDirectory* directory, bool multipleSelection)
	:
	BView(frame, "entries", B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_NAVIGABLE | B_FRAME_EVENTS
		| B_FULL_UPDATE_ON_RESIZE),
	fDirectory(directory),
	fMultiple(multipleSelection)
{
	Reset();
}

void PanelListView::AttachedToWindow()
{
	BView::AttachedToWindow();
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
}

void PanelListView::Reset()
{
	// Sizes the flags to the new entry count; DrawRow and ClickRow index them without a check of
	// their own.
	fSelected.assign(CountRows(), false);
	fCurrent = -1;
	fAnchor = -1;
	fTop = 0;
	fLastClickRow = -1;
	fDraggingThumb = false;
	Invalidate();
}

int32 PanelListView::CountRows() const
{
	return fDirectory->CountEntries();
}

float PanelListView::RowHeight() const
{
	font_height height;
	GetFontHeight(&height);
	return std::ceil(height.ascent + height.descent + height.leading) + 6;
}

BRect PanelListView::RowsArea() const
{
	BRect area = Bounds();
	area.InsetBy(1, 1);
	// The rows end just left of the bar: with an inner right edge of 199 they stop at 185 and the
	// bar covers 186 to 199.
	if (HasScrollBar())
		area.right -= kScrollBarWidth;
	return area;
}

int32 PanelListView::VisibleRows() const
{
	// Works from the bounds and not from RowsArea, which asks HasScrollBar, which asks this
	// method; using it would recurse without end.
	BRect area = Bounds();
	area.InsetBy(1, 1);
	// BRect edges are inclusive, hence the + 1: a height of 99 is 100 pixels and holds five rows
	// of 20. The minimum of one keeps paging moving in a tiny view.
	return std::max<int32>(1, (int32)((area.Height() + 1) / RowHeight()));
}

bool PanelListView::HasScrollBar() const
{
	return CountRows() > VisibleRows();
}

BRect PanelListView::ScrollBarFrame() const
{
	BRect bar = Bounds();
	bar.InsetBy(1, 1);
	bar.left = bar.right - kScrollBarWidth + 1;
	return bar;
}

BRect PanelListView::ThumbFrame() const
{
	BRect track = ScrollBarFrame();
	track.InsetBy(2, 2);
	int32 total = CountRows();
	int32 visible = VisibleRows();
	// The thumb's share of the track is the visible share of the rows. With a track of 100, 50
	// rows and 10 visible, the length is 20; at fTop 20 of at most 40 the thumb starts 40 below
	// the track's top.
	float length = std::max(kMinThumb, track.Height() * visible / std::max<int32>(total, 1));
	length = std::min(length, track.Height());
	int32 maxTop = std::max<int32>(total - visible, 1);
	float top = track.top + (track.Height() - length) * fTop / maxTop;
	return BRect(track.left, top, track.right, top + length);
}

BRect PanelListView::RowFrame(int32 row) const
{
	BRect area = RowsArea();
	float height = RowHeight();
	float top = area.top + (row - fTop) * height;
	return BRect(area.left, top, area.right, top + height - 1);
}

int32 PanelListView::RowAt(BPoint where) const
{
	BRect area = RowsArea();
	if (!area.Contains(where))
		return -1;
	// The area check above rules out a negative offset. A partly shown row at the bottom can still
	// be hit, while blank space below the last row gives -1.
	int32 row = fTop + (int32)((where.y - area.top) / RowHeight());
	return row < CountRows() ? row : -1;
}

void PanelListView::ScrollToRow(int32 top)
{
	int32 maxTop = std::max<int32>(CountRows() - VisibleRows(), 0);
	// Callers may pass a row out of range, as paging, the wheel and dragging do.
	top = std::clamp<int32>(top, 0, maxTop);
	if (top != fTop) {
		fTop = top;
		Invalidate();
	}
}

void PanelListView::ScrollIntoView(int32 row)
{
	if (row < 0)
		return;
	if (row < fTop)
		ScrollToRow(row);
	else if (row >= fTop + VisibleRows())
		ScrollToRow(row - VisibleRows() + 1);
}

bool PanelListView::IsSelected(int32 row) const
{
	return row >= 0 && row < (int32)fSelected.size() && fSelected[row];
}

std::vector<int32> PanelListView::SelectedRows() const
{
	std::vector<int32> rows;
	for (size_t i = 0; i < fSelected.size(); i++) {
		if (fSelected[i])
			rows.push_back((int32)i);
	}
	return rows;
}

// Only changes the state; the callers that act on user input post the change themselves through
// SelectionChanged.
void PanelListView::SelectOnly(int32 row)
{
	fSelected.assign(CountRows(), false);
	if (row >= 0 && row < CountRows())
		fSelected[row] = true;
	else
		row = -1;
	fCurrent = row;
	fAnchor = row;
	ScrollIntoView(row);
	Invalidate();
}

void PanelListView::SelectRange(int32 from, int32 to)
{
	// Replaces the whole selection and takes the ends in either order, but both must be valid
	// rows. The anchor stays, so a further Shift step grows or shrinks the range from the same
	// place.
	fSelected.assign(CountRows(), false);
	for (int32 i = std::min(from, to); i <= std::max(from, to); i++)
		fSelected[i] = true;
}

void PanelListView::SelectionChanged()
{
	Invalidate();
	if (Window() != nullptr)
		Window()->PostMessage(kPanelSelectionChanged);
}

uint32 PanelListView::CurrentModifiers() const
{
	return Window() != nullptr ? interface::CurrentModifiers(Window()) : 0;
}

bool PanelListView::IsDoubleClick(int32 row)
{
	// The display counts presses in a row where it can; where it cannot,
	// two presses on one row within the interval make a double-click.
	bigtime_t now = system_time();
	int32 clicks = Window() != nullptr ? interface::CurrentClicks(Window()) : 1;
	bool isDouble = row == fLastClickRow
		&& (clicks >= 2 || now - fLastClickTime <= kDoubleClickTime);
	// A double-click uses up its row, so a third quick press starts a new count and does not
	// invoke again.
	fLastClickRow = isDouble ? -1 : row;
	fLastClickTime = now;
	return isDouble;
}

void PanelListView::MouseDown(BPoint where)
{
	MakeFocus(true);
	// Tested before the rows, because RowAt gives -1 over the bar and the click would then clear
	// the selection.
	if (HasScrollBar() && ScrollBarFrame().Contains(where)) {
		ClickScrollBar(where);
		return;
	}
	ClickRow(RowAt(where), CurrentModifiers());
}

void PanelListView::ClickRow(int32 row, uint32 modifiers)
{
	bool toggle = fMultiple && (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY)) != 0;
	// Without an anchor, Shift acts as a plain click. If a toggle key is held as well, the toggle
	// wins below.
	bool range = fMultiple && (modifiers & B_SHIFT_KEY) != 0 && fAnchor >= 0;
	if (row < 0) {
		fLastClickRow = -1;
		// A plain click on blank space clears the selection, but one with a modifier in effect
		// keeps it.
		if (!toggle && !range && !SelectedRows().empty()) {
			SelectOnly(-1);
			SelectionChanged();
		}
		return;
	}
	if (toggle) {
		fSelected[row] = !fSelected[row];
		fCurrent = row;
		fAnchor = row;
		// A toggle or range click must not pair with a following plain click as a double-click.
		fLastClickRow = -1;
	} else if (range) {
		SelectRange(fAnchor, row);
		fCurrent = row;
		fLastClickRow = -1;
	} else {
		bool isDouble = IsDoubleClick(row);
		SelectOnly(row);
		// Posted before kPanelInvoked, so the window hears of the selection before it is told to
		// act on it.
		SelectionChanged();
		if (isDouble)
			Window()->PostMessage(kPanelInvoked);
		return;
	}
	SelectionChanged();
}

void PanelListView::ClickScrollBar(BPoint where)
{
	BRect thumb = ThumbFrame();
	if (where.y < thumb.top)
		ScrollToRow(fTop - VisibleRows());
	else if (where.y > thumb.bottom)
		ScrollToRow(fTop + VisibleRows());
	else {
		fDraggingThumb = true;
		// Remembers where the thumb was gripped, so that it does not jump to put its top under the
		// pointer.
		fDragOffset = where.y - thumb.top;
	}
}

void PanelListView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (!fDraggingThumb)
		return;
	BRect track = ScrollBarFrame();
	track.InsetBy(2, 2);
	BRect thumb = ThumbFrame();
	float travel = track.Height() - thumb.Height();
	if (travel <= 0)
		return;
	int32 maxTop = CountRows() - VisibleRows();
	// Reverses ThumbFrame: with a travel of 80 and at most 40 as top row, a thumb 40 down the
	// track gives 0.5 and row 20.
	float fraction = (where.y - fDragOffset - track.top) / travel;
	ScrollToRow((int32)std::lround(fraction * maxTop));
}

void PanelListView::MouseUp(BPoint)
{
	fDraggingThumb = false;
}

void PanelListView::MoveCurrent(int32 row, bool extend)
{
	if (CountRows() == 0)
		return;
	// Lets the keys step past either end; they then stay on the first or last row.
	row = std::clamp<int32>(row, 0, CountRows() - 1);
	if (extend && fMultiple && fAnchor >= 0) {
		SelectRange(fAnchor, row);
		fCurrent = row;
		ScrollIntoView(row);
	} else {
		SelectOnly(row);
	}
	SelectionChanged();
}

void PanelListView::TypeAhead(const char* bytes, int32 numBytes)
{
	bigtime_t now = system_time();
	// After a pause of over a second the search starts afresh; otherwise "f" then "r" looks for
	// "fr". Text that matches nothing is kept too, and leaves the selection alone.
	if (now - fLastTypeTime > kTypeAheadTime)
		fTyped.clear();
	fLastTypeTime = now;
	fTyped.append(bytes, numBytes);
	for (int32 row = 0; row < CountRows(); row++) {
		if (strncasecmp(fDirectory->EntryAt(row).name.c_str(), fTyped.c_str(), fTyped.size()) == 0) {
			SelectOnly(row);
			SelectionChanged();
			return;
		}
	}
}

void PanelListView::KeyDown(const char* bytes, int32 numBytes)
{
	// Arrows, Home, End, the page keys, Backspace and Escape have codes below B_SPACE, so they
	// reach the switch. More than one byte means a UTF-8 character.
	bool printable = numBytes > 1 || (numBytes == 1 && (uint8)bytes[0] >= B_SPACE
		&& (uint8)bytes[0] != B_DELETE);
	if (printable && (CurrentModifiers() & B_COMMAND_KEY) == 0) {
		TypeAhead(bytes, numBytes);
		return;
	}
	if (numBytes != 1) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	bool extend = (CurrentModifiers() & B_SHIFT_KEY) != 0;
	switch ((uint8)bytes[0]) {
		case B_UP_ARROW:
			// With no current row, Up starts at the last row and Down, from -1 + 1, at the first.
			MoveCurrent(fCurrent < 0 ? CountRows() - 1 : fCurrent - 1, extend);
			break;
		case B_DOWN_ARROW:
			MoveCurrent(fCurrent + 1, extend);
			break;
		case B_PAGE_UP:
			MoveCurrent(std::max<int32>(fCurrent, 0) - VisibleRows(), extend);
			break;
		case B_PAGE_DOWN:
			MoveCurrent(std::max<int32>(fCurrent, 0) + VisibleRows(), extend);
			break;
		case B_HOME:
			MoveCurrent(0, extend);
			break;
		case B_END:
			MoveCurrent(CountRows() - 1, extend);
			break;
		case B_BACKSPACE:
			Window()->PostMessage(kPanelParent);
			break;
		case B_ESCAPE:
			Window()->PostMessage(kPanelCancel);
			break;
		default:
			// Keys not handled here, such as Enter, must reach the base class to have their usual
			// effect.
			BView::KeyDown(bytes, numBytes);
			break;
	}
}

void PanelListView::MessageReceived(BMessage* message)
{
	float delta = 0;
	if (message->what == B_MOUSE_WHEEL_CHANGED
		&& message->FindFloat("be:wheel_delta_y", &delta) == B_OK)
		ScrollToRow(fTop + (int32)std::lround(delta * kRowsPerNotch));
	else
		BView::MessageReceived(message);
}

void PanelListView::FrameResized(float, float)
{
	// A taller view lowers the greatest top row: with 50 rows, going from 10 visible to 20 pulls a
	// top row of 40 back to 30.
	ScrollToRow(fTop);
	Invalidate();
}

void PanelListView::Draw(BRect)
{
	BRect bounds = Bounds();
	FillRect(bounds, ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	// The note comes first because a failed read also has no rows and would otherwise be shown as
	// an empty folder.
	if (!fDirectory->Note().empty())
		DrawNote(fDirectory->Note().c_str());
	else if (CountRows() == 0 && fDirectory->CountFilteredOut() > 0)
		DrawNote("No fractal files in this folder.");
	else if (CountRows() == 0)
		DrawNote("This folder is empty.");
	// One row beyond the whole ones fills the partial space at the bottom; the border is stroked
	// last so that this row cannot cover it.
	int32 last = std::min(CountRows(), fTop + VisibleRows() + 1);
	for (int32 row = fTop; row < last; row++)
		DrawRow(row);
	if (HasScrollBar())
		DrawScrollBar();
	SetHighColor(IsFocus() ? ui_color(B_NAVIGATION_BASE_COLOR) : ui_color(B_CONTROL_BORDER_COLOR));
	StrokeRect(bounds);
}

void PanelListView::DrawNote(const char* text)
{
	font_height height;
	GetFontHeight(&height);
	BRect bounds = Bounds();
	float x = std::max(8.0f, (bounds.Width() - StringWidth(text)) / 2);
	SetHighColor(Mix(ui_color(B_DOCUMENT_TEXT_COLOR), ui_color(B_DOCUMENT_BACKGROUND_COLOR), 0.5f));
	DrawString(text, BPoint(x, bounds.top + 12 + height.ascent));
}

void PanelListView::DrawRow(int32 row)
{
	const PanelEntry& entry = fDirectory->EntryAt(row);
	BRect frame = RowFrame(row);
	bool selected = fSelected[row];
	rgb_color text = ui_color(B_DOCUMENT_TEXT_COLOR);
	if (selected) {
		FillRect(frame, ui_color(B_MENU_SELECTION_BACKGROUND_COLOR));
		text = ui_color(B_MENU_ITEM_TEXT_COLOR);
	}
	// Drawn apart from the selection, since a toggle click can leave the current row unselected.
	if (row == fCurrent && IsFocus()) {
		SetHighColor(ui_color(B_NAVIGATION_BASE_COLOR));
		StrokeRect(frame);
	}

	// A folder is a small filled tab shape, a file an outlined page.
	float midY = std::floor((frame.top + frame.bottom) / 2);
	// The glyph ends 18 from the left, leaving 6 before the name at kTextInset.
	BRect glyph(frame.left + 6, midY - 5, frame.left + 18, midY + 5);
	if (entry.isDirectory) {
		SetHighColor(make_color(214, 178, 96));
		FillRect(BRect(glyph.left, glyph.top, glyph.left + 5, glyph.top + 2));
		FillRect(BRect(glyph.left, glyph.top + 2, glyph.right, glyph.bottom));
	} else {
		BRect page(glyph.left + 2, glyph.top - 1, glyph.right - 2, glyph.bottom + 1);
		FillRect(page, ui_color(B_DOCUMENT_BACKGROUND_COLOR));
		SetHighColor(Mix(text, ui_color(B_DOCUMENT_BACKGROUND_COLOR), 0.4f));
		StrokeRect(page);
	}

	font_height height;
	GetFontHeight(&height);
	// Centres the text: in a row of 20 pixels with ascent 11 and descent 3, the baseline lies 3 +
	// 11 = 14 below the top.
	float baseline = frame.top + (frame.Height() + 1 - (height.ascent + height.descent)) / 2
		+ height.ascent;
	SetHighColor(text);
	DrawString(entry.name.c_str(), BPoint(frame.left + kTextInset, std::floor(baseline)));
}

void PanelListView::DrawScrollBar()
{
	BRect bar = ScrollBarFrame();
	FillRect(bar, ui_color(B_PANEL_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
	StrokeLine(bar.LeftTop(), bar.LeftBottom());
	BRect thumb = ThumbFrame();
	FillRect(thumb, Mix(ui_color(B_PANEL_BACKGROUND_COLOR), make_color(0, 0, 0), 0.2f));
	StrokeRect(thumb);
}
