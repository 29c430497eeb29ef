// Loopers that keep a copy of every message they receive, so that a test
// can wait for what is sent to them: a plain looper and a window.
#ifndef TESTS_SUPPORT_RECORDER_H
#define TESTS_SUPPORT_RECORDER_H

#include <Looper.h>
#include <Message.h>
#include <Window.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

template <class Looper>
class Recording : public Looper {
public:
	using Looper::Looper;

	void MessageReceived(BMessage* message) override
	{
		std::lock_guard<std::mutex> hold(fLock);
		fMessages.push_back(*message);
		fArrived.notify_all();
	}

	// Waits until at least count messages have come; false on time-out.
	bool WaitFor(size_t count, bigtime_t timeout = 5000000)
	{
		std::unique_lock<std::mutex> hold(fLock);
		return fArrived.wait_for(hold, std::chrono::microseconds(timeout),
			[&] { return fMessages.size() >= count; });
	}

	std::vector<BMessage> Messages()
	{
		std::lock_guard<std::mutex> hold(fLock);
		return fMessages;
	}

	// The codes of the messages, in the order they came.
	std::vector<uint32> Codes()
	{
		std::lock_guard<std::mutex> hold(fLock);
		std::vector<uint32> codes;
		for (const BMessage& message : fMessages)
			codes.push_back(message.what);
		return codes;
	}

private:
	std::mutex fLock;
	std::condition_variable fArrived;
	std::vector<BMessage> fMessages;
};

class Recorder : public Recording<BLooper> {
public:
	Recorder() : Recording("recorder") {}
};

class RecordingWindow : public Recording<BWindow> {
public:
	explicit RecordingWindow(BRect frame = BRect(100, 100, 400, 300))
		: Recording(frame, "recording", B_TITLED_WINDOW, 0)
	{
	}
};

#endif
