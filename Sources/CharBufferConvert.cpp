// The fractal text reader: the buffer's conversion of its records into
// fractal windows, and the entry point that guards it against running out of
// memory.

#include <CharBuffer.h>

#include <Alert.h>
#include <Fractal.h>
#include <FractalText.h>
#include <FractalWindow.h>
#include <cstring>
#include <new>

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
	Fractal* f = new Fractal(theText->FractalID + kFirstFormCode, theTitle);
	f->MaxIterations = theText->MaxIterations;
	f->MaxModulus = theText->MaxModulus;
	f->TopLeft = theText->TopLeft;
	if (theText->FractalID != 0)
		f->ConstantC = theText->ConstantC;
	// The fractal view begins right of the information bar and below the
	// menu bar.
	float w = theText->frame.right - theText->frame.left;
	float h = theText->frame.bottom - theText->frame.top;
	f->BotRight.real = theText->TopLeft.real + ((double)w - kInfoBarWidth) * theText->PixelWidth;
	f->BotRight.imag = theText->TopLeft.imag - ((double)h - kMenuBarHeight) * theText->PixelWidth;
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
	v->Refresh(FractalView::kRefreshImage | FractalView::kRefreshPixelWidth);
	theWindow->Show();
}

}

void CharBuffer::ConvertText()
{
	errorFlag = kNoRecord;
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
		errorFlag = kNoError;
		TextToFractal();
		if (errorFlag != kNoError)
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
	errorFlag = kNoError;
	OpenFractalWindow(&theText, f, theTitle);
}

void ReadFractalText(CharBuffer* theBuffer)
{
	try {
		theBuffer->ConvertText();
	} catch (const Fractal::OutOfMemory&) {
		ShowOutOfMemoryAlert();
	} catch (const std::bad_alloc&) {
		ShowOutOfMemoryAlert();
	}
}
