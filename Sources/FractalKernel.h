#ifndef FRACTAL_KERNEL_H
#define FRACTAL_KERNEL_H

// The pieces of the iteration kernel shared by its paths. The fast paths are
// compiled for particular instruction sets, so this header declares its
// functions and defines none: an inline function defined here could be
// emitted by a file compiled for a wider set and stand in for every other
// use at link time.

#include <FractalRender.h>
#include <SupportDefs.h>

// One worker's rows laid out for the fast paths: the real part of every
// column and the imaginary part and first pixel of every row, each reached
// by exactly the additions and subtractions of the row walk.
struct LaneJob {
	const double* columnReal;
	const double* rowImag;
	uint8* const* rowPixels;
	long width;
	long nRows;
	double Modulus;
	long MaxIterations;
	long FractalID;
	Complex ConstantC;
	Complex ConstantD;
	// The colouring rule laid out as a table: the pixel of every count below
	// the limit, by its remainder modulo kColourCycle, and the pixel of a
	// count that reaches it.
	uint8 escapedPixels[kColourCycle][4];
	uint8 boundedPixel[4];
};

// The plain definition, one pixel after the other.
int64 ReferenceRenderRows(const FractalData* data, const rgb_color* colours);

// The fast paths, for maps 0..14. Each returns the sum of the counts.
int64 PortableRenderLanes(const LaneJob* job);
int64 AVX2RenderLanes(const LaneJob* job);
int64 AVX512RenderLanes(const LaneJob* job);

#endif
