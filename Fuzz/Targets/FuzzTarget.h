#ifndef FUZZ_TARGET_H
#define FUZZ_TARGET_H

// What every fuzz program does with a check's answer: a failure is printed
// and ends the run, so that libFuzzer keeps the input.

#include "TextChecks.h"

#include <cstdio>
#include <cstdlib>

inline int EndOnFailure(const std::string& failure)
{
	if (!failure.empty()) {
		std::fprintf(stderr, "%s\n", failure.c_str());
		std::abort();
	}
	return 0;
}

#endif
