#ifndef FRACTAL_RENDER_H
#define FRACTAL_RENDER_H

#include <Geometry.h>
#include <GraphicsDefs.h>
#include <OS.h>
#include <Rect.h>

class BBitmap;
class Fractal;
struct CountPlanes;
struct CyclePixels;
struct ViewParameters;

// The number of render workers; worker k renders every kRenderWorkers-th row
// of the bitmap from row k on.
constexpr long kRenderWorkers = 8;

// One render worker's job: everything it needs, copied from the fractal and
// the view before the worker starts. Worker `start` renders the rows start,
// start + kRenderWorkers, start + 2 * kRenderWorkers, ... of the bitmap.
struct FractalData {
	BBitmap* theBitmap;
	double Modulus;		// square of the escape radius
	double PixelWidth;
	Complex TopLeft;	// the point of row 0, column 0
	Complex ConstantC;
	Complex ConstantD;
	long MaxIterations;
	long FractalID;
	long start;
	long nBytes;		// bytes per row
	long nBits;			// bytes of pixel data in all
	// Where each pixel's count (and smooth fraction) is kept beside its
	// colour (ColourMap.h); null when they are not kept.
	const CountPlanes* thePlanes;
	// The pixels of the escaping counts, built once from the colour table
	// the job's rows are rendered with; null when the kernel is to build
	// them itself on every call.
	const CyclePixels* theCyclePixels;
};

// The colours of the escaping counts repeat with this period.
constexpr long kColourCycle = 1215;

// Writes the 4 bytes of a pixel (blue, green, red, alpha) whose orbit
// ended after n iterations: black when n reached the limit, otherwise
// entry (n mod kColourCycle + 10) div 5 of the table, shaded to 6..10
// tenths.
void StoreFractalPixel(uint8* pixel, long n, long maxIterations, const rgb_color* colours);

// The colouring rule laid out as a table: the pixel StoreFractalPixel gives
// every count below the limit, by its remainder modulo kColourCycle. A render
// that calls the kernels once a piece, thousands of times, builds it once
// and hands it to every call, read only.
struct CyclePixels {
	uint8 escaped[kColourCycle][4];
};

void FillCyclePixels(CyclePixels* pixels, const rgb_color* colours);
// The table a kernel call colours with: `given` when there is one, otherwise
// *built, filled from the colours.
const CyclePixels* CyclePixelsFor(const CyclePixels* given, const rgb_color* colours,
	CyclePixels* built);

// The ways the iteration kernel can run. Every path gives every pixel the
// same count and colour as the reference, which is the plain definition.
enum KernelPath {
	kKernelReference,
	kKernelPortable,
	kKernelAVX2,
	kKernelAVX512
};

bool KernelPathSupported(KernelPath path);
// The fastest path this processor supports.
KernelPath BestKernelPath();
const char* KernelPathName(KernelPath path);

// Renders the rows of one job with the given 256-entry colour table along
// the given path (a path the processor lacks falls back to the portable
// one). Returns the sum of the pixels' iteration counts.
int64 RenderFractalRows(const FractalData* data, const rgb_color* colours, KernelPath path);

// Pixels picked from a bitmap's grid: the columns columns[0 .. nColumns)
// (ascending) of each of the rows rows[0 .. nRows), each pixel at the point
// the row walk gives it in the whole bitmap. The pixel of column j of row k
// is stored at rowPixels[k] + 4 * j.
struct FractalPixelSet {
	const long* columns;
	long nColumns;
	const long* rows;
	long nRows;
	uint8* const* rowPixels;
};

// Renders the pixels of `set` with the parameters of a job for the whole
// bitmap (its bitmap, rows and sizes are not used), with the same counts and
// colours as RenderFractalRows gives them. Returns the sum of the counts.
int64 RenderFractalPixels(const FractalData* data, const FractalPixelSet* set,
	const rgb_color* colours, KernelPath path);

// Fills job record 0 for rendering `view` into `bitmap`.
void FillFractalData(FractalData* data, const ViewParameters* view, BBitmap* bitmap);

// Runs `body` on each of the eight render workers' jobs, worker k named
// "fractal<k>" at the workers' priority, started in order and waited for in
// order. Kept, called by nothing but tests and benchmarks: the program
// renders with render jobs (Sources/kept/RenderWorkersKept.cpp).
void RunRenderWorkers(thread_func body, void* const* jobs);

// Renders `f` at pixelWidth into a new B_RGB32 bitmap of `bounds` on every
// core (FractalRenderJob.h), in the 256 colours of the table, and returns it
// once it is complete, or null when the bitmap or the deep path's orbits
// cannot be allocated. A view whose pixels the exact kernel cannot tell
// apart goes to the deep path (DeepRender.h) for the maps it follows.
BBitmap* RenderFractalBitmap(const Fractal* f, double pixelWidth, BRect bounds,
	const rgb_color* colours);

#endif
