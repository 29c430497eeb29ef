#ifndef _FILE_PANEL_NAME_FIELD_H
#define _FILE_PANEL_NAME_FIELD_H

#include <TextView.h>

// The one-line field of a save panel that holds the name to save under.
// Escape cancels the panel; Enter goes to the window's default button.
class PanelNameField : public BTextView {
public:
	explicit PanelNameField(BRect frame);

	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void Draw(BRect updateRect) override;
};

#endif
