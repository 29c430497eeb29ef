// The reader over arbitrary bytes, whole against streamed.

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	return EndOnFailure(text_checks::CheckReading(data, size));
}
