// The deep render driver: the view taken from the fractal, the reference
// orbits first, then the render workers over the bitmap, as for the exact
// kernel.

#include <DeepRender.h>

#include <Bitmap.h>
#include <Fractal.h>
#include <WexlaApplication.h>

int32 DeepThread(void* data)
{
	const rgb_color* colours = ((WexlaApplication*)be_app)->GGColours;
	RenderDeepRows((const DeepData*)data, colours, BestKernelPath());
	return 0;
}

void FillDeepView(DeepView* view, const Fractal* f, double pixelWidth)
{
	view->TopLeft = f->PreciseTopLeft;
	view->PixelWidth = pixelWidth;
	view->Modulus = f->MaxModulus * f->MaxModulus;
	view->ConstantC = f->ConstantC;
	view->MaxIterations = f->MaxIterations;
	view->FractalID = f->FractalID;
}

status_t RenderDeepView(const DeepView* view, BBitmap* bitmap)
{
	if (bitmap->InitCheck() != B_OK)
		return bitmap->InitCheck();
	long width = bitmap->BytesPerRow() / 4;
	long height = bitmap->BitsLength() / bitmap->BytesPerRow();
	DeepOrbits orbits;
	status_t status = MakeDeepOrbits(view, width, height, &orbits);
	if (status != B_OK)
		return status;
	DeepData records[kRenderWorkers];
	void* jobs[kRenderWorkers];
	for (int k = 0; k < kRenderWorkers; k++) {
		FillDeepData(&records[k], view, &orbits, bitmap);
		records[k].start = k;
		jobs[k] = &records[k];
	}
	RunRenderWorkers(DeepThread, jobs);
	FreeDeepOrbits(&orbits);
	return B_OK;
}
