#ifndef FRACTAL_TEXT_H
#define FRACTAL_TEXT_H

#include <Geometry.h>
#include <PreciseComplex.h>
#include <Rect.h>

class CharBuffer;

// The values that one record of fractal text carries: the form, the frame
// of the window that shows the fractal, and the view's scale and region.
// The corner is written from PreciseTopLeft with as many digits as the
// scale needs, and read into it with every digit written; TopLeft is its
// rounded value.
struct FractalText {
	long FractalID;
	BRect frame;
	long MaxIterations;
	long NZooms;
	double MaxModulus;
	double PixelWidth;
	Complex TopLeft;
	PreciseComplex PreciseTopLeft;
	Complex ConstantC;
};

// Appends the record's text to the buffer, final line feed included.
void FractalTextWrite(FractalText* theText, CharBuffer* theBuffer);

// Reads one record from the buffer, starting at the line after its
// "&Fractal" line. False when the record cannot be read or holds values no
// window can show; errorFlag is then 2 after a failed number conversion.
bool FractalTextRead(CharBuffer* theBuffer, FractalText* theText);

#endif
