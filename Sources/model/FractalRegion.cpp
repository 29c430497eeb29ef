// The fractal's region kept to as many bits as its depth needs: the precise
// corners' precision, their exact zoom, shift and fit, and the depth from
// which they hold the region.

#include <Fractal.h>

#include <DeepRender.h>

#include <algorithm>
#include <cmath>

namespace {

// Working values wide enough that a sum of two corner parts, or a product
// of one with a double, is exact.
struct Wide {
	explicit Wide(long bits) { mpfr_inits2(bits + 128, a, b, c, d, (mpfr_ptr)nullptr); }
	~Wide() { mpfr_clears(a, b, c, d, (mpfr_ptr)nullptr); }
	Wide(const Wide&) = delete;
	Wide& operator=(const Wide&) = delete;

	mpfr_t a, b, c, d;
};

double Largest(const Complex& z)
{
	return std::max(std::fabs(z.real), std::fabs(z.imag));
}

} // namespace

void AddPixels(mpfr_t x, double k, double pixelWidth, long scale, mpfr_t scratch)
{
	mpfr_set_d(scratch, k, MPFR_RNDN);
	mpfr_mul_d(scratch, scratch, pixelWidth, MPFR_RNDN);
	mpfr_mul_2si(scratch, scratch, scale, MPFR_RNDN);
	mpfr_add(x, x, scratch, MPFR_RNDN);
}

// Every bit from the largest part (or from 1, for a region nearer 0) down to
// 128 bits below the pixel width, so that exact changes stay exact far below
// a pixel.
long RegionPrecision(long largestExponent, double pixelWidth, long scale)
{
	return std::max(largestExponent, 0L) - PixelWidthExponent(pixelWidth, scale) + 128;
}

// The precision only grows: zooming out and in again loses no digit.
void Fractal::HoldPrecision(double pixelWidth, long scale)
{
	if (!(pixelWidth > 0) || !std::isfinite(pixelWidth))
		return;
	double largest = std::max({1.0, Largest(TopLeft), Largest(BotRight)});
	if (!std::isfinite(largest))
		return;
	long bits = RegionPrecision(std::ilogb(largest), pixelWidth, scale);
	if (bits > PreciseComplexPrecision(&PreciseTopLeft))
		PreciseComplexSetPrecision(bits, &PreciseTopLeft);
	if (bits > PreciseComplexPrecision(&PreciseBotRight))
		PreciseComplexSetPrecision(bits, &PreciseBotRight);
}

// The zoom of the doubles made exactly: Mid = (TopLeft + BotRight) / 2,
// W = (TopLeft - Mid) * zoom, TopLeft = Mid + W, BotRight = Mid - W.
void Fractal::ZoomPrecise(double zoom)
{
	Wide w(PreciseComplexPrecision(&PreciseTopLeft));
	mpfr_add(w.a, PreciseTopLeft.real, PreciseBotRight.real, MPFR_RNDN);
	mpfr_div_2ui(w.a, w.a, 1, MPFR_RNDN);
	mpfr_add(w.b, PreciseTopLeft.imag, PreciseBotRight.imag, MPFR_RNDN);
	mpfr_div_2ui(w.b, w.b, 1, MPFR_RNDN);
	mpfr_sub(w.c, PreciseTopLeft.real, w.a, MPFR_RNDN);
	mpfr_mul_d(w.c, w.c, zoom, MPFR_RNDN);
	mpfr_sub(w.d, PreciseTopLeft.imag, w.b, MPFR_RNDN);
	mpfr_mul_d(w.d, w.d, zoom, MPFR_RNDN);
	mpfr_add(PreciseTopLeft.real, w.a, w.c, MPFR_RNDN);
	mpfr_add(PreciseTopLeft.imag, w.b, w.d, MPFR_RNDN);
	mpfr_sub(PreciseBotRight.real, w.a, w.c, MPFR_RNDN);
	mpfr_sub(PreciseBotRight.imag, w.b, w.d, MPFR_RNDN);
}

// The wheel's zoom of the doubles made exactly: with P the pointed point,
// TopLeft = P + (TopLeft - P) * zoom and BotRight = P + (BotRight - P) * zoom.
void Fractal::ZoomPreciseAt(double zoom, double dx, double dy, double pixelWidth, long scale)
{
	Wide w(PreciseComplexPrecision(&PreciseTopLeft));
	mpfr_set(w.a, PreciseTopLeft.real, MPFR_RNDN);
	AddPixels(w.a, dx, pixelWidth, scale, w.c);
	mpfr_set(w.b, PreciseTopLeft.imag, MPFR_RNDN);
	AddPixels(w.b, dy, pixelWidth, scale, w.c);
	mpfr_ptr corners[] = {PreciseTopLeft.real, PreciseTopLeft.imag, PreciseBotRight.real,
		PreciseBotRight.imag};
	for (int k = 0; k < 4; k++) {
		mpfr_ptr point = k % 2 == 0 ? w.a : w.b;
		mpfr_sub(w.c, corners[k], point, MPFR_RNDN);
		mpfr_mul_d(w.c, w.c, zoom, MPFR_RNDN);
		mpfr_add(corners[k], point, w.c, MPFR_RNDN);
	}
}

