#include "display/Display.h"

#include <cstdio>
#include <cstdlib>

namespace display {

std::unique_ptr<Display> MakeSdlDisplay()
{
	std::fprintf(stderr, "wexla: cannot open a display: not available yet\n");
	std::fflush(stderr);
	std::_Exit(1);
}

} // namespace display
