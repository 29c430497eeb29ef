// wexla-render's command line over arbitrary words, read twice.

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	return EndOnFailure(text_checks::CheckCommandLine(data, size));
}
