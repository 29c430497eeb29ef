// The process-wide list of live loopers, which the application walks to
// count and end its windows.

#include "app/LooperList.h"

#include "app/LooperState.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>

BWindow* (*BPrivate::gLooperAsWindow)(BLooper* looper) = nullptr;

namespace {

struct LooperTable {
	std::mutex lock;
	std::vector<std::shared_ptr<BLooper::State>> loopers;
	long windowThreads = 0;
	std::condition_variable windowThreadEnded;
};

// Never destroyed: looper threads may still run while the process exits.
LooperTable& Table()
{
	static LooperTable* table = new LooperTable;
	return *table;
}

}

void BPrivate::AddLooper(const std::shared_ptr<BLooper::State>& state)
{
	LooperTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	table.loopers.push_back(state);
}

void BPrivate::RemoveLooper(const BLooper::State* state)
{
	LooperTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	auto& loopers = table.loopers;
	loopers.erase(std::remove_if(loopers.begin(), loopers.end(),
		[state](const std::shared_ptr<BLooper::State>& entry) { return entry.get() == state; }),
		loopers.end());
}

void BPrivate::ClassifyLooper(BLooper* looper, BLooper::State* state)
{
	state->SetWindow(gLooperAsWindow != nullptr ? gLooperAsWindow(looper) : nullptr);
}

// Read under the list's lock: an ending looper leaves the list before its
// destruction begins, so every window listed here was whole when it was seen.
std::vector<BPrivate::WindowEntry> BPrivate::Windows()
{
	LooperTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	std::vector<WindowEntry> windows;
	for (const auto& state : table.loopers) {
		bool known;
		BWindow* window = state->Window(&known);
		if (!known) {
			// Never run: it can end only through its owner, which has to
			// take it out of the list first.
			BLooper* looper = state->Looper();
			if (looper != nullptr && gLooperAsWindow != nullptr)
				window = gLooperAsWindow(looper);
		}
		if (window != nullptr)
			windows.push_back(WindowEntry{state, window});
	}
	return windows;
}

// Only windows whose thread has started: their class was recorded then, after
// their construction, and they end only through Quit(), which takes them out
// of the list under this lock before deleting them. A window not yet run may
// still be under construction on another thread.
void BPrivate::VisitRunningWindows(const std::function<void(BWindow*)>& visit)
{
	LooperTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	for (const auto& state : table.loopers) {
		bool known;
		BWindow* window = state->Window(&known);
		if (known && window != nullptr)
			visit(window);
	}
}

void BPrivate::WindowThreadStarted()
{
	LooperTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	table.windowThreads++;
}

void BPrivate::WindowThreadEnded()
{
	LooperTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	table.windowThreads--;
	table.windowThreadEnded.notify_all();
}

void BPrivate::WaitForWindowThreads()
{
	LooperTable& table = Table();
	std::unique_lock<std::mutex> guard(table.lock);
	table.windowThreadEnded.wait(guard, [&table] { return table.windowThreads == 0; });
}
