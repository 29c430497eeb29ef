// Kernel threads on POSIX threads.
//
// spawn_thread only records the function, its argument and the name; the
// operating-system thread is created by resume_thread, so a thread that is
// never resumed never runs. Threads are detached: wait_for_thread waits for
// the record's "ended" flag instead of joining, which also lets a looper
// thread end without anybody waiting for it. Ids are handed out in
// increasing order from 1 and never reused; a thread that was not spawned
// here (the main thread, for one) gets its id the first time it asks.

#include <OS.h>

#include "kernel/Threads.h"

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

enum class ThreadPhase { kSuspended, kRunning, kEnded };

struct ThreadRecord {
	thread_id id = 0;
	thread_func func = nullptr;
	void* data = nullptr;
	std::string name;
	ThreadPhase phase = ThreadPhase::kSuspended;
	bool forgotten = false;
	status_t result = B_OK;
};

// The table of spawned threads that have not been waited for yet. It is
// never destroyed, so threads still running at process exit can still
// reach it.
struct ThreadTable {
	std::mutex lock;
	std::condition_variable ended;
	std::map<thread_id, std::shared_ptr<ThreadRecord>> threads;
};

ThreadTable& Table()
{
	static ThreadTable* table = new ThreadTable;
	return *table;
}

std::atomic<thread_id> sNextId{1};
thread_local thread_id sCurrentId = 0;

void SetOSThreadName(const std::string& name)
{
	// The kernel keeps 15 characters and the terminator.
	std::string shortName = name.substr(0, 15);
	pthread_setname_np(pthread_self(), shortName.c_str());
}

void* ThreadEntry(void* argument)
{
	// resume_thread hands over a heap copy of the record's shared pointer.
	std::shared_ptr<ThreadRecord> self;
	{
		std::unique_ptr<std::shared_ptr<ThreadRecord>> holder(
			static_cast<std::shared_ptr<ThreadRecord>*>(argument));
		self = std::move(*holder);
	}
	sCurrentId = self->id;
	if (!self->name.empty())
		SetOSThreadName(self->name);
	status_t result = self->func(self->data);

	ThreadTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	self->result = result;
	self->phase = ThreadPhase::kEnded;
	if (self->forgotten)
		table.threads.erase(self->id);
	table.ended.notify_all();
	return nullptr;
}

}

thread_id spawn_thread(thread_func func, const char* name, int32, void* data)
{
	if (func == nullptr)
		return B_BAD_VALUE;
	auto record = std::make_shared<ThreadRecord>();
	record->id = sNextId++;
	record->func = func;
	record->data = data;
	record->name = name != nullptr ? name : "";
	ThreadTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	table.threads[record->id] = record;
	return record->id;
}

status_t resume_thread(thread_id thread)
{
	ThreadTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.threads.find(thread);
	if (found == table.threads.end())
		return B_BAD_THREAD_ID;
	std::shared_ptr<ThreadRecord> record = found->second;
	if (record->phase != ThreadPhase::kSuspended)
		return B_NOT_ALLOWED;

	pthread_attr_t attributes;
	pthread_attr_init(&attributes);
	pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
	auto argument = new std::shared_ptr<ThreadRecord>(record);
	pthread_t handle;
	int error = pthread_create(&handle, &attributes, ThreadEntry, argument);
	pthread_attr_destroy(&attributes);
	if (error != 0) {
		delete argument;
		return B_NO_MEMORY;
	}
	record->phase = ThreadPhase::kRunning;
	return B_OK;
}

status_t wait_for_thread(thread_id thread, status_t* exitValue)
{
	ThreadTable& table = Table();
	std::unique_lock<std::mutex> guard(table.lock);
	auto found = table.threads.find(thread);
	if (found == table.threads.end())
		return B_BAD_THREAD_ID;
	std::shared_ptr<ThreadRecord> record = found->second;
	if (record->phase == ThreadPhase::kSuspended) {
		// Never started: discard it without running it.
		table.threads.erase(found);
		return B_BAD_THREAD_ID;
	}
	if (record->forgotten)
		return B_BAD_THREAD_ID;
	table.ended.wait(guard, [&] { return record->phase == ThreadPhase::kEnded; });
	table.threads.erase(thread);
	if (exitValue != nullptr)
		*exitValue = record->result;
	return B_OK;
}

thread_id find_thread(const char* name)
{
	if (name == nullptr) {
		if (sCurrentId == 0)
			sCurrentId = sNextId++;
		return sCurrentId;
	}
	ThreadTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	for (const auto& entry : table.threads) {
		if (entry.second->name == name && entry.second->phase != ThreadPhase::kEnded)
			return entry.first;
	}
	return B_NAME_NOT_FOUND;
}

void BPrivate::forget_thread(thread_id thread)
{
	ThreadTable& table = Table();
	std::lock_guard<std::mutex> guard(table.lock);
	auto found = table.threads.find(thread);
	if (found == table.threads.end())
		return;
	if (found->second->phase == ThreadPhase::kEnded)
		table.threads.erase(found);
	else
		found->second->forgotten = true;
}
