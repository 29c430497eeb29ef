// The debug output: each value posted to the application as a message of
// its own kind.

#include <CommonUtils.h>

#include <Application.h>
#include <Message.h>

namespace {

// Values posted before the application exists, or after it is gone, have
// nowhere to go and are dropped.
void PostToApplication(BMessage* theMessage)
{
	if (be_app != nullptr)
		be_app->PostMessage(theMessage);
}

}

void Write(const char* theText)
{
	BMessage theMessage(kMsgDebugText);
	theMessage.AddString("T", theText);
	PostToApplication(&theMessage);
}

void Write(long n)
{
	BMessage theMessage(kMsgDebugLong);
	theMessage.AddInt32("N", (int32)n);
	PostToApplication(&theMessage);
}

void Write(short n)
{
	BMessage theMessage(kMsgDebugLong);
	theMessage.AddInt32("N", n);
	PostToApplication(&theMessage);
}

void Write(char* theText, long n)
{
	BMessage theMessage(kMsgDebugTextLong);
	theMessage.AddString("T", theText);
	theMessage.AddInt32("N", (int32)n);
	PostToApplication(&theMessage);
}

void Write(BPoint thePosn)
{
	BMessage theMessage(kMsgDebugPoint);
	theMessage.AddPoint("P", thePosn);
	PostToApplication(&theMessage);
}

void Write(float x)
{
	BMessage theMessage(kMsgDebugFloat);
	theMessage.AddFloat("R", x);
	PostToApplication(&theMessage);
}

void Write(double x)
{
	BMessage theMessage(kMsgDebugDouble);
	theMessage.AddDouble("D", x);
	PostToApplication(&theMessage);
}

void Write(long long n)
{
	BMessage theMessage(kMsgDebugLongLong);
	theMessage.AddInt64("N", n);
	PostToApplication(&theMessage);
}

void Write(bool p)
{
	BMessage theMessage(kMsgDebugBool);
	theMessage.AddBool("B", p);
	PostToApplication(&theMessage);
}
