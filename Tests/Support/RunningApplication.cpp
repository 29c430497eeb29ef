// The whole program on the in-memory display, and finding its windows there.

#include <RunningApplication.h>

#include <AppDefs.h>
#include <FractalWindow.h>
#include <HeadlessDisplay.h>
#include <Window.h>
#include <WexlaApplication.h>

RunningApplication::RunningApplication()
{
	headless::Use();
	app = new WexlaApplication();
	WexlaApplication* running = app;
	fLoop = std::thread([running, this] {
		running->Run();
		fEnded = true;
	});
}

// Fractal windows still open are closed first: the application ends its
// windows without asking them, which leaves their fractals to the end of the
// process, and a test process goes on after one application.
RunningApplication::~RunningApplication()
{
	if (!HasEnded()) {
		for (int32 id : DisplayWindows()) {
			if (FractalWindow* window = WindowForId<FractalWindow>(id)) {
				headless::CloseBox(window);
				headless::WaitClosed(id);
			}
		}
		app->PostMessage(B_QUIT_REQUESTED);
	}
	fLoop.join();
	delete app;
}

bool RunningApplication::HasEnded() const
{
	return fEnded;
}

bool RunningApplication::WaitForEnd(bigtime_t timeout)
{
	return WaitUntil([this] { return HasEnded(); }, timeout);
}

std::vector<int32> DisplayWindows()
{
	std::vector<int32> shown;
	for (int32 id : headless::Windows()) {
		if (headless::IsShown(id))
			shown.push_back(id);
	}
	return shown;
}

bool WaitForWindowCount(size_t count, bigtime_t timeout)
{
	return WaitUntil([count] { return DisplayWindows().size() == count; }, timeout);
}

std::vector<int32> WindowsTitled(const std::string& title)
{
	std::vector<int32> found;
	for (int32 id : DisplayWindows()) {
		if (headless::Title(id) == title)
			found.push_back(id);
	}
	return found;
}

bool VisitWindowForId(int32 id, const std::function<void(BWindow*)>& visit)
{
	bool found = false;
	WaitUntil([&] {
		headless::VisitRunningWindows([&](BWindow* window) {
			if (!found && headless::WindowId(window) == id) {
				found = true;
				visit(window);
			}
		});
		return found || !headless::IsOpen(id);
	});
	return found;
}
