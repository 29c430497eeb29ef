// The name field of a save panel.

#include "FilePanelNameField.h"

#include "FilePanelList.h"

#include <Window.h>

PanelNameField::PanelNameField(BRect frame)
	:
	BTextView(frame, "name", BRect(4, 4, frame.Width() - 4, frame.Height() - 4),
		B_FOLLOW_LEFT_RIGHT | B_FOLLOW_BOTTOM, B_WILL_DRAW | B_NAVIGABLE)
{
	SetWordWrap(false);
	SetMaxBytes(255);
}

void PanelNameField::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes == 1 && (uint8)bytes[0] == B_ESCAPE && Window() != nullptr)
		Window()->PostMessage(kPanelCancel);
	else
		BTextView::KeyDown(bytes, numBytes);
}

void PanelNameField::Draw(BRect updateRect)
{
	// The text view marks focus with a frame of its own; without focus the
	// field still needs an edge against the panel's grey.
	BTextView::Draw(updateRect);
	if (!IsFocus()) {
		SetHighColor(ui_color(B_CONTROL_BORDER_COLOR));
		StrokeRect(Bounds());
	}
}
