#include "display/WindowPort.h"

#include <Looper.h>
#include <Message.h>

#include <chrono>
#include <thread>

namespace display {

namespace {

// The innermost mark of the calling thread.
thread_local HandlingMark* tCurrentMark = nullptr;

} // namespace

WindowPort::WindowPort(BLooper* looper, BRect frame)
	: fLooper(looper), fUserFrame(frame)
{
}

bool WindowPort::Post(BMessage* message)
{
	std::lock_guard<std::mutex> hold(fLock);
	return fLooper != nullptr && fLooper->PostMessage(message) == B_OK;
}

bool WindowPort::Post(uint32 what)
{
	BMessage message(what);
	return Post(&message);
}

void WindowPort::Detach()
{
	std::lock_guard<std::mutex> hold(fLock);
	fLooper = nullptr;
	fSynced.notify_all();
}

bool WindowPort::IsDetached() const
{
	std::lock_guard<std::mutex> hold(fLock);
	return fLooper == nullptr;
}

void WindowPort::SetPointer(BPoint where, uint32 buttons)
{
	std::lock_guard<std::mutex> hold(fLock);
	fPointer = where;
	fButtons = buttons;
}

void WindowPort::GetPointer(BPoint* where, uint32* buttons) const
{
	std::lock_guard<std::mutex> hold(fLock);
	if (where != nullptr)
		*where = fPointer;
	if (buttons != nullptr)
		*buttons = fButtons;
}

void WindowPort::AddWheel(BPoint where, float deltaX, float deltaY)
{
	std::lock_guard<std::mutex> hold(fLock);
	fPointer = where;
	fWheelWhere = where;
	fWheelX += deltaX;
	fWheelY += deltaY;
	if (fWheelPosted || fLooper == nullptr)
		return;
	BMessage message(kMsgMouseWheel);
	fWheelPosted = fLooper->PostMessage(&message) == B_OK;
}

bool WindowPort::TakeWheel(BPoint* where, float* deltaX, float* deltaY)
{
	std::lock_guard<std::mutex> hold(fLock);
	bool any = fWheelPosted;
	*where = fWheelWhere;
	*deltaX = fWheelX;
	*deltaY = fWheelY;
	fWheelX = fWheelY = 0;
	fWheelPosted = false;
	return any;
}

void WindowPort::SetUserFrame(BRect frame)
{
	std::lock_guard<std::mutex> hold(fLock);
	fUserFrame = frame;
}

BRect WindowPort::UserFrame() const
{
	std::lock_guard<std::mutex> hold(fLock);
	return fUserFrame;
}

void WindowPort::BeginHandling()
{
	std::lock_guard<std::mutex> hold(fLock);
	if (fHandling++ == 0)
		fHandlingSince = std::chrono::steady_clock::now();
}

void WindowPort::EndHandling()
{
	std::lock_guard<std::mutex> hold(fLock);
	fHandling--;
}

void WindowPort::PauseHandling()
{
	std::lock_guard<std::mutex> hold(fLock);
	fPaused++;
}

void WindowPort::ResumeHandling()
{
	std::lock_guard<std::mutex> hold(fLock);
	// The wait for the user does not count towards the time spent.
	if (--fPaused == 0)
		fHandlingSince = std::chrono::steady_clock::now();
}

bool WindowPort::IsUnresponsive() const
{
	std::lock_guard<std::mutex> hold(fLock);
	return fHandling > 0 && fPaused == 0
		&& std::chrono::steady_clock::now() - fHandlingSince > kBusyCursorDelay;
}

bool WindowPort::Sync(int64 timeoutMicros)
{
	std::unique_lock<std::mutex> hold(fLock);
	if (fLooper == nullptr)
		return false;
	int64 token = ++fSyncRequested;
	BMessage message(kMsgSync);
	message.AddInt64("token", token);
	if (fLooper->PostMessage(&message) != B_OK)
		return false;
	return fSynced.wait_for(hold, std::chrono::microseconds(timeoutMicros),
		[&] { return fSyncDone >= token || fLooper == nullptr; })
		&& fSyncDone >= token;
}

void WindowPort::SyncReached(int64 token)
{
	std::lock_guard<std::mutex> hold(fLock);
	if (token > fSyncDone)
		fSyncDone = token;
	fSynced.notify_all();
}

void PostLater(std::shared_ptr<WindowPort> port, uint32 what, std::chrono::milliseconds delay)
{
	std::thread([port = std::move(port), what, delay] {
		std::this_thread::sleep_for(delay);
		port->Post(what);
	}).detach();
}

HandlingMark::HandlingMark(std::shared_ptr<WindowPort> port)
	: fPort(std::move(port)), fOuter(tCurrentMark)
{
	fPort->BeginHandling();
	tCurrentMark = this;
}

HandlingMark::~HandlingMark()
{
	tCurrentMark = fOuter;
	fPort->EndHandling();
}

WaitingForUser::WaitingForUser()
	: fPort(tCurrentMark != nullptr ? tCurrentMark->fPort.get() : nullptr)
{
	if (fPort != nullptr)
		fPort->PauseHandling();
}

WaitingForUser::~WaitingForUser()
{
	if (fPort != nullptr)
		fPort->ResumeHandling();
}

} // namespace display
