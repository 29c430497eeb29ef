// The alerts that are being run with Go(), so that the in-memory display's
// test helpers can find the one that code is waiting on.
#ifndef PLATFORM_INTERFACE_ALERT_REGISTRY_H
#define PLATFORM_INTERFACE_ALERT_REGISTRY_H

#include <algorithm>
#include <mutex>
#include <vector>

class BAlert;

// Oldest first. An alert leaves the list when it is answered or destroyed.
struct RunningAlerts {
	std::mutex lock;
	std::vector<BAlert*> alerts;

	static RunningAlerts& Get()
	{
		static RunningAlerts running;
		return running;
	}

	void Add(BAlert* alert)
	{
		std::lock_guard<std::mutex> guard(lock);
		alerts.push_back(alert);
	}

	void Remove(BAlert* alert)
	{
		std::lock_guard<std::mutex> guard(lock);
		alerts.erase(std::remove(alerts.begin(), alerts.end(), alert), alerts.end());
	}
};

#endif
