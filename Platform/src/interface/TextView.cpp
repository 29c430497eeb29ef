// An editable text field. One font and one colour apply to the whole text;
// the caret is the collapsed selection. Lines break at '\n' (and, with word
// wrap on, at the text rectangle's width); a field that does not wrap scrolls
// sideways to keep the caret in sight.
//
// Keys: characters replace the selection; backspace and delete remove the
// selection or one character; the arrows, home and end move the caret. Tab
// goes on to focus navigation. Enter breaks the line only in a view taller
// than two lines; in a one- or two-line field it goes on to BView::KeyDown.
// The selection keys and the clipboard keys are taken by the window before
// KeyDown (TextViewKeys.cpp).
//
// Mouse: a press places the caret and a drag selects; Shift extends the
// selection to the press; a double click selects the word (the run of
// characters between spaces), a triple click the line.

#include <TextView.h>

#include <algorithm>

#include "TextLayout.h"
#include "TextViewData.h"
#include "Utf8.h"
#include "WindowInternal.h"

#include <Window.h>

#include <cstdlib>
#include <cstring>

namespace {

// Keeps an editable text with its selection and scroll position in one TextData, and breaks the
// text into lines afresh whenever a method needs them, so there is no stored layout to keep up to
// date. Mouse and key hooks turn input into byte offsets; edits then go through Insert() and
// Delete(), which shift the selection and anchor with the text, and selection changes go through
// SelectFrom(). A change made there ends in KeepCaretVisible() and Invalidate(), and Draw() paints
// from the same state. Offsets are snapped to character starts before the text is cut or selected
// at them.
const rgb_color kCaret = make_color(0, 0, 0);
const rgb_color kSelection = make_color(176, 204, 240);
const rgb_color kRefused = make_color(255, 190, 180);

// Distance from the top of one line to the next. Drawing, caret placement and hit testing share
// it, so their rows agree.
float LineHeight(const BView* view)
{
	font_height height;
	view->GetFontHeight(&height);
	return height.ascent + height.descent + height.leading;
}

// The focus frame takes the view's edge column; text laid out from the
// column after its gap, so that a focused field's first glyph and a caret
// before it are never drawn under the frame. The rectangle keeps its width.
BRect ClearOfFocusFrame(BRect textRect)
{
	const float clearLeft = 2;
	if (textRect.left < clearLeft)
		textRect.OffsetBy(clearLeft - textRect.left, 0);
	return textRect;
}

} // namespace

BTextView::BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	fText(std::make_unique<TextData>())
{
	fText->textRect = textRect;
	fText->layoutRect = ClearOfFocusFrame(textRect);
	fText->color = ui_color(B_DOCUMENT_TEXT_COLOR);
	SetViewColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_DOCUMENT_BACKGROUND_COLOR));
}

BTextView::~BTextView() = default;

void BTextView::AttachedToWindow()
{
	BView::AttachedToWindow();
}

// Layout and geometry.

static std::vector<TextLine> Lines(const BView* view, const std::string& text, BRect textRect,
	bool wrap)
{
	BFont font;
	view->GetFont(&font);
	return LayOutText(text, font, textRect.Width(), wrap);
}

// Gives the top of the caret as if the text were not scrolled; whoever draws with it must subtract
// scrollX. An offset equal to a line's end counts as that line, so at a wrap the caret stands at
// the end of the upper line.
static BPoint CaretPoint(const BView* view, const std::string& text,
	const std::vector<TextLine>& lines, BRect textRect, int32 offset)
{
	size_t line = LineOfOffset(lines, offset);
	float x = view->StringWidth(text.c_str() + lines[line].start, offset - lines[line].start);
	return BPoint(textRect.left + x, textRect.top + line * LineHeight(view));
}

