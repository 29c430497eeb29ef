// The deep render driver: the reference orbits first, then the render
// workers over the bitmap, as for the exact kernel.

#include <DeepRender.h>

#include <Bitmap.h>

int32 DeepThread(void* data)
{
	RenderDeepRows((const DeepData*)data, BestKernelPath());
	return 0;
}

bool RenderDeepView(const ViewParameters* view, const rgb_color* colours, BBitmap* bitmap)
{
	long width = bitmap->BytesPerRow() / 4;
	long height = width > 0 ? bitmap->BitsLength() / bitmap->BytesPerRow() : 0;
	DeepOrbits orbits;
	if (!bitmap->IsValid() || !MakeDeepOrbits(view, width, height, &orbits))
		return false;
	DeepData records[kRenderWorkers];
	void* jobs[kRenderWorkers];
	for (int k = 0; k < kRenderWorkers; k++) {
		FillDeepData(&records[k], view, &orbits, colours, bitmap);
		records[k].start = k;
		jobs[k] = &records[k];
	}
	RunRenderWorkers(DeepThread, jobs);
	FreeDeepOrbits(&orbits);
	return true;
}
