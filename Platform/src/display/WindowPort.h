// What a window shares with the display: a safe way to post it messages,
// the pointer as the display last saw it and the frame the user gave it.
// Everything here is guarded by the port's own lock, so the display thread
// never touches the window object itself.
#ifndef WEXLA_DISPLAY_WINDOW_PORT_H
#define WEXLA_DISPLAY_WINDOW_PORT_H

#include <Rect.h>

#include <condition_variable>
#include <mutex>

class BLooper;
class BMessage;

namespace display {

// Messages the display posts to a window (and the window to itself).
enum : uint32 {
	kMsgMouseDown = '_MDN',
	kMsgMouseUp = '_MUP',
	kMsgMouseMoved = '_MMV',
	kMsgKeyDown = '_KYD',
	kMsgFrameChanged = '_FRC',
	kMsgActivated = '_ACT',
	kMsgUpdate = '_UPD',
	kMsgSync = '_SYN',
	kMsgPressedElsewhere = '_PEL',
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

	void SetUserFrame(BRect frame);
	BRect UserFrame() const;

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
	int64 fSyncRequested = 0;
	int64 fSyncDone = 0;
};

} // namespace display

#endif
