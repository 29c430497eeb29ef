// The desktop's bell.

#include <Beep.h>

#include "display/Display.h"

status_t beep()
{
	display::TheDisplay().Beep();
	return B_OK;
}
