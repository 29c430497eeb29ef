// Writing one record of fractal text, each value with as many digits as
// it needs to reopen where it was saved.

#include <FractalText.h>

#include <CharBuffer.h>
#include <FractalWindow.h>
#include <TextFormat.h>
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

}

// Each value is written so that the reopened region lies within a
// thousandth of a pixel of the saved one: half of that for the corner, half
// for the pixel width's effect at the view's far edge.
void FractalTextWrite(FractalText* theText, CharBuffer* theBuffer)
{
	double p = theText->PixelWidth;
	BRect r = theText->frame;
	double extent = std::max({(double)r.Width() - kInfoBarWidth,
		(double)r.Height() - kMenuBarHeight, 1.0});
	double cornerTolerance = 0.0005 * p;
	double pixelTolerance = 0.0005 * p / extent;

	Put(theBuffer, "$\n&Fractal\n");
	if (theText->FractalID == 0)
		Put(theBuffer, "&Mandelbrot\n");
	else
		Put(theBuffer, FormatText("&JuliaSet\n%ld\n", theText->FractalID));
	Put(theBuffer, FormatText("%.0f %.0f %.0f %.0f\n", (double)r.top, (double)r.bottom,
		(double)r.left, (double)r.right));
	Put(theBuffer, FormatText("&Iterations\n%ld\n&Zooms\n%ld\n&Modulus\n%.3f\n",
		theText->MaxIterations, theText->NZooms, theText->MaxModulus));
	Put(theBuffer, "&Pixel\n");
	Put(theBuffer, ValueLine(p >= 1e-06 ? "%12.10f\n" : "%16.10e\n", p, pixelTolerance));
	Put(theBuffer, "&Corner\n" + ValueLine("%12.10f\n", theText->TopLeft.real, cornerTolerance)
		+ ValueLine("%12.10f\n", theText->TopLeft.imag, cornerTolerance));
	if (theText->FractalID != 0)
		Put(theBuffer, "&Constant\n" + ValueLine("%12.10f\n", theText->ConstantC.real, cornerTolerance)
			+ ValueLine("%12.10f\n", theText->ConstantC.imag, cornerTolerance));
}
