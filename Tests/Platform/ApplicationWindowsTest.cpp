#include <Application.h>
#include <HeadlessDisplay.h>
#include <Messenger.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <atomic>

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
