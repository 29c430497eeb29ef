// Finding the alert that code is waiting on, for tests on the in-memory display.

#include <HeadlessAlerts.h>

#include "AlertRegistry.h"

#include <Alert.h>
#include <HeadlessDisplay.h>
#include <OS.h>

BAlert* headless::WaitForAlert(bigtime_t timeout)
{
	bigtime_t deadline = system_time() + timeout;
	RunningAlerts& running = RunningAlerts::Get();
	while (true) {
		{
			// Holding the lock keeps the alerts in the list from being destroyed.
			std::lock_guard<std::mutex> guard(running.lock);
			for (auto it = running.alerts.rbegin(); it != running.alerts.rend(); ++it) {
				if (headless::IsShown(headless::WindowId(*it)))
					return *it;
			}
		}
		if (system_time() >= deadline)
			return nullptr;
		snooze(5000);
	}
}
