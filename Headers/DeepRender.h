#ifndef DEEP_RENDER_H
#define DEEP_RENDER_H

// The deep path of the renderer: views whose pixels the exact kernel can no
// longer tell apart, for the polynomial maps whose row in FractalForms.h
// says so (the Mandelbrot set's Z*Z + P, Z*Z + C and Z^3 + C). One reference orbit is computed in
// arbitrary precision; every pixel is iterated in doubles as its difference
// from that orbit, on the render workers.

#include <FractalRender.h>
#include <ViewParameters.h>

#include <atomic>
#include <functional>

// The smallest pixel width the deep path renders faithfully. A pixel's
// difference from the reference is a double, which loses precision once it
// nears the smallest normal double (about 2.2e-308); below this width a
// number with a wider exponent would be needed.
constexpr double kDeepSmallestPixelWidth = 1e-300;

// True for the maps whose orbits the deep path can follow: those where the
// difference of two orbits has an exact polynomial recurrence.
bool DeepPathForm(long FractalID);

// True when `view` at width x height pixels goes to the deep path: the exact
// kernel's walk gives two of its neighbouring pixels the same coordinate
// (the rule is stated where it is defined), its map is one the deep path
// follows, and it iterates at all. The walk starts from the double corner
// TopLeft, as the exact kernel's does; the deep path itself starts from
// PreciseTopLeft.
bool DeepPathNeeded(const ViewParameters* view, long width, long height);

// The bits that the reference orbit of `view` at width x height pixels is
// computed with: enough to tell the pixels apart, and 64 more.
long DeepPrecision(const ViewParameters* view, long width, long height);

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
status_t MakeDeepOrbits(const ViewParameters* view, long width, long height,
	DeepOrbits* orbits, const DeepCancelTest& cancelled = nullptr);
void FreeDeepOrbits(DeepOrbits* orbits);

// One deep render worker's job. Worker `start` renders the rows start,
// start + kRenderWorkers, start + 2 * kRenderWorkers, ... of the bitmap.
struct DeepData {
	BBitmap* theBitmap;
	ViewParameters view;
	const DeepOrbits* orbits;	// shared by all workers, read only
	const rgb_color* colours;	// the 256-entry table, shared and read only
	// Rebase an orbit that comes closer to 0 than to the reference (always
	// on; off only to show what the correction prevents).
	bool CorrectGlitches;
	long start;
	long rowBytes;
	long bytes;			// of pixel data in all
};

// Fills job record 0 for rendering `view` into `bitmap` with `orbits` in the
// colours of the table.
void FillDeepData(DeepData* data, const ViewParameters* view, const DeepOrbits* orbits,
	const rgb_color* colours, BBitmap* bitmap);

// Renders the rows of one job along the given path (kKernelReference: one
// pixel after the other; the others in vector lanes, falling back to the
// widest the processor has). Returns the sum of the pixels' iteration
// counts.
int64 RenderDeepRows(const DeepData* data, KernelPath path);

// Renders the pixels of `set` (FractalRender.h) with the orbits, parameters
// and colours of a job for the whole bitmap, with the same counts and
// colours as RenderDeepRows gives them. Returns the sum of the counts. Once
// `stop` (if given) is true, the vector lanes leave the pixels they have not
// finished unwritten, within a few microseconds of their iterations.
int64 RenderDeepPixels(const DeepData* data, const FractalPixelSet* set, KernelPath path,
	const std::atomic<bool>* stop = nullptr);

// Body of one deep render worker: renders the rows of its DeepData and
// returns 0. Kept, called by nothing but tests and benchmarks
// (Sources/kept/RenderWorkersKept.cpp).
int32 DeepThread(void* data);

// Renders `view` into the B_RGB32 `bitmap` with the eight render workers in
// the colours of the table. Kept, called by nothing but tests and
// benchmarks (Sources/kept/RenderWorkersKept.cpp). B_OK; the bitmap's
// InitCheck() when it has no pixels; or the status of MakeDeepOrbits,
// nothing rendered.
status_t RenderDeepView(const ViewParameters* view, const rgb_color* colours, BBitmap* bitmap);

#endif
