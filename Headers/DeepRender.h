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

// The smallest pixel width a zoom reaches. Below the reach of doubles
// (kScaledBelow, about 9.3e-302) a pixel's difference from the reference is
// kept as a double scaled by an exponent of its own (DeepWideKernel.cpp);
// the reference orbit's precision and the time its steps take grow with
// the depth.
constexpr long double kDeepSmallestPixelWidth = 1e-1000L;
// That width as a view keeps it, a double and its scale (WidePixelWidth.h):
// the bound a zoom, Go To and a movie compare their widths with.
long double DeepSmallestViewWidth();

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
struct DeepSkipTable;
struct CountPlanes;

// A reference value too small for a double (|Z|^2 below
// kTinySquaredReference as doubles give it, and 0 where it underflows, as
// once a period near a minibrot), kept in long double, whose exponent
// reaches below any view's pixels. The kernel below the reach of doubles
// steps from these: there the terms 2 Z dz and dz^2 are of one size, and a
// reference value rounded to 0 would drop the first.
constexpr double kTinySquaredReference = 0x1p-600;
// One value for a run of indices: an orbit held within a few pixels of 0
// stays at one tiny value for all its steps, and keeps one copy of it.
struct TinyReference {
	long index;	// the first, into DeepOrbits::values
	long last;	// the last index of the run
	long double real;
	long double imag;
};

struct DeepOrbits {
	Complex* values;
	// The values of `values` that are tiny and not exact there, in runs of
	// one value by increasing index; kept for views below the reach of
	// doubles only.
	TinyReference* tiny;
	long tinyCount;
	long criticalLength;	// values of the orbit of 0, from index 0
	long startIndex;		// where the reference pixel's orbit begins
	long startLength;
	long refColumn;			// the reference pixel
	long refRow;
	// The runs of steps a pixel may take at once along the reference
	// pixel's orbit; null when the view is iterated step by step.
	DeepSkipTable* skips;
};

// Asked now and then during a long computation; true stops it.
typedef std::function<bool()> DeepCancelTest;

// Computes the reference orbits of `view` rendered at width x height pixels,
// with the table of runs when taking them pays on the view (DeepSkipsPay).
// B_OK; B_NO_MEMORY, with nothing allocated, when the orbits' memory cannot
// be had (an iteration limit whose orbits no allocation can hold included);
// B_CANCELED, with nothing allocated, when `cancelled` (if given) answers
// true, which it is asked every few milliseconds. A table that cannot be
// had leaves the view step by step.
status_t MakeDeepOrbits(const ViewParameters* view, long width, long height,
	DeepOrbits* orbits, const DeepCancelTest& cancelled = nullptr);
void FreeDeepOrbits(DeepOrbits* orbits);

// One run of steps along one of the reference orbits from one index, taken
// at once: while a pixel's difference dz stays within `radius` at its
// start (and so, by the way the runs are merged, within each of its steps'
// own radius all along it), the terms of dz beyond the first power are lost
// in the rounding of the others, and the run takes dz to A dz + B dc, where
// dc is the pixel's difference of constant (the Mandelbrot set's only; B is
// 0 for the Julia maps).
struct DeepSkip {
	Complex A;
	Complex B;
	double radius;
};

// The runs along one orbit, level by level. Level k holds the runs of
// 2^(k + firstLevel) steps that start at the orbit's indices
// firstIndex + j 2^(k + firstLevel) and end within the orbit. Shorter runs
// are not kept, so that the levels hold a quarter as many runs as the orbit
// has values (an eighth along the Julia maps' orbit of 0, whose shortest
// runs are twice as long), and a pixel makes a few steps at most before it
// reaches an index where runs start.
constexpr int kSkipFirstLevel = 3;
constexpr int kSkipMostLevels = 64;

struct DeepSkipRuns {
	DeepSkip* runs;
	long firstIndex;
	long stepCount;		// the steps from firstIndex that the runs cover
	int firstLevel;		// the shortest runs take 2^firstLevel steps
	int levels;
	long levelStart[kSkipMostLevels];	// where each level's runs begin in `runs`
	long levelCount[kSkipMostLevels];
	// The runs from firstIndex of 1, 2, ... startRunCount steps, which
	// replace the levels' runs from there.
	DeepSkip* startRuns;
	long startRunCount;
};

// The runs of one render: along the reference pixel's orbit from its first
// index (for the Mandelbrot set the one after, since its first step, from
// 0, is exact and where every rebased orbit starts again, so that each
// starts at the longest runs), and for the Julia maps along the orbit of 0
// from index 1 as well, where their rebased orbits go on (for the Mandelbrot
// set it has none: the reference orbit is that orbit). The levels take
// 10 bytes a value beside the orbit's 16, and the Julia maps' second one 5
// beside their two orbits' 32: about 110 MB and 170 MB with the start radii
// at kMaxIterations.
struct DeepSkipTable {
	DeepSkipRuns reference;
	DeepSkipRuns critical;
	// The radius of the shortest run from each index m where runs start, at
	// (m + startBias) >> kSkipFirstLevel, for the whole of DeepOrbits::values
	// (0 where no run starts); m + startBias is a multiple of 2^kSkipFirstLevel
	// wherever runs may start, since both orbits' first indices are the same
	// modulo it. A run's radius is never larger than that of the first half
	// it was merged from, so a pixel outside this radius takes no run from
	// there.
	double* startRadius;
	long startRadiusCount;
	long startBias;
};

// The bytes that `table` takes.
size_t DeepSkipTableBytes(const DeepSkipTable* table);

// Builds the table of `orbits` for `view` at width x height pixels into
// orbits->skips. B_OK, or B_NO_MEMORY with no table.
status_t MakeDeepSkips(const ViewParameters* view, long width, long height,
	DeepOrbits* orbits);
void FreeDeepSkips(DeepOrbits* orbits);

// True when the runs of orbits->skips make a sample of the view's pixels
// quicker, as the time of its steps and runs is estimated against that of
// its steps one by one: where the pixels' differences grow out of the runs'
// radii within a few steps, as in the views just below the reach of
// doubles, stepping alone is quicker.
// A cancel (`cancelled`, if given, is asked every few thousand steps of the
// sample's pixels) answers false at once.
bool DeepSkipsPay(const ViewParameters* view, long width, long height,
	const DeepOrbits* orbits, const DeepCancelTest& cancelled = nullptr);

// Takes the longest run of `table` that starts at orbit index m (a start
// run at an orbit's first index, else a run of the levels aligned on m),
// fits within `stepsLeft` and whose radius holds dz: sets dz to
// A dz + B dc and returns the run's steps; returns 0, dz unchanged, when no
// run applies. Every path of the kernel takes its runs here, so they agree
// to the bit.
long TakeDeepSkip(const DeepSkipTable* table, long m, long stepsLeft, const Complex* dc,
	Complex* dz);

// The run TakeDeepSkip takes for a difference of size |dz.real| + |dz.imag|
// (which may have underflowed to 0 where the difference lies below the
// reach of doubles: no radius a double holds is that small), with its
// steps in *steps; null when none applies.
const DeepSkip* FindDeepSkip(const DeepSkipTable* table, long m, long stepsLeft, double size,
	long* steps);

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
	// Where the steps the pixels skipped by runs are added, when not null.
	int64* stepsSkipped;
	// Where each pixel's count is kept beside its colour (CountPlanes.h);
	// null when they are not kept.
	const CountPlanes* planes;
	// The pixels of the escaping counts, built once from `colours`
	// (FractalRender.h); null when the kernel is to build them itself on
	// every call.
	const CyclePixels* cyclePixels;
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
