// Waiting in tests for something another thread brings about.
#ifndef TESTS_SUPPORT_WAITING_H
#define TESTS_SUPPORT_WAITING_H

#include <OS.h>

#include <functional>

// Polls the condition until it holds or the time-out passes; answers
// whether it holds.
bool WaitUntil(const std::function<bool()>& condition, bigtime_t timeout = 20000000);

// The threads of this process whose names begin with `prefix` (the render
// workers' "fractal", for one), for waiting until they have ended.
long ProcessThreadsNamed(const char* prefix);

#endif
