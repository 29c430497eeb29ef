// The job record of a render, filled from the fractal and the view.

#include <FractalRender.h>

#include <Bitmap.h>
#include <Fractal.h>

void FillFractalData(FractalData* data, const Fractal* f, double pixelWidth, BBitmap* bitmap)
{
	data->theBitmap = bitmap;
	data->Modulus = f->MaxModulus * f->MaxModulus;
	data->PixelWidth = pixelWidth;
	data->TopLeft = f->TopLeft;
	data->ConstantC = f->ConstantC;
	data->ConstantD = f->ConstantD;
	data->MaxIterations = f->MaxIterations;
	data->FractalID = f->FractalID;
	data->start = 0;
	data->nBytes = bitmap->BytesPerRow();
	data->nBits = bitmap->BitsLength();
}
