// The render: the job record filled from the view's parameters, the
// colouring rule every kernel path applies, and the whole picture rendered
// by a render job on every core.

#include <FractalRender.h>

#include <Bitmap.h>
#include <FractalRenderJob.h>
#include <ViewParameters.h>

void FillFractalData(FractalData* data, const ViewParameters* view, BBitmap* bitmap)
{
	data->theBitmap = bitmap;
	data->Modulus = view->radiusSquared;
	// The exact kernel knows no scale: below the reach of doubles its
	// pixels share one point, as they would in doubles alone.
	data->PixelWidth = PlainPixelWidth(view->PixelWidth, view->PixelScale);
	data->TopLeft = view->TopLeft;
	data->ConstantC = view->ConstantC;
	data->ConstantD = view->ConstantD;
	data->MaxIterations = view->MaxIterations;
	data->FractalID = view->FractalID;
	data->start = 0;
	data->nBytes = bitmap->BytesPerRow();
	data->nBits = bitmap->BitsLength();
	data->thePlanes = nullptr;
	data->theCyclePixels = nullptr;
}

void StoreFractalPixel(uint8* p, long n, long maxIterations, const rgb_color* colours)
{
	if (n < maxIterations) {
		long m = n % kColourCycle + 10;
		const rgb_color& base = colours[m / 5];
		long f = (m - 1) % 5 + 6;
		p[0] = (uint8)(base.blue * f / 10);
		p[1] = (uint8)(base.green * f / 10);
		p[2] = (uint8)(base.red * f / 10);
		p[3] = base.alpha;
	} else {
		// A bounded orbit is black; the undisplayed byte is made opaque.
		p[0] = 0;
		p[1] = 0;
		p[2] = 0;
		p[3] = 255;
	}
}

void FillCyclePixels(CyclePixels* pixels, const rgb_color* colours)
{
	// Any limit above every remainder gives the escaped pixel of each.
	for (long k = 0; k < kColourCycle; k++)
		StoreFractalPixel(pixels->escaped[k], k, kColourCycle, colours);
}

const CyclePixels* CyclePixelsFor(const CyclePixels* given, const rgb_color* colours,
	CyclePixels* built)
{
	if (given != nullptr)
		return given;
	FillCyclePixels(built, colours);
	return built;
}

BBitmap* RenderFractalBitmap(const Fractal* f, double pixelWidth, BRect bounds,
	const rgb_color* colours)
{
	FractalRenderJob job(f, pixelWidth, bounds, colours, false, nullptr);
	job.Start();
	job.Wait();
	return job.TakeBitmap();
}
