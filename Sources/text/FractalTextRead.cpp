// Reading one record of fractal text: its header, frame and sections, the
// check that a window can show what it holds, and the fractal it makes.

#include <FractalText.h>

#include <CharBuffer.h>
#include <Fractal.h>
#include <FractalLimits.h>
#include <WindowLayout.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool LineBegins(CharBuffer* theBuffer, const char* keyword, bool* found)
{
	char* theLine = theBuffer->ReadLine();
	if (theLine == nullptr)
		return false;
	*found = strncmp(theLine, keyword, 6) == 0;
	delete[] theLine;
	return true;
}

// The keyword line of one section. A section whose position holds another
// keyword line fails the record, as a missing section does.
bool Section(CharBuffer* theBuffer, const char* keyword)
{
	bool found = false;
	return theBuffer->Lookahead() == '&' && LineBegins(theBuffer, keyword, &found) && found;
}

bool ReadLong(CharBuffer* theBuffer, long* n)
{
	*n = theBuffer->GetLong();
	return theBuffer->errorFlag != CharBuffer::kReadFailed;
}

// Values are read at full double precision, not through the 32-bit float
// that GetFloat would give, so that a deep zoom reopens where it was saved.
bool ReadDouble(CharBuffer* theBuffer, double* x)
{
	*x = theBuffer->GetDouble();
	return theBuffer->errorFlag != CharBuffer::kReadFailed;
}

bool ReadValueLine(CharBuffer* theBuffer, double* x)
{
	if (!ReadDouble(theBuffer, x))
		return false;
	theBuffer->SkipLine();
	return true;
}

bool ReadComplex(CharBuffer* theBuffer, Complex* z)
{
	return ReadValueLine(theBuffer, &z->real) && ReadValueLine(theBuffer, &z->imag);
}

// The significant digits of a decimal number's text: from its first digit
// other than 0 to the last before the exponent.
long SignificantDigits(const std::string& number)
{
	long count = 0;
	for (char c : number) {
		if (c == 'e' || c == 'E')
			break;
		if ((c >= '1' && c <= '9') || (c == '0' && count > 0))
			count++;
	}
	return count;
}

// A value line of the corner, also into `precise`. A value written with more
// significant digits than a double holds (seventeen) gives the precise value
// every one of them; any other gives the double it reads as, so that a
// double written by its shortest digits comes back as itself.
bool ReadPreciseLine(CharBuffer* theBuffer, double* x, mpfr_t precise)
{
	std::string digits;
	*x = theBuffer->GetDouble(&digits);
	if (theBuffer->errorFlag == CharBuffer::kReadFailed)
		return false;
	theBuffer->SkipLine();
	// About 3.33 bits a decimal digit, and the bits of any double besides.
	mpfr_set_prec(precise, std::max(kPreciseMinimumBits, (long)(3.33 * digits.size()) + 64));
	char* end = nullptr;
	if (SignificantDigits(digits) > 17)
		mpfr_strtofr(precise, digits.c_str(), &end, 10, MPFR_RNDN);
	if (end == nullptr || *end != 0)
		mpfr_set_d(precise, *x, MPFR_RNDN);
	return true;
}

bool ReadCorner(CharBuffer* theBuffer, ViewParameters* view)
{
	PreciseComplex* p = &view->PreciseTopLeft;
	if (!ReadPreciseLine(theBuffer, &view->TopLeft.real, p->real)
		|| !ReadPreciseLine(theBuffer, &view->TopLeft.imag, p->imag))
		return false;
	// Both parts at the larger precision.
	PreciseComplexSetPrecision(std::max(mpfr_get_prec(p->real), mpfr_get_prec(p->imag)), p);
	return true;
}

bool ReadHeader(CharBuffer* theBuffer, long* form)
{
	char* theLine = theBuffer->ReadLine();
	if (theLine == nullptr)
		return false;
	bool mandelbrot = strncmp(theLine, "&Mande", 6) == 0;
	bool julia = strncmp(theLine, "&Julia", 6) == 0;
	delete[] theLine;
	*form = kMandelbrotSet;
	return mandelbrot || (julia && ReadLong(theBuffer, form));
}

// Top, bottom, left and right; only the top may be negative.
bool ReadFrame(CharBuffer* theBuffer, BRect* frame)
{
	long top, bottom, left, right;
	if (!ReadLong(theBuffer, &top) || !ReadLong(theBuffer, &bottom) || bottom < 0
		|| !ReadLong(theBuffer, &left) || left < 0 || !ReadLong(theBuffer, &right) || right < 0)
		return false;
	frame->Set((float)left, (float)top, (float)right, (float)bottom);
	theBuffer->SkipLine();
	return true;
}

bool LongSection(CharBuffer* theBuffer, const char* keyword, long* n)
{
	if (!Section(theBuffer, keyword) || !ReadLong(theBuffer, n))
		return false;
	theBuffer->SkipLine();
	return true;
}

