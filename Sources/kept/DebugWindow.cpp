// The debug window and the text it shows for each kind of debug message.

#include <WexlaWindows.h>

#include <CommonUtils.h>
#include <Message.h>
#include <TextFormat.h>
#include <TextView.h>

namespace {

std::string StringField(BMessage* theMessage)
{
	const char* theText = "";
	theMessage->FindString("T", &theText);
	// The message owns the characters found, so the text is copied into the returned string and
	// can outlive the message.
	return theText;
}

long NumberField(BMessage* theMessage)
{
	int32 n = 0;
	theMessage->FindInt32("N", &n);
	return n;
}

}

// Each case reads the field name and type that the matching Write overload stores. A message of
// another kind yields an empty string, which MessageReceived does not insert.
std::string DebugText(BMessage* theMessage)
{
	switch (theMessage->what) {
		case kMsgDebugText:
			return StringField(theMessage);
		case kMsgDebugLong:
			// The trailing space separates successive values: 5 and then 7 read "5 7 ".
			return FormatText("%ld ", NumberField(theMessage));
		case kMsgDebugTextLong:
			return StringField(theMessage) + FormatText("%ld", NumberField(theMessage));
		case kMsgDebugPoint: {
			BPoint thePosn;
			theMessage->FindPoint("P", &thePosn);
			return FormatText(" %6.2f %6.2f ", thePosn.x, thePosn.y);
		}
		case kMsgDebugFloat: {
			float x = 0;
			theMessage->FindFloat("R", &x);
			return FormatText("%f ", x);
		}
		case kMsgDebugDouble: {
			double x = 0;
			theMessage->FindDouble("D", &x);
			return FormatText("%f ", (float)x);
		}
		case kMsgDebugLongLong: {
			int64 n = 0;
			theMessage->FindInt64("N", &n);
			// int64 may be a plain long on some platforms, so the cast makes the argument match
			// %lld.
			return FormatText("%lld ", (long long)n);
		}
		case kMsgDebugBool: {
			bool p = false;
			theMessage->FindBool("B", &p);
			return p ? " T " : " F ";
		}
		default:
			return std::string();
	}
}


DebugWindow::DebugWindow(BRect frame)
	: BWindow(frame, "Debug", B_TITLED_WINDOW, 0, B_CURRENT_WORKSPACE)
{
	BRect r = Bounds();
	// Bounds() starts at 0,0, so one rectangle serves as both the view's frame and its text area.
	debugText = new BTextView(r, "DebugView", r, B_FOLLOW_ALL_SIDES, B_WILL_DRAW | B_FRAME_EVENTS);
	// The window now owns the view and deletes it, so the destructor has nothing to free.
	AddChild(debugText);
}

DebugWindow::~DebugWindow() {}

// Appends the text of one debug value; successive values run on in one line.
void DebugWindow::MessageReceived(BMessage* theMessage)
{
	std::string theText = DebugText(theMessage);
	if (!theText.empty())
		debugText->Insert(debugText->TextLength(), theText.c_str(), (int32)theText.size(), nullptr);
}

bool DebugWindow::QuitRequested()
{
	Hide();
	return true;
}
