// The eight workers of the synchronous render, which the program no longer
// runs (render jobs took their place): the deep path's driver over them, kept
// for the tests and benchmarks that compare with them.

#include <DeepRender.h>
#include <FractalRender.h>

#include <Bitmap.h>
#include <OS.h>

#include <stdio.h>

namespace {

constexpr int32 kWorkerPriority = 110;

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
