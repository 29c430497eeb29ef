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
	// Kept, called by nothing: the fractal windows show the save panel
	// themselves; it stays with the main window's set of operations
	// (Sources/kept/MainWindowKept.cpp).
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

// Gives a window without the main menu's items the main menu's keys, Ctrl+N,
// Ctrl+O and Ctrl+Q: the application hands them to the main window, and
// outlives every window that can send them.
void AddMainMenuShortcuts(BWindow* window);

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

// A window that shows the debug output as running text, to which the
// application forwards the debug values when it has one.
// Kept, called by nothing: no window is ever made; it stays, with its tests,
// for when the output is wanted (Sources/kept/DebugWindow.cpp).
class DebugWindow : public BWindow {
public:
	DebugWindow(BRect frame);
	virtual ~DebugWindow();
	virtual void MessageReceived(BMessage* theMessage) override;
	virtual bool QuitRequested() override;

	BTextView* debugText;
};

#endif
