// Waiting in tests for something another thread brings about.

#include <Waiting.h>

#include <dirent.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

bool WaitUntil(const std::function<bool()>& condition, bigtime_t timeout)
{
	bigtime_t end = system_time() + timeout;
	// The condition is tested before the clock, so it is tried at least once even with a time-out
	// of zero.
	while (!condition()) {
		if (system_time() > end)
			return false;
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return true;
}

long ProcessThreadsNamed(const char* prefix)
{
	long count = 0;
	DIR* tasks = opendir("/proc/self/task");
	if (tasks == nullptr)
		return 0;
	while (dirent* entry = readdir(tasks)) {
		if (entry->d_name[0] == '.')
			continue;
		// A thread can end between the listing and this open; the name then stays empty and
		// matches no prefix except an empty one.
		std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
		std::string name;
		std::getline(comm, name);
		count += name.compare(0, strlen(prefix), prefix) == 0;
	}
	closedir(tasks);
	return count;
}