// The escape radius, which the text calls the modulus, and its square.
bool ReadRadius(CharBuffer* theBuffer, ViewParameters* view)
{
	if (!ReadValueLine(theBuffer, &view->radius))
		return false;
	view->radiusSquared = view->radius * view->radius;
	return true;
}

bool ReadSections(CharBuffer* theBuffer, FractalText* theText)
{
	ViewParameters* view = &theText->view;
	return LongSection(theBuffer, "&Itera", &view->MaxIterations)
		&& LongSection(theBuffer, "&Zooms", &theText->NZooms)
		&& Section(theBuffer, "&Modul") && ReadRadius(theBuffer, view)
		&& Section(theBuffer, "&Pixel") && ReadValueLine(theBuffer, &view->PixelWidth)
		&& Section(theBuffer, "&Corne") && ReadCorner(theBuffer, view)
		&& (view->FractalID == kMandelbrotSet
			|| (Section(theBuffer, "&Const") && ReadComplex(theBuffer, &view->ConstantC)));
}

bool Finite(Complex z)
{
	return std::isfinite(z.real) && std::isfinite(z.imag);
}

bool ScreenCoordinateFits(float x)
{
	return x >= -kMaxScreenCoordinate && x <= kMaxScreenCoordinate;
}

// A window the desktop can make at that place, whose fractal view has at
// least one pixel and no more than its memory allows.
bool FrameFits(BRect frame)
{
	if (!ScreenCoordinateFits(frame.left) || !ScreenCoordinateFits(frame.top)
		|| !ScreenCoordinateFits(frame.right) || !ScreenCoordinateFits(frame.bottom))
		return false;
	// A side of the window counts its pixels, both edges included.
	if (frame.Width() + 1 > kMaxWindowSide || frame.Height() + 1 > kMaxWindowSide)
		return false;
	double w = (double)frame.Width() - kInfoBarWidth;
	double h = (double)frame.Height() - kMenuBarHeight;
	return w >= 1 && h >= 1 && w * h <= kMaxViewPixels;
}

// Whether a window can show the record: a known form, a frame the desktop
// can make, a region and scale within the bounds of every window, and a
// bounded render.
bool Showable(FractalText* theText)
{
	const ViewParameters* view = &theText->view;
	return FormOf(view->FractalID) != nullptr
		&& FrameFits(theText->frame)
		&& view->MaxIterations >= 0 && view->MaxIterations <= kMaxIterations
		&& ZoomCountFits(theText->NZooms) && std::isfinite(view->radius)
		&& RegionFits(view->TopLeft, view->PixelWidth)
		&& (view->FractalID == kMandelbrotSet || Finite(view->ConstantC));
}

}

bool FractalTextRead(CharBuffer* theBuffer, FractalText* theText)
{
	theBuffer->errorFlag = CharBuffer::kNoError;
	ViewParameters* view = &theText->view;
	view->ConstantC = Complex{0, 0};
	view->ConstantD = Complex{0, 0};
	return ReadHeader(theBuffer, &view->FractalID) && ReadFrame(theBuffer, &theText->frame)
		&& ReadSections(theBuffer, theText) && Showable(theText);
}

const char* FractalTextTitle(const FractalText* theText)
{
	return theText->view.FractalID == kMandelbrotSet ? "Mandelbrot" : "Julia Set";
}

// The fractal view begins right of the information bar and below the menu
// bar; its bitmap has one pixel more each way than it measures.
void FractalTextViewSize(const FractalText* theText, long* width, long* height)
{
	float w = theText->frame.right - theText->frame.left;
	float h = theText->frame.bottom - theText->frame.top;
	*width = (long)((double)w - kInfoBarWidth) + 1;
	*height = (long)((double)h - kMenuBarHeight) + 1;
}

Fractal* FractalTextNewFractal(const FractalText* theText, char* theTitle)
{
	const ViewParameters* view = &theText->view;
	Fractal* f = new Fractal(view->FractalID + kFirstFormCode, theTitle);
	f->MaxIterations = view->MaxIterations;
	f->MaxModulus = view->radius;
	f->TopLeft = view->TopLeft;
	if (view->FractalID != kMandelbrotSet)
		f->ConstantC = view->ConstantC;
	float w = theText->frame.right - theText->frame.left;
	float h = theText->frame.bottom - theText->frame.top;
	f->BotRight.real = view->TopLeft.real + ((double)w - kInfoBarWidth) * view->PixelWidth;
	f->BotRight.imag = view->TopLeft.imag - ((double)h - kMenuBarHeight) * view->PixelWidth;
	// The precise region from every digit of the corner; the view fits it
	// as it fits the doubles.
	f->PreciseTopLeft = view->PreciseTopLeft;
	f->HoldPrecision(view->PixelWidth);
	f->FitPrecise(view->PixelWidth, (double)w - kInfoBarWidth, (double)h - kMenuBarHeight);
	return f;
}
