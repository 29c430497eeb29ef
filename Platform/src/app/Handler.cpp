// Handlers: named receivers of messages, attached to at most one looper.

#include <Handler.h>

BHandler::BHandler(const char* name)
	: fName(name != nullptr ? name : "")
{
}

BHandler::~BHandler() = default;

void BHandler::MessageReceived(BMessage*)
{
	// A message nobody understands is dropped.
}

const char* BHandler::Name() const
{
	return fName.c_str();
}

void BHandler::SetName(const char* name)
{
	fName = name != nullptr ? name : "";
}

BLooper* BHandler::Looper() const
{
	return fLooper;
}

void BHandler::SetLooper(BLooper* looper)
{
	fLooper = looper;
}
