#ifndef FRACTAL_KERNEL_H
#define FRACTAL_KERNEL_H

// The pieces of the iteration kernel shared by its paths. The fast paths are
// compiled for particular instruction sets, so this header declares its
// functions and defines none: an inline function defined here could be
// emitted by a file compiled for a wider set and stand in for every other
// use at link time.

#include <CountPlanes.h>
#include <FractalForms.h>
#include <FractalRender.h>
#include <SupportDefs.h>

// One worker's rows laid out for the fast paths: the real part of every
// column (followed by room for a vector's worth) and the imaginary part and
// first pixel of every row, each reached by exactly the additions and
// subtractions of the row walk.
struct LaneJob {
	// The worker's job, as it was handed over: the map, its limit, squared
	// escape radius and constants.
	FractalData data;
	const double* columnReal;
	const double* rowImag;
	uint8* const* rowPixels;
	long width;
	long nRows;
	// An orbit that has escaped stays escaped (EscapeIsLasting).
	bool escapeLasts;
	// The colouring rule laid out as a table: the pixel of every count below
	// the limit, by its remainder modulo kColourCycle (CyclePixels), and the
	// pixel of a count that reaches it.
	const uint8 (*escapedPixels)[4];
	uint8 boundedPixel[4];
};

// True when, for map `map` with these constants and squared escape radius,
// every orbit whose squared modulus has reached radiusSquared keeps it at
// radiusSquared or above (or turns infinite or NaN) from then on, rounding
// included. False for the other maps, and when that cannot be shown.
bool EscapeIsLasting(long map, double radiusSquared, Complex c, Complex d);

// The plain definition, one pixel after the other.
int64 ReferenceRenderRows(const FractalData* data, const rgb_color* colours);
// The same for the points laid out in `points` (its points and pixels only).
int64 ReferenceRenderPoints(const FractalData* data, const LaneJob* points,
	const rgb_color* colours);

// What a render of a job's rows did: the sum of the pixels' counts, and the
// iterations it computed for them (fewer where orbits were found periodic,
// more where lanes went on past an orbit's end).
struct RowTotals {
	int64 counts;
	int64 computed;
};

// The fast paths, for every form.
RowTotals PortableRenderLanes(const LaneJob* job);
RowTotals AVX2RenderLanes(const LaneJob* job);
RowTotals AVX512RenderLanes(const LaneJob* job);

// RenderFractalRows, with what it computed.
RowTotals RenderFractalRowsTotals(const FractalData* data, const rgb_color* colours,
	KernelPath path);

#endif