// Finds the character boundary nearest to the point by measuring the line's text up to each
// boundary in turn. The point must be in unscrolled coordinates, as CaretPoint() returns them.
static int32 OffsetAt(const BView* view, const std::string& text,
	const std::vector<TextLine>& lines, BRect textRect, BPoint where)
{
	float row = (where.y - textRect.top) / LineHeight(view);
	size_t line = row < 0 ? 0 : std::min<size_t>((size_t)row, lines.size() - 1);
	const TextLine& range = lines[line];
	int32 best = range.start;
	float bestDistance = -1;
	for (int32 offset = range.start;; offset = utf8::Next(text, offset)) {
		float x = textRect.left + view->StringWidth(text.c_str() + range.start, offset - range.start);
		float distance = std::abs(x - where.x);
		// The starting -1 lets the first boundary in. With characters 10 pixels wide and a press
		// at 14 the distances are 14, 4 and 6, so the boundary after the first character wins; on
		// a tie the earlier one stays.
		if (bestDistance < 0 || distance < bestDistance) {
			best = offset;
			bestDistance = distance;
		}
		// Tested after measuring, so that the end of the line is a candidate too and an empty line
		// yields its start.
		if (offset >= range.end)
			break;
	}
	return best;
}

void BTextView::Draw(BRect)
{
	TextData& d = *fText;
	BRect bounds = Bounds();
	FillRect(bounds, d.flashing ? kRefused : ViewColor());
	std::vector<TextLine> lines = Lines(this, d.text, d.layoutRect, d.wordWrap);
	font_height height;
	GetFontHeight(&height);
	float lineHeight = LineHeight(this);

	for (size_t i = 0; i < lines.size(); i++) {
		const TextLine& line = lines[i];
		float top = d.layoutRect.top + i * lineHeight;
		float left = d.layoutRect.left - d.scrollX;
		int32 from = std::max(line.start, d.selStart);
		int32 to = std::min(line.end, d.selEnd);
		if (from < to) {
			float x0 = left + StringWidth(d.text.c_str() + line.start, from - line.start);
			float x1 = left + StringWidth(d.text.c_str() + line.start, to - line.start);
			FillRect(BRect(x0, top, x1 - 1, top + lineHeight - 1), kSelection);
		}
		SetHighColor(d.color);
		MovePenTo(left, top + height.ascent);
		DrawString(d.text.c_str() + line.start, line.end - line.start);
	}

	if (IsFocus()) {
		if (d.selStart == d.selEnd) {
			BPoint caret = CaretPoint(this, d.text, lines, d.layoutRect, d.selEnd);
			caret.x -= d.scrollX;
			SetHighColor(kCaret);
			StrokeLine(caret, BPoint(caret.x, caret.y + lineHeight - 1));
		}
		SetHighColor(ui_color(B_NAVIGATION_BASE_COLOR));
		StrokeRect(bounds);
	}
	SetHighColor(d.color);
}

// Testing single bytes is enough: every byte of a multi-byte UTF-8 character is 0x80 or above and
// so matches none of these separators.
static bool IsWordByte(char byte)
{
	return byte != ' ' && byte != '\n' && byte != '\t';
}

void BTextView::MouseDown(BPoint where)
{
	TextData& d = *fText;
	if (!IsFocus())
		MakeFocus(true);
	if (!d.selectable)
		return;
	int32 offset = OffsetAtPoint(where);
	int32 clicks = Window() != nullptr ? interface::CurrentClicks(Window()) : 1;
	bool extend = Window() != nullptr
		&& (interface::CurrentModifiers(Window()) & B_SHIFT_KEY) != 0;
	if (clicks >= 3) {
		std::vector<TextLine> lines = Lines(this, d.text, d.layoutRect, d.wordWrap);
		const TextLine& line = lines[LineOfOffset(lines, offset)];
		Select(line.start, line.end);
	} else if (clicks == 2) {
		int32 start = offset, end = offset;
		while (start > 0 && IsWordByte(d.text[start - 1]))
			start--;
		while (end < (int32)d.text.size() && IsWordByte(d.text[end]))
			end++;
		Select(start, end);
	} else {
		SelectFrom(extend ? d.anchor : offset, offset);
		d.dragging = true;
	}
}

void BTextView::MouseMoved(BPoint where, uint32, const BMessage*)
{
	if (fText->dragging)
		SelectFrom(fText->anchor, OffsetAtPoint(where));
}

void BTextView::MouseUp(BPoint)
{
	fText->dragging = false;
}

BPoint BTextView::PointAt(int32 offset) const
{
	std::vector<TextLine> lines = Lines(this, fText->text, fText->layoutRect, fText->wordWrap);
	BPoint point = CaretPoint(this, fText->text, lines, fText->layoutRect, offset);
	point.x -= fText->scrollX;
	return point;
}

