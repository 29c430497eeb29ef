// The layout of a deep worker's rows and the choice of the deep kernel's
// path.

#include "DeepKernel.h"

#include <Bitmap.h>

#include <vector>

void FillDeepData(DeepData* data, const DeepView* view, const DeepOrbits* orbits,
	BBitmap* bitmap)
{
	data->theBitmap = bitmap;
	data->orbits = orbits;
	data->PixelWidth = view->PixelWidth;
	data->Modulus = view->Modulus;
	data->MaxIterations = view->MaxIterations;
	data->FractalID = view->FractalID;
	data->CorrectGlitches = true;
	data->start = 0;
	data->nBytes = bitmap->BytesPerRow();
	data->nBits = bitmap->BitsLength();
}

namespace {

// Completes a job whose offsets and pixels are laid out with the record's
// orbits, parameters and colouring table, and runs it along the path
// (kKernelReference: one pixel after the other; the others in vector lanes,
// falling back to the widest the processor has).
int64 RunDeepJob(DeepLaneJob* job, const DeepData* d, const rgb_color* colours,
	KernelPath path, const std::atomic<bool>* stop)
{
	job->stop = stop;
	const DeepOrbits* orbits = d->orbits;
	job->orbit = orbits->values;
	job->startIndex = orbits->startIndex;
	job->startRebaseAfter = orbits->startIndex + orbits->startLength - 2;
	job->criticalRebaseAfter = orbits->criticalLength - 2;
	job->Modulus = d->Modulus;
	job->MaxIterations = d->MaxIterations;
	job->FractalID = d->FractalID;
	job->CorrectGlitches = d->CorrectGlitches;
	for (long k = 0; k < kColourCycle; k++)
		StoreFractalPixel(job->escapedPixels[k], k, kColourCycle, colours);
	StoreFractalPixel(job->boundedPixel, d->MaxIterations, d->MaxIterations, colours);
	if (path == kKernelReference)
		return ReferenceDeepRows(job);
	if (path != kKernelPortable && KernelPathSupported(kKernelAVX2))
		return AVX2DeepLanes(job);
	return PortableDeepLanes(job);
}

// Every offset is a whole number of pixel widths, rounded once.
double ColumnOffset(const DeepData* d, long c)
{
	return (double)(c - d->orbits->refColumn) * d->PixelWidth;
}

double RowOffset(const DeepData* d, long r)
{
	return (double)(d->orbits->refRow - r) * d->PixelWidth;
}

} // namespace

int64 RenderDeepRows(const DeepData* d, const rgb_color* colours, KernelPath path)
{
	uint8* bits = (uint8*)d->theBitmap->Bits();
	long W = d->nBytes;
	if (bits == nullptr || W <= 0 || !DeepPathForm(d->FractalID))
		return 0;

	long width = (W + 3) / 4;
	std::vector<double> columnOffset(width);
	for (long c = 0; c < width; c++)
		columnOffset[c] = ColumnOffset(d, c);
	std::vector<double> rowOffset;
	std::vector<uint8*> rowPixels;
	for (long r = d->start; r * W < d->nBits; r += kRenderWorkers) {
		rowOffset.push_back(RowOffset(d, r));
		rowPixels.push_back(bits + r * W);
	}

	DeepLaneJob job;
	job.columnOffset = columnOffset.data();
	job.rowOffset = rowOffset.data();
	job.rowPixels = rowPixels.data();
	job.width = width;
	job.nRows = (long)rowOffset.size();
	return RunDeepJob(&job, d, colours, path, nullptr);
}

int64 RenderDeepPixels(const DeepData* d, const FractalPixelSet* set, const rgb_color* colours,
	KernelPath path, const std::atomic<bool>* stop)
{
	if (set->nColumns <= 0 || set->nRows <= 0 || !DeepPathForm(d->FractalID))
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
	return RunDeepJob(&job, d, colours, path, stop);
}
