#ifndef FRACTAL_WINDOW_H
#define FRACTAL_WINDOW_H

#include <Window.h>

class Fractal;
class FractalView;

// The information bar takes the window's left kInfoBarWidth pixels and the
// menu bar its top kMenuBarHeight; the fractal view fills the rest.
constexpr int kInfoBarWidth = 87;
constexpr int kMenuBarHeight = 20;

// The messages a fractal window handles.
enum : uint32 {
	kMsgClose = 103,
	kMsgSave = 104,
	kMsgSaveAs = 105,
	// Nothing sends it; the window takes it without effect.
	kMsgNothing = 201,
	kMsgCopyAsText = 202,
	kMsgZoomIn = 1601,
	kMsgZoomIn3 = 1602,
	kMsgZoomIn9 = 1603,
	kMsgZoomOut = 1604,
	kMsgZoomOut3 = 1605,
	kMsgZoomOut9 = 1606,
	// The save panel's answer once the user has chosen a name.
	kMsgSaveChosen = 'SAVE'
};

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
	// Shows the shared save panel, which answers this window with theMsg.
	void ShowSavePanel(long theMsg);
	void SaveAsText(BMessage* theEvent);

	Fractal* itsFractal;
	FractalView* itsFractalView;
};

#endif