int32 BTextView::OffsetAtPoint(BPoint where) const
{
	BPoint inText(where.x + fText->scrollX, where.y);
	std::vector<TextLine> lines = Lines(this, fText->text, fText->layoutRect, fText->wordWrap);
	return OffsetAt(this, fText->text, lines, fText->layoutRect, inText);
}

void BTextView::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// Needed above all when focus is lost to another view: BView::MakeFocus() has then already
	// stored the new focus and does not invalidate the old view, which would keep showing its
	// caret and frame.
	Invalidate();
}

void BTextView::FrameResized(float newWidth, float newHeight)
{
	BView::FrameResized(newWidth, newHeight);
	// The text rectangle is left alone here, so a resize does not by itself wrap the text anew;
	// that takes SetTextRect().
	Invalidate();
}

// Keys.

int32 interface::TextCaretAfter(const BTextView* view, uint8 key, int32 caret)
{
	const BTextView::TextData& d = *view->TextInternal();
	std::vector<TextLine> lines = Lines(view, d.text, d.layoutRect, d.wordWrap);
	const TextLine& line = lines[LineOfOffset(lines, caret)];
	switch (key) {
		case B_LEFT_ARROW:
			return utf8::Previous(d.text, caret);
		case B_RIGHT_ARROW:
			return utf8::Next(d.text, caret);
		case B_HOME:
			return line.start;
		case B_END:
			return line.end;
		case B_UP_ARROW:
		case B_DOWN_ARROW: {
			BPoint at = CaretPoint(view, d.text, lines, d.layoutRect, caret);
			at.y += (key == B_UP_ARROW ? -0.5f : 1.5f) * LineHeight(view);
			if (at.y < d.layoutRect.top)
				return 0;
			if (LineOfOffset(lines, caret) + 1 >= lines.size() && key == B_DOWN_ARROW)
				return (int32)d.text.size();
			return OffsetAt(view, d.text, lines, d.layoutRect, at);
		}
		default:
			return -1;
	}
}

void BTextView::KeyDown(const char* bytes, int32 numBytes)
{
	TextData& d = *fText;
	if (numBytes <= 0)
		return;
	// Unsigned, so that the lead bytes of multi-byte characters compare above B_SPACE and are
	// inserted as text rather than passed on as control keys.
	uint8 key = (uint8)bytes[0];
	// Without a selection this is the caret. With one, Up, Down, Home and End start from its later
	// end, wherever the anchor is.
	int32 caret = d.selEnd;

	switch (key) {
		case B_BACKSPACE:
			if (!d.editable)
				return;
			// A selection goes as a whole; otherwise Previous() finds the start of the character,
			// so that a two-byte character before offset 2 is removed as bytes 0 to 2.
			if (d.selStart != d.selEnd)
				Delete();
			else if (caret > 0)
				Delete(utf8::Previous(d.text, caret), caret);
			return;
		case B_DELETE:
			if (!d.editable)
				return;
			if (d.selStart != d.selEnd)
				Delete();
			else if (caret < (int32)d.text.size())
				Delete(caret, utf8::Next(d.text, caret));
			return;
		case B_LEFT_ARROW:
		case B_RIGHT_ARROW:
			// A selection collapses to its own edge on that side.
			if (d.selStart != d.selEnd)
				caret = key == B_LEFT_ARROW ? d.selStart : d.selEnd;
			else
				caret = interface::TextCaretAfter(this, key, caret);
			Select(caret, caret);
			return;
		case B_UP_ARROW:
		case B_DOWN_ARROW:
		case B_HOME:
		case B_END:
			caret = interface::TextCaretAfter(this, key, caret);
			Select(caret, caret);
			return;
		case B_ENTER:
			// With 15 pixel lines a view of height 30 passes Enter on, and one of height 31 breaks
			// the line. A read-only view passes it on at any height.
			if (d.editable && Bounds().Height() > 2 * LineHeight(this)) {
				Delete();
				Insert("\n", 1);
				return;
			}
			BView::KeyDown(bytes, numBytes);
			return;
		default:
			break;
	}

	if (key < B_SPACE) {
		BView::KeyDown(bytes, numBytes);
		return;
	}
	if (!d.editable)
		return;
	// Insert() does not replace the selection but puts text at its start, so the selection has to
	// be removed first. Without a selection Delete() does nothing.
	Delete();
	Insert(bytes, numBytes);
}

