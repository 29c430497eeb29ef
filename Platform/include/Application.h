#ifndef _APPLICATION_H
#define _APPLICATION_H

#include <Looper.h>

class BWindow;

// The application: a looper that runs on the thread that calls Run().
// Files named on the command line (read from /proc/self/cmdline; arguments
// that name no existing entry are left out, and so are options: arguments
// beginning with '-' before a "--" that ends them) reach RefsReceived as one
// B_REFS_RECEIVED message with one "refs" entry per file, in order, once
// Run() has started: after B_READY_TO_RUN, before what was posted earlier.
class BApplication : public BLooper {
public:
	explicit BApplication(const char* signature);
	virtual ~BApplication();

	// Runs the message loop on the calling thread. Returns once
	// QuitRequested() has answered true; the windows still open are then
	// ended without being asked.
	virtual thread_id Run() override;
	virtual void Quit() override;
	virtual bool QuitRequested() override;
	virtual void ReadyToRun();
	virtual void RefsReceived(BMessage* message);
	virtual void DispatchMessage(BMessage* message, BHandler* handler) override;

	const char* Signature() const;
	int32 CountWindows() const;
	BWindow* WindowAt(int32 index) const;

private:
	// Ends every window still open, without asking it.
	void QuitWindows();

	std::string fSignature;
};

extern BApplication* be_app;

#endif
