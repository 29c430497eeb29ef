// Helpers for the control tests: the in-memory display for the whole test
// program, a window that records the codes of the messages it receives, and
// waiting for the windows that controls open to go.
#ifndef TESTS_INTERFACE_CONTROLS_TESTING_H
#define TESTS_INTERFACE_CONTROLS_TESTING_H

#include <HeadlessDisplay.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace controls_testing {

// Chooses the headless display for the whole test program.
class Desktop : public ::testing::Environment {
public:
	void SetUp() override { ASSERT_TRUE(headless::Use()); }
};

// A window that records the code of every message that reaches
// MessageReceived, so tests can wait for what controls send it.
class RecordingWindow : public BWindow {
public:
	explicit RecordingWindow(BRect frame = BRect(100, 100, 400, 300))
		:
		BWindow(frame, "recording", B_TITLED_WINDOW, 0)
	{
	}

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> guard(fLock);
		fCodes.push_back(message->what);
		fChanged.notify_all();
	}

	// Waits until at least count messages have arrived; answers what has arrived.
	std::vector<uint32> WaitFor(size_t count, int milliseconds = 3000)
	{
		std::unique_lock<std::mutex> guard(fLock);
		fChanged.wait_for(guard, std::chrono::milliseconds(milliseconds),
			[&] { return fCodes.size() >= count; });
		return fCodes;
	}

	std::vector<uint32> Codes()
	{
		std::lock_guard<std::mutex> guard(fLock);
		return fCodes;
	}

private:
	std::mutex fLock;
	std::condition_variable fChanged;
	std::vector<uint32> fCodes;
};

// Quits a window from the test thread.
inline void Close(BWindow* window)
{
	if (window->Lock())
		window->Quit();
}

// Runs the function with the window locked and answers what it answers.
template <typename Function>
auto Locked(BWindow* window, Function function)
{
	struct Unlock {
		BWindow* window;
		~Unlock() { window->Unlock(); }
	};
	window->Lock();
	Unlock unlock{window};
	return function();
}

// Polls the condition until it holds or the time is up; answers whether it holds.
template <typename Condition>
bool WaitUntil(Condition condition, int milliseconds = 5000)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
	while (!condition()) {
		if (std::chrono::steady_clock::now() >= deadline)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return true;
}

// Whether no window of that type remains, waiting a little for it to go.
inline bool WaitUntilNoWindowOfType(window_type type, int milliseconds = 3000)
{
	auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
	do {
		bool found = false;
		for (int32 id : headless::Windows())
			found = found || (headless::Type(id) == type && headless::IsShown(id));
		if (!found)
			return true;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	} while (std::chrono::steady_clock::now() < deadline);
	return false;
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
