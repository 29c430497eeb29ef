// The clock and sleeping.

#include <OS.h>

#include <cerrno>
#include <ctime>

// The monotonic clock does not jump when the date is set.
bigtime_t system_time()
{
	timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	return (bigtime_t)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

status_t snooze(bigtime_t microseconds)
{
	if (microseconds <= 0)
		return B_OK;
	timespec rest;
	rest.tv_sec = microseconds / 1000000;
	rest.tv_nsec = (microseconds % 1000000) * 1000;
	// An interrupted sleep leaves the remaining time in rest, so only that is slept.
	while (nanosleep(&rest, &rest) != 0 && errno == EINTR) {
	}
	return B_OK;
}
