#ifndef WEXLA_WINDOWS_H
#define WEXLA_WINDOWS_H

#include <File.h>
#include <Window.h>

class BFilePanel;
class BTextView;
class CharBuffer;

// The application's control window with the main menu bar.
class MainWindow : public BWindow {
public:
	MainWindow(BRect frame);
	virtual ~MainWindow();
	virtual void MessageReceived(BMessage* theEvent) override;
	virtual bool QuitRequested() override;

	void ReadClipboard();
	void ShowSavePanel(char* theTitle, long theMsg);

	long dialogN;
	long dialogM;
	short* mainPerm;
	char* saveString;
	BFilePanel* itsOpenPanel;
	CharBuffer* inputBuffer;
	BFile inputFile;
	char inputName[64];
	BFile graphFile;
};

// Creates the main window at its place on screen, gives it the main menu bar
// and shows it.
MainWindow* OpenMainWindow();

// The dialog that creates a new fractal window of a chosen form.
class NewObjectDialog : public BWindow {
public:
	NewObjectDialog();
	virtual ~NewObjectDialog();
	virtual void MessageReceived(BMessage* theEvent) override;
	virtual bool QuitRequested() override;
	virtual void WindowActivated(bool active) override;

	void CreateNewFractal();

	uint32 whichFractal;
};

// A window that shows the debug output as running text.
class DebugWindow : public BWindow {
public:
	DebugWindow(BRect frame);
	virtual ~DebugWindow();
	virtual void MessageReceived(BMessage* theMessage) override;
	virtual bool QuitRequested() override;

	BTextView* debugText;
};

#endif
