/*
 * Answers the screen's frame by asking the display for it.
 */
#include <Screen.h>

#include "display/Display.h"

BRect BScreen::Frame()
{
	return display::TheDisplay().ScreenFrame();
}
