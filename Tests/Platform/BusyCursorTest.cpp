// The busy cursor: shown over a window whose thread has been inside one
// message for a while, gone as soon as it answers, and not shown while the
// thread waits for the user in an alert.

#include <Alert.h>
#include <HeadlessAlerts.h>
#include <HeadlessDisplay.h>
#include <Waiting.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

enum : uint32 { kBlock = 'blok', kAsk = 'ask ' };

// Blocks its thread on kBlock until released; asks an alert on kAsk.
class SlowWindow : public BWindow {
public:
	SlowWindow() : BWindow(BRect(100, 100, 300, 200), "slow", B_TITLED_WINDOW, 0) {}

	void MessageReceived(BMessage* message) override
	{
		if (message->what == kAsk) {
			(new BAlert("ask", "Well?", "OK"))->Go();
		} else if (message->what == kBlock) {
			std::unique_lock<std::mutex> hold(fLock);
			fReleased.wait(hold, [this] { return fRelease; });
		} else {
			BWindow::MessageReceived(message);
		}
	}

	void Release()
	{
		std::lock_guard<std::mutex> hold(fLock);
		fRelease = true;
		fReleased.notify_all();
	}

private:
	std::mutex fLock;
	std::condition_variable fReleased;
	bool fRelease = false;
};

TEST(BusyCursor, ShowsOverAWindowThatDoesNotAnswerUntilItDoes)
{
	ASSERT_TRUE(headless::Use());
	SlowWindow* window = new SlowWindow;
	window->Show();
	ASSERT_TRUE(headless::Sync(window));
	int32 id = headless::WindowId(window);
	EXPECT_FALSE(headless::ShowsBusyCursor(id)) << "an idle window is not busy";

	window->PostMessage(kBlock);
	EXPECT_TRUE(WaitUntil([&] { return headless::ShowsBusyCursor(id); }));
	window->Release();
	EXPECT_TRUE(WaitUntil([&] { return !headless::ShowsBusyCursor(id); }));

	// Waiting for the user in an alert is not being busy. The alert is shown
	// only once the wait is marked, so well after it shows the window must
	// still count as answering.
	window->PostMessage(kAsk);
	BAlert* alert = headless::WaitForAlert();
	ASSERT_NE(alert, nullptr);
	std::this_thread::sleep_for(std::chrono::milliseconds(700));
	EXPECT_FALSE(headless::ShowsBusyCursor(id));
	headless::KeyDown(alert, (char)B_ENTER);
	ASSERT_TRUE(headless::Sync(window));
	EXPECT_FALSE(headless::ShowsBusyCursor(id));
	if (window->Lock())
		window->Quit();
}

} // namespace
