// Alerts: Go() blocks its caller until a button is pressed from elsewhere.

#include "ControlsTesting.h"

#include <Alert.h>
#include <Button.h>
#include <HeadlessAlerts.h>
#include <Screen.h>

#include <future>

using namespace controls_testing;

namespace {

::testing::Environment* const gDesktop = ::testing::AddGlobalTestEnvironment(new HeadlessDesktop);

// Runs Go() on a thread of its own; the test plays the user.
struct RunningAlert {
	BAlert* alert;
	std::future<int32> answer;

	explicit RunningAlert(BAlert* a)
		:
		alert(a),
		answer(std::async(std::launch::async, [a] { return a->Go(); }))
	{
		EXPECT_TRUE(WaitUntil([a] { return headless::IsShown(headless::WindowId(a)); }));
		EXPECT_TRUE(headless::Sync(alert));
	}

	// The answer, once it comes (-2 when Go() has not returned in time).
	int32 Answer()
	{
		if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
			return -2;
		return answer.get();
	}

	bool StillWaiting()
	{
		return answer.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready;
	}
};

TEST(Alert, GoReturnsTheIndexOfTheClickedButton)
{
	for (int32 pressed : {0, 1, 2}) {
		RunningAlert running(new BAlert("question", "Which one?", "Zero", "One", "Two"));
		EXPECT_TRUE(running.StillWaiting());
		BButton* button = running.alert->ButtonAt(pressed);
		ASSERT_NE(button, nullptr);
		int32 id = headless::WindowId(running.alert);
		headless::Click(running.alert, CentreInWindow(button));
		EXPECT_EQ(running.Answer(), pressed);
		EXPECT_TRUE(headless::WaitClosed(id)) << "the alert ends itself";
	}
}

TEST(Alert, EnterPressesTheLastButtonAndEscapeTheFirstOfSeveral)
{
	RunningAlert enter(new BAlert("t", "Enter", "Cancel", "OK"));
	headless::KeyDown(enter.alert, (char)B_ENTER);
	EXPECT_EQ(enter.Answer(), 1);

	RunningAlert escape(new BAlert("t", "Escape", "Cancel", "Maybe", "OK"));
	headless::KeyDown(escape.alert, (char)B_ESCAPE);
	EXPECT_EQ(escape.Answer(), 0);

	RunningAlert single(new BAlert("file error", "Attempt to read empty file.", "OK"));
	headless::KeyDown(single.alert, (char)B_ESCAPE);
	EXPECT_TRUE(single.StillWaiting()) << "Escape does nothing with one button";
	headless::KeyDown(single.alert, (char)B_ENTER);
	EXPECT_EQ(single.Answer(), 0);
}

TEST(Alert, LaysOutTitleTextAndButtonsCentredOnTheScreen)
{
	RunningAlert running(new BAlert("out of memory", "Ran out of memory generating file", "OK",
		nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT));
	BAlert* alert = running.alert;
	int32 id = headless::WindowId(alert);
	EXPECT_EQ(headless::Title(id), "out of memory");
	EXPECT_EQ(headless::Type(id), B_MODAL_WINDOW);
	EXPECT_STREQ(alert->Text(), "Ran out of memory generating file");
	EXPECT_EQ(alert->CountButtons(), 1);
	EXPECT_EQ(alert->ButtonAt(1), nullptr);

	BRect screen = BScreen().Frame();
	BRect frame = alert->Frame();
	EXPECT_NEAR((frame.left + frame.right) / 2, (screen.left + screen.right) / 2, 1);
	EXPECT_NEAR((frame.top + frame.bottom) / 2, (screen.top + screen.bottom) / 2, 1);

	alert->Lock();
	BButton* ok = alert->ButtonAt(0);
	BRect button = ok->Frame();
	EXPECT_STREQ(ok->Label(), "OK");
	EXPECT_TRUE(ok->IsDefault());
	alert->Unlock();
	BRect bounds = frame.OffsetToCopy(0, 0);
	EXPECT_GE(button.Width(), 74) << "usual width even for a short label";
	EXPECT_NEAR(button.right, bounds.right - 10, 1);
	EXPECT_NEAR(button.bottom, bounds.bottom - 10, 1);
	headless::KeyDown(alert, (char)B_ENTER);
	EXPECT_EQ(running.Answer(), 0);
}

TEST(Alert, ClosingWithoutAButtonAnswersMinusOne)
{
	RunningAlert running(new BAlert("t", "Close me", "OK"));
	headless::CloseBox(running.alert);
	EXPECT_EQ(running.Answer(), -1);
}

TEST(Alert, GoFromAWindowThreadBlocksThatWindowUntilAnswered)
{
	struct Asking : RecordingWindow {
		std::promise<int32> result;
		void MessageReceived(BMessage* message) override
		{
			if (message->what == 'ask ') {
				result.set_value((new BAlert("Fractal", "Unable to read fractal", "OK"))->Go());
				return;
			}
			RecordingWindow::MessageReceived(message);
		}
	};
	ASSERT_TRUE(WaitUntilNoWindowOfType(B_MODAL_WINDOW));
	Asking* window = new Asking;
	std::future<int32> result = window->result.get_future();
	window->Show();
	window->PostMessage('ask ');
	BAlert* alert = headless::WaitForAlert();
	ASSERT_NE(alert, nullptr);
	EXPECT_STREQ(alert->Text(), "Unable to read fractal");
	ASSERT_TRUE(headless::Sync(alert));
	window->PostMessage(7);
	EXPECT_FALSE(window->WaitFor(1, 200000)) << "the window waits for the alert";
	headless::KeyDown(alert, (char)B_ENTER);
	ASSERT_EQ(result.wait_for(std::chrono::seconds(5)), std::future_status::ready);
	EXPECT_EQ(result.get(), 0);
	EXPECT_TRUE(window->WaitFor(1));
	EXPECT_EQ(window->Codes(), (std::vector<uint32>{7}));
	EXPECT_EQ(headless::WaitForAlert(100000), nullptr) << "an answered alert is no longer found";
	Close(window);
}

} // namespace
