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
	// Kept, called by nothing: the application's own random generator, seeded
	// at start-up and tested, ready for what draws from it next
	// (Sources/kept/WexlaApplicationKept.cpp).
	long RandomInt();
	long RandomInt(long N);
	double RandomDbl();

	long randomSeed;
	MainWindow* theMainWindow;
	// Where debug values would go; no debug window is ever created.
	DebugWindow* theDebugWindow;
	// Kept, cleared at start-up and never used again.
	BWindow* RecentWindow;
	long RecentType;
	BFilePanel* itsSavePanel;
	rgb_color GGColours[256];
	// Made at start-up and kept to the end; no view shows them yet.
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

// Asks the application to quit, as B_QUIT_REQUESTED posted to it does, and
// marks the request at once, for work on the application's thread that
// should end before the request is handled.
void RequestApplicationQuit();
bool ApplicationQuitRequested();


// Fills the 256 colours with the palette colours nearest to the table's
// requests: the table InitColours makes. It needs no display, so programs
// without windows draw with the windows' colours.
void FillColourTable(rgb_color* colours);

// Tells the user that a file could not be opened or saved ("open", "save"),
// naming the file and the reason, and waits until the alert is dismissed.
void ShowFileError(const char* theAction, const char* theName, const char* theReason);

#endif
