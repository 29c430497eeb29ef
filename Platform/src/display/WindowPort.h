// What a window shares with the display: a safe way to post it messages,
// the pointer as the display last saw it and the frame the user gave it.
// Everything here is guarded by the port's own lock, so the display thread
// never touches the window object itself.
#ifndef WEXLA_DISPLAY_WINDOW_PORT_H
#define WEXLA_DISPLAY_WINDOW_PORT_H

#include <AppDefs.h>
#include <Rect.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class BLooper;
class BMessage;

namespace display {

// Messages the display posts to a window (and the window to itself).
enum : uint32 {
	kMsgMouseDown = '_MDN',
	kMsgMouseUp = '_MUP',
	kMsgMouseMoved = '_MMV',
	kMsgMouseWheel = '_MWH',
	kMsgKeyDown = B_KEY_DOWN,
	kMsgFrameChanged = '_FRC',
	kMsgActivated = '_ACT',
	kMsgUpdate = '_UPD',
	kMsgSync = '_SYN',
	kMsgPressedElsewhere = '_PEL',
	kMsgFlashOver = '_FLO',
	// The display could not make the window; the string "reason" says why.
	kMsgRefused = '_RFS'
};

class WindowPort {
public:
	explicit WindowPort(BLooper* looper, BRect frame);

	// Posts a copy of the message unless the window has gone.
	bool Post(BMessage* message);
	bool Post(uint32 what);
	// The window is going away: later posts are dropped and waiters woken.
	void Detach();
	bool IsDetached() const;

	void SetPointer(BPoint where, uint32 buttons);
	void GetPointer(BPoint* where, uint32* buttons) const;

	// Wheel turns are added up here until the window takes them, so that
	// turns made while it is busy reach it as one message: the first turn
	// after a take posts kMsgMouseWheel, later ones only add to it.
	void AddWheel(BPoint where, float deltaX, float deltaY);
	// The sums since the last take and where the pointer was at the latest
	// turn; false when there was nothing to take.
	bool TakeWheel(BPoint* where, float* deltaX, float* deltaY);

	void SetUserFrame(BRect frame);
	BRect UserFrame() const;

	// The window's thread marks the time it spends handling messages (see
	// HandlingMark), so that the display can tell a window that does not
	// answer: one that has been inside one message for longer than
	// kBusyCursorDelay, not counting the time it waits for the user.
	void BeginHandling();
	void EndHandling();
	void PauseHandling();
	void ResumeHandling();
	bool IsUnresponsive() const;

	// Synchronisation for tests: Sync() is answered once the window has
	// handled every message queued before it and drawn.
	bool Sync(int64 timeoutMicros);
	void SyncReached(int64 token);

private:
	mutable std::mutex fLock;
	std::condition_variable fSynced;
	BLooper* fLooper;
	BPoint fPointer;
	uint32 fButtons = 0;
	BRect fUserFrame;
	BPoint fWheelWhere;
	float fWheelX = 0;
	float fWheelY = 0;
	bool fWheelPosted = false;
	int32 fHandling = 0;
	int32 fPaused = 0;
	std::chrono::steady_clock::time_point fHandlingSince;
	int64 fSyncRequested = 0;
	int64 fSyncDone = 0;
};

// Posts the code to the port's window once the delay has passed (from a
// thread of its own; nothing is posted if the window has gone by then).
void PostLater(std::shared_ptr<WindowPort> port, uint32 what, std::chrono::milliseconds delay);

// How long a window may be inside one message before the pointer over it
// shows the busy cursor.
constexpr std::chrono::milliseconds kBusyCursorDelay(333);

// Marks the calling thread as handling a message of the port's window for
// the mark's lifetime.
class HandlingMark {
public:
	explicit HandlingMark(std::shared_ptr<WindowPort> port);
	~HandlingMark();
	HandlingMark(const HandlingMark&) = delete;
	HandlingMark& operator=(const HandlingMark&) = delete;

private:
	friend class WaitingForUser;
	std::shared_ptr<WindowPort> fPort;
	HandlingMark* fOuter;
};

// Made by a thread that blocks until the user answers (a modal alert): while
// it lasts, the window whose message the thread is handling, if any, does
// not count as busy.
class WaitingForUser {
public:
	WaitingForUser();
	~WaitingForUser();
	WaitingForUser(const WaitingForUser&) = delete;
	WaitingForUser& operator=(const WaitingForUser&) = delete;

private:
	WindowPort* fPort;
};

} // namespace display

#endif
