// The reader over arbitrary bytes, whole against streamed.

#include "TextChecks.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	std::string failure = text_checks::CheckReading(data, size);
	if (!failure.empty()) {
		std::fprintf(stderr, "%s\n", failure.c_str());
		std::abort();
	}
	return 0;
}
