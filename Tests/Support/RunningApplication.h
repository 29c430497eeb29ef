#ifndef RUNNING_APPLICATION_H
#define RUNNING_APPLICATION_H

#include <OS.h>
#include <Waiting.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

class BWindow;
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
// The application's windows, oldest first, read once none is half made or
// half deleted; no window may start to close meanwhile.
std::vector<BWindow*> ApplicationWindows();
// The application's window of that display id, or null once it has gone;
// read as ApplicationWindows() reads them.
BWindow* WindowForId(int32 id);

#endif
