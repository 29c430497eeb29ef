// The body of a render worker.

#include <FractalRender.h>

#include <WexlaApplication.h>

int32 FractalThread(void* data)
{
	const rgb_color* colours = ((WexlaApplication*)be_app)->GGColours;
	RenderFractalRows((const FractalData*)data, colours, BestKernelPath());
	return 0;
}
