#ifndef _MESSENGER_H
#define _MESSENGER_H

#include <Looper.h>
#include <SupportDefs.h>
#include <memory>

class BMessage;

// A safe address of a looper (and optionally one of its handlers): sending
// to a looper that has gone fails with B_BAD_PORT_ID instead of crashing.
class BMessenger {
public:
	BMessenger();
	BMessenger(const BHandler* handler, const BLooper* looper = nullptr, status_t* result = nullptr);
	BMessenger(const BMessenger& other);
	BMessenger& operator=(const BMessenger& other);
	~BMessenger();

	bool IsValid() const;
	bool IsTargetLocal() const { return true; }
	// The target looper if it still exists (*looper receives it), the handler or null.
	BHandler* Target(BLooper** looper) const;
	bool LockTarget() const;

	status_t SendMessage(BMessage* message) const;
	status_t SendMessage(uint32 what) const;

	bool operator==(const BMessenger& other) const;

private:
	std::weak_ptr<BLooper::State> fLooper;
	BHandler* fHandler = nullptr;
};

#endif
