// One line of read-only text on the panel background.

#include <StringView.h>

#include <Window.h>

// Draws a single string in a view, centred vertically and placed at the left, right or middle. A
// null text is stored as an empty string, so drawing needs no null check. The setters store a
// changed value and invalidate; Draw() works out the position afresh from the current font and
// bounds.
BStringView::BStringView(BRect frame, const char* name, const char* text, uint32 resizingMode,
	uint32 flags)
	:
	BView(frame, name, resizingMode, flags),
	fText(text != nullptr ? text : "")
{
	SetViewColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetLowColor(ui_color(B_PANEL_BACKGROUND_COLOR));
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
}

BStringView::~BStringView() = default;

void BStringView::SetText(const char* text)
{
	std::string newText = text != nullptr ? text : "";
	if (newText == fText)
		return;
	fText = newText;
	Invalidate();
}

const char* BStringView::Text() const
{
	return fText.c_str();
}

void BStringView::SetAlignment(alignment flag)
{
	if (flag == fAlign)
		return;
	fAlign = flag;
	Invalidate();
}

alignment BStringView::Alignment() const
{
	return fAlign;
}

void BStringView::AttachedToWindow()
{
	BView::AttachedToWindow();
	// Blend in with whatever panel the view sits on.
	if (Parent() != nullptr) {
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
}

void BStringView::Draw(BRect)
{
	BRect bounds = Bounds();
	font_height height;
	GetFontHeight(&height);
	float width = StringWidth(fText.c_str());
	float x = bounds.left;
	if (fAlign == B_ALIGN_RIGHT)
		x = bounds.right - width;
	else if (fAlign == B_ALIGN_CENTER)
		x = bounds.left + (bounds.Width() - width) / 2;
	// Centres the span from ascent to descent: with height 20, ascent 9 and descent 3 the baseline
	// lies 13 below the top, and the glyphs cover 4 to 16.
	float baseline = bounds.top + (bounds.Height() + height.ascent - height.descent) / 2;
	DrawString(fText.c_str(), BPoint(x, baseline));
}
