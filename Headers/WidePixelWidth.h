#ifndef WIDE_PIXEL_WIDTH_H
#define WIDE_PIXEL_WIDTH_H

// A pixel width below the reach of doubles. A view keeps its pixel width as
// the double PixelWidth and a binary exponent of its own, PixelScale: the
// width is PixelWidth * 2^PixelScale. From kScaledBelow up the scale is 0
// and the double is the width itself, as it always was; below it the scale
// is a negative multiple of kScaleStep and the double lies in
// [kScaledBelow, kScaledBelow * 2^kScaleStep). Since scaling by a power of
// two is exact, a zoom multiplies the double by its factor and gives the
// bits that a double of unbounded exponent would.

#include <cmath>

constexpr double kScaledBelow = 0x1p-1000;
constexpr long kScaleStep = 512;

// Brings a positive finite width to the form above.
inline void NormalizePixelWidth(double* pixelWidth, long* scale)
{
	if (!(*pixelWidth > 0) || !std::isfinite(*pixelWidth))
		return;
	while (*pixelWidth < kScaledBelow) {
		*pixelWidth = std::ldexp(*pixelWidth, (int)kScaleStep);
		*scale -= kScaleStep;
	}
	while (*scale < 0 && *pixelWidth >= std::ldexp(kScaledBelow, (int)kScaleStep)) {
		*pixelWidth = std::ldexp(*pixelWidth, -(int)kScaleStep);
		*scale += kScaleStep;
	}
}

// The width itself: the processor's long double reaches far below 1e-1000
// with a wider mantissa than a double's, so this is exact.
inline long double WidePixelWidth(double pixelWidth, long scale)
{
	return std::ldexp((long double)pixelWidth, (int)scale);
}

// The double and scale of a width, rounded once to the double's bits.
inline void PixelWidthFromWide(long double width, double* pixelWidth, long* scale)
{
	*scale = 0;
	*pixelWidth = (double)width;
	if (!(width > 0) || !std::isfinite(width) || width >= (long double)kScaledBelow)
		return;
	long steps = (long)((std::ilogb(kScaledBelow) - std::ilogb(width)) / kScaleStep) + 1;
	*scale = -steps * kScaleStep;
	*pixelWidth = (double)std::ldexp(width, (int)(steps * kScaleStep));
	NormalizePixelWidth(pixelWidth, scale);
}

// A width rounded to the bits a pixel width keeps: what a bound given in
// long double becomes once it is a view's width.
inline long double RoundedPixelWidth(long double width)
{
	double pixelWidth;
	long scale;
	PixelWidthFromWide(width, &pixelWidth, &scale);
	return WidePixelWidth(pixelWidth, scale);
}

// The width as the nearest double, 0 or subnormal below the doubles' reach:
// what the kernels that know no scale take.
inline double PlainPixelWidth(double pixelWidth, long scale)
{
	return scale == 0 ? pixelWidth : std::ldexp(pixelWidth, (int)scale);
}

// The binary exponent of the width, as ilogb gives it.
inline long PixelWidthExponent(double pixelWidth, long scale)
{
	return (long)std::ilogb(pixelWidth) + scale;
}

#endif
