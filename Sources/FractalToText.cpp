#include <Fractal.h>

#include <CharBuffer.h>
#include <FractalText.h>
#include <Window.h>

// The fractal's text in a new buffer of 160 bytes that spills into the file
// when one is given; the caller owns the buffer and clears its file link.
CharBuffer* Fractal::FractalToText(BFile* theFile)
{
	CharBuffer* theBuffer = new CharBuffer(160);
	theBuffer->itsFile = theFile;
	FractalText theText;
	theText.FractalID = FractalID;
	theText.frame = itsView->Window()->Frame();
	theText.MaxIterations = MaxIterations;
	theText.NZooms = itsView->NZooms;
	theText.MaxModulus = MaxModulus;
	theText.PixelWidth = itsView->PixelWidth;
	theText.TopLeft = TopLeft;
	theText.ConstantC = ConstantC;
	FractalTextWrite(&theText, theBuffer);
	if (theBuffer->errorFlag == 0 && theFile != nullptr)
		theBuffer->WriteToFile();
	return theBuffer;
}
