// A render job: its record taken from the fractal, its pixels cut into
// units pass by pass, each unit rendered through the kernel's pixel sets,
// and the growing picture painted from the units done.

#include <FractalRenderJob.h>

#include "RenderPool.h"

#include <Bitmap.h>
#include <Fractal.h>
#include <ViewParameters.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

// A unit holds about this many pixels: a few milliseconds of the slowest
// views on one core, so that a stop is heard well within 50 ms, and enough
// that the kernel's set-up for a unit costs little beside it.
constexpr long kUnitPixels = 1024;

// Notices come no sooner than this after the start, and no more often.
constexpr bigtime_t kNoticeInterval = 100000;

// A piece of a unit takes about this long; its first piece, before the cost
// of a pixel is known, has this many pixels, and none fewer than the most
// lanes a kernel fills.
constexpr double kPieceTime = 5000;
constexpr long kFirstPiecePixels = 64;
constexpr long kFewestPiecePixels = 16;

long PixelsAcross(float from, float to)
{
	double pixels = std::floor(to - from) + 1;
	return pixels >= 1 ? (long)pixels : 0;
}

// A bitmap holds at most this many bytes; a larger view is given no work,
// and its job fails once it is started, as its bitmap cannot be made.
constexpr double kMostBitmapBytes = 0x7fffffff;

} // namespace

RenderListener::~RenderListener() {}

FractalRenderJob::FractalRenderJob(const Fractal* f, double pixelWidth, BRect bounds,
	const rgb_color* colours, bool growing, RenderListener* listener)
	:
	fBounds(bounds),
	fWidth(PixelsAcross(bounds.left, bounds.right)),
	fHeight(PixelsAcross(bounds.top, bounds.bottom)),
	fColouring(f->itsColouring),
	fMap(&fColouring, colours),
	fListener(listener),
	fStartTime(system_time()),
	fDeep(false),
	fData(),
	fOrbits(),
	fDeepData(),
	fCounts(),
	fCoarseUnits(0),
	fPixels(0),
	fCancelled(false),
	fEnded(false),
	fSucceeded(false),
	fNoticePending(false),
	fPixelsDone(0),
	fCoarseUnitsDone(0),
	fPieceTime(0),
	fPiecePixels(0),
	fNextNotice(fStartTime + kNoticeInterval),
	fComposed(0),
	fPhase(Phase::kWaiting),
	fNextUnit(0),
	fUnitsDone(0),
	fBusy(0),
	fQueued(false)
{
	std::copy(colours, colours + 256, fColours);
	ViewParametersFromFractal(f, pixelWidth, &fView);
	fDeep = DeepPathNeeded(&fView, fWidth, fHeight);
	if (4.0 * fWidth * fHeight <= kMostBitmapBytes)
		AddPasses(growing);
	fUnitDone.reset(new std::atomic<bool>[fUnits.size()]);
	for (size_t u = 0; u < fUnits.size(); u++)
		fUnitDone[u] = false;
}

FractalRenderJob::~FractalRenderJob()
{
	RenderPool::Shared().Remove(this);
	FreeDeepOrbits(&fOrbits);
}

// Each pass computes the pixels of its grid that no coarser pass computed:
// on the rows of the coarser grid the columns between the coarser ones, and
// on the rows between them every column of its own grid.
void FractalRenderJob::AddPasses(bool growing)
{
	if (!growing) {
		AddRows(1, 0, 1, 0, 1);
		fCoarseUnits = (long)fUnits.size();
		return;
	}
	AddRows(kCoarsestBlock, 0, kCoarsestBlock, 0, kCoarsestBlock);
	fCoarseUnits = (long)fUnits.size();
	for (long block = kCoarsestBlock / 2; block >= 1; block /= 2) {
		AddRows(block, 0, 2 * block, block, 2 * block);
		AddRows(block, block, 2 * block, 0, block);
	}
}

// The rows firstRow, firstRow + rowStep, ... with the columns firstColumn,
// firstColumn + columnStep, ...: several short rows to a unit, a long row
// in several units.
void FractalRenderJob::AddRows(long block, long firstRow, long rowStep, long firstColumn,
	long columnStep)
{
	if (firstColumn >= fWidth)
		return;
	long columns = (fWidth - firstColumn + columnStep - 1) / columnStep;
	long rowsPerUnit = std::max(1L, kUnitPixels / columns);
	long r = firstRow;
	while (r < fHeight) {
		long first = (long)fRows.size();
		long rows = 0;
		for (; rows < rowsPerUnit && r < fHeight; rows++, r += rowStep)
			fRows.push_back(r);
		for (long j = 0; j < columns; j += kUnitPixels) {
			long nColumns = std::min(kUnitPixels, columns - j);
			fUnits.push_back(Unit{block, first, rows, firstColumn + j * columnStep, columnStep,
				nColumns});
			fPixels += rows * nColumns;
		}
	}
}

