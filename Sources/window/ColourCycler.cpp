// The clock of Cycle Colours.

#include "ColourCycler.h"

#include <ColouringChoices.h>

#include <chrono>
#include <pthread.h>

namespace {

constexpr std::chrono::microseconds kFrameInterval(33333);

} // namespace

ColourCycler::ColourCycler(BMessenger target, uint32 what)
	: fTarget(target), fWhat(what), fStartTime(system_time()), fFramePending(false),
	  fStopping(false), fThread(&ColourCycler::Run, this)
{
}

ColourCycler::~ColourCycler()
{
	{
		std::lock_guard<std::mutex> hold(fLock);
		fStopping = true;
	}
	fWake.notify_all();
	fThread.join();
}

void ColourCycler::FrameTaken()
{
	fFramePending = false;
}

void ColourCycler::Run()
{
	// Named, as the kit's threads are, so that a debugger or a test can
	// tell it from the render workers that come and go.
	pthread_setname_np(pthread_self(), kColourCycleThreadName);
	std::unique_lock<std::mutex> hold(fLock);
	auto next = std::chrono::steady_clock::now();
	while (!fStopping) {
		next += kFrameInterval;
		if (fWake.wait_until(hold, next, [this] { return fStopping; }))
			break;
		// Sent unlocked: the window's thread may be waiting in the
		// destructor while its queue is full.
		if (!fFramePending.exchange(true)) {
			hold.unlock();
			fTarget.SendMessage(fWhat);
			hold.lock();
		}
		// A late frame is not made up for: the next comes a frame from now.
		auto now = std::chrono::steady_clock::now();
		if (next < now)
			next = now;
	}
}

double ColourCycler::PassesTurned() const
{
	return (double)(system_time() - fStartTime) / 1e6 / kCyclePassSeconds;
}
