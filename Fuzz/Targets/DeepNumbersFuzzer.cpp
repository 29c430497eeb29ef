// Records of random precise regions, read, written and read back.

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	return EndOnFailure(text_checks::CheckDeepNumbers(data, size));
}
