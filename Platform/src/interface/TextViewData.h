// The private state of a text view, and what the window's key handling and
// the refusal feedback share with it.
#ifndef PLATFORM_INTERFACE_TEXT_VIEW_DATA_H
#define PLATFORM_INTERFACE_TEXT_VIEW_DATA_H

#include <TextView.h>

#include <chrono>
#include <climits>
#include <string>

class BWindow;

struct BTextView::TextData {
	std::string text;
	// The selection [selStart, selEnd); the caret is the end that is not
	// the anchor, the end that stays put when Shift extends the selection.
	int32 selStart = 0;
	int32 selEnd = 0;
	int32 anchor = 0;
	int32 maxBytes = INT32_MAX;
	bool editable = true;
	bool selectable = true;
	bool wordWrap = false;
	BRect textRect;
	// Where the text is laid out: textRect, moved clear of the focus frame.
	BRect layoutRect;
	rgb_color color;
	// Sideways scroll of a field that does not wrap, in pixels.
	float scrollX = 0;
	// A press is dragging out the selection.
	bool dragging = false;

	// The text as SetText last gave it, to tell the user's edits from it.
	std::string setText;
	// Shows that the field refused an edit, until flashEnds.
	bool flashing = false;
	std::chrono::steady_clock::time_point flashEnds;
	int32 flashes = 0;
};

// Selects from the anchor (the end that stays put) to the caret.
void TextViewSelectFrom(BTextView* view, int32 anchor, int32 caret);

namespace interface {

// Where the caret goes from the offset for a caret key (the arrows, Home,
// End); -1 for any other key.
int32 TextCaretAfter(const BTextView* view, uint8 key, int32 caret);

// The editing keys a focused text view takes before its KeyDown hook sees
// them, so that a subclass's key filter cannot lose them: Ctrl+A, Ctrl+C,
// Ctrl+X and Ctrl+V (the window's own shortcuts run first), Home and End,
// and Shift with the arrows, Home and End. True when the key was taken.
bool TextViewEditingKey(BTextView* view, const char* bytes, uint32 modifiers);

// Shows that the view (which is in a window) refused an edit: its background
// flashes for a moment.
void FlashRefusal(BTextView* view);
// Ends the flashes in the window whose time is over.
void EndFlashes(BWindow* window);

} // namespace interface

#endif
