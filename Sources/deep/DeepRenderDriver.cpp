// The deep render's view, taken from the fractal; render jobs
// (FractalRenderJob.h) compute its orbits and its pixels.

#include <DeepRender.h>

#include <Fractal.h>

void FillDeepView(DeepView* view, const Fractal* f, double pixelWidth)
{
	view->TopLeft = f->PreciseTopLeft;
	view->PixelWidth = pixelWidth;
	view->Modulus = f->MaxModulus * f->MaxModulus;
	view->ConstantC = f->ConstantC;
	view->MaxIterations = f->MaxIterations;
	view->FractalID = f->FractalID;
}
