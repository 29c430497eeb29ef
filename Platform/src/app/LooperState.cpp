// The shared state of a looper: queue, lock and life.

#include "app/LooperState.h"

// A single mutex guards the fields and a single condition variable wakes both the loop waiting in
// WaitNext and the threads waiting in Lock. Post fills the queue that WaitNext drains. The looper
// lock is not the mutex but the pair fOwner and fLockCount, so it can be held while a handler runs
// and other threads can still post.
BLooper::State::State(BLooper* looper)
	: fLooper(looper)
{
}

status_t BLooper::State::Post(std::unique_ptr<BMessage> message, BHandler* handler, bool atFront)
{
	std::lock_guard<std::mutex> guard(fMutex);
	// Tested under the mutex that MarkDead takes, so nothing can enter the queue after it has been
	// emptied.
	if (fDead)
		return B_BAD_PORT_ID;
	Entry entry{std::move(message), handler};
	if (atFront)
		fQueue.push_front(std::move(entry));
	else
		fQueue.push_back(std::move(entry));
	// Waking just one waiter could pick a thread waiting in Lock and leave the loop asleep.
	fChanged.notify_all();
	return B_OK;
}

BLooper::State::Next BLooper::State::WaitNext(Entry* entry)
{
	std::unique_lock<std::mutex> guard(fMutex);
	fChanged.wait(guard, [this] { return fQuitAsked || fStop || !fQueue.empty(); });
	// A quit outranks a stop and both outrank queued messages; in either case the entry is left as
	// it was.
	if (fQuitAsked)
		return Next::kQuit;
	if (fStop)
		return Next::kStop;
	*entry = std::move(fQueue.front());
	fQueue.pop_front();
	return Next::kMessage;
}

bool BLooper::State::Lock()
{
	thread_id self = find_thread(nullptr);
	std::unique_lock<std::mutex> guard(fMutex);
	if (fDead)
		return false;
	if (fOwner == self) {
		fLockCount++;
		return true;
	}
	fChanged.wait(guard, [this] { return fDead || fOwner < 0; });
	if (fDead)
		return false;
	fOwner = self;
	fLockCount = 1;
	return true;
}

void BLooper::State::Unlock()
{
	thread_id self = find_thread(nullptr);
	std::lock_guard<std::mutex> guard(fMutex);
	if (fOwner != self)
		return;
	// After two calls to Lock the count is 2: the first Unlock leaves 1 and keeps the lock, the
	// second reaches 0 and frees it.
	if (--fLockCount == 0) {
		fOwner = -1;
		fChanged.notify_all();
	}
}

void BLooper::State::UnlockAll()
{
	thread_id self = find_thread(nullptr);
	std::lock_guard<std::mutex> guard(fMutex);
	// fDead is not tested here, because Loop() releases the lock this way after the looper has
	// been deleted.
	if (fOwner != self)
		return;
	fLockCount = 0;
	fOwner = -1;
	fChanged.notify_all();
}

bool BLooper::State::IsLockedByCaller()
{
	thread_id self = find_thread(nullptr);
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner == self;
}

thread_id BLooper::State::Owner()
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fOwner;
}

void BLooper::State::AskToQuit()
{
	std::lock_guard<std::mutex> guard(fMutex);
	fQuitAsked = true;
	fChanged.notify_all();
}

bool BLooper::State::QuitAsked()
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fQuitAsked;
}

void BLooper::State::RequestStop()
{
	std::lock_guard<std::mutex> guard(fMutex);
	fStop = true;
	fChanged.notify_all();
}

void BLooper::State::ClearStop()
{
	std::lock_guard<std::mutex> guard(fMutex);
	fStop = false;
}

void BLooper::State::MarkDead()
{
	// Declared outside the block so that the queued messages are destroyed after the mutex is
	// released.
	std::deque<Entry> dropped;
	{
		std::lock_guard<std::mutex> guard(fMutex);
		fDead = true;
		fLooper = nullptr;
		fWindow = nullptr;
		fCurrent = nullptr;
		dropped.swap(fQueue);
		fChanged.notify_all();
	}
}

bool BLooper::State::IsAlive()
{
	std::lock_guard<std::mutex> guard(fMutex);
	return !fDead;
}

BLooper* BLooper::State::Looper()
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fLooper;
}

void BLooper::State::SetWindow(BWindow* window)
{
	std::lock_guard<std::mutex> guard(fMutex);
	fWindow = window;
	fWindowKnown = true;
}

BWindow* BLooper::State::Window(bool* known)
{
	std::lock_guard<std::mutex> guard(fMutex);
	*known = fWindowKnown || fDead;
	return fWindow;
}

void BLooper::State::SetThread(thread_id thread)
{
	std::lock_guard<std::mutex> guard(fMutex);
	fThread = thread;
}

thread_id BLooper::State::Thread()
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fThread;
}

void BLooper::State::SetCurrent(BMessage* message)
{
	std::lock_guard<std::mutex> guard(fMutex);
	fCurrent = message;
}

BMessage* BLooper::State::Current()
{
	std::lock_guard<std::mutex> guard(fMutex);
	return fCurrent;
}
