#ifndef FRACTAL_TEXT_H
#define FRACTAL_TEXT_H

#include <Rect.h>
#include <ViewParameters.h>

class CharBuffer;
class Fractal;

// The values that one record of fractal text carries: the frame of the
// window that shows the fractal, its zoom count, and the view's parameters,
// all but the constant D, which the text does not hold (a record read has
// it 0). The corner is written from PreciseTopLeft with as many digits as
// the scale needs, and read into it with every digit written; TopLeft is
// its rounded value.
struct FractalText {
	ViewParameters view;
	BRect frame;
	long NZooms;
};

// Appends the record's text to the buffer, final line feed included.
void FractalTextWrite(FractalText* theText, CharBuffer* theBuffer);

// Reads one record from the buffer, starting at the line after its
// "&Fractal" line. False when the record cannot be read or holds values no
// window can show; errorFlag is then 2 after a failed number conversion.
bool FractalTextRead(CharBuffer* theBuffer, FractalText* theText);

// What a record that has been read makes: the title of its window, the size
// in pixels of the fractal view its frame gives, and a new fractal with the
// record's values and the form's defaults for what the text does not hold,
// its region spanning that view. The fractal's constructor may throw
// Fractal::OutOfMemory.
const char* FractalTextTitle(const FractalText* theText);
void FractalTextViewSize(const FractalText* theText, long* width, long* height);
Fractal* FractalTextNewFractal(const FractalText* theText, char* theTitle);

#endif