void FractalRenderJob::Start()
{
	RenderPool::Shared().Add(this);
}

void FractalRenderJob::Wait()
{
	RenderPool::Shared().WaitForEnd(this);
}

bool FractalRenderJob::Ended() const
{
	return fEnded;
}

double FractalRenderJob::Fraction() const
{
	return fPixels > 0 ? (double)fPixelsDone / (double)fPixels : 1.0;
}

bool FractalRenderJob::CoarseDone() const
{
	return fCoarseUnitsDone == fCoarseUnits;
}

bigtime_t FractalRenderJob::StartTime() const
{
	return fStartTime;
}

void FractalRenderJob::NoticeTaken()
{
	fNoticePending = false;
}

BBitmap* FractalRenderJob::TakeBitmap()
{
	if (!fEnded || !fSucceeded)
		return nullptr;
	return fBitmap.release();
}

bool FractalRenderJob::TakeCounts(PixelCounts* counts)
{
	if (!fEnded || !fSucceeded)
		return false;
	std::swap(*counts, fCounts);
	return true;
}

const Colouring& FractalRenderJob::PictureColouring() const
{
	return fColouring;
}

// The counts are as many as the pixels, and the fractions too for a smooth
// colouring; each piece's final moduli are only its own, while its fractions
// are found.
bool FractalRenderJob::PrepareCounts()
{
	fCounts.width = fWidth;
	fCounts.height = fHeight;
	fCounts.maxIterations = fView.MaxIterations;
	fCounts.smooth = SmoothRuleFor(fView.FractalID, fView.radiusSquared, fView.ConstantC);
	try {
		fCounts.counts.assign((size_t)fWidth * fHeight, 0);
		if (fColouring.smooth)
			fCounts.fractions.assign((size_t)fWidth * fHeight, 0.0f);
	} catch (const std::bad_alloc&) {
		return false;
	}
	return true;
}

bool FractalRenderJob::Prepare()
{
	fBitmap.reset(new (std::nothrow) BBitmap(fBounds, B_RGB32, false, true));
	if (fBitmap == nullptr || !fBitmap->IsValid() || !PrepareCounts())
		return false;
	FillFractalData(&fData, &fView, fBitmap.get());
	FillCyclePixels(&fCyclePixels, fColours);
	fData.theCyclePixels = &fCyclePixels;
	if (!fDeep)
		return true;
	// The orbit's questions come every few milliseconds: the notices go on.
	DeepCancelTest cancelled = [this] {
		Notify(false);
		return (bool)fCancelled;
	};
	if (MakeDeepOrbits(&fView, fWidth, fHeight, &fOrbits, cancelled) != B_OK)
		return false;
	FillDeepData(&fDeepData, &fView, &fOrbits, fColours, fBitmap.get());
	fDeepData.cyclePixels = &fCyclePixels;
	return true;
}

// Pixels are rendered a row at a time, in pieces that take a few
// milliseconds at the cost per pixel measured so far, so that a stop is heard
// soon even where a pixel takes milliseconds. A piece of whole columns is
// rendered in place; one of spaced columns into a row of its own, with its
// counts, then spread to its places. Either keeps its counts through planes
// of its own, which start at its first pixel. The kernels draw the system's
// colouring; a piece in another is coloured again from its counts.
bool FractalRenderJob::RenderUnit(long u)
{
	const Unit& unit = fUnits[u];
	uint8* bits = (uint8*)fBitmap->Bits();
	long rowBytes = fBitmap->BytesPerRow();
	bool inPlace = unit.columnStep == 1;
	std::vector<long> columns(unit.nColumns);
	for (long j = 0; j < unit.nColumns; j++)
		columns[j] = unit.firstColumn + j * unit.columnStep;
	long spacedPixels = inPlace ? 0 : unit.nColumns;
	std::vector<uint8> spaced(4 * spacedPixels);
	std::vector<uint32> spacedCounts(spacedPixels);
	std::vector<double> moduli(fColouring.smooth ? unit.nColumns : 0);
	CountPlanes planes = {spaced.data(), spacedCounts.data(),
		fColouring.smooth ? moduli.data() : nullptr};
	FractalData data = fData;
	DeepData deep = fDeepData;
	data.thePlanes = deep.planes = &planes;
	for (long k = 0; k < unit.nRows; k++) {
		long row = fRows[unit.firstRow + k];
		for (long j = 0; j < unit.nColumns;) {
			if (fCancelled)
				return false;
			long pixels = std::min(PiecePixels(), unit.nColumns - j);
			uint8* pixel = inPlace ? bits + row * rowBytes + 4 * columns[j] : spaced.data();
			if (inPlace) {
				planes.pixels = pixel;
				planes.counts = &fCounts.counts[(size_t)row * fWidth + columns[j]];
			}
			FractalPixelSet set = {&columns[j], pixels, &row, 1, &pixel};
			bigtime_t start = system_time();
			if (fDeep)
				RenderDeepPixels(&deep, &set, BestKernelPath(), &fCancelled);
			else
				RenderFractalPixels(&data, &set, fColours, BestKernelPath());
			fPieceTime += system_time() - start;
			fPiecePixels += pixels;
			if (!inPlace)
				SpreadPiece(row, &columns[j], pixels, &planes);
			if (!fMap.IsClassic())
				ColourPiece(row, &columns[j], pixels, inPlace, planes.moduli);
			fPixelsDone += pixels;
			Notify(false);
			j += pixels;
		}
	}
	return true;
}

