#include <WexlaApplication.h>

#include <CommonUtils.h>
#include <Cursor.h>
#include <Cursors.h>
#include <FilePanel.h>
#include <WexlaWindows.h>

WexlaApplication::WexlaApplication()
	: BApplication("application/Wexl")
{
	randomSeed = 23845289;
	InitColours();
	arrow = new BCursor(kArrowCursor.data());
	pencil = new BCursor(kPencilCursor.data());
	fatPencil = new BCursor(kFatPencilCursor.data());
	sputnik = new BCursor(kSputnikCursor.data());
	addPt = new BCursor(kAddPointCursor.data());
	slideZone = new BCursor(kSlideZoneCursor.data());
	flag = new BCursor(kFlagCursor.data());
	eyeDropper = new BCursor(kEyeDropperCursor.data());
	paintBrush = new BCursor(kPaintBrushCursor.data());
	theDebugWindow = nullptr;
	RecentWindow = nullptr;
	RecentType = 0;
	itsSavePanel = new BFilePanel(B_SAVE_PANEL, nullptr, nullptr, 0, true, nullptr, nullptr,
		false, true);
	theMainWindow = OpenMainWindow();
	Write("Wexla started");
}

// The save panel and the cursors live as long as the application object and
// go with it.
WexlaApplication::~WexlaApplication()
{
	delete itsSavePanel;
	delete arrow;
	delete pencil;
	delete fatPencil;
	delete sputnik;
	delete addPt;
	delete slideZone;
	delete flag;
	delete eyeDropper;
	delete paintBrush;
}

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
