#ifndef WEXLA_APPLICATION_H
#define WEXLA_APPLICATION_H

#include <Application.h>
#include <GraphicsDefs.h>

class BCursor;
class BFilePanel;
class BWindow;
class DebugWindow;
class MainWindow;

// The application object: the colour table every render reads, the save
// panel all fractal windows share, the main window and the cursors.
class WexlaApplication : public BApplication {
public:
	WexlaApplication();
	virtual ~WexlaApplication();
	virtual void MessageReceived(BMessage* theMessage) override;
	virtual bool QuitRequested() override;
	virtual void RefsReceived(BMessage* theMessage) override;

	void InitColours();
	long RandomInt();
	long RandomInt(long N);
	double RandomDbl();

	long randomSeed;
	MainWindow* theMainWindow;
	DebugWindow* theDebugWindow;
	BWindow* RecentWindow;
	long RecentType;
	BFilePanel* itsSavePanel;
	rgb_color GGColours[256];
	BCursor* arrow;
	BCursor* pencil;
	BCursor* fatPencil;
	BCursor* sputnik;
	BCursor* addPt;
	BCursor* slideZone;
	BCursor* flag;
	BCursor* eyeDropper;
	BCursor* paintBrush;
};

#endif
