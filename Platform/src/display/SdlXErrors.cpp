// What an error the X server reports does to the program. Xlib's own
// handler ends the process on any of them, even on a request that names a
// window already gone, which can happen whenever a window closes while a
// message to it is on its way; such an error is told on standard error and
// the program goes on. Kept apart from the rest of the display: the X
// headers define names that would clash with the platform's.

#include "display/SdlDesktop.h"

#include <X11/Xlib.h>

#include <cstdio>

namespace display {

namespace {

int TellXError(Display* display, XErrorEvent* error)
{
	char text[160] = "";
	XGetErrorText(display, error->error_code, text, sizeof text);
	std::fprintf(stderr, "X error ignored: %s (request %d, resource 0x%lx)\n", text,
		(int)error->request_code, (unsigned long)error->resourceid);
	return 0;
}

} // namespace

void KeepGoingOnXErrors()
{
	XSetErrorHandler(TellXError);
}

} // namespace display
