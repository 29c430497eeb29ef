#include <Application.h>
#include <HeadlessDisplay.h>
#include <Messenger.h>
#include <Waiting.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

struct WindowEvents {
	std::atomic<int> destroyed{0};
	std::atomic<int> asked{0};
};

class CountedWindow : public BWindow {
public:
	CountedWindow(WindowEvents* events, float left)
		: BWindow(BRect(left, 40, left + 120, 140), "counted", B_TITLED_WINDOW, 0),
		  fEvents(events)
	{
	}
	~CountedWindow() override { fEvents->destroyed++; }
	bool QuitRequested() override
	{
		fEvents->asked++;
		return true;
	}

private:
	WindowEvents* fEvents;
};

// A window that asks, from its own destructor, whether the application still
// hands it out or the display's driver still visits it: a window list walked
// meanwhile must not meet it.
class ListedWindow : public BWindow {
public:
	ListedWindow(std::atomic<int>* listedWhileDeleted)
		: BWindow(BRect(10, 40, 130, 140), "listed", B_TITLED_WINDOW, 0),
		  fListed(listedWhileDeleted)
	{
	}
	~ListedWindow() override
	{
		for (int32 i = 0; BWindow* window = be_app->WindowAt(i); i++) {
			if (window == this)
				(*fListed)++;
		}
		headless::VisitRunningWindows([this](BWindow* window) {
			if (window == this)
				(*fListed)++;
		});
	}

private:
	std::atomic<int>* fListed;
};

class WindowingApp : public BApplication {
public:
	explicit WindowingApp(WindowEvents* events)
		: BApplication("application/x-test"), fEvents(events)
	{
	}
	void ReadyToRun() override
	{
		(new CountedWindow(fEvents, 10))->Show();
		(new CountedWindow(fEvents, 200))->Show();
		new CountedWindow(fEvents, 400);
		counted = CountWindows();
		PostMessage(B_QUIT_REQUESTED);
	}

	int32 counted = -1;

private:
	WindowEvents* fEvents;
};

}

TEST(ApplicationWindows, RunEndsShownAndHiddenWindowsWithoutAskingThem)
{
	ASSERT_TRUE(headless::Use());
	WindowEvents events;
	{
		WindowingApp app(&events);
		app.Run();
		EXPECT_EQ(app.counted, 3);
		EXPECT_EQ(app.CountWindows(), 0);
		EXPECT_EQ(events.destroyed, 3);
	}
	EXPECT_EQ(events.asked, 0);
}

TEST(ApplicationWindows, WindowsAreCountedUntilTheyQuit)
{
	ASSERT_TRUE(headless::Use());
	WindowEvents events;
	WindowingApp app(&events);
	BLooper plain("not a window");
	CountedWindow* window = new CountedWindow(&events, 10);
	window->Show();
	EXPECT_EQ(app.CountWindows(), 1);
	EXPECT_EQ(app.WindowAt(0), window);
	EXPECT_EQ(app.WindowAt(1), nullptr);

	BMessenger messenger(window);
	messenger.SendMessage(B_QUIT_REQUESTED);
	for (int i = 0; i < 5000 && messenger.IsValid(); i++)
		snooze(1000);
	EXPECT_FALSE(messenger.IsValid());
	EXPECT_EQ(events.asked, 1);
	EXPECT_EQ(app.CountWindows(), 0);
}

TEST(ApplicationWindows, AnEndingWindowIsNoLongerListedWhenItsDestructionStarts)
{
	ASSERT_TRUE(headless::Use());
	WindowEvents events;
	WindowingApp app(&events);
	std::atomic<int> listed{0};
	struct Case {
		const char* how;
		bool show;
		void (*end)(BWindow* window);
	} cases[] = {
		{"quit requested, on its own thread", true,
			[](BWindow* w) { BMessenger(w).SendMessage(B_QUIT_REQUESTED); }},
		{"quit from another thread", true,
			[](BWindow* w) { ASSERT_TRUE(w->Lock()); w->Quit(); }},
		{"never shown, quit by its owner", false,
			[](BWindow* w) { w->Lock(); w->Quit(); }},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.how);
		listed = 0;
		BWindow* window = new ListedWindow(&listed);
		if (c.show)
			window->Show();
		int32 id = headless::WindowId(window);
		c.end(window);
		ASSERT_TRUE(headless::WaitClosed(id));
		// ~BWindow takes it off the display, after ~ListedWindow looked.
		EXPECT_EQ(listed, 0);
		EXPECT_EQ(app.CountWindows(), 0);
	}
}

// A window whose Quit() begins while a visit looks at it is deleted only once
// the visit has returned; windows that never ran are not visited.
TEST(ApplicationWindows, AVisitedWindowIsDeletedOnlyAfterTheVisit)
{
	ASSERT_TRUE(headless::Use());
	WindowEvents events;
	WindowingApp app(&events);
	CountedWindow* hidden = new CountedWindow(&events, 10);
	CountedWindow* shown = new CountedWindow(&events, 200);
	shown->Show();
	int32 id = headless::WindowId(shown);
	std::vector<BWindow*> visited;
	headless::VisitRunningWindows([&](BWindow* window) {
		visited.push_back(window);
		// The window hides itself on its own thread before it asks to leave
		// the list, which is held until this returns; hiding needs only the
		// display, so this wait cannot block it. The pause gives a deletion
		// that did not wait for the list the time to show itself.
		BMessenger(window).SendMessage(B_QUIT_REQUESTED);
		EXPECT_TRUE(WaitUntil([id] { return !headless::IsShown(id); }));
		snooze(20000);
		EXPECT_EQ(events.destroyed, 0);
	});
	EXPECT_EQ(visited, std::vector<BWindow*>{shown});
	EXPECT_TRUE(headless::WaitClosed(id));
	EXPECT_EQ(events.destroyed, 1);
	hidden->Lock();
	hidden->Quit();
}

namespace {

// A window whose destructor, on its own thread, still works for a while
// after the window has left the list, as one that waits for its export's
// thread does.
class SlowEndingWindow : public BWindow {
public:
	SlowEndingWindow(std::atomic<int>* started, std::atomic<int>* finished)
		: BWindow(BRect(10, 40, 130, 140), "slow", B_TITLED_WINDOW, 0),
		  fStarted(started),
		  fFinished(finished)
	{
	}
	~SlowEndingWindow() override
	{
		(*fStarted)++;
		snooze(200000);
		(*fFinished)++;
	}

private:
	std::atomic<int>* fStarted;
	std::atomic<int>* fFinished;
};

class QuitWhileEndingApp : public BApplication {
public:
	QuitWhileEndingApp() : BApplication("application/x-test") {}
	void ReadyToRun() override
	{
		BWindow* window = new SlowEndingWindow(&started, &finished);
		window->Show();
		BMessenger(window).SendMessage(B_QUIT_REQUESTED);
		EXPECT_TRUE(WaitUntil([this] { return started > 0; }));
		PostMessage(B_QUIT_REQUESTED);
	}

	std::atomic<int> started{0};
	std::atomic<int> finished{0};
};

}

// Run() returns only once a window that was ending itself has been deleted
// whole, so that the application object (and what it owns, such as the
// colour table) outlives everything a window's ending still reads.
TEST(ApplicationWindows, RunWaitsForAWindowThatIsEndingItself)
{
	ASSERT_TRUE(headless::Use());
	QuitWhileEndingApp app;
	app.Run();
	EXPECT_EQ(app.started, 1);
	EXPECT_EQ(app.finished, 1);
}
