// The debug output's overloads that nothing calls: the values of the other
// kinds, each posted as a message of its own kind.

#include <CommonUtils.h>

#include <Message.h>

void Write(short n)
{
	BMessage theMessage(kMsgDebugLong);
	theMessage.AddInt32("N", n);
	PostDebugMessage(&theMessage);
}

void Write(char* theText, long n)
{
	BMessage theMessage(kMsgDebugTextLong);
	theMessage.AddString("T", theText);
	theMessage.AddInt32("N", (int32)n);
	PostDebugMessage(&theMessage);
}

void Write(BPoint thePosn)
{
	BMessage theMessage(kMsgDebugPoint);
	theMessage.AddPoint("P", thePosn);
	PostDebugMessage(&theMessage);
}

void Write(float x)
{
	BMessage theMessage(kMsgDebugFloat);
	theMessage.AddFloat("R", x);
	PostDebugMessage(&theMessage);
}

void Write(double x)
{
	BMessage theMessage(kMsgDebugDouble);
	theMessage.AddDouble("D", x);
	PostDebugMessage(&theMessage);
}

void Write(long long n)
{
	BMessage theMessage(kMsgDebugLongLong);
	theMessage.AddInt64("N", n);
	PostDebugMessage(&theMessage);
}

void Write(bool p)
{
	BMessage theMessage(kMsgDebugBool);
	theMessage.AddBool("B", p);
	PostDebugMessage(&theMessage);
}
