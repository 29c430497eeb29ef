#ifndef DEEP_KERNEL_H
#define DEEP_KERNEL_H

// The pieces of the deep kernel shared by its paths. Like the exact kernel's
// header, it declares and defines no inline function, since the vector paths
// are compiled for particular instruction sets.

#include <CountPlanes.h>
#include <DeepRender.h>
#include <FractalForms.h>
#include <SupportDefs.h>

#include <atomic>

// One worker's rows laid out for the deep kernel. A pixel differs from the
// reference pixel by (columnOffset[column], rowOffset[row]): its point for
// the Mandelbrot set, its starting value for the Julia maps.
//
// A pixel's orbit is kept as its difference dz from the reference orbit's
// value at index m, and starts at startIndex. Its orbit rebases onto the
// orbit of 0 (dz becomes the orbit's whole value, m becomes 0) when the
// reference orbit it follows has no further value, at an index past its
// rebaseAfter, and, with CorrectGlitches, when the orbit comes closer to 0
// than to the reference (|z| < |dz|). That is where the difference, a small
// number taken from a large one, would lose the digits that tell the pixel
// from its neighbours. With runs of steps, an orbit of the Mandelbrot set
// also rebases where the reference value comes closer to 0 than the
// difference (|Z| < |dz|), as it does once a period near a minibrot: its
// reference orbit is the orbit of 0, so the pixel goes on from the start,
// where the longest runs begin, instead of from an index where only short
// ones do, and z = Z + dz is then hardly larger than dz, so no digit is
// lost.
struct DeepLaneJob {
	const Complex* orbit;
	const TinyReference* tiny;	// the orbit's tiny values, by index
	long tinyCount;
	long startIndex;
	long startRebaseAfter;		// the last index of the first orbit, less one
	long criticalRebaseAfter;	// the same for the orbit of 0
	const double* columnOffset;
	const double* rowOffset;
	uint8* const* rowPixels;
	long width;
	long nRows;
	ViewParameters view;
	bool CorrectGlitches;
	// The runs a pixel may take at once (null: every step is made), and
	// where the steps they skip are added (when not null).
	const DeepSkipTable* skips;
	int64* stepsSkipped;
	// When set and true, the lanes end their pixels between runs of blocks,
	// leaving the rest unwritten: the render that wanted them has stopped.
	const std::atomic<bool>* stop;
	// Where the pixels' counts are kept (CountPlanes.h); null when they are
	// not.
	const CountPlanes* planes;
	// The colouring rule laid out as a table, as for the exact kernel.
	const uint8 (*escapedPixels)[4];
	uint8 boundedPixel[4];
};

// The plain statement, one pixel after the other.
int64 ReferenceDeepRows(const DeepLaneJob* job);

// What runs saved a pixel: the steps they skipped, and how many they were.
struct DeepRunTally {
	int64 stepsSkipped;
	int64 runsTaken;
};

// The rows of a job one pixel after the other, each counted by `count`
// (which gives the orbit's final value in *final) and stored in the job's
// colours, its count kept where the job keeps them; the sum of the counts.
typedef long (*DeepPixelCounter)(const DeepLaneJob* job, double offReal, double offImag,
	DeepRunTally* tally, Complex* final);
int64 DeepRowsOneByOne(const DeepLaneJob* job, DeepPixelCounter count);

// The count of the pixel that differs from the reference pixel by
// (offReal, offImag), by the plain statement; its runs are added to *tally.
// `cancelled` (if given) is asked every few thousand steps, and a true
// answer ends the count where it is.
// The orbit's final value goes to *final when it is given.
long DeepPixelCount(const DeepLaneJob* job, double offReal, double offImag,
	DeepRunTally* tally, const DeepCancelTest* cancelled = nullptr, Complex* final = nullptr);

// The kernel of views below the reach of doubles (PixelScale < 0), one
// pixel after the other (DeepWideKernel.cpp): the offsets are mantissas of
// the view's scale, and each pixel's difference keeps an exponent of its
// own. The count of one pixel, as DeepPixelCount gives it, with the orbit's
// final value in *final.
long WideDeepPixelCount(const DeepLaneJob* job, double offReal, double offImag,
	DeepRunTally* tally, Complex* final);

// The vector paths, for the forms the deep path follows. Each returns the
// sum of the counts.
int64 PortableDeepLanes(const DeepLaneJob* job);
int64 AVX2DeepLanes(const DeepLaneJob* job);

#endif
