// The debug output: each value posted to the application as a message of
// its own kind.

#include <CommonUtils.h>

#include <Application.h>
#include <Message.h>

// Values posted before the application exists, or after it is gone, have
// nowhere to go.
void PostDebugMessage(BMessage* theMessage)
{
	if (be_app != nullptr)
		be_app->PostMessage(theMessage);
}

void Write(const char* theText)
{
	BMessage theMessage(kMsgDebugText);
	theMessage.AddString("T", theText);
	PostDebugMessage(&theMessage);
}

void Write(long n)
{
	BMessage theMessage(kMsgDebugLong);
	theMessage.AddInt32("N", (int32)n);
	PostDebugMessage(&theMessage);
}
