#ifndef _LOOPER_H
#define _LOOPER_H

#include <AppDefs.h>
#include <Handler.h>
#include <Message.h>
#include <OS.h>
#include <memory>

class BMessage;

// A looper owns a thread and a first-in first-out message queue. Messages are
// handled one at a time on that thread with the looper locked.
//
// Lifetime: Quit() ends the looper and deletes the object. Called on the
// looper's own thread, Quit() does not return. Called from another thread
// (which must hold the lock), it waits until the looper's thread has ended.
// A looper whose thread was never started is deleted at once. On its own
// thread Quit() leaves the handler that called it by throwing an exception
// private to the looper: handlers must not swallow it with catch (...).
class BLooper : public BHandler {
public:
	explicit BLooper(const char* name = nullptr, int32 priority = B_NORMAL_PRIORITY);
	virtual ~BLooper();

	// Starts the looper's thread and returns its id.
	virtual thread_id Run();
	virtual void Quit();
	// Consulted on B_QUIT_REQUESTED: true ends the looper. Default true.
	virtual bool QuitRequested();
	virtual void MessageReceived(BMessage* message) override;
	// Hands one message to its handler; B_QUIT_REQUESTED is answered here.
	virtual void DispatchMessage(BMessage* message, BHandler* handler);

	// Queues a copy of the message and returns at once; the caller keeps its message.
	status_t PostMessage(BMessage* message, BHandler* handler = nullptr);
	// Queues a message that carries only the code.
	status_t PostMessage(uint32 what, BHandler* handler = nullptr);

	// Locks nest on the holding thread. Lock() fails (false) once the looper
	// has been quit or is being deleted.
	bool Lock();
	void Unlock();
	bool IsLocked() const;
	thread_id Thread() const;
	thread_id LockingThread() const;
	// The message being handled on the looper's thread, or null.
	BMessage* CurrentMessage() const;

	struct State;

protected:
	// Runs the message loop on the calling thread until the looper quits
	// (what BApplication::Run does on the main thread).
	void Loop();

private:
	static int32 LoopThread(void* data);

	std::shared_ptr<State> fState;
	friend class BMessenger;
	friend class BApplication;
};

#endif
