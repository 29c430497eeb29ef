// Reading one record of fractal text: its header, frame and sections, what
// is wrong with them when they cannot be read, and the fractal it makes.

#include <FractalText.h>

#include <FractalTextCorner.h>

#include <CharBuffer.h>
#include <ColourLines.h>
#include <Fractal.h>
#include <FractalLimits.h>
#include <WindowLayout.h>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool Fail(const std::string& reason, std::string* why)
{
	*why = reason;
	return false;
}

bool LineBegins(CharBuffer* theBuffer, const char* keyword, bool* found)
{
	char* theLine = theBuffer->ReadLine();
	if (theLine == nullptr)
		return false;
	*found = strncmp(theLine, keyword, 6) == 0;
	delete[] theLine;
	return true;
}

// The keyword line of one section, matched on its first six characters. A
// section whose position holds another keyword line fails the record, as a
// missing section does.
bool Section(CharBuffer* theBuffer, const char* keyword, std::string* why)
{
	bool found = false;
	if (theBuffer->Lookahead() == '&' && LineBegins(theBuffer, keyword, &found) && found)
		return true;
	return Fail(std::string("its \"") + keyword + "\" section is missing or out of place", why);
}

bool ReadLong(CharBuffer* theBuffer, const char* what, long* n, std::string* why)
{
	*n = theBuffer->GetLong();
	if (theBuffer->errorFlag != CharBuffer::kReadFailed)
		return true;
	return Fail(std::string(what) + " is not a whole number", why);
}

// Values are read at full double precision, not through the 32-bit float
// that GetFloat would give, so that a deep zoom reopens where it was saved.
// With `theDigits`, also every digit of the value's text.
bool ReadValueLine(CharBuffer* theBuffer, const char* what, double* x, std::string* why,
	std::string* theDigits = nullptr)
{
	*x = theBuffer->GetDouble(theDigits);
	if (theBuffer->errorFlag == CharBuffer::kReadFailed)
		return Fail(std::string(what) + " is not a number", why);
	theBuffer->SkipLine();
	return true;
}

bool ReadComplex(CharBuffer* theBuffer, Complex* z, std::string* why)
{
	return ReadValueLine(theBuffer, "the constant's real part", &z->real, why)
		&& ReadValueLine(theBuffer, "the constant's imaginary part", &z->imag, why);
}

// A value line of the corner, also into `precise`, at the precision the
// pixel width read before it asks for.
bool ReadPreciseLine(CharBuffer* theBuffer, const char* what, const ViewParameters* view,
	double* x, mpfr_t precise, std::string* why)
{
	std::string digits;
	if (!ReadValueLine(theBuffer, what, x, why, &digits))
		return false;
	CornerPartRead(digits, view->PixelWidth, view->PixelScale, x, precise);
	return true;
}

bool ReadPixelWidth(CharBuffer* theBuffer, ViewParameters* view, std::string* why)
{
	std::string digits;
	if (!ReadValueLine(theBuffer, "the pixel width", &view->PixelWidth, why, &digits))
		return false;
	ScalePixelWidthRead(digits, &view->PixelWidth, &view->PixelScale);
	return true;
}

bool ReadCorner(CharBuffer* theBuffer, ViewParameters* view, std::string* why)
{
	PreciseComplex* p = &view->PreciseTopLeft;
	if (!ReadPreciseLine(theBuffer, "the corner's real part", view, &view->TopLeft.real,
			p->real, why)
		|| !ReadPreciseLine(theBuffer, "the corner's imaginary part", view,
			&view->TopLeft.imag, p->imag, why))
		return false;
	// Both parts at the larger precision.
	PreciseComplexSetPrecision(std::max(mpfr_get_prec(p->real), mpfr_get_prec(p->imag)), p);
	return true;
}

bool ReadHeader(CharBuffer* theBuffer, long* form, std::string* why)
{
	char* theLine = theBuffer->ReadLine();
	if (theLine == nullptr)
		return Fail("it ends after its \"&Fractal\" line", why);
	bool mandelbrot = strncmp(theLine, "&Mande", 6) == 0;
	bool julia = strncmp(theLine, "&Julia", 6) == 0;
	delete[] theLine;
	*form = kMandelbrotSet;
	if (!mandelbrot && !julia)
		return Fail("its form line is neither \"&Mandelbrot\" nor \"&JuliaSet\"", why);
	return mandelbrot || ReadLong(theBuffer, "the form number", form, why);
}