void FractalRenderJob::SpreadPiece(long row, const long* columns, long pixels,
	const CountPlanes* spaced)
{
	uint8* bits = (uint8*)fBitmap->Bits();
	long rowBytes = fBitmap->BytesPerRow();
	std::vector<float> fractions(spaced->moduli != nullptr ? pixels : 0);
	if (spaced->moduli != nullptr)
		SmoothFractions(&fCounts.smooth, spaced->moduli, fractions.data(), pixels);
	for (long x = 0; x < pixels; x++) {
		memcpy(bits + row * rowBytes + 4 * columns[x], spaced->pixels + 4 * x, 4);
		size_t index = (size_t)row * fWidth + columns[x];
		fCounts.counts[index] = spaced->counts[x];
		if (spaced->moduli != nullptr)
			fCounts.fractions[index] = fractions[x];
	}
}

// A piece in place holds neighbouring columns, whose fractions are found
// from their `moduli` (null without smooth colouring) and pixels coloured in
// one run; a spaced one has its fractions already.
void FractalRenderJob::ColourPiece(long row, const long* columns, long pixels, bool inPlace,
	const double* moduli)
{
	uint8* bits = (uint8*)fBitmap->Bits();
	long rowBytes = fBitmap->BytesPerRow();
	size_t first = (size_t)row * fWidth;
	if (inPlace) {
		FindFractionsAndColour(&fMap, &fCounts, first + columns[0], pixels, moduli,
			bits + row * rowBytes + 4 * columns[0]);
		return;
	}
	for (long x = 0; x < pixels; x++)
		fMap.StoreKept(bits + row * rowBytes + 4 * columns[x], &fCounts, first + columns[x]);
}

// Before any piece has been timed, a short one finds the cost.
long FractalRenderJob::PiecePixels() const
{
	long pixels = fPiecePixels;
	bigtime_t time = fPieceTime;
	if (pixels == 0)
		return kFirstPiecePixels;
	double perPixel = std::max((double)time / (double)pixels, 1e-3);
	return std::max(kFewestPiecePixels, (long)std::min(kPieceTime / perPixel, 1e9));
}

void FractalRenderJob::UnitDone(long u)
{
	if (u < fCoarseUnits)
		fCoarseUnitsDone++;
	fUnitDone[u] = true;
	Notify(false);
}

void FractalRenderJob::End(bool succeeded)
{
	fSucceeded = succeeded;
	fEnded = true;
	if (!fCancelled)
		Notify(true);
}

// The pending flag is set before the listener hears, and cleared by the
// owner before it looks, so a notice is never lost between the two.
void FractalRenderJob::Notify(bool always)
{
	if (fListener == nullptr || fCancelled)
		return;
	if (!always) {
		bigtime_t now = system_time();
		if (now < fNextNotice)
			return;
		fNextNotice = now + kNoticeInterval;
	}
	if (!fNoticePending.exchange(true))
		fListener->RenderNotice();
}

bool FractalRenderJob::Compose(BBitmap* picture)
{
	long first = fComposed;
	while (fComposed < (long)fUnits.size() && fUnitDone[fComposed])
		fComposed++;
	for (long u = first; u < fComposed; u++)
		PaintUnit(fUnits[u], picture);
	return fComposed > first;
}

// Each computed pixel fills the block below and to the right of it, up to
// the picture's edges.
void FractalRenderJob::PaintUnit(const Unit& unit, BBitmap* picture) const
{
	const uint8* from = (const uint8*)fBitmap->Bits();
	uint8* to = (uint8*)picture->Bits();
	long rowBytes = fBitmap->BytesPerRow();
	if (to == nullptr || picture->BytesPerRow() != rowBytes
		|| picture->BitsLength() != fBitmap->BitsLength())
		return;
	for (long k = 0; k < unit.nRows; k++) {
		long r = fRows[unit.firstRow + k];
		long lastRow = std::min(r + unit.block, fHeight);
		for (long j = 0; j < unit.nColumns; j++) {
			long c = unit.firstColumn + j * unit.columnStep;
			long blockWidth = std::min(unit.block, fWidth - c);
			const uint8* pixel = from + r * rowBytes + 4 * c;
			for (long y = r; y < lastRow; y++) {
				uint8* line = to + y * rowBytes + 4 * c;
				for (long x = 0; x < blockWidth; x++)
					memcpy(line + 4 * x, pixel, 4);
			}
		}
	}
}
