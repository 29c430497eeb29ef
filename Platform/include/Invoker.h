#ifndef _INVOKER_H
#define _INVOKER_H

#include <Messenger.h>
#include <memory>

class BHandler;
class BLooper;
class BMessage;

// Something that sends its message to a target when invoked. The invoker
// owns its message. With no target set, the message goes to the window of
// the control or menu that invokes it.
class BInvoker {
public:
	BInvoker();
	BInvoker(BMessage* message, const BHandler* handler, const BLooper* looper = nullptr);
	virtual ~BInvoker();
	BInvoker(const BInvoker&) = delete;
	BInvoker& operator=(const BInvoker&) = delete;

	virtual status_t SetMessage(BMessage* message);
	BMessage* Message() const;
	uint32 Command() const;

	virtual status_t SetTarget(const BHandler* handler, const BLooper* looper = nullptr);
	virtual status_t SetTarget(BMessenger messenger);
	bool IsTargetSet() const;
	BMessenger Messenger() const;

	// Sends a copy of the message (or of the given one) to the target.
	virtual status_t Invoke(BMessage* message = nullptr);

private:
	std::unique_ptr<BMessage> fMessage;
	BMessenger fTarget;
	bool fTargetSet = false;
};

#endif
