// The application: the looper that runs on the thread calling Run(), which
// is the main thread in a program.
//
// Files named on the command line are read from /proc/self/cmdline by the
// constructor, so main need not pass its arguments. Each argument that names
// an existing entry (a symbolic link that leads nowhere included, so that the
// program can say why it cannot be read) becomes one "refs" entry_ref (made
// absolute) of a single B_REFS_RECEIVED message; other arguments are
// ignored, and so are options: arguments that begin with '-', up to a "--"
// that ends them. When Run() starts, B_READY_TO_RUN is handled first, then
// that message, then whatever was posted before Run().

#include <Application.h>

#include <Entry.h>

#include "app/LooperList.h"
#include "app/LooperState.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

BApplication* be_app = nullptr;

namespace {

std::vector<std::string> CommandLineArguments()
{
	std::ifstream file("/proc/self/cmdline", std::ios::binary);
	std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
	std::vector<std::string> arguments;
	size_t start = 0;
	while (start < all.size()) {
		size_t end = all.find('\0', start);
		if (end == std::string::npos)
			end = all.size();
		arguments.push_back(all.substr(start, end - start));
		start = end + 1;
	}
	if (!arguments.empty())
		arguments.erase(arguments.begin());
	return arguments;
}

// The arguments that may name files: all but the options, which are the
// program's own business. A lone "-" is a name.
std::vector<std::string> FileArguments()
{
	std::vector<std::string> files;
	bool options = true;
	for (const std::string& argument : CommandLineArguments()) {
		if (options && argument == "--")
			options = false;
		else if (!options || argument.size() < 2 || argument[0] != '-')
			files.push_back(argument);
	}
	return files;
}

std::unique_ptr<BMessage> RefsFromCommandLine()
{
	auto message = std::make_unique<BMessage>(B_REFS_RECEIVED);
	for (const std::string& argument : FileArguments()) {
		struct stat info;
		entry_ref ref;
		if (lstat(argument.c_str(), &info) == 0
			&& get_ref_for_path(argument.c_str(), &ref) == B_OK)
			message->AddRef("refs", &ref);
	}
	if (message->IsEmpty())
		return nullptr;
	return message;
}

}

BApplication::BApplication(const char* signature)
	: BLooper(signature),
	  fSignature(signature != nullptr ? signature : "")
{
	be_app = this;
	std::unique_ptr<BMessage> refs = RefsFromCommandLine();
	if (refs)
		fState->Post(std::move(refs), nullptr);
}

BApplication::~BApplication()
{
	if (be_app == this)
		be_app = nullptr;
}

thread_id BApplication::Run()
{
	// The command-line refs were queued by the constructor; what else was
	// posted since comes after them, and B_READY_TO_RUN comes first of all.
	thread_id self = find_thread(nullptr);
	fState->SetThread(self);
	fState->ClearStop();
	fState->Post(std::make_unique<BMessage>(B_READY_TO_RUN), nullptr, true);
	Loop();
	QuitWindows();
	BPrivate::WaitForWindowThreads();
	return self;
}

void BApplication::QuitWindows()
{
	// The lock is taken before anything else: a window that is ending
	// itself holds it until its object is gone, and then refuses it.
	for (const BPrivate::WindowEntry& entry : BPrivate::Windows()) {
		if (!entry.state->Lock())
			continue;
		BLooper* window = entry.state->Looper();
		if (window != nullptr)
			window->Quit();
		else
			entry.state->Unlock();
	}
}

void BApplication::Quit()
{
	// The application object is deleted by its owner, not here: Quit only
	// makes Run() return once the current message has been handled.
	fState->RequestStop();
}

bool BApplication::QuitRequested()
{
	return true;
}

void BApplication::ReadyToRun()
{
}

void BApplication::RefsReceived(BMessage*)
{
}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
	if (handler == this) {
		switch (message->what) {
			case B_READY_TO_RUN:
				ReadyToRun();
				return;
			case B_REFS_RECEIVED:
				RefsReceived(message);
				return;
		}
	}
	BLooper::DispatchMessage(message, handler);
}

const char* BApplication::Signature() const
{
	return fSignature.c_str();
}

int32 BApplication::CountWindows() const
{
	return (int32)BPrivate::Windows().size();
}

BWindow* BApplication::WindowAt(int32 index) const
{
	std::vector<BPrivate::WindowEntry> windows = BPrivate::Windows();
	if (index < 0 || (size_t)index >= windows.size())
		return nullptr;
	return windows[index].window;
}
