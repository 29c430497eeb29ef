// The fractal-file filter's check box in a file panel.

#include "FilePanelFilterToggle.h"

#include <Window.h>

#include <cmath>

namespace {

// Draws a labelled check box by hand and flips it on a click or Space. Both inputs go through
// Toggle, which changes fOn, asks for a redraw and then posts kPanelFilterToggled to the window.
// The message carries no state, so its receiver has to read IsOn.
const char kLabel[] = "Fractal files only";
constexpr float kBoxSide = 12;
constexpr float kLabelGap = 6;

} // namespace

PanelFilterToggle::PanelFilterToggle(BRect frame, bool on)
	:
	BView(frame, "filter", B_FOLLOW_LEFT | B_FOLLOW_BOTTOM, B_WILL_DRAW | B_NAVIGABLE),
	fOn(on)
{
}

void PanelFilterToggle::AttachedToWindow()
{
	BView::AttachedToWindow();
	if (Parent() != nullptr) {
		// Draw fills the background with this colour, and the low colour matches it so that the
		// label's smoothed edges blend in.
		SetViewColor(Parent()->ViewColor());
		SetLowColor(Parent()->ViewColor());
	}
}

void PanelFilterToggle::Draw(BRect)
{
	BRect bounds = Bounds();
	FillRect(bounds, ViewColor());
	// Centres the box: a view of height 24 gives top 6, and floor keeps the edges on whole pixels.
	float top = std::floor((bounds.Height() - kBoxSide) / 2);
	BRect box(2, top, 2 + kBoxSide, top + kBoxSide);
	FillRect(box, ui_color(B_DOCUMENT_BACKGROUND_COLOR));
	SetHighColor(IsFocus() ? ui_color(B_NAVIGATION_BASE_COLOR) : ui_color(B_CONTROL_BORDER_COLOR));
	StrokeRect(box);
	if (fOn) {
		SetHighColor(ui_color(B_DOCUMENT_TEXT_COLOR));
		SetPenSize(2);
		StrokeLine(BPoint(box.left + 3, box.top + 6), BPoint(box.left + 5, box.bottom - 3));
		StrokeLine(BPoint(box.left + 5, box.bottom - 3), BPoint(box.right - 3, box.top + 3));
		SetPenSize(1);
	}
	font_height height;
	GetFontHeight(&height);
	float baseline = std::floor((bounds.Height() + height.ascent - height.descent) / 2);
	SetHighColor(ui_color(B_PANEL_TEXT_COLOR));
	DrawString(kLabel, BPoint(box.right + kLabelGap, baseline));
}

void PanelFilterToggle::MouseDown(BPoint)
{
	Toggle();
}

void PanelFilterToggle::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && bytes[0] == ' ')
		Toggle();
	else
		BView::KeyDown(bytes, numBytes);
}

void PanelFilterToggle::MakeFocus(bool focus)
{
	BView::MakeFocus(focus);
	// Draw picks the border colour by focus, so gaining or losing it needs a redraw.
	Invalidate();
}

void PanelFilterToggle::Toggle()
{
	fOn = !fOn;
	Invalidate();
	if (Window() != nullptr)
		Window()->PostMessage(kPanelFilterToggled);
}