// Top, bottom, left and right; only the top may be negative.
bool ReadFrame(CharBuffer* theBuffer, BRect* frame, std::string* why)
{
	const char* const names[] = {"top", "bottom", "left", "right"};
	long sides[4];
	for (int k = 0; k < 4; k++) {
		if (!ReadLong(theBuffer, "the frame", &sides[k], why))
			return Fail("the frame is not four whole numbers", why);
		if (k > 0 && sides[k] < 0)
			return Fail(std::string("the frame's ") + names[k] + " " + std::to_string(sides[k])
					+ " is negative",
				why);
	}
	frame->Set((float)sides[2], (float)sides[0], (float)sides[3], (float)sides[1]);
	theBuffer->SkipLine();
	return true;
}

bool LongSection(CharBuffer* theBuffer, const char* keyword, const char* what, long* n,
	std::string* why)
{
	if (!Section(theBuffer, keyword, why) || !ReadLong(theBuffer, what, n, why))
		return false;
	theBuffer->SkipLine();
	return true;
}

// The escape radius, which the text calls the modulus, and its square.
bool ReadRadius(CharBuffer* theBuffer, ViewParameters* view, std::string* why)
{
	if (!ReadValueLine(theBuffer, "the modulus", &view->radius, why))
		return false;
	view->radiusSquared = view->radius * view->radius;
	return true;
}

bool ReadSections(CharBuffer* theBuffer, FractalText* theText, std::string* why)
{
	ViewParameters* view = &theText->view;
	return LongSection(theBuffer, "&Iterations", "the iteration limit", &view->MaxIterations, why)
		&& LongSection(theBuffer, "&Zooms", "the zoom count", &theText->NZooms, why)
		&& Section(theBuffer, "&Modulus", why) && ReadRadius(theBuffer, view, why)
		&& Section(theBuffer, "&Pixel", why)
		&& ReadPixelWidth(theBuffer, view, why)
		&& Section(theBuffer, "&Corner", why) && ReadCorner(theBuffer, view, why)
		&& (view->FractalID == kMandelbrotSet
			|| (Section(theBuffer, "&Constant", why)
				&& ReadComplex(theBuffer, &view->ConstantC, why)));
}

}

bool FractalTextRead(CharBuffer* theBuffer, FractalText* theText, std::string* theReason)
{
	theBuffer->errorFlag = CharBuffer::kNoError;
	ViewParameters* view = &theText->view;
	view->ConstantC = Complex{0, 0};
	view->ConstantD = Complex{0, 0};
	std::string why;
	if (ReadHeader(theBuffer, &view->FractalID, &why)
		&& ReadFrame(theBuffer, &theText->frame, &why) && ReadSections(theBuffer, theText, &why)) {
		theText->colouringProblem.clear();
		ColourLinesRead(theBuffer, &theText->colouring, &theText->colouringProblem);
		why = FractalTextRefusal(theText);
	}
	if (theReason != nullptr)
		*theReason = why;
	return why.empty();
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
	f->itsColouring = theText->colouring;
	float w = theText->frame.right - theText->frame.left;
	float h = theText->frame.bottom - theText->frame.top;
	double plainWidth = PlainPixelWidth(view->PixelWidth, view->PixelScale);
	f->BotRight.real = view->TopLeft.real + ((double)w - kInfoBarWidth) * plainWidth;
	f->BotRight.imag = view->TopLeft.imag - ((double)h - kMenuBarHeight) * plainWidth;
	// The precise region from every digit of the corner; the view fits it
	// as it fits the doubles.
	f->PreciseTopLeft = view->PreciseTopLeft;
	f->PixelScale = view->PixelScale;
	f->HoldPrecision(view->PixelWidth, view->PixelScale);
	f->FitPrecise(view->PixelWidth, (double)w - kInfoBarWidth, (double)h - kMenuBarHeight,
		view->PixelScale);
	return f;
}
