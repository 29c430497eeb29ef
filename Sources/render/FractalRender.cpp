// The render: the job record filled from the view's parameters, the
// colouring rule every kernel path applies, the workers' body, and the driver
// that runs the workers over a new bitmap and waits for them in order, on
// the exact kernel or, for a view too deep for it, on the deep path.

#include <FractalRender.h>

#include <Bitmap.h>
#include <DeepRender.h>
#include <OS.h>
#include <ViewParameters.h>

#include <new>
#include <stdio.h>
#include <stdlib.h>

void FillFractalData(FractalData* data, const ViewParameters* view, BBitmap* bitmap)
{
	data->theBitmap = bitmap;
	data->Modulus = view->radiusSquared;
	data->PixelWidth = view->PixelWidth;
	data->TopLeft = view->TopLeft;
	data->ConstantC = view->ConstantC;
	data->ConstantD = view->ConstantD;
	data->MaxIterations = view->MaxIterations;
	data->FractalID = view->FractalID;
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

int32 FractalThread(void* job)
{
	const FractalJob* theJob = (const FractalJob*)job;
	RenderFractalRows(&theJob->data, theJob->colours, BestKernelPath());
	return 0;
}

namespace {

constexpr int32 kWorkerPriority = 110;

void FreeRecords(FractalJob** records)
{
	for (int k = 0; k < kRenderWorkers; k++)
		free(records[k]);
}

// Allocates the workers' jobs, each a full copy of `first` with its own
// worker number and the colours. False, with nothing left allocated, when one
// is refused.
bool MakeRecords(const FractalData& first, const rgb_color* colours, FractalJob** records)
{
	for (int k = 0; k < kRenderWorkers; k++) {
		records[k] = (FractalJob*)malloc(sizeof(FractalJob));
		if (records[k] == nullptr) {
			FreeRecords(records);
			return false;
		}
		records[k]->data = first;
		records[k]->data.start = k;
		records[k]->colours = colours;
	}
	return true;
}

// The exact kernel over the bitmap; false when a job record is refused.
bool RenderExact(const FractalData& first, const rgb_color* colours)
{
	FractalJob* records[kRenderWorkers] = {};
	if (!MakeRecords(first, colours, records))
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

BBitmap* RenderFractalBitmap(const Fractal* f, double pixelWidth, BRect bounds,
	const rgb_color* colours)
{
	BBitmap* bitmap = new (std::nothrow) BBitmap(bounds, B_RGB32, false, true);
	if (bitmap == nullptr)
		return nullptr;
	if (!bitmap->IsValid()) {
		delete bitmap;
		return nullptr;
	}
	ViewParameters view;
	ViewParametersFromFractal(f, pixelWidth, &view);
	long width = bitmap->BytesPerRow() / 4;
	long height = bitmap->BitsLength() / bitmap->BytesPerRow();
	bool rendered;
	if (DeepPathNeeded(&view, width, height)) {
		rendered = RenderDeepView(&view, colours, bitmap) == B_OK;
	} else {
		FractalData first;
		FillFractalData(&first, &view, bitmap);
		rendered = RenderExact(first, colours);
	}
	if (!rendered) {
		delete bitmap;
		return nullptr;
	}
	return bitmap;
}
