// The sender side of controls and menu items: a message and a target.

#include <Invoker.h>

#include <Message.h>

BInvoker::BInvoker() = default;

BInvoker::BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper)
	:
	fMessage(message)
{
	if (handler != nullptr || looper != nullptr)
		SetTarget(handler, looper);
}

BInvoker::~BInvoker() = default;

status_t BInvoker::SetMessage(BMessage* message)
{
	// The invoker owns its message. Setting the one it already holds must do nothing, since
	// reset() would delete it and keep the dangling pointer.
	if (message != fMessage.get())
		fMessage.reset(message);
	return B_OK;
}

BMessage* BInvoker::Message() const
{
	return fMessage.get();
}

uint32 BInvoker::Command() const
{
	// 0 stands for having no message.
	return fMessage ? fMessage->what : 0;
}

status_t BInvoker::SetTarget(const BHandler* handler, const BLooper* looper)
{
	if (handler == nullptr && looper == nullptr) {
		fTarget = BMessenger();
		fTargetSet = false;
		return B_OK;
	}
	status_t result = B_OK;
	fTarget = BMessenger(handler, looper, &result);
	// fTargetSet records how the messenger's construction went, and Invoke() relies on it.
	fTargetSet = result == B_OK;
	return result;
}

status_t BInvoker::SetTarget(BMessenger messenger)
{
	fTarget = messenger;
	// An invalid messenger clears the target, yet the answer is still B_OK; IsTargetSet() tells
	// the difference.
	fTargetSet = messenger.IsValid();
	return B_OK;
}

bool BInvoker::IsTargetSet() const
{
	return fTargetSet;
}

BMessenger BInvoker::Messenger() const
{
	return fTarget;
}

status_t BInvoker::Invoke(BMessage* message)
{
	// A message passed in is sent for this call only and does not replace the stored one.
	BMessage* toSend = message != nullptr ? message : fMessage.get();
	if (toSend == nullptr)
		return B_BAD_VALUE;
	if (!fTargetSet)
		return B_BAD_PORT_ID;
	// The messenger queues a copy; the invoker keeps its own message.
	return fTarget.SendMessage(toSend);
}
