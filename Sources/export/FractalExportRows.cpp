// The picture an export makes: its size and scale from the view's, and its
// rows rendered through the windows' kernel at exactly the windows' points.

#include <FractalExport.h>

#include "FractalExportParts.h"

#include <Bitmap.h>
#include <ColourMap.h>
#include <Fractal.h>
#include <FractalRender.h>

#include <algorithm>
#include <cmath>

namespace {

// A window renders with eight workers, worker k on the rows k, k + 8, ...,
// each reaching the imaginary part of its rows by its own running sum.
constexpr long kWindowWorkers = 8;

bool SideFits(long pixels)
{
	return pixels >= 1 && pixels <= kExportMaxSide;
}

} // namespace

double ExportPixelWidth(double pixelWidth, long viewWidth, long width)
{
	if (width == viewWidth || viewWidth < 2)
		return pixelWidth;
	if (width < 2)
		return pixelWidth * (double)(viewWidth - 1);
	return pixelWidth * (double)(viewWidth - 1) / (double)(width - 1);
}

// A view one pixel wide has no extent to keep: its pictures keep its scale.
long ExportHeight(long viewWidth, long viewHeight, long width)
{
	if (width == viewWidth || viewWidth < 2)
		return viewHeight;
	if (width < 2)
		return 1;
	double intervals = std::round((double)(viewHeight - 1) * (double)(width - 1)
		/ (double)(viewWidth - 1));
	return 1 + (long)std::min(intervals, (double)kExportMaxSide);
}

status_t ExportRecordSet(ExportRecord* theRecord, const Fractal* f, double pixelWidth,
	long viewWidth, long viewHeight, long width)
{
	if (!SideFits(viewWidth) || !SideFits(viewHeight) || !SideFits(width))
		return B_BAD_VALUE;
	long height = ExportHeight(viewWidth, viewHeight, width);
	if (!SideFits(height))
		return B_BAD_VALUE;
	ViewParametersFromFractal(f, ExportPixelWidth(pixelWidth, viewWidth, width), &theRecord->view);
	theRecord->width = width;
	theRecord->height = height;
	theRecord->colouring = f->itsColouring;
	return B_OK;
}

// Worker k starts at TopLeft.imag - k * PixelWidth and steps down by
// 8 * PixelWidth: row r takes the sum of its worker at its step.
std::vector<double> ExportRowImag(const ExportRecord* theRecord)
{
	std::vector<double> imag(std::max(theRecord->height, 0L));
	double p = PlainPixelWidth(theRecord->view.PixelWidth, theRecord->view.PixelScale);
	for (long r = 0; r < theRecord->height; r++) {
		if (r < kWindowWorkers)
			imag[r] = theRecord->view.TopLeft.imag - (double)r * p;
		else
			imag[r] = imag[r - kWindowWorkers] - (double)kWindowWorkers * p;
	}
	return imag;
}

// The row is a job of its own: worker 0 of a bitmap one row high, whose
// top-left point is the row's first point.
int64 ExportRenderRow(const ExportRecord* theRecord, double imag, const rgb_color* colours,
	BBitmap* row)
{
	FractalData data;
	FillFractalData(&data, &theRecord->view, row);
	data.TopLeft.imag = imag;
	return ExportRowInColouring(theRecord, colours, row, [&](const CountPlanes* planes) {
		data.thePlanes = planes;
		return RenderFractalRows(&data, colours, BestKernelPath());
	});
}

// The kernels draw the system's colouring; in another, the row is coloured
// again from the counts they kept, as a window's picture is.
int64 ExportRowInColouring(const ExportRecord* theRecord, const rgb_color* colours, BBitmap* row,
	const std::function<int64(const CountPlanes*)>& render)
{
	if (IsClassicColouring(&theRecord->colouring))
		return render(nullptr);
	bool smooth = theRecord->colouring.smooth;
	const ViewParameters& view = theRecord->view;
	PixelCounts counts;
	counts.width = theRecord->width;
	counts.height = 1;
	counts.maxIterations = view.MaxIterations;
	counts.smooth = SmoothRuleFor(view.FractalID, view.radiusSquared, view.ConstantC);
	counts.counts.resize(theRecord->width);
	counts.moduli.resize(smooth ? theRecord->width : 0);
	counts.fractions.resize(smooth ? theRecord->width : 0);
	CountPlanes planes = {(const uint8*)row->Bits(), counts.counts.data(),
		smooth ? counts.moduli.data() : nullptr};
	int64 total = render(&planes);
	ColourMap map(&theRecord->colouring, colours);
	FindFractionsAndColour(&map, &counts, 0, counts.counts.size(), planes.moduli,
		(uint8*)row->Bits());
	return total;
}
