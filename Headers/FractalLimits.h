#ifndef FRACTAL_LIMITS_H
#define FRACTAL_LIMITS_H

// What a fractal window can show and its text can hold, in one place. The
// reader refuses a record beyond these bounds, and zooming, recentring and
// resizing never take a window beyond them, so that every window reopens
// from the text it saves.

#include <Geometry.h>
#include <WidePixelWidth.h>

#include <cfloat>
#include <cmath>

// The scale, in units of the plane a pixel, as the double PixelWidth and its
// binary exponent PixelScale give it (WidePixelWidth.h). The smallest is a
// round decimal a little below the deepest zoom (kDeepSmallestPixelWidth),
// so that a text written there reads back well within the bound.
constexpr long double kMinPixelWidth = 1e-1010L;
constexpr double kMaxPixelWidth = 1e300;
// The largest magnitude of either part of the region's top-left corner. The
// far corner, this far from it at the largest pixel width across the largest
// view, stays finite as well.
constexpr double kMaxCoordinate = 1e300;
// The longest render a record may ask for, in iterations a point, and the
// most that zooming in raises the limit to. Deep views need far more than
// shallow ones (around a minibrot, some multiple of its period, which grows
// into the tens of thousands towards the deepest pixel width the renderer
// takes), and the reference orbit of a deep render keeps one value per
// iteration: 16 bytes each, 160 MB at this limit, twice that for the Julia
// maps, which keep two orbits; its table of runs adds 11 bytes an iteration
// (the Julia maps 17, for a table over each orbit), so that the whole stays
// under 512 MiB (about 270 MB and 490 MB).
constexpr long kMaxIterations = 10000000;
// The net zoom steps either way: more than the range of pixel widths allows
// from any start, and far from overflowing.
constexpr long kMaxZoomCount = 1000000;

// The largest window, in pixels each way, that the desktop makes, and the
// coordinates its screen plane spans.
constexpr long kMaxWindowSide = 16384;
constexpr long kMaxScreenCoordinate = 32767;
// The most pixels a fractal view may have. Its bitmap takes four bytes a
// pixel, and so does the window's picture: 256 MiB each at this bound.
constexpr double kMaxViewPixels = 1 << 26;

// More records than this in one file or clipboard text are opened only
// when the user agrees.
constexpr long kRecordsWithoutAsking = 16;

// A pixel width that is not a number fails too, and so does a double that
// is not normal, whatever its scale.
inline bool PixelWidthFits(double pixelWidth, long scale = 0)
{
	long double width = WidePixelWidth(pixelWidth, scale);
	return pixelWidth >= DBL_MIN && width >= RoundedPixelWidth(kMinPixelWidth)
		&& width <= kMaxPixelWidth;
}

inline bool CoordinateFits(double x)
{
	return std::fabs(x) <= kMaxCoordinate;
}

// The top-left corner of a view `width` by `height` (its bounds' sizes) at
// the plain pixel width `plainWidth` (PlainPixelWidth) about `centre`.
inline Complex TopLeftAbout(Complex centre, double plainWidth, double width, double height)
{
	return Complex{centre.real - 0.5 * width * plainWidth, centre.imag + 0.5 * height * plainWidth};
}

// The region a window shows, given by its top-left corner and its scale.
inline bool RegionFits(Complex topLeft, double pixelWidth, long scale = 0)
{
	return PixelWidthFits(pixelWidth, scale) && CoordinateFits(topLeft.real)
		&& CoordinateFits(topLeft.imag);
}

inline bool ZoomCountFits(long zooms)
{
	return zooms >= -kMaxZoomCount && zooms <= kMaxZoomCount;
}

#endif
