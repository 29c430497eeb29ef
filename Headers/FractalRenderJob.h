#ifndef FRACTAL_RENDER_JOB_H
#define FRACTAL_RENDER_JOB_H

// A render that runs on every core while its caller goes on: the picture in
// passes of growing detail that can be shown as they come, or whole, and
// stopped at any moment. Every pixel is computed once, by the kernel of the
// synchronous render at the same point, so the finished picture is that
// render's to the bit. It is drawn in the fractal's colouring, and keeps
// every pixel's count so that it can be coloured again without iterating.

#include <ColourMap.h>
#include <DeepRender.h>
#include <FractalRender.h>
#include <OS.h>
#include <Rect.h>
#include <ViewParameters.h>

#include <atomic>
#include <memory>
#include <vector>

class BBitmap;
class Fractal;
class RenderPool;

// Told, on a worker thread, that a growing render has something new to show
// or has ended. It is told again only once the owner has called
// NoticeTaken(), so notices never pile up in a queue.
class RenderListener {
public:
	virtual ~RenderListener();
	virtual void RenderNotice() = 0;
};

// The blocks of the first, coarsest pass of a growing render, in pixels on a
// side; each later pass halves them, down to single pixels.
constexpr long kCoarsestBlock = 8;

class FractalRenderJob {
public:
	// Takes everything it renders from `f` at `pixelWidth` over `bounds` now:
	// the fractal may change or go as soon as this returns. A growing render
	// computes its pixels in passes (every kCoarsestBlock-th pixel of every
	// kCoarsestBlock-th row first) and tells `listener` (which may be null)
	// at most ten times a second, from a tenth of a second on, and when it
	// ends. The 256 colours (the system's table, which the fractal's
	// colouring may take) and the colouring are copied too.
	FractalRenderJob(const Fractal* f, double pixelWidth, BRect bounds, const rgb_color* colours,
		bool growing, RenderListener* listener);
	// Stops the render and returns once no worker is inside it any more.
	~FractalRenderJob();
	FractalRenderJob(const FractalRenderJob&) = delete;
	FractalRenderJob& operator=(const FractalRenderJob&) = delete;

	// Hands the job to the workers.
	void Start();
	// Blocks until the render has ended.
	void Wait();
	// Every pixel computed, or the render failed for lack of memory.
	bool Ended() const;
	// The share of the picture's pixels computed, 0 to 1.
	double Fraction() const;
	// True once the first pass is complete, so that a composed picture
	// shows the whole view.
	bool CoarseDone() const;
	// Paints into `picture` (of the job's bounds, B_RGB32) every block of
	// the passes computed since the last call, in the order of the passes;
	// false when nothing was new. Called by one thread at a time.
	bool Compose(BBitmap* picture);
	// The finished picture, handed over to the caller; null until every
	// pixel is computed, and when the render failed.
	BBitmap* TakeBitmap();
	// Swaps the counts of the finished picture into `counts`; false, nothing
	// changed, until every pixel is computed, and when the render failed.
	bool TakeCounts(PixelCounts* counts);
	// The colouring the picture is drawn in.
	const Colouring& PictureColouring() const;
	// Allows the next notice.
	void NoticeTaken();
	// When the job was made.
	bigtime_t StartTime() const;

private:
	friend class RenderPool;

	// One piece of work: the pixels at columns firstColumn + j * columnStep
	// (j < nColumns) of the rows fRows[firstRow .. firstRow + nRows), drawn
	// as blocks `block` pixels on a side.
	struct Unit {
		long block;
		long firstRow;
		long nRows;
		long firstColumn;
		long columnStep;
		long nColumns;
	};

	void AddPasses(bool growing);
	void AddRows(long block, long firstRowIndex, long rowStep, long firstColumn,
		long columnStep);
	// On a worker: the bitmap and, for a deep view, the reference orbits.
	// False when the memory cannot be had or the job is stopped meanwhile.
	bool Prepare();
	bool PrepareCounts();
	// False when the job was stopped before the unit was complete.
	bool RenderUnit(long unit);
	long PiecePixels() const;
	void UnitDone(long unit);
	void End(bool succeeded);
	void Notify(bool always);
	void PaintUnit(const Unit& unit, BBitmap* picture) const;
	void SpreadPiece(long row, const long* columns, long pixels, const CountPlanes* spaced);
	void ColourPiece(long row, const long* columns, long pixels, bool inPlace,
		const double* moduli);

	BRect fBounds;
	long fWidth;
	long fHeight;
	rgb_color fColours[256];
	// Their pixels of the escaping counts, built once for every piece's
	// kernel call.
	CyclePixels fCyclePixels;
	Colouring fColouring;
	ColourMap fMap;
	RenderListener* fListener;
	bigtime_t fStartTime;
	bool fDeep;
	ViewParameters fView;
	FractalData fData;
	DeepOrbits fOrbits;
	DeepData fDeepData;
	std::unique_ptr<BBitmap> fBitmap;
	// Every pixel's count, indexed as the bitmap's pixels.
	PixelCounts fCounts;
	std::vector<Unit> fUnits;
	std::vector<long> fRows;
	long fCoarseUnits;
	long fPixels;

	// Written by the workers, read by the owner.
	std::atomic<bool> fCancelled;
	std::atomic<bool> fEnded;
	std::atomic<bool> fSucceeded;
	std::atomic<bool> fNoticePending;
	std::atomic<long> fPixelsDone;
	std::atomic<long> fCoarseUnitsDone;
	// The time the pieces rendered so far took, and their pixels.
	std::atomic<bigtime_t> fPieceTime;
	std::atomic<long> fPiecePixels;
	std::atomic<bigtime_t> fNextNotice;
	// Each unit's done mark, and how many of them Compose has painted.
	std::unique_ptr<std::atomic<bool>[]> fUnitDone;
	long fComposed;

	// The pool's own, under its lock.
	enum class Phase { kWaiting, kPreparing, kReady };
	Phase fPhase;
	long fNextUnit;
	long fUnitsDone;
	int fBusy;
	bool fQueued;
};

// Renders on this many workers from now on (0: one for each processor this
// process may run on), for measurements of the speed-up.
void SetRenderWorkers(int32 workers);
int32 RenderWorkers();

#endif
