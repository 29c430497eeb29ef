#ifndef _TEXT_VIEW_H
#define _TEXT_VIEW_H

#include <View.h>
#include <memory>

struct text_run {
	int32 offset;
	BFont font;
	rgb_color color;
};

struct text_run_array {
	int32 count;
	text_run runs[1];
};

// Editable text. Clicking focuses it and places the caret, dragging selects,
// a double click selects a word and a triple click the line; KeyDown edits
// with characters, backspace, delete, the arrow keys, home and end. A
// subclass can filter keys in its KeyDown before calling BTextView::KeyDown.
// The window gives the view Ctrl+A (select all), Ctrl+C, Ctrl+X and Ctrl+V
// (copy, cut and paste through the clipboard) where it has no shortcut of its
// own on the key, and Home, End and Shift with the arrows (move and select),
// before KeyDown; a cut and a paste still pass through KeyDown, as a
// backspace and as typed characters, so the subclass's filter applies.
// A field whose edit the program puts back as it was in answer to a key
// (SetText, from a KeyDown, of the text it had before the edit) flashes to
// show that the edit was refused.
// Runs of style are accepted and ignored: one font and colour apply to all text.
// SetText puts the caret after the new text. Lines break at "\n"; word wrap is
// off until SetWordWrap(true). Enter inserts a line break only in a view
// taller than two lines and is otherwise passed on to BView::KeyDown, as Tab is.
class BTextView : public BView {
public:
	BTextView(BRect frame, const char* name, BRect textRect, uint32 resizingMode, uint32 flags);
	virtual ~BTextView();

	virtual void AttachedToWindow() override;
	virtual void Draw(BRect updateRect) override;
	virtual void MouseDown(BPoint where) override;
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
	virtual void MouseUp(BPoint where) override;
	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void MakeFocus(bool focus = true) override;
	virtual void FrameResized(float newWidth, float newHeight) override;

	void SetText(const char* text, const text_run_array* runs = nullptr);
	void SetText(const char* text, int32 length, const text_run_array* runs = nullptr);
	const char* Text() const;
	int32 TextLength() const;
	// Inserts at the caret, or at the offset.
	void Insert(const char* text, const text_run_array* runs = nullptr);
	void Insert(const char* text, int32 length, const text_run_array* runs = nullptr);
	void Insert(int32 offset, const char* text, int32 length, const text_run_array* runs = nullptr);
	void Delete(int32 startOffset, int32 endOffset);
	void Delete();

	void Select(int32 startOffset, int32 endOffset);
	void SelectAll();
	void GetSelection(int32* start, int32* end) const;

	// Text longer than the limit is cut to it (whole characters).
	void SetMaxBytes(int32 max);
	int32 MaxBytes() const;
	void MakeEditable(bool editable = true);
	bool IsEditable() const;
	void MakeSelectable(bool selectable = true);
	bool IsSelectable() const;
	void SetWordWrap(bool wrap);
	bool DoesWordWrap() const;

	void SetTextRect(BRect rect);
	BRect TextRect() const;
	// The top left of the character at the offset as the view draws it: the
	// text is laid out clear of the focus frame, so a text rectangle at the
	// view's left edge has its text start two pixels in.
	BPoint PointAt(int32 offset) const;
	void SetFontAndColor(const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = nullptr);
	void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = nullptr) const;

	struct TextData;
	TextData* TextInternal() const { return fText.get(); }

private:
	// Scrolls a field that does not wrap sideways so the caret stays in the text rectangle.
	void KeepCaretVisible();
	// Selects from the anchor, which stays put when Shift extends, to the caret.
	void SelectFrom(int32 anchor, int32 caret);
	int32 OffsetAtPoint(BPoint where) const;
	// For the window's selection keys.
	friend void TextViewSelectFrom(BTextView* view, int32 anchor, int32 caret);

	std::unique_ptr<TextData> fText;
};

#endif
