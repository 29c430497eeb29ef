// Writing one record of fractal text, each value with as many digits as
// it needs to reopen where it was saved.

#include <FractalText.h>

#include <CharBuffer.h>
#include <FractalForms.h>
#include <TextFormat.h>
#include <WindowLayout.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

void Put(CharBuffer* theBuffer, std::string thePiece)
{
	theBuffer->WriteToBuffer(&thePiece[0]);
}

// The usual form of a value when its text reads back within `tolerance` of
// it, otherwise as many digits as read back exactly. Deep zooms need more
// than the usual ten decimals to reopen where they were saved.
std::string ValueLine(const char* usualFormat, double x, double tolerance)
{
	std::string theLine = FormatText(usualFormat, x);
	if (std::fabs(strtod(theLine.c_str(), nullptr) - x) <= tolerance)
		return theLine;
	return FormatText("%.17g\n", x);
}

// Whether a precise part of the corner holds more than its double: it rounds
// to the double and is not that double. (One that does not round to it
// comes from a record filled with the doubles alone.)
bool HoldsMore(mpfr_srcptr precise, double x)
{
	return mpfr_cmp_d(precise, x) != 0 && mpfr_get_d(precise, MPFR_RNDN) == x;
}

// Whether the view's corner holds more than its doubles.
bool IsDeep(const ViewParameters* view)
{
	return HoldsMore(view->PreciseTopLeft.real, view->TopLeft.real)
		|| HoldsMore(view->PreciseTopLeft.imag, view->TopLeft.imag);
}

// A part of the corner. While it holds no more than its double, as
// ValueLine writes the double. Deeper, the precise value with as many
// significant digits as bring it within 2^-80 of a pixel width, so that the
// reopened view computes the very same reference point: its largest digit
// lies below 2^exponent, and one digit more keeps the rounding of the last
// within a twentieth of that. A reader that takes doubles reads the double
// nearest to it.
std::string CornerLine(const char* usualFormat, double x, mpfr_srcptr precise,
	double pixelWidth, double tolerance)
{
	if (!HoldsMore(precise, x) || !(pixelWidth > 0) || !std::isfinite(pixelWidth))
		return ValueLine(usualFormat, x, tolerance);
	long exponent = mpfr_zero_p(precise) ? 0 : (long)mpfr_get_exp(precise);
	// Never more digits than the value's own bits carry.
	double needed = std::ceil((exponent - std::log2(pixelWidth) + 80) * 0.30103) + 1;
	int digits = (int)std::min(needed, 0.30103 * (double)mpfr_get_prec(precise) + 2);
	char* text = nullptr;
	if (mpfr_asprintf(&text, "%.*Rg\n", digits, precise) < 0)
		return FormatText("%.17g\n", x);
	std::string line(text);
	mpfr_free_str(text);
	return line;
}

}

// Each value is written so that the reopened region lies within a
// thousandth of a pixel of the saved one: half of that for the corner, half
// for the pixel width's effect at the view's far edge.
void FractalTextWrite(FractalText* theText, CharBuffer* theBuffer)
{
	const ViewParameters* view = &theText->view;
	double p = view->PixelWidth;
	BRect r = theText->frame;
	double extent = std::max({(double)r.Width() - kInfoBarWidth,
		(double)r.Height() - kMenuBarHeight, 1.0});
	double cornerTolerance = 0.0005 * p;
	double pixelTolerance = 0.0005 * p / extent;

	Put(theBuffer, "$\n&Fractal\n");
	if (view->FractalID == kMandelbrotSet)
		Put(theBuffer, "&Mandelbrot\n");
	else
		Put(theBuffer, FormatText("&JuliaSet\n%ld\n", view->FractalID));
	Put(theBuffer, FormatText("%.0f %.0f %.0f %.0f\n", (double)r.top, (double)r.bottom,
		(double)r.left, (double)r.right));
	Put(theBuffer, FormatText("&Iterations\n%ld\n&Zooms\n%ld\n&Modulus\n%.3f\n",
		view->MaxIterations, theText->NZooms, view->radius));
	Put(theBuffer, "&Pixel\n");
	// A deep view is written to reopen with the very same image: its pixel
	// width exactly, its corner far below a pixel.
	if (IsDeep(view))
		pixelTolerance = 0;
	Put(theBuffer, ValueLine(p >= 1e-06 ? "%12.10f\n" : "%16.10e\n", p, pixelTolerance));
	const PreciseComplex& corner = view->PreciseTopLeft;
	Put(theBuffer, "&Corner\n"
		+ CornerLine("%12.10f\n", view->TopLeft.real, corner.real, p, cornerTolerance)
		+ CornerLine("%12.10f\n", view->TopLeft.imag, corner.imag, p, cornerTolerance));
	if (view->FractalID != kMandelbrotSet)
		Put(theBuffer, "&Constant\n" + ValueLine("%12.10f\n", view->ConstantC.real, cornerTolerance)
			+ ValueLine("%12.10f\n", view->ConstantC.imag, cornerTolerance));
}
