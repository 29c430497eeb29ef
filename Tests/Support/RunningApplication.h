#ifndef RUNNING_APPLICATION_H
#define RUNNING_APPLICATION_H

#include <HeadlessDisplay.h>
#include <OS.h>
#include <Waiting.h>
#include <Window.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class WexlaApplication;

// The whole program on the in-memory display: the application object is
// built on the test's thread, as main builds it, and its message loop runs on
// a thread of its own so that the test can act as the user meanwhile.
class RunningApplication {
public:
	RunningApplication();
	~RunningApplication();

	// Waits until Run() has returned; false on time-out.
	bool WaitForEnd(bigtime_t timeout = 20000000);
	bool HasEnded() const;

	WexlaApplication* app;

private:
	std::thread fLoop;
	std::atomic<bool> fEnded{false};
};

// The display's windows, oldest first.
std::vector<int32> DisplayWindows();
// Waits until the display shows exactly `count` windows.
bool WaitForWindowCount(size_t count, bigtime_t timeout = 20000000);
// The display ids of the shown windows with this title, oldest first.
std::vector<int32> WindowsTitled(const std::string& title);
// The running windows of the class, oldest first. Each is looked at while
// it cannot begin to be deleted (headless::VisitRunningWindows), so a window
// that closes by itself meanwhile is either listed whole or left out.
template <class Kind>
std::vector<Kind*> RunningWindows()
{
	std::vector<Kind*> found;
	headless::VisitRunningWindows([&found](BWindow* window) {
		if (Kind* kind = dynamic_cast<Kind*>(window))
			found.push_back(kind);
	});
	return found;
}

// Calls visit with the running window of that display id, as
// headless::VisitRunningWindows does, first waiting out the moment between
// a window's showing and the start of its thread. False once the id has
// left the display without such a window.
bool VisitWindowForId(int32 id, const std::function<void(BWindow*)>& visit);

// The application's window of that display id, or null once it has gone or
// when it is not of the class; its class is read as VisitWindowForId reads.
template <class Kind = BWindow>
Kind* WindowForId(int32 id)
{
	Kind* found = nullptr;
	VisitWindowForId(id, [&found](BWindow* window) { found = dynamic_cast<Kind*>(window); });
	return found;
}

#endif
