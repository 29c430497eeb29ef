#ifndef PLATFORM_APP_LOOPER_STATE_H
#define PLATFORM_APP_LOOPER_STATE_H

#include <Looper.h>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

class BWindow;

// What a looper shares with the messengers that address it: its queue, its
// lock and whether it is still alive. The looper object holds it and
// messengers hold weak references, so it may outlive the looper; once the
// looper is gone it is marked dead and refuses posts and locks, and nothing
// in it leads back to the deleted object.
struct BLooper::State {
	struct Entry {
		std::unique_ptr<BMessage> message;
		BHandler* handler = nullptr;
	};

	// What the loop is to do next.
	enum class Next { kMessage, kQuit, kStop };

	// Thrown by Quit() on the looper's own thread, after the object has been
	// deleted, to leave the message loop from inside a handler. Loop()
	// catches it; handlers must let it pass.
	struct QuitSignal {};

	explicit State(BLooper* looper);

	// Queues the message (taken over) for the handler (null: the looper's
	// own). B_BAD_PORT_ID once the looper is dead.
	status_t Post(std::unique_ptr<BMessage> message, BHandler* handler, bool atFront = false);
	// Blocks until there is a message, a quit or a stop.
	Next WaitNext(Entry* entry);

	// The looper lock; it nests on the holding thread. Lock() fails once the
	// looper is dead, also for threads already waiting for it.
	bool Lock();
	void Unlock();
	// Drops every nesting level the calling thread holds.
	void UnlockAll();
	bool IsLockedByCaller();
	thread_id Owner();

	// The loop is to end without handling what is queued, deleting the looper.
	void AskToQuit();
	bool QuitAsked();
	// The loop is to end after the current message, keeping the looper.
	void RequestStop();
	void ClearStop();

	// Called by the looper's destructor: refuses everything from now on and
	// drops the queued messages.
	void MarkDead();
	bool IsAlive();
	// The looper object while it is alive, else null.
	BLooper* Looper();
	// The looper as a window, recorded while it was certainly alive (when
	// it started running) so that later questions need not look at an
	// object that may be under destruction. *known is false when that has
	// not happened yet.
	void SetWindow(BWindow* window);
	BWindow* Window(bool* known);

	void SetThread(thread_id thread);
	thread_id Thread();
	void SetCurrent(BMessage* message);
	BMessage* Current();

private:
	std::mutex fMutex;
	std::condition_variable fChanged;
	std::deque<Entry> fQueue;
	BLooper* fLooper;
	BWindow* fWindow = nullptr;
	bool fWindowKnown = false;
	bool fDead = false;
	bool fQuitAsked = false;
	bool fStop = false;
	thread_id fThread = -1;
	thread_id fOwner = -1;
	int32 fLockCount = 0;
	BMessage* fCurrent = nullptr;
};

#endif
