// The editing keys that the window gives a focused text view before its
// KeyDown hook: selecting with the keyboard, and cut, copy and paste
// through the clipboard.

#include "TextViewData.h"

#include "Utf8.h"

#include <Clipboard.h>
#include <Message.h>

#include <cctype>
#include <string>

namespace {

const char kTextField[] = "text/plain";
// A paste takes at most this much of the clipboard's first line: more
// would not fit any field, and each character goes through KeyDown.
constexpr size_t kMostPasted = 1024;

void CopySelection(const BTextView* view)
{
	int32 start, end;
	view->GetSelection(&start, &end);
	if (start == end || !be_clipboard->Lock())
		return;
	be_clipboard->Clear();
	be_clipboard->Data()->AddData(kTextField, B_MIME_TYPE, view->Text() + start, end - start);
	be_clipboard->Commit();
	be_clipboard->Unlock();
}

std::string ClipboardLine()
{
	std::string text;
	if (!be_clipboard->Lock())
		return text;
	const void* bytes = nullptr;
	ssize_t length = 0;
	if (be_clipboard->Data()->FindData(kTextField, B_MIME_TYPE, &bytes, &length) == B_OK)
		text.assign(static_cast<const char*>(bytes), (size_t)length);
	be_clipboard->Unlock();
	text = text.substr(0, text.find_first_of("\r\n"));
	if (text.size() > kMostPasted)
		text.resize(utf8::FitWhole(text.c_str(), (int32)text.size(), (int32)kMostPasted));
	return text;
}

// Each character is typed, so that the view's own filter decides what enters.
void Paste(BTextView* view)
{
	std::string text = ClipboardLine();
	for (int32 at = 0; at < (int32)text.size();) {
		int32 next = utf8::Next(text, at);
		if ((uint8)text[at] >= B_SPACE && (uint8)text[at] != B_DELETE)
			view->KeyDown(text.c_str() + at, next - at);
		at = next;
	}
}

void Cut(BTextView* view)
{
	int32 start, end;
	view->GetSelection(&start, &end);
	if (start == end)
		return;
	CopySelection(view);
	if (view->IsEditable()) {
		const char backspace[] = {(char)B_BACKSPACE, '\0'};
		view->KeyDown(backspace, 1);
	}
}

bool ClipboardKey(BTextView* view, char key)
{
	switch (key) {
		case 'a':
			if (view->IsSelectable())
				view->SelectAll();
			return true;
		case 'c':
			CopySelection(view);
			return true;
		case 'x':
			Cut(view);
			return true;
		case 'v':
			if (view->IsEditable())
				Paste(view);
			return true;
		default:
			return false;
	}
}

// Home and End move the caret; with Shift they and the arrows move the
// caret's end of the selection.
bool SelectionKey(BTextView* view, uint8 key, bool shift)
{
	bool caretKey = key == B_HOME || key == B_END || key == B_LEFT_ARROW
		|| key == B_RIGHT_ARROW || key == B_UP_ARROW || key == B_DOWN_ARROW;
	if (!caretKey || (!shift && key != B_HOME && key != B_END))
		return false;
	const BTextView::TextData& d = *view->TextInternal();
	int32 caret = d.anchor == d.selStart ? d.selEnd : d.selStart;
	int32 moved = interface::TextCaretAfter(view, key, caret);
	TextViewSelectFrom(view, shift ? d.anchor : moved, moved);
	return true;
}

} // namespace

namespace interface {

bool TextViewEditingKey(BTextView* view, const char* bytes, uint32 modifiers)
{
	if (bytes[0] == '\0' || bytes[1] != '\0')
		return false;
	if ((modifiers & B_COMMAND_KEY) != 0)
		return ClipboardKey(view, (char)std::tolower((uint8)bytes[0]));
	return SelectionKey(view, (uint8)bytes[0], (modifiers & B_SHIFT_KEY) != 0);
}

} // namespace interface
