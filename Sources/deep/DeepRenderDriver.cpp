// The deep render driver: the reference orbits first, then the render
// workers over the bitmap, as for the exact kernel.

#include <DeepRender.h>

#include <Bitmap.h>

int32 DeepThread(void* data)
{
	RenderDeepRows((const DeepData*)data, BestKernelPath());
	return 0;
}

status_t RenderDeepView(const ViewParameters* view, const rgb_color* colours, BBitmap* bitmap)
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
		FillDeepData(&records[k], view, &orbits, colours, bitmap);
		records[k].start = k;
		jobs[k] = &records[k];
	}
	RunRenderWorkers(DeepThread, jobs);
	FreeDeepOrbits(&orbits);
	return B_OK;
}
