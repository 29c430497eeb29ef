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
	BMessage theMessage(100001);
	theMessage.AddString("T", theText);
	PostToApplication(&theMessage);
}

void Write(long n)
{
	BMessage theMessage(100002);
	theMessage.AddInt32("N", (int32)n);
	PostToApplication(&theMessage);
}

void Write(short n)
{
	BMessage theMessage(100002);
	theMessage.AddInt32("N", n);
	PostToApplication(&theMessage);
}

void Write(char* theText, long n)
{
	BMessage theMessage(100003);
	theMessage.AddString("T", theText);
	theMessage.AddInt32("N", (int32)n);
	PostToApplication(&theMessage);
}

void Write(BPoint thePosn)
{
	BMessage theMessage(100004);
	theMessage.AddPoint("P", thePosn);
	PostToApplication(&theMessage);
}

void Write(float x)
{
	BMessage theMessage(100005);
	theMessage.AddFloat("R", x);
	PostToApplication(&theMessage);
}

void Write(double x)
{
	BMessage theMessage(100006);
	theMessage.AddDouble("D", x);
	PostToApplication(&theMessage);
}

void Write(long long n)
{
	BMessage theMessage(100007);
	theMessage.AddInt64("N", n);
	PostToApplication(&theMessage);
}

void Write(bool p)
{
	BMessage theMessage(100008);
	theMessage.AddBool("B", p);
	PostToApplication(&theMessage);
}
