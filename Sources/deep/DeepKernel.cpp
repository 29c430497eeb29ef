// The layout of a deep worker's rows, the choice of the deep kernel's path,
// and whether the runs of steps pay on a view.

#include "DeepKernel.h"
#include "TinyNumbers.h"

#include <Bitmap.h>

#include <vector>

namespace {

// The parts of a kernel's job that follow from the orbits and the view.
void FillOrbitJob(DeepLaneJob* job, const DeepOrbits* orbits, const ViewParameters* view)
{
	job->orbit = orbits->values;
	job->tiny = orbits->tiny;
	job->tinyCount = orbits->tinyCount;
	job->startIndex = orbits->startIndex;
	job->startRebaseAfter = orbits->startIndex + orbits->startLength - 2;
	job->criticalRebaseAfter = orbits->criticalLength - 2;
	job->view = *view;
	job->CorrectGlitches = true;
	job->skips = orbits->skips;
	job->stepsSkipped = nullptr;
	job->stop = nullptr;
	job->planes = nullptr;
}

// What a sample's pixels cost with runs, in steps of the lanes without
// them: a lane that takes runs makes each of its steps in some half as many
// operations again (it tests for runs as it goes), and looks each run up on
// its own in some hundred operations, or takes the longest from an orbit's
// start together with the others in a few. The runs are taken only where
// the sample says they save some 15 % of the time, which leaves room for a
// sample whose pixels are not quite the view's: the estimate is near the
// measured time where runs hardly pay, and far above it where they do.
constexpr double kStepCost = 1.5;
constexpr double kRunCost = 20;
constexpr double kPayingShare = 0.85;
constexpr long kSampleSide = 5;

} // namespace

void FillDeepData(DeepData* data, const ViewParameters* view, const DeepOrbits* orbits,
	const rgb_color* colours, BBitmap* bitmap)
{
	data->theBitmap = bitmap;
	data->view = *view;
	data->orbits = orbits;
	data->colours = colours;
	data->CorrectGlitches = true;
	data->stepsSkipped = nullptr;
	data->planes = nullptr;
	data->cyclePixels = nullptr;
	data->start = 0;
	data->rowBytes = bitmap->BytesPerRow();
	data->bytes = bitmap->BitsLength();
}

namespace {

// Completes a job whose offsets and pixels are laid out with the record's
// orbits, parameters and colouring table, and runs it along the path
// (kKernelReference: one pixel after the other; the others in vector lanes,
// falling back to the widest the processor has).
int64 RunDeepJob(DeepLaneJob* job, const DeepData* d, KernelPath path,
	const std::atomic<bool>* stop)
{
	FillOrbitJob(job, d->orbits, &d->view);
	job->CorrectGlitches = d->CorrectGlitches;
	job->stepsSkipped = d->stepsSkipped;
	job->stop = stop;
	job->planes = d->planes;
	CyclePixels built;
	job->escapedPixels = CyclePixelsFor(d->cyclePixels, d->colours, &built)->escaped;
	StoreFractalPixel(job->boundedPixel, d->view.MaxIterations, d->view.MaxIterations,
		d->colours);
	FlushTinyToZero flush;
	if (d->view.PixelScale < 0)
		return DeepRowsOneByOne(job, WideDeepPixelCount);
	if (path == kKernelReference)
		return ReferenceDeepRows(job);
	if (path != kKernelPortable && KernelPathSupported(kKernelAVX2))
		return AVX2DeepLanes(job);
	return PortableDeepLanes(job);
}

// Every offset is a whole number of pixel widths, rounded once.
double ColumnOffset(const DeepData* d, long c)
{
	return (double)(c - d->orbits->refColumn) * d->view.PixelWidth;
}

double RowOffset(const DeepData* d, long r)
{
	return (double)(d->orbits->refRow - r) * d->view.PixelWidth;
}

} // namespace

int64 RenderDeepRows(const DeepData* d, KernelPath path)
{
	uint8* bits = (uint8*)d->theBitmap->Bits();
	long rowBytes = d->rowBytes;
	if (bits == nullptr || rowBytes <= 0 || !DeepPathForm(d->view.FractalID))
		return 0;

	long width = (rowBytes + 3) / 4;
	std::vector<double> columnOffset(width);
	for (long c = 0; c < width; c++)
		columnOffset[c] = ColumnOffset(d, c);
	std::vector<double> rowOffset;
	std::vector<uint8*> rowPixels;
	for (long r = d->start; r * rowBytes < d->bytes; r += kRenderWorkers) {
		rowOffset.push_back(RowOffset(d, r));
		rowPixels.push_back(bits + r * rowBytes);
	}

	DeepLaneJob job;
	job.columnOffset = columnOffset.data();
	job.rowOffset = rowOffset.data();
	job.rowPixels = rowPixels.data();
	job.width = width;
	job.nRows = (long)rowOffset.size();
	return RunDeepJob(&job, d, path, nullptr);
}

int64 RenderDeepPixels(const DeepData* d, const FractalPixelSet* set, KernelPath path,
	const std::atomic<bool>* stop)
{
	if (set->nColumns <= 0 || set->nRows <= 0 || !DeepPathForm(d->view.FractalID))
		return 0;
	std::vector<double> columnOffset(set->nColumns);
	for (long j = 0; j < set->nColumns; j++)
		columnOffset[j] = ColumnOffset(d, set->columns[j]);
	std::vector<double> rowOffset(set->nRows);
	for (long k = 0; k < set->nRows; k++)
		rowOffset[k] = RowOffset(d, set->rows[k]);

	DeepLaneJob job;
	job.columnOffset = columnOffset.data();
	job.rowOffset = rowOffset.data();
	job.rowPixels = set->rowPixels;
	job.width = set->nColumns;
	job.nRows = set->nRows;
	return RunDeepJob(&job, d, path, stop);
}

// The sample is a grid over the whole view, its corners included, where the
// differences are largest and the runs shortest.
bool DeepSkipsPay(const ViewParameters* view, long width, long height,
	const DeepOrbits* orbits, const DeepCancelTest& cancelled)
{
	if (orbits->skips == nullptr)
		return false;
	// Below the reach of doubles the differences stay tiny beside the
	// reference values for most of every orbit, and the runs always pay.
	if (view->PixelScale < 0)
		return true;
	DeepLaneJob job;
	FillOrbitJob(&job, orbits, view);
	FlushTinyToZero flush;
	int64 counted = 0;
	DeepRunTally tally = {0, 0};
	for (long i = 0; i < kSampleSide; i++) {
		for (long j = 0; j < kSampleSide; j++) {
			long c = (width - 1) * i / (kSampleSide - 1);
			long r = (height - 1) * j / (kSampleSide - 1);
			counted += DeepPixelCount(&job, (double)(c - orbits->refColumn) * view->PixelWidth,
				(double)(orbits->refRow - r) * view->PixelWidth, &tally,
				cancelled ? &cancelled : nullptr);
			if (cancelled && cancelled())
				return false;
		}
	}
	double stepped = (double)(counted - tally.stepsSkipped - tally.runsTaken);
	double cost = kStepCost * stepped + kRunCost * (double)tally.runsTaken;
	return cost <= kPayingShare * (double)counted;
}
