#ifndef _OS_H
#define _OS_H

#include <SupportDefs.h>

// Threads: created suspended, started by resume_thread, joined by wait_for_thread.
typedef int32 thread_id;
typedef int32 (*thread_func)(void* data);

enum : int32 {
	B_IDLE_PRIORITY = 0,
	B_LOWEST_ACTIVE_PRIORITY = 1,
	B_LOW_PRIORITY = 5,
	B_NORMAL_PRIORITY = 10,
	B_DISPLAY_PRIORITY = 15,
	B_URGENT_DISPLAY_PRIORITY = 20,
	B_REAL_TIME_DISPLAY_PRIORITY = 100,
	B_URGENT_PRIORITY = 110,
	B_REAL_TIME_PRIORITY = 120
};

// Creates a thread that waits until resume_thread starts it. The priority is
// advisory. Returns the new thread's id (positive) or a negative status.
thread_id spawn_thread(thread_func func, const char* name, int32 priority, void* data);
status_t resume_thread(thread_id thread);
// Blocks until the thread has ended and stores its result in *exitValue.
// Returns B_BAD_THREAD_ID at once for an id that does not exist or whose
// thread was never resumed (that thread is then discarded without running).
status_t wait_for_thread(thread_id thread, status_t* exitValue);
// The calling thread's id when name is null.
thread_id find_thread(const char* name);
status_t snooze(bigtime_t microseconds);
bigtime_t system_time();

#endif
