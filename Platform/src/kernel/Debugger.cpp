// The last resort for a programming error: say what went wrong and stop.

#include <Debug.h>

#include <cstdio>
#include <cstdlib>

void debugger(const char* message)
{
	std::fprintf(stderr, "debugger: %s\n", message != nullptr ? message : "");
	std::fflush(stderr);
	std::abort();
}
