#ifndef DISPLAY_SDL_DESKTOP_H
#define DISPLAY_SDL_DESKTOP_H

// How the desktop recognises the program's windows: the class that task
// bars and docks match with the desktop entry, and the icon they show. And
// the desktop's bell, and X errors that must not end the program.

#include <SDL.h>

#include <memory>

namespace display {

// Names the class of the windows to come after the desktop entry; a class
// the user set in SDL_VIDEO_X11_WMCLASS stays. Call before SDL_Init.
void NameDesktopClass();

struct FreeSurface {
	void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

// The program's window icon: the PNG beside the executable (a build tree)
// or in the icon theme folder of the installed program. Null when neither
// can be read; the windows then keep the desktop's default icon.
Surface LoadWindowIcon();

// Rings the bell of the X server that shows the window. Other desktops have
// no bell to ring.
void RingBell(SDL_Window* window);

// Makes an error the X server reports a line on standard error instead of
// the end of the program. Call once the video subsystem runs.
void KeepGoingOnXErrors();

} // namespace display

#endif
