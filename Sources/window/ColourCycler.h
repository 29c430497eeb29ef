#ifndef COLOUR_CYCLER_H
#define COLOUR_CYCLER_H

// The clock of Cycle Colours: a thread that asks its window for a frame
// about thirty times a second, never asking again before the window has
// taken the last frame, so that frames never pile up behind a busy window.

#include <Messenger.h>
#include <OS.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The name of the cycler's thread.
constexpr const char* kColourCycleThreadName = "colour cycle";

class ColourCycler {
public:
	// Sends `what` to `target` for every frame, from now until it goes.
	ColourCycler(BMessenger target, uint32 what);
	~ColourCycler();
	ColourCycler(const ColourCycler&) = delete;
	ColourCycler& operator=(const ColourCycler&) = delete;

	// The window has drawn the last frame: the next may be asked for.
	void FrameTaken();
	// The passes the palette has turned since cycling began, by the clock
	// (kCyclePassSeconds a pass).
	double PassesTurned() const;

private:
	void Run();

	const BMessenger fTarget;
	const uint32 fWhat;
	const bigtime_t fStartTime;
	std::atomic<bool> fFramePending;
	std::mutex fLock;
	std::condition_variable fWake;
	bool fStopping;
	std::thread fThread;
};

#endif
