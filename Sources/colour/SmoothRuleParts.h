#ifndef SMOOTH_RULE_PARTS_H
#define SMOOTH_RULE_PARTS_H

// What the colour room's own files share of the smooth fractions: the paths
// that find fractions in lanes, and the vector path that colours pixels from
// their counts.

#include <ColourMap.h>

#include <cstddef>

// The lanes are passed by value only between inline functions of one file,
// so the vector calling convention's dependence on the instruction set is
// of no account here.
#pragma GCC diagnostic ignored "-Wpsabi"

// The fractions of count moduli, on SSE2's vectors, AVX2's and AVX-512's.
void PortableSmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count);
void AVX2SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count);
void AVX512SmoothFractions(const SmoothRule* rule, const double* moduli, float* fractions,
	size_t count);

// A run of pixels to colour from their counts and kept fractions, or with
// fractions of 0 when `kept` is null.
struct ColourRun {
	ColourMap::Layout layout;
	long maxIterations;
	const uint32* counts;
	const float* kept;
	uint8* pixels;
};

// The run's first `count` pixels coloured on AVX2's four lanes, each as
// ColourMap::Store colours it.
void AVX2ColourRun(const ColourRun* run, size_t count);

#endif
