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

// Editable text. Clicking focuses it and places the caret; KeyDown edits
// with characters, backspace, delete, the arrow keys, home and end. A
// subclass can filter keys in its KeyDown before calling BTextView::KeyDown.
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
	void SetFontAndColor(const BFont* font, uint32 mode = B_FONT_ALL, const rgb_color* color = nullptr);
	void GetFontAndColor(BFont* font, uint32* sameProperties, rgb_color* color = nullptr) const;

	struct TextData;

private:
	// Scrolls a field that does not wrap sideways so the caret stays in the text rectangle.
	void KeepCaretVisible();

	std::unique_ptr<TextData> fText;
};

#endif
