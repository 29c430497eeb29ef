// The deep render driver: the reference orbits first, then the eight workers
// on every eighth row of a new bitmap, as for the exact kernel.

#include <DeepRender.h>

#include <Bitmap.h>
#include <OS.h>
#include <WexlaApplication.h>

#include <new>
#include <stdio.h>

namespace {

constexpr int kWorkers = 8;
constexpr int32 kWorkerPriority = 110;

} // namespace

int32 DeepThread(void* data)
{
	const rgb_color* colours = ((WexlaApplication*)be_app)->GGColours;
	RenderDeepRows((const DeepData*)data, colours, BestKernelPath());
	return 0;
}

BBitmap* RenderDeepBitmap(const DeepView* view, BRect bounds)
{
	BBitmap* bitmap = new (std::nothrow) BBitmap(bounds, B_RGB32, false, true);
	if (bitmap == nullptr)
		return nullptr;
	DeepOrbits orbits;
	long width = bitmap->BytesPerRow() / 4;
	long height = width > 0 ? bitmap->BitsLength() / bitmap->BytesPerRow() : 0;
	if (!bitmap->IsValid() || !MakeDeepOrbits(view, width, height, &orbits)) {
		delete bitmap;
		return nullptr;
	}
	DeepData records[kWorkers];
	thread_id workers[kWorkers];
	for (int k = 0; k < kWorkers; k++) {
		FillDeepData(&records[k], view, &orbits, bitmap);
		records[k].start = k;
		char name[16];
		snprintf(name, sizeof name, "fractal%d", k);
		workers[k] = spawn_thread(DeepThread, name, kWorkerPriority, &records[k]);
		resume_thread(workers[k]);
	}
	for (int k = 0; k < kWorkers; k++) {
		status_t status;
		wait_for_thread(workers[k], &status);
	}
	FreeDeepOrbits(&orbits);
	return bitmap;
}
