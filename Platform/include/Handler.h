#ifndef _HANDLER_H
#define _HANDLER_H

#include <SupportDefs.h>
#include <string>

class BLooper;
class BMessage;

// Something that handles messages in a looper's thread.
class BHandler {
public:
	explicit BHandler(const char* name = nullptr);
	virtual ~BHandler();
	BHandler(const BHandler&) = delete;
	BHandler& operator=(const BHandler&) = delete;

	virtual void MessageReceived(BMessage* message);

	const char* Name() const;
	void SetName(const char* name);
	BLooper* Looper() const;

protected:
	// The looper a handler belongs to; set by the looper (and by windows for views).
	void SetLooper(BLooper* looper);
	friend class BLooper;

private:
	std::string fName;
	BLooper* fLooper = nullptr;
};

#endif
