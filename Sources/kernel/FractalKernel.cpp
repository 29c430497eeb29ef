// Choice of the kernel's path and the layout of a worker's rows for the
// fast paths.

#include "FractalKernel.h"

#include <Bitmap.h>
#include <Fractal.h>

#include <vector>

namespace {

// Limits the fast paths leave to the reference: none at all (no pixel
// iterates), and limits too large for the lanes' count arithmetic (no such
// render would end anyway).
constexpr long kLaneIterationLimit = 1L << 52;

// The most lanes a fast path has.
constexpr long kLaneRoom = 8;

KernelPath Available(KernelPath path)
{
	return KernelPathSupported(path) ? path : kKernelPortable;
}

} // namespace

bool KernelPathSupported(KernelPath path)
{
	switch (path) {
		case kKernelReference:
		case kKernelPortable:
			return true;
		case kKernelAVX2:
			return __builtin_cpu_supports("avx2");
		case kKernelAVX512:
			return __builtin_cpu_supports("avx512f");
	}
	return false;
}

KernelPath BestKernelPath()
{
	if (KernelPathSupported(kKernelAVX512))
		return kKernelAVX512;
	if (KernelPathSupported(kKernelAVX2))
		return kKernelAVX2;
	return kKernelPortable;
}

const char* KernelPathName(KernelPath path)
{
	switch (path) {
		case kKernelReference:
			return "reference";
		case kKernelPortable:
			return "portable";
		case kKernelAVX2:
			return "avx2";
		case kKernelAVX512:
			return "avx512";
	}
	return "unknown";
}

namespace {

// The limits the fast paths leave to the reference (kLaneIterationLimit)
// and forms they do not know.
bool ReferenceOnly(const FractalData* d, KernelPath path)
{
	return path == kKernelReference || d->FractalID < 0 || d->FractalID >= kFormCount
		|| d->MaxIterations <= 0 || d->MaxIterations > kLaneIterationLimit;
}

// Completes a job whose points and pixels are laid out with the record and
// its colouring table (the record's pixels of the escaping counts when it
// has them), and runs it along the path.
RowTotals RunLanes(LaneJob* job, const FractalData* d, const rgb_color* colours,
	KernelPath path)
{
	job->data = *d;
	job->escapeLasts = EscapeIsLasting(d->FractalID, d->Modulus, d->ConstantC, d->ConstantD);
	CyclePixels built;
	job->escapedPixels = CyclePixelsFor(d->theCyclePixels, colours, &built)->escaped;
	StoreFractalPixel(job->boundedPixel, d->MaxIterations, d->MaxIterations, colours);
	switch (Available(path)) {
		case kKernelAVX512:
			return AVX512RenderLanes(job);
		case kKernelAVX2:
			return AVX2RenderLanes(job);
		default:
			return PortableRenderLanes(job);
	}
}

// The imaginary part the row walk gives row r: its worker's first row
// (r mod kRenderWorkers) less that many pixel widths, then
// kRenderWorkers * PixelWidth subtracted once for each of the worker's rows
// above it.
double WalkedRowImag(const FractalData* d, long r)
{
	double imag = d->TopLeft.imag - (double)(r % kRenderWorkers) * d->PixelWidth;
	for (long step = 0; step < r / kRenderWorkers; step++)
		imag = imag - (double)kRenderWorkers * d->PixelWidth;
	return imag;
}

} // namespace

int64 RenderFractalRows(const FractalData* d, const rgb_color* colours, KernelPath path)
{
	return RenderFractalRowsTotals(d, colours, path).counts;
}

RowTotals RenderFractalRowsTotals(const FractalData* d, const rgb_color* colours, KernelPath path)
{
	if (ReferenceOnly(d, path)) {
		int64 counts = ReferenceRenderRows(d, colours);
		return RowTotals{counts, counts};
	}
	uint8* bits = (uint8*)d->theBitmap->Bits();
	long rowBytes = d->nBytes;
	if (bits == nullptr || rowBytes <= 0)
		return RowTotals{0, 0};

	// The same running sums as the row walk: PixelWidth added once per
	// column from the left edge, start * PixelWidth subtracted once and
	// kRenderWorkers * PixelWidth once per row step.
	long width = (rowBytes + 3) / 4;
	// A vector's worth of room past the last column: the fast paths read
	// the real parts a vector at a time.
	std::vector<double> columnReal(width + kLaneRoom);
	double real = d->TopLeft.real;
	for (long c = 0; c < width; c++) {
		columnReal[c] = real;
		real = real + d->PixelWidth;
	}
	std::vector<double> rowImag;
	std::vector<uint8*> rowPixels;
	double imag = d->TopLeft.imag - (double)d->start * d->PixelWidth;
	for (long r = d->start * rowBytes; r < d->nBits; r = r + kRenderWorkers * rowBytes) {
		rowImag.push_back(imag);
		rowPixels.push_back(bits + r);
		imag = imag - (double)kRenderWorkers * d->PixelWidth;
	}

	LaneJob job;
	job.columnReal = columnReal.data();
	job.rowImag = rowImag.data();
	job.rowPixels = rowPixels.data();
	job.width = width;
	job.nRows = (long)rowImag.size();
	return RunLanes(&job, d, colours, path);
}

int64 RenderFractalPixels(const FractalData* d, const FractalPixelSet* set,
	const rgb_color* colours, KernelPath path)
{
	if (set->nColumns <= 0 || set->nRows <= 0)
		return 0;
	// Each column's real part is the walk's running sum up to it, whichever
	// columns are asked for.
	std::vector<double> walked(set->columns[set->nColumns - 1] + 1);
	double real = d->TopLeft.real;
	for (double& column : walked) {
		column = real;
		real = real + d->PixelWidth;
	}
	std::vector<double> columnReal(set->nColumns + kLaneRoom);
	for (long j = 0; j < set->nColumns; j++)
		columnReal[j] = walked[set->columns[j]];
	std::vector<double> rowImag(set->nRows);
	for (long k = 0; k < set->nRows; k++)
		rowImag[k] = WalkedRowImag(d, set->rows[k]);

	LaneJob job;
	job.columnReal = columnReal.data();
	job.rowImag = rowImag.data();
	job.rowPixels = set->rowPixels;
	job.width = set->nColumns;
	job.nRows = set->nRows;
	if (ReferenceOnly(d, path))
		return ReferenceRenderPoints(d, &job, colours);
	return RunLanes(&job, d, colours, path).counts;
}