void Fractal::ShiftPrecise(double dx, double dy, double pixelWidth, long scale)
{
	Wide w(PreciseComplexPrecision(&PreciseTopLeft));
	AddPixels(PreciseTopLeft.real, dx, pixelWidth, scale, w.a);
	AddPixels(PreciseTopLeft.imag, dy, pixelWidth, scale, w.a);
	AddPixels(PreciseBotRight.real, dx, pixelWidth, scale, w.a);
	AddPixels(PreciseBotRight.imag, dy, pixelWidth, scale, w.a);
}

// A width from kScaledBelow up is the quotient's double, as it always was;
// below, the quotient scaled up by whole steps, rounded once.
void Fractal::PrecisePixelWidth(bool vertical, double pixels, double* pixelWidth,
	long* scale) const
{
	Wide w(PreciseComplexPrecision(&PreciseTopLeft));
	if (vertical)
		mpfr_sub(w.a, PreciseTopLeft.imag, PreciseBotRight.imag, MPFR_RNDN);
	else
		mpfr_sub(w.a, PreciseBotRight.real, PreciseTopLeft.real, MPFR_RNDN);
	mpfr_div_d(w.a, w.a, pixels, MPFR_RNDN);
	*scale = 0;
	while (mpfr_regular_p(w.a) && mpfr_sgn(w.a) > 0 && mpfr_cmp_d(w.a, kScaledBelow) < 0) {
		mpfr_mul_2si(w.a, w.a, kScaleStep, MPFR_RNDN);
		*scale -= kScaleStep;
	}
	*pixelWidth = mpfr_get_d(w.a, MPFR_RNDN);
	NormalizePixelWidth(pixelWidth, scale);
}

void Fractal::FitPrecise(double pixelWidth, double width, double height, long scale)
{
	Wide w(PreciseComplexPrecision(&PreciseTopLeft));
	mpfr_set(PreciseBotRight.real, PreciseTopLeft.real, MPFR_RNDN);
	mpfr_set(PreciseBotRight.imag, PreciseTopLeft.imag, MPFR_RNDN);
	AddPixels(PreciseBotRight.real, width, pixelWidth, scale, w.a);
	AddPixels(PreciseBotRight.imag, -height, pixelWidth, scale, w.a);
}

void Fractal::CentrePrecise(double pixelWidth, double width, double height, long scale)
{
	Wide w(PreciseComplexPrecision(&PreciseTopLeft));
	mpfr_add(w.a, PreciseTopLeft.real, PreciseBotRight.real, MPFR_RNDN);
	mpfr_div_2ui(w.a, w.a, 1, MPFR_RNDN);
	mpfr_add(w.b, PreciseTopLeft.imag, PreciseBotRight.imag, MPFR_RNDN);
	mpfr_div_2ui(w.b, w.b, 1, MPFR_RNDN);
	AddPixels(w.a, -0.5 * width, pixelWidth, scale, w.c);
	AddPixels(w.b, 0.5 * height, pixelWidth, scale, w.c);
	mpfr_set(PreciseTopLeft.real, w.a, MPFR_RNDN);
	mpfr_set(PreciseTopLeft.imag, w.b, MPFR_RNDN);
	FitPrecise(pixelWidth, width, height, scale);
}

// Below 64 units in the last place of the region's largest coordinate, a
// change made to the doubles errs by up to a sixty-fourth of a pixel, and a
// little deeper the exact kernel's pixels begin to share coordinates; from
// there down the precise corners hold the region. Shallower, the doubles
// and the precise corners describe the same image to a small fraction of a
// pixel.
bool Fractal::RegionIsPrecise(double pixelWidth, long scale) const
{
	if (scale < 0)
		return true;
	double largest = std::max(Largest(TopLeft), Largest(BotRight));
	if (!(pixelWidth > 0) || !std::isfinite(pixelWidth) || !(largest > 0)
		|| !std::isfinite(largest))
		return false;
	return std::ilogb(pixelWidth) < std::ilogb(largest) - 46;
}

void Fractal::SettleRegion(double pixelWidth, long scale)
{
	if (RegionIsPrecise(pixelWidth, scale)) {
		PreciseComplexToComplex(&PreciseTopLeft, &TopLeft);
		PreciseComplexToComplex(&PreciseBotRight, &BotRight);
	}
}
