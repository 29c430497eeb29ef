#ifndef RENDER_COMMAND_H
#define RENDER_COMMAND_H

// wexla-render: renders the fractals of a file as PNG pictures, for scripts
// and batch work, without any display. Answers the exit status.
int RenderCommandRun(int argc, char** argv);

#endif
