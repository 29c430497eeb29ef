// Which views the deep path renders, and the precision of their reference
// orbits.
//
// The rule. The exact kernel reaches the real part of every column by adding
// the pixel width to the left edge once per column, and the imaginary part of
// every row by its worker's subtractions from the top edge. Once the pixel
// width falls to about half a unit in the last place of those sums, some of
// the additions or subtractions leave the sum unchanged: two neighbouring
// columns (or rows) get the same coordinate, and the image breaks into flat
// blocks. The deep path takes a view exactly when the exact kernel's own walk,
// replayed here with the same operations, gives two neighbouring columns the
// same real part or two neighbouring rows the same imaginary part. Every view
// whose pixels keep distinct coordinates stays with the exact kernel, bit for
// bit, and so does every map the deep path does not follow (hasDeepPath in
// FractalForms.h) at any depth.

#include <DeepRender.h>
#include <FractalForms.h>
#include <WidePixelWidth.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

bool ColumnsCollide(double left, double pixelWidth, long width)
{
	double real = left;
	for (long c = 1; c < width; c++) {
		double next = real + pixelWidth;
		if (next == real)
			return true;
		real = next;
	}
	return false;
}

// The rows of worker k are k, k + kRenderWorkers, ...: its first row lies k
// pixel widths below the top, each next one kRenderWorkers pixel widths
// below the last.
bool RowsCollide(double top, double pixelWidth, long height)
{
	std::vector<double> rowImag(height);
	for (long k = 0; k < kRenderWorkers && k < height; k++) {
		double imag = top - (double)k * pixelWidth;
		for (long r = k; r < height; r += kRenderWorkers) {
			rowImag[r] = imag;
			imag = imag - (double)kRenderWorkers * pixelWidth;
		}
	}
	for (long r = 1; r < height; r++)
		if (rowImag[r] == rowImag[r - 1])
			return true;
	return false;
}

bool PixelsCollide(Complex topLeft, double pixelWidth, long columns, long rows)
{
	if (!(pixelWidth > 0) || !std::isfinite(pixelWidth) || !std::isfinite(topLeft.real)
		|| !std::isfinite(topLeft.imag))
		return false;
	return ColumnsCollide(topLeft.real, pixelWidth, columns)
		|| RowsCollide(topLeft.imag, pixelWidth, rows);
}

} // namespace

bool DeepPathForm(long FractalID)
{
	const FractalForm* form = FormOf(FractalID);
	return form != nullptr && form->hasDeepPath;
}

bool DeepPathNeeded(const ViewParameters* view, long width, long height)
{
	if (!DeepPathForm(view->FractalID) || view->MaxIterations <= 0 || width <= 0)
		return false;
	// Below the reach of doubles every pixel of the exact kernel's walk
	// shares one point.
	if (view->PixelScale < 0)
		return true;
	return PixelsCollide(view->TopLeft, view->PixelWidth, width, height);
}

// The pixels differ from one another in the binary orders of magnitude
// between the view's largest coordinate and its pixel width; 64 bits more
// keep the reference's rounding far below a pixel.
long DeepPrecision(const ViewParameters* view, long width, long height)
{
	Complex corner;
	PreciseComplexToComplex(&view->PreciseTopLeft, &corner);
	double extent = PlainPixelWidth(view->PixelWidth, view->PixelScale)
		* (double)std::max(width, height);
	double largest = std::max({1.0, std::fabs(corner.real), std::fabs(corner.imag)}) + extent;
	long orders = 0;
	if (view->PixelWidth > 0 && std::isfinite(view->PixelWidth) && std::isfinite(largest))
		orders = std::max(0L, (long)std::ilogb(largest)
				- PixelWidthExponent(view->PixelWidth, view->PixelScale));
	return orders + 64;
}

long double DeepSmallestViewWidth()
{
	static const long double width = RoundedPixelWidth(kDeepSmallestPixelWidth);
	return width;
}
