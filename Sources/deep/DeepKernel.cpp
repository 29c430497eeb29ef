// The layout of a deep worker's rows and the choice of the deep kernel's
// path.

#include "DeepKernel.h"

#include <Bitmap.h>

#include <vector>

void FillDeepData(DeepData* data, const ViewParameters* view, const DeepOrbits* orbits,
	const rgb_color* colours, BBitmap* bitmap)
{
	data->theBitmap = bitmap;
	data->view = *view;
	data->orbits = orbits;
	data->colours = colours;
	data->CorrectGlitches = true;
	data->start = 0;
	data->rowBytes = bitmap->BytesPerRow();
	data->bytes = bitmap->BitsLength();
}

int64 RenderDeepRows(const DeepData* d, KernelPath path)
{
	uint8* bits = (uint8*)d->theBitmap->Bits();
	long rowBytes = d->rowBytes;
	if (bits == nullptr || rowBytes <= 0 || !DeepPathForm(d->view.FractalID))
		return 0;
	const DeepOrbits* orbits = d->orbits;
	double pixelWidth = d->view.PixelWidth;

	// Every offset is a whole number of pixel widths, rounded once.
	long width = (rowBytes + 3) / 4;
	std::vector<double> columnOffset(width);
	for (long c = 0; c < width; c++)
		columnOffset[c] = (double)(c - orbits->refColumn) * pixelWidth;
	std::vector<double> rowOffset;
	std::vector<uint8*> rowPixels;
	for (long r = d->start; r * rowBytes < d->bytes; r += kRenderWorkers) {
		rowOffset.push_back((double)(orbits->refRow - r) * pixelWidth);
		rowPixels.push_back(bits + r * rowBytes);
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
	job.view = d->view;
	job.CorrectGlitches = d->CorrectGlitches;
	for (long k = 0; k < kColourCycle; k++)
		StoreFractalPixel(job.escapedPixels[k], k, kColourCycle, d->colours);
	StoreFractalPixel(job.boundedPixel, d->view.MaxIterations, d->view.MaxIterations, d->colours);
	if (path == kKernelReference)
		return ReferenceDeepRows(&job);
	if (path != kKernelPortable && KernelPathSupported(kKernelAVX2))
		return AVX2DeepLanes(&job);
	return PortableDeepLanes(&job);
}