// Text and selection.

void BTextView::SetText(const char* text, const text_run_array* runs)
{
	SetText(text, text != nullptr ? (int32)std::strlen(text) : 0, runs);
}

// Whether both texts begin with the same number.
static bool SameNumber(const std::string& a, const std::string& b)
{
	char* endA;
	char* endB;
	double x = std::strtod(a.c_str(), &endA);
	double y = std::strtod(b.c_str(), &endB);
	// An end pointer still at the start means that no number was read. So "1.0" and "1" match, but
	// an empty text and "0" do not.
	return endA != a.c_str() && endB != b.c_str() && x == y;
}

void BTextView::SetText(const char* text, int32 length, const text_run_array*)
{
	TextData& d = *fText;
	// Kept for the refusal test below. If the program set "10", the user made it "105" and the
	// program sets "10" again while the key is handled, the field flashes; had the user made it
	// "10.", the numbers are equal and it does not.
	std::string edited = d.text;
	d.text.clear();
	d.selStart = d.selEnd = d.anchor = 0;
	d.scrollX = 0;
	d.dragging = false;
	// The selection and anchor are all 0 here, so Insert() carries them to the end of the new
	// text.
	Insert(0, text, length);
	// The program putting back what the field showed before the user's edit,
	// in answer to a key, has refused the edit; unless the edit only wrote
	// the same number another way.
	bool refused = Window() != nullptr && interface::IsHandlingKey(Window())
		&& edited != d.setText && d.text == d.setText && !SameNumber(edited, d.text);
	// Stored only after the test, which needs the text of the previous call, and taken from
	// d.text, where the byte limit has already been applied.
	d.setText = d.text;
	if (refused)
		interface::FlashRefusal(this);
}

const char* BTextView::Text() const
{
	return fText->text.c_str();
}

int32 BTextView::TextLength() const
{
	return (int32)fText->text.size();
}

void BTextView::Insert(const char* text, const text_run_array* runs)
{
	Insert(text, text != nullptr ? (int32)std::strlen(text) : 0, runs);
}

void BTextView::Insert(const char* text, int32 length, const text_run_array* runs)
{
	Insert(fText->selStart, text, length, runs);
}

void BTextView::Insert(int32 offset, const char* text, int32 length, const text_run_array*)
{
	TextData& d = *fText;
	if (text == nullptr || length <= 0)
		return;
	// A NUL ends the text early, so that the stored length agrees with the C string that Text()
	// hands out.
	length = (int32)strnlen(text, length);
	int32 room = d.maxBytes - (int32)d.text.size();
	// Cuts to the room left without splitting a character: with 2 bytes free, a one-byte character
	// followed by a two-byte one is cut to 1 byte.
	length = utf8::FitWhole(text, length, room);
	if (length <= 0)
		return;
	offset = utf8::Snap(d.text, offset);
	d.text.insert(offset, text, length);
	// The caret (or selection) moves along with the text after it.
	if (offset <= d.selStart)
		d.selStart += length;
	// Text put inside a selection moves only the later end: 3 to 6 with 2 bytes inserted at 4
	// becomes 3 to 8.
	if (offset <= d.selEnd)
		d.selEnd += length;
	if (offset <= d.anchor)
		d.anchor += length;
	KeepCaretVisible();
	Invalidate();
}

void BTextView::Delete(int32 startOffset, int32 endOffset)
{
	TextData& d = *fText;
	// The offsets may come in either order or lie outside the text.
	int32 start = utf8::Snap(d.text, std::min(startOffset, endOffset));
	int32 end = utf8::Snap(d.text, std::max(startOffset, endOffset));
	if (start == end)
		return;
	d.text.erase(start, end - start);
	// Maps an old offset to the shortened text. After removing 2 to 5, offset 7 becomes 4, offset
	// 3 falls back to 2 and offset 1 stays.
	auto shift = [start, end](int32 offset) {
		if (offset >= end)
			return offset - (end - start);
		return offset > start ? start : offset;
	};
	d.selStart = shift(d.selStart);
	d.selEnd = shift(d.selEnd);
	d.anchor = shift(d.anchor);
	KeepCaretVisible();
	Invalidate();
}

