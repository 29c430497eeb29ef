// The layout of a deep worker's rows and the choice of the deep kernel's
// path.

#include "DeepKernel.h"
#include "TinyNumbers.h"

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

int64 RenderDeepRows(const DeepData* d, const rgb_color* colours, KernelPath path)
{
	uint8* bits = (uint8*)d->theBitmap->Bits();
	long W = d->nBytes;
	if (bits == nullptr || W <= 0 || !DeepPathForm(d->FractalID))
		return 0;
	const DeepOrbits* orbits = d->orbits;

	// Every offset is a whole number of pixel widths, rounded once.
	long width = (W + 3) / 4;
	std::vector<double> columnOffset(width);
	for (long c = 0; c < width; c++)
		columnOffset[c] = (double)(c - orbits->refColumn) * d->PixelWidth;
	std::vector<double> rowOffset;
	std::vector<uint8*> rowPixels;
	for (long r = d->start; r * W < d->nBits; r += kRenderWorkers) {
		rowOffset.push_back((double)(orbits->refRow - r) * d->PixelWidth);
		rowPixels.push_back(bits + r * W);
	}

	DeepLaneJob job;
	job.orbit = orbits->values;
	job.startIndex = orbits->startIndex;
	job.startRebaseAfter = orbits->startIndex + orbits->startLength - 2;
	job.criticalRebaseAfter = orbits->criticalLength - 2;
	job.columnOffset = columnOffset.data();
	job.rowOffset = rowOffset.data();
	job.rowPixels = rowPixels.data();
	job.width = width;
	job.nRows = (long)rowOffset.size();
	job.Modulus = d->Modulus;
	job.MaxIterations = d->MaxIterations;
	job.FractalID = d->FractalID;
	job.CorrectGlitches = d->CorrectGlitches;
	for (long k = 0; k < kColourCycle; k++)
		StoreFractalPixel(job.escapedPixels[k], k, kColourCycle, colours);
	StoreFractalPixel(job.boundedPixel, d->MaxIterations, d->MaxIterations, colours);
	FlushTinyToZero flush;
	if (path == kKernelReference)
		return ReferenceDeepRows(&job);
	if (path != kKernelPortable && KernelPathSupported(kKernelAVX2))
		return AVX2DeepLanes(&job);
	return PortableDeepLanes(&job);
}
