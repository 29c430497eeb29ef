#include <CharBuffer.h>

#include <Alert.h>
#include <Bitmap.h>
#include <Fractal.h>
#include <FractalText.h>
#include <FractalWindow.h>
#include <cstring>

namespace {

void ShowReadFailure()
{
	BAlert* theAlert = new BAlert("Fractal", "Unable to read fractal", "OK", nullptr, nullptr,
		B_WIDTH_AS_USUAL, B_INFO_ALERT);
	theAlert->Go();
}

// The fractal of a record that has been read, with the form's defaults for
// what the text does not hold.
Fractal* NewFractal(FractalText* theText, char* theTitle)
{
	Fractal* f = new Fractal(theText->FractalID + 3001, theTitle);
	f->MaxIterations = theText->MaxIterations;
	f->MaxModulus = theText->MaxModulus;
	f->TopLeft = theText->TopLeft;
	if (theText->FractalID != 0)
		f->ConstantC = theText->ConstantC;
	// The fractal view begins 87 pixels from the window's left edge (the
	// information bar) and 20 from its top (the menu bar).
	float w = theText->frame.right - theText->frame.left;
	float h = theText->frame.bottom - theText->frame.top;
	f->BotRight.real = theText->TopLeft.real + ((double)w - 70 - 17) * theText->PixelWidth;
	f->BotRight.imag = theText->TopLeft.imag - ((double)h - 20) * theText->PixelWidth;
	return f;
}

// Opens the record's window at its saved frame and scale. The window is not
// running yet, so its view is changed without a lock.
void OpenFractalWindow(FractalText* theText, Fractal* f, char* theTitle)
{
	FractalWindow* theWindow = new FractalWindow(theText->frame, f, theTitle);
	FractalView* v = f->itsView;
	v->NZooms = theText->NZooms;
	v->PixelWidth = theText->PixelWidth;
	delete v->itsBitMap;
	v->itsBitMap = nullptr;
	v->ConstructBitMap();
	v->Invalidate();
	v->DrawPixelWidth();
	theWindow->Show();
}

}

void CharBuffer::ConvertText()
{
	errorFlag = 1;
	for (;;) {
		char c = Lookahead();
		if (c != '$' && c != '&')
			return;
		if (c == '$') {
			SkipLine();
			if (Lookahead() != '&')
				return;
		}
		char* theLine = ReadLine();
		if (theLine == nullptr)
			return;
		bool isRecord = strncmp(theLine, "&Fract", 6) == 0;
		delete[] theLine;
		if (!isRecord)
			continue;
		errorFlag = 0;
		TextToFractal();
		if (errorFlag != 0)
			return;
	}
}

void CharBuffer::TextToFractal()
{
	FractalText theText;
	if (!FractalTextRead(this, &theText)) {
		ShowReadFailure();
		return;
	}
	char theTitle[16];
	strcpy(theTitle, theText.FractalID == 0 ? "Mandelbrot" : "Julia Set");
	Fractal* f;
	try {
		f = NewFractal(&theText, theTitle);
	} catch (Fractal::OutOfMemory&) {
		ShowReadFailure();
		return;
	}
	errorFlag = 0;
	OpenFractalWindow(&theText, f, theTitle);
}
