#ifndef _FILE_PANEL_NAME_FIELD_H
#define _FILE_PANEL_NAME_FIELD_H

#include <TextView.h>

// What the name field posts to its window.
enum : uint32 {
	// Enter in the field: save under the typed name.
	kPanelNameEntered = 'fpNE'
};

// The one-line field of a save panel that holds the name to save under.
// Enter confirms and Escape cancels instead of being typed; Tab moves on.
class PanelNameField : public BTextView {
public:
	explicit PanelNameField(BRect frame);

	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void Draw(BRect updateRect) override;
};

#endif
