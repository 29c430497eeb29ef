// The render: the job record filled from the fractal and the view, the
// colouring rule every kernel path applies, the workers' body, and the driver
// that runs the workers over a new bitmap and waits for them in order, on
// the exact kernel or, for a view too deep for it, on the deep path.

#include <FractalRender.h>

#include <Bitmap.h>
#include <DeepRender.h>
#include <Fractal.h>
#include <OS.h>
#include <WexlaApplication.h>

#include <new>
#include <stdio.h>
#include <stdlib.h>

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

int32 FractalThread(void* data)
{
	const rgb_color* colours = ((WexlaApplication*)be_app)->GGColours;
	RenderFractalRows((const FractalData*)data, colours, BestKernelPath());
	return 0;
}

namespace {

constexpr int32 kWorkerPriority = 110;

void FreeRecords(FractalData** records)
{
	for (int k = 0; k < kRenderWorkers; k++)
		free(records[k]);
}

// Allocates the workers' job records, each a full copy of `first` with its own
// worker number. False, with nothing left allocated, when one is refused.
bool MakeRecords(const FractalData& first, FractalData** records)
{
	for (int k = 0; k < kRenderWorkers; k++) {
		records[k] = (FractalData*)malloc(sizeof(FractalData));
		if (records[k] == nullptr) {
			FreeRecords(records);
			return false;
		}
		*records[k] = first;
		records[k]->start = k;
	}
	return true;
}

// The exact kernel over the bitmap; false when a job record is refused.
bool RenderExact(const FractalData& first)
{
	FractalData* records[kRenderWorkers] = {};
	if (!MakeRecords(first, records))
		return false;
	RunRenderWorkers(FractalThread, (void* const*)records);
	FreeRecords(records);
	return true;
}

} // namespace

void RunRenderWorkers(thread_func body, void* const* jobs)
{
	thread_id workers[kRenderWorkers];
	for (int k = 0; k < kRenderWorkers; k++) {
		char name[16];
		snprintf(name, sizeof name, "fractal%d", k);
		workers[k] = spawn_thread(body, name, kWorkerPriority, jobs[k]);
		resume_thread(workers[k]);
	}
	for (int k = 0; k < kRenderWorkers; k++) {
		status_t status;
		wait_for_thread(workers[k], &status);
	}
}

BBitmap* RenderFractalBitmap(Fractal* f, double pixelWidth, BRect bounds)
{
	BBitmap* bitmap = new (std::nothrow) BBitmap(bounds, B_RGB32, false, true);
	if (bitmap == nullptr)
		return nullptr;
	if (!bitmap->IsValid()) {
		delete bitmap;
		return nullptr;
	}
	FractalData first;
	FillFractalData(&first, f, pixelWidth, bitmap);
	bool rendered;
	if (DeepPathNeeded(&first)) {
		DeepView view;
		FillDeepView(&view, f, pixelWidth);
		rendered = RenderDeepView(&view, bitmap) == B_OK;
	} else {
		rendered = RenderExact(first);
	}
	if (!rendered) {
		delete bitmap;
		return nullptr;
	}
	return bitmap;
}
