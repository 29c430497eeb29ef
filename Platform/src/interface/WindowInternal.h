// Window internals that the controls (menus, buttons, alerts) build on.
// All calls are made on the window's thread with the window locked unless
// said otherwise.
#ifndef WEXLA_INTERFACE_WINDOW_INTERNAL_H
#define WEXLA_INTERFACE_WINDOW_INTERNAL_H

#include <Window.h>

#include <functional>

class BView;

namespace interface {

// Mouse capture: until released, every mouse message of the window goes to
// the view (in its coordinates), whatever lies under the pointer. Pressing a
// button captures the pressed view by itself until all buttons are up; an
// explicit capture lasts until ReleaseCapture (a menu that stays open after
// the click that opened it). Passing null is the same as ReleaseCapture.
void SetCapture(BWindow* window, BView* view);
void ReleaseCapture(BWindow* window);
BView* Capture(const BWindow* window);

// Called on this window's thread when a mouse button is pressed in any
// other window of the program, and when this window is deactivated: an open
// menu in a popup window closes itself then. Null removes the handler.
void SetOutsidePressHandler(BWindow* window, std::function<void()> handler);

// The menu of the window whose popup is open (null when none is). While it
// is open, the keys of the window go to it (window shortcuts still run, and
// close it), and a press anywhere in the window but on the menu itself only
// closes it: the press and its release reach no view. A press in any other
// window of the program while a menu is open is taken the same way.
void SetOpenMenu(BWindow* window, BView* menu);
BView* OpenMenu(const BWindow* window);

// The modifier keys (B_SHIFT_KEY, B_COMMAND_KEY, B_OPTION_KEY) of the key or
// mouse message being handled.
uint32 CurrentModifiers(const BWindow* window);
// Whether the window is handing a key to its focus view right now: what the
// view does meanwhile, it does at the user's word.
bool IsHandlingKey(const BWindow* window);

// Number of presses in a row of the current mouse-down (1 for a single click).
int32 CurrentClicks(const BWindow* window);

// Moves the focus to the next (or, backwards, the previous) visible
// B_NAVIGABLE view, wrapping around; what Tab and Shift+Tab do.
void NavigateFocus(BWindow* window, bool backwards);

// The default button, as a view. SetDefaultButton only records the button
// and redraws the old and new one: it does not call BButton::MakeDefault, so
// MakeDefault may call SetDefaultButton. Enter reaches the default button as
// a KeyDown of B_ENTER before the focus view sees it.
BView* DefaultButtonView(const BWindow* window);

} // namespace interface

#endif
