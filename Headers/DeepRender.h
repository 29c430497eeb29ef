#ifndef DEEP_RENDER_H
#define DEEP_RENDER_H

// The deep path of the renderer: views whose pixels the exact kernel can no
// longer tell apart, for the polynomial maps whose row in FractalForms.h
// says so (the Mandelbrot set's Z*Z + P, Z*Z + C and Z^3 + C). One reference orbit is computed in
// arbitrary precision; every pixel is iterated in doubles as its difference
// from that orbit, on the render workers.

#include <FractalRender.h>
#include <PreciseComplex.h>

#include <atomic>
#include <functional>

class Fractal;

// The smallest pixel width the deep path renders faithfully. A pixel's
// difference from the reference is a double, which loses precision once it
// nears the smallest normal double (about 2.2e-308); below this width a
// number with a wider exponent would be needed.
constexpr double kDeepSmallestPixelWidth = 1e-300;

// True for the maps whose orbits the deep path can follow: those where the
// difference of two orbits has an exact polynomial recurrence.
bool DeepPathForm(long FractalID);

// True when the job's view goes to the deep path: the exact kernel's walk
// gives two of its neighbouring pixels the same coordinate (the rule is
// stated where it is defined), its map is one the deep path follows, and it
// iterates at all.
bool DeepPathNeeded(const FractalData* data);

// A view rendered by the deep path.
struct DeepView {
	PreciseComplex TopLeft;	// the point of row 0, column 0
	double PixelWidth;
	double Modulus;			// square of the escape radius
	Complex ConstantC;
	long MaxIterations;
	long FractalID;
};

// The bits that the reference orbit of `view` at width x height pixels is
// computed with: enough to tell the pixels apart, and 64 more.
long DeepPrecision(const DeepView* view, long width, long height);

// The reference orbits of one render, rounded to doubles, in `values`:
// from index 0 the orbit of the map's critical point 0, onto which a
// pixel rebases, and from startIndex (for the Julia maps) the orbit of the
// reference pixel, from which every pixel starts. For the Mandelbrot set the
// reference pixel's orbit starts at 0 and is the first orbit. Each orbit
// ends with its first escaped value or after MaxIterations steps; the orbit
// of 0 always has at least two values. Each is followed by 0, so that the
// value after an orbit's last can always be read.
struct DeepOrbits {
	Complex* values;
	long criticalLength;	// values of the orbit of 0, from index 0
	long startIndex;		// where the reference pixel's orbit begins
	long startLength;
	long refColumn;			// the reference pixel
	long refRow;
};

// Asked now and then during a long computation; true stops it.
typedef std::function<bool()> DeepCancelTest;

// Computes the reference orbits of `view` rendered at width x height pixels.
// B_OK; B_NO_MEMORY, with nothing allocated, when their memory cannot be
// had (an iteration limit whose orbits no allocation can hold included);
// B_CANCELED, with nothing allocated, when `cancelled` (if given) answers
// true, which it is asked every few milliseconds.
status_t MakeDeepOrbits(const DeepView* view, long width, long height, DeepOrbits* orbits,
	const DeepCancelTest& cancelled = nullptr);
void FreeDeepOrbits(DeepOrbits* orbits);

// One deep render worker's job. Worker `start` renders the rows start,
// start + kRenderWorkers, start + 2 * kRenderWorkers, ... of the bitmap.
struct DeepData {
	BBitmap* theBitmap;
	const DeepOrbits* orbits;	// shared by all workers, read only
	double PixelWidth;
	double Modulus;
	long MaxIterations;
	long FractalID;
	// Rebase an orbit that comes closer to 0 than to the reference (always
	// on; off only to show what the correction prevents).
	bool CorrectGlitches;
	long start;
	long nBytes;
	long nBits;
};

// Fills job record 0 for rendering `view` into `bitmap` with `orbits`.
void FillDeepData(DeepData* data, const DeepView* view, const DeepOrbits* orbits,
	BBitmap* bitmap);

// Renders the rows of one job with the given 256-entry colour table along
// the given path (kKernelReference: one pixel after the other; the others
// in vector lanes, falling back to the widest the processor has). Returns
// the sum of the pixels' iteration counts.
int64 RenderDeepRows(const DeepData* data, const rgb_color* colours, KernelPath path);

// Renders the pixels of `set` (FractalRender.h) with the parameters and
// orbits of a job for the whole bitmap, with the same counts and colours as
// RenderDeepRows gives them. Returns the sum of the counts. Once `stop` (if
// given) is true, the vector lanes leave the pixels they have not finished
// unwritten, within a few microseconds of their iterations.
int64 RenderDeepPixels(const DeepData* data, const FractalPixelSet* set,
	const rgb_color* colours, KernelPath path, const std::atomic<bool>* stop = nullptr);

// Body of one deep render worker: renders its rows with the colours of the
// running application and returns 0. Kept, called by nothing but tests and
// benchmarks (Sources/kept/RenderWorkersKept.cpp).
int32 DeepThread(void* data);

// Fills `view` for rendering `f` at `pixelWidth` from its precise corner.
void FillDeepView(DeepView* view, const Fractal* f, double pixelWidth);

// Renders `view` into the B_RGB32 `bitmap` with the eight render workers.
// Kept, called by nothing but tests and benchmarks
// (Sources/kept/RenderWorkersKept.cpp). B_OK;
// the bitmap's InitCheck() when it has no pixels; or the status of
// MakeDeepOrbits, nothing rendered.
status_t RenderDeepView(const DeepView* view, BBitmap* bitmap);

#endif
