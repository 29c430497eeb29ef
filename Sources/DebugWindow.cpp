#include <WexlaWindows.h>

#include <CommonUtils.h>
#include <TextView.h>

DebugWindow::DebugWindow(BRect frame)
	: BWindow(frame, "Debug", B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE)
{
	// Bounds counts from the window's own corner, unlike the screen position in frame, so the view
	// fills the window.
	BRect r = Bounds();
	debugText = new BTextView(r, "DebugView", r, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS);
	AddChild(debugText);
}

// The window deletes its attached views itself, debugText included.
DebugWindow::~DebugWindow() {}

// Appends the text of one debug value; successive values run on in one line.
void DebugWindow::MessageReceived(BMessage* theMessage)
{
	// An unknown code and an empty text both give an empty string, which leaves the view
	// untouched.
	std::string theText = DebugText(theMessage);
	if (!theText.empty())
		debugText->Insert(debugText->TextLength(), theText.c_str(), (int32)theText.size(), nullptr);
}

bool DebugWindow::QuitRequested()
{
	// Returning true lets the window quit, which deletes it.
	Hide();
	return true;
}