void BTextView::Delete()
{
	Delete(fText->selStart, fText->selEnd);
}

void BTextView::Select(int32 startOffset, int32 endOffset)
{
	// The lower offset becomes the anchor, so the caret is at the later end whatever the order of
	// the arguments.
	SelectFrom(std::min(startOffset, endOffset), std::max(startOffset, endOffset));
}

void BTextView::SelectFrom(int32 anchor, int32 caret)
{
	TextData& d = *fText;
	anchor = utf8::Snap(d.text, anchor);
	caret = utf8::Snap(d.text, caret);
	d.anchor = anchor;
	// The anchor must equal one of the two ends, because the caret is found as the end that is not
	// the anchor. Set the three together.
	d.selStart = std::min(anchor, caret);
	d.selEnd = std::max(anchor, caret);
	KeepCaretVisible();
	Invalidate();
}

// Lets the key handling choose the anchor, which Select() cannot do.
void TextViewSelectFrom(BTextView* view, int32 anchor, int32 caret)
{
	view->SelectFrom(anchor, caret);
}

void BTextView::SelectAll()
{
	Select(0, TextLength());
}

void BTextView::GetSelection(int32* start, int32* end) const
{
	if (start != nullptr)
		*start = fText->selStart;
	if (end != nullptr)
		*end = fText->selEnd;
}

void BTextView::KeepCaretVisible()
{
	TextData& d = *fText;
	if (d.wordWrap) {
		d.scrollX = 0;
		return;
	}
	std::vector<TextLine> lines = Lines(this, d.text, d.layoutRect, false);
	int32 caret = d.anchor == d.selStart ? d.selEnd : d.selStart;
	float x = CaretPoint(this, d.text, lines, d.layoutRect, caret).x - d.layoutRect.left;
	float width = d.layoutRect.Width();
	if (x - d.scrollX > width)
		d.scrollX = x - width;
	else if (x < d.scrollX)
		d.scrollX = x;
	// Never scroll further than the widest line needs: a font change can
	// make text that had to scroll fit again.
	float widest = 0;
	for (const TextLine& line : lines)
		widest = std::max(widest, StringWidth(d.text.c_str() + line.start, line.end - line.start));
	d.scrollX = std::max(0.0f, std::min(d.scrollX, widest - width));
}

// Settings.

void BTextView::SetMaxBytes(int32 max)
{
	TextData& d = *fText;
	d.maxBytes = std::max<int32>(max, 0);
	// Shortens through Delete() so that the selection and anchor stay inside the text.
	if ((int32)d.text.size() > d.maxBytes)
		Delete(utf8::FitWhole(d.text.c_str(), (int32)d.text.size(), d.maxBytes), TextLength());
}

int32 BTextView::MaxBytes() const
{
	return fText->maxBytes;
}

void BTextView::MakeEditable(bool editable)
{
	// Stops edits by key only; SetText(), Insert() and Delete() still work for the program.
	fText->editable = editable;
}

bool BTextView::IsEditable() const
{
	return fText->editable;
}

void BTextView::MakeSelectable(bool selectable)
{
	fText->selectable = selectable;
}

bool BTextView::IsSelectable() const
{
	return fText->selectable;
}

void BTextView::SetWordWrap(bool wrap)
{
	fText->wordWrap = wrap;
	KeepCaretVisible();
	Invalidate();
}

bool BTextView::DoesWordWrap() const
{
	return fText->wordWrap;
}

void BTextView::SetTextRect(BRect rect)
{
	fText->textRect = rect;
	fText->layoutRect = ClearOfFocusFrame(rect);
	KeepCaretVisible();
	Invalidate();
}

BRect BTextView::TextRect() const
{
	return fText->textRect;
}

void BTextView::SetFontAndColor(const BFont* font, uint32 mode, const rgb_color* color)
{
	if (font != nullptr)
		SetFont(font, mode);
	if (color != nullptr)
		fText->color = *color;
	// A new font changes the text's widths, so the scroll has to be worked out again.
	KeepCaretVisible();
	Invalidate();
}

void BTextView::GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color) const
{
	if (font != nullptr)
		GetFont(font);
	if (sameProperties != nullptr)
		*sameProperties = B_FONT_ALL;
	if (color != nullptr)
		*color = fText->color;
}
