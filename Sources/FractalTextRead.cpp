// Reading one record of fractal text: its header, frame and sections, and
// the check that a window can show what it holds.

#include <FractalText.h>

#include <CharBuffer.h>
#include <Fractal.h>
#include <FractalLimits.h>
#include <FractalWindow.h>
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

bool ReadHeader(CharBuffer* theBuffer, long* form)
{
	char* theLine = theBuffer->ReadLine();
	if (theLine == nullptr)
		return false;
	bool mandelbrot = strncmp(theLine, "&Mande", 6) == 0;
	bool julia = strncmp(theLine, "&Julia", 6) == 0;
	delete[] theLine;
	*form = 0;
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

bool ReadSections(CharBuffer* theBuffer, FractalText* theText)
{
	return LongSection(theBuffer, "&Itera", &theText->MaxIterations)
		&& LongSection(theBuffer, "&Zooms", &theText->NZooms)
		&& Section(theBuffer, "&Modul") && ReadValueLine(theBuffer, &theText->MaxModulus)
		&& Section(theBuffer, "&Pixel") && ReadValueLine(theBuffer, &theText->PixelWidth)
		&& Section(theBuffer, "&Corne") && ReadComplex(theBuffer, &theText->TopLeft)
		&& (theText->FractalID == 0
			|| (Section(theBuffer, "&Const") && ReadComplex(theBuffer, &theText->ConstantC)));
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
	return theText->FractalID >= 0 && theText->FractalID < kFormCount
		&& FrameFits(theText->frame)
		&& theText->MaxIterations >= 0 && theText->MaxIterations <= kMaxIterations
		&& ZoomCountFits(theText->NZooms) && std::isfinite(theText->MaxModulus)
		&& RegionFits(theText->TopLeft, theText->PixelWidth)
		&& (theText->FractalID == 0 || Finite(theText->ConstantC));
}

}

bool FractalTextRead(CharBuffer* theBuffer, FractalText* theText)
{
	theBuffer->errorFlag = CharBuffer::kNoError;
	theText->ConstantC = Complex{0, 0};
	return ReadHeader(theBuffer, &theText->FractalID) && ReadFrame(theBuffer, &theText->frame)
		&& ReadSections(theBuffer, theText) && Showable(theText);
}
