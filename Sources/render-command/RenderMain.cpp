// The entry point of wexla-render.

#include "RenderCommand.h"

int main(int argc, char** argv)
{
	return RenderCommandRun(argc, argv);
}
