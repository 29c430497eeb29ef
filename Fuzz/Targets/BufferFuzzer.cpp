// The buffer's parsers in any order over arbitrary text.

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	return EndOnFailure(text_checks::CheckBufferParsers(data, size));
}
