// Helpers for the control tests: waiting for the windows that controls open
// to go, and finding points of views in their window.
#ifndef TESTS_PLATFORM_CONTROLS_TESTING_H
#define TESTS_PLATFORM_CONTROLS_TESTING_H

#include <Desktop.h>
#include <HeadlessDisplay.h>
#include <Locked.h>
#include <Recorder.h>
#include <View.h>
#include <Waiting.h>
#include <Window.h>

#include <gtest/gtest.h>

namespace controls_testing {

// Quits a window from the test thread.
inline void Close(BWindow* window)
{
	if (window->Lock())
		window->Quit();
}

// Whether no shown window of that type remains, waiting a little for it to go.
inline bool WaitUntilNoWindowOfType(window_type type, bigtime_t timeout = 3000000)
{
	return WaitUntil([type] {
		for (int32 id : headless::Windows()) {
			if (headless::Type(id) == type && headless::IsShown(id))
				return false;
		}
		return true;
	}, timeout);
}

inline BPoint Centre(BRect r)
{
	return BPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The centre of a view in its window's coordinates.
inline BPoint CentreInWindow(BView* view)
{
	return view->ConvertToScreen(Centre(view->Bounds())) - view->Window()->Frame().LeftTop();
}

// A point of a view in its window's coordinates.
inline BPoint InWindow(BView* view, BPoint where)
{
	return view->ConvertToScreen(where) - view->Window()->Frame().LeftTop();
}

} // namespace controls_testing

#endif
