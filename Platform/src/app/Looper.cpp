// Loopers: a thread of their own that takes messages from a first-in
// first-out queue and hands them, one at a time and with the looper locked,
// to their handlers.
//
// Ending a looper. Quit() on the looper's own thread deletes the object and
// then throws State::QuitSignal, which unwinds the handler that called it
// back into Loop(); Loop() releases the lock and ends the thread, touching
// nothing of the deleted object. Quit() from another thread asks the loop to
// end, gives up the caller's hold on the lock and waits for the loop thread:
// that thread deletes the object, so a looper is always destroyed on its own
// thread once it runs. A looper that never ran is deleted by Quit() at once.
// Whichever way it ends, the looper leaves the list of live loopers before
// its destruction begins, so that nothing walking the list (the application
// counting its windows) is handed an object that is being torn down.

#include <Looper.h>

#include "app/LooperList.h"
#include "app/LooperState.h"
#include "kernel/Threads.h"

namespace {

void DeleteEnding(BLooper* looper, BLooper::State* state)
{
	BPrivate::RemoveLooper(state);
	delete looper;
}

}

BLooper::BLooper(const char* name, int32)
	: BHandler(name),
	  fState(std::make_shared<State>(this))
{
	SetLooper(this);
	BPrivate::AddLooper(fState);
}

BLooper::~BLooper()
{
	fState->MarkDead();
	BPrivate::RemoveLooper(fState.get());
}

thread_id BLooper::Run()
{
	thread_id thread = fState->Thread();
	if (thread >= 0)
		return thread;
	BPrivate::ClassifyLooper(this, fState.get());
	// A window's thread is counted before it starts, so that the application
	// cannot miss one that has not begun yet.
	bool known;
	bool window = fState->Window(&known) != nullptr;
	if (window)
		BPrivate::WindowThreadStarted();
	thread = spawn_thread(LoopThread, Name(), B_NORMAL_PRIORITY, this);
	if (thread < 0) {
		if (window)
			BPrivate::WindowThreadEnded();
		return thread;
	}
	fState->SetThread(thread);
	resume_thread(thread);
	return thread;
}

int32 BLooper::LoopThread(void* data)
{
	// The looper may be deleted by the time Loop() returns: whether it is a
	// window, counted by Run(), is read first.
	BLooper* looper = static_cast<BLooper*>(data);
	bool known;
	bool window = looper->fState->Window(&known) != nullptr;
	looper->Loop();
	if (window)
		BPrivate::WindowThreadEnded();
	return B_OK;
}

void BLooper::Loop()
{
	// Everything below reaches the looper through this copy, since the
	// object may be deleted while the loop runs.
	std::shared_ptr<State> state = fState;
	state->SetThread(find_thread(nullptr));
	try {
		for (;;) {
			State::Entry entry;
			State::Next next = state->WaitNext(&entry);
			if (next == State::Next::kStop)
				return;
			if (!state->Lock())
				return;
			if (next == State::Next::kQuit || state->QuitAsked()) {
				DeleteEnding(this, state.get());
				state->UnlockAll();
				return;
			}
			state->SetCurrent(entry.message.get());
			DispatchMessage(entry.message.get(), entry.handler != nullptr ? entry.handler : this);
			state->SetCurrent(nullptr);
			state->Unlock();
		}
	} catch (const State::QuitSignal&) {
		state->UnlockAll();
	}
}

void BLooper::Quit()
{
	std::shared_ptr<State> state = fState;
	thread_id self = find_thread(nullptr);
	thread_id thread = state->Thread();
	if (thread < 0) {
		DeleteEnding(this, state.get());
		return;
	}
	if (thread == self) {
		BPrivate::forget_thread(self);
		DeleteEnding(this, state.get());
		throw State::QuitSignal();
	}
	state->AskToQuit();
	state->UnlockAll();
	status_t result;
	wait_for_thread(thread, &result);
}

bool BLooper::QuitRequested()
{
	return true;
}

void BLooper::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (message->what == B_QUIT_REQUESTED && handler == this) {
		if (QuitRequested())
			Quit();
		return;
	}
	if (handler != nullptr)
		handler->MessageReceived(message);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler)
{
	if (message == nullptr)
		return B_BAD_VALUE;
	return fState->Post(std::make_unique<BMessage>(*message), handler);
}

status_t BLooper::PostMessage(uint32 what, BHandler* handler)
{
	return fState->Post(std::make_unique<BMessage>(what), handler);
}

bool BLooper::Lock()
{
	return fState->Lock();
}

void BLooper::Unlock()
{
	fState->Unlock();
}

bool BLooper::IsLocked() const
{
	return fState->IsLockedByCaller();
}

thread_id BLooper::Thread() const
{
	return fState->Thread();
}

thread_id BLooper::LockingThread() const
{
	return fState->Owner();
}

BMessage* BLooper::CurrentMessage() const
{
	return fState->Current();
}
