// The desktop's bell, rung through the X connection of one of SDL's windows.
// Kept apart from the rest of the display: the X headers define names that
// would clash with the platform's.

#include "display/SdlDesktop.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace display {

void RingBell(SDL_Window* window)
{
	SDL_SysWMinfo info;
	SDL_VERSION(&info.version);
	if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)
		|| info.subsystem != SDL_SYSWM_X11)
		return;
	XBell(info.info.x11.display, 0);
	XFlush(info.info.x11.display);
}

} // namespace display
