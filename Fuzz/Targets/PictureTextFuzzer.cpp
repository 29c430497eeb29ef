// The reader of a picture's text over arbitrary bytes, as they stand and
// with their chunks' checksums made right.

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	return EndOnFailure(text_checks::CheckPictureText(data, size));
}
