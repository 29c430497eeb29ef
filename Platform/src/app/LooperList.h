#ifndef PLATFORM_APP_LOOPER_LIST_H
#define PLATFORM_APP_LOOPER_LIST_H

#include <Looper.h>

#include <functional>
#include <memory>
#include <vector>

class BWindow;

namespace BPrivate {

// Every looper alive in the process, in the order of construction.
void AddLooper(const std::shared_ptr<BLooper::State>& state);
void RemoveLooper(const BLooper::State* state);

// Answers a looper as a window, or null when it is none. The application
// needs to tell windows from other loopers without depending on the window
// code, which a program may not link at all: the window implementation
// installs this when it is linked in, e.g. with a namespace-scope
//   static const bool sInstalled = (BPrivate::gLooperAsWindow =
//       [](BLooper* looper) { return dynamic_cast<BWindow*>(looper); }, true);
// Until then no looper counts as a window.
extern BWindow* (*gLooperAsWindow)(BLooper* looper);

// Records whether the looper is a window; called by Run() before the
// looper's thread starts.
void ClassifyLooper(BLooper* looper, BLooper::State* state);

// The windows among the live loopers, in the order of construction, with
// the window each one is. A looper leaves the list before its destruction
// begins, so none of them is being deleted at the time of the call.
struct WindowEntry {
	std::shared_ptr<BLooper::State> state;
	BWindow* window;
};
std::vector<WindowEntry> Windows();

// Calls visit with each window whose thread has started, in the order of
// construction, holding the list's lock throughout: none of them can begin
// to be deleted before visit returns, and each was whole when its thread
// started. visit may ask what a window is (its class, its display id) but
// must not lock a looper or wait for another thread, since an ending looper
// holds its own lock while it waits to leave the list.
void VisitRunningWindows(const std::function<void(BWindow*)>& visit);

// The threads of the windows that are still running, whether or not they are
// listed: a window that ends itself leaves the list before its destructor
// runs, and that destructor may still be waiting for work of its own (an
// export's thread) that reads what the application owns. The application
// waits for them to end before Run() returns, so that nothing a window's
// ending still reads is deleted under it.
void WindowThreadStarted();
void WindowThreadEnded();
void WaitForWindowThreads();

}

#endif
