#ifndef WEXLA_WINDOWS_H
#define WEXLA_WINDOWS_H

#include <File.h>
#include <Window.h>

class BFilePanel;
class BTextView;
class CharBuffer;

// The main menu's commands. A fractal window answers kMsgQuit as well.
enum : uint32 {
	kMsgNew = 101,
	kMsgOpen = 102,
	kMsgReadClipboard = 106,
	kMsgQuit = 145
};

// The new-fractal dialog's buttons; its pop-up's items send the form codes.
enum : uint32 {
	kMsgDialogOK = 1,
	kMsgDialogCancel = 2
};

// The application's control window with the main menu bar.
class MainWindow : public BWindow {
public:
	MainWindow(BRect frame);
	virtual ~MainWindow();
	virtual void MessageReceived(BMessage* theEvent) override;
	virtual bool QuitRequested() override;

	void ReadClipboard();
	// Kept from the main window's original set of operations; the fractal
	// windows show the save panel themselves, and nothing calls this one.
	void ShowSavePanel(char* theTitle, long theMsg);

	// Kept, set up and never used again: dialogN, dialogM, mainPerm,
	// saveString, inputBuffer, inputFile and inputName.
	long dialogN;
	long dialogM;
	short* mainPerm;
	char* saveString;
	BFilePanel* itsOpenPanel;
	CharBuffer* inputBuffer;
	BFile inputFile;
	char inputName[64];
	// The second handle through which the reader streams a long file.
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

// A window that shows the debug output as running text. The application
// would forward the debug values to one, but never creates it; it is kept,
// with its tests, for when the output is wanted.
class DebugWindow : public BWindow {
public:
	DebugWindow(BRect frame);
	virtual ~DebugWindow();
	virtual void MessageReceived(BMessage* theMessage) override;
	virtual bool QuitRequested() override;

	BTextView* debugText;
};

#endif
