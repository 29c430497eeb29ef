#ifndef _FILE_PANEL_FILTER_TOGGLE_H
#define _FILE_PANEL_FILTER_TOGGLE_H

#include <View.h>

// What the toggle posts to its window when it changes.
enum : uint32 {
	kPanelFilterToggled = 'fpFT'
};

// The check box of a file panel that lists only fractal files: a click, or
// Space while it has the focus, turns it on or off.
class PanelFilterToggle : public BView {
public:
	PanelFilterToggle(BRect frame, bool on);

	virtual void AttachedToWindow() override;
	virtual void Draw(BRect updateRect) override;
	virtual void MouseDown(BPoint where) override;
	virtual void KeyDown(const char* bytes, int32 numBytes) override;
	virtual void MakeFocus(bool focus = true) override;

	bool IsOn() const { return fOn; }

private:
	void Toggle();

	bool fOn;
};

#endif
