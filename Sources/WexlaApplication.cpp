#include <WexlaApplication.h>

#include <WexlaWindows.h>

WexlaApplication::WexlaApplication()
	: BApplication("application/Wexl")
{
	randomSeed = 23845289;
	InitColours();
	theMainWindow = nullptr;
	theDebugWindow = nullptr;
	RecentWindow = nullptr;
	RecentType = 0;
	itsSavePanel = nullptr;
	arrow = pencil = fatPencil = sputnik = addPt = nullptr;
	slideZone = flag = eyeDropper = paintBrush = nullptr;
}

WexlaApplication::~WexlaApplication() {}

void WexlaApplication::MessageReceived(BMessage* theMessage)
{
	if (theMessage->what >= 100001 && theMessage->what <= 100008) {
		if (theDebugWindow != nullptr)
			theDebugWindow->PostMessage(theMessage);
	}
}

bool WexlaApplication::QuitRequested()
{
	return true;
}

void WexlaApplication::RefsReceived(BMessage*) {}

long WexlaApplication::RandomInt()
{
	randomSeed = 16807 * (randomSeed % 127773) - 2836 * (randomSeed / 127773);
	if (randomSeed < 0)
		randomSeed += 2147483647;
	return randomSeed;
}

double WexlaApplication::RandomDbl()
{
	return (double)RandomInt() / 2147483647.0;
}

long WexlaApplication::RandomInt(long N)
{
	return (long)((double)N * RandomDbl());
}
