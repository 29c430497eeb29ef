// Running a piece of a test with a window (or any looper) locked.
#ifndef TESTS_SUPPORT_LOCKED_H
#define TESTS_SUPPORT_LOCKED_H

#include <Looper.h>

// Runs the function with the looper locked and answers its result.
template <class Function>
auto Locked(BLooper* looper, Function function)
{
	struct Unlock {
		BLooper* looper;
		~Unlock() { looper->Unlock(); }
	};
	looper->Lock();
	Unlock unlock{looper};
	return function();
}

#endif
