#ifndef FRACTAL_WINDOW_H
#define FRACTAL_WINDOW_H

#include <Window.h>

class Fractal;
class FractalView;

// The window that holds one fractal: a menu bar, the information bar at the
// left and the fractal view filling the rest. It owns the fractal record.
class FractalWindow : public BWindow {
public:
	FractalWindow(BRect frame, Fractal* theFractal, char* theTitle);
	virtual ~FractalWindow();
	virtual void MessageReceived(BMessage* theEvent) override;
	virtual bool QuitRequested() override;
	virtual void WindowActivated(bool active) override;

	void AddFractalMenus(BRect theRect);
	void ShowSavePanel(long theMsg);
	void SaveAsText(BMessage* theEvent);

	Fractal* itsFractal;
	FractalView* itsFractalView;
};

#endif
