// Messengers address a looper through its shared state, never through the
// looper object itself, so a messenger outliving its looper fails cleanly.

#include <Messenger.h>

#include "app/LooperState.h"

// Holds a weak reference to a looper's state and a plain pointer to the target handler. Each
// operation on the target first locks the weak reference, which keeps the state alive for the
// length of that call and comes back null once the state is gone. A messenger without a looper
// takes the same path.
BMessenger::BMessenger() = default;

// On any error the messenger stays without a looper, so a later SendMessage answers B_BAD_PORT_ID.
BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
{
	status_t status = B_OK;
	if (looper == nullptr && handler != nullptr) {
		looper = handler->Looper();
		if (looper == nullptr)
			status = B_BAD_HANDLER;
	} else if (looper == nullptr) {
		status = B_BAD_VALUE;
	} else if (handler != nullptr && handler->Looper() != looper) {
		status = B_MISMATCHED_VALUES;
	}
	if (status == B_OK) {
		fLooper = looper->fState;
		// A looper addressed as its own handler is its preferred handler.
		if (handler != looper)
			fHandler = const_cast<BHandler*>(handler);
	}
	if (result != nullptr)
		*result = status;
}

BMessenger::BMessenger(const BMessenger& other) = default;

BMessenger& BMessenger::operator=(const BMessenger& other) = default;

BMessenger::~BMessenger() = default;

bool BMessenger::IsValid() const
{
	std::shared_ptr<BLooper::State> state = fLooper.lock();
	return state && state->IsAlive();
}

// A null result has two meanings, a vanished looper or its preferred handler; the looper argument
// tells them apart.
BHandler* BMessenger::Target(BLooper** looper) const
{
	std::shared_ptr<BLooper::State> state = fLooper.lock();
	BLooper* target = state ? state->Looper() : nullptr;
	if (looper != nullptr)
		*looper = target;
	return target != nullptr ? fHandler : nullptr;
}

bool BMessenger::LockTarget() const
{
	std::shared_ptr<BLooper::State> state = fLooper.lock();
	return state && state->Lock();
}

status_t BMessenger::SendMessage(BMessage* message) const
{
	if (message == nullptr)
		return B_BAD_VALUE;
	std::shared_ptr<BLooper::State> state = fLooper.lock();
	if (!state)
		return B_BAD_PORT_ID;
	// The looper gets its own copy, so the caller keeps the message and may have it on the stack.
	return state->Post(std::make_unique<BMessage>(*message), fHandler);
}

status_t BMessenger::SendMessage(uint32 what) const
{
	BMessage message(what);
	return SendMessage(&message);
}

bool BMessenger::operator==(const BMessenger& other) const
{
	// Ownership order compares the shared states without locking them, so equality holds even
	// after the looper has gone.
	return !fLooper.owner_before(other.fLooper) && !other.fLooper.owner_before(fLooper)
		&& fHandler == other.fHandler;
}
