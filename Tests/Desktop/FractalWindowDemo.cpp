// Opens one fractal window, as the new-fractal dialog opens it, on the
// desktop display, and writes an independent render of its view to a file.
//
//   FractalWindowDemo REFERENCE.ppm
//
// The reference is the view's region rendered with the reference kernel on
// this thread, row by row, with the program's colour table: a P6 image of
// the view's 314 x 321 pixels. Prints "ready" once the window is shown.

#include <Bitmap.h>
#include <Fractal.h>
#include <FractalRender.h>
#include <FractalWindow.h>
#include <ViewParameters.h>
#include <WexlaApplication.h>

#include <cstdio>
#include <string>

static bool WriteReference(const char* path, FractalView* view)
{
	BRect bounds = view->Bounds();
	BBitmap bitmap(bounds, B_RGB32);
	ViewParameters parameters;
	ViewParametersFromFractal(view->itsFractal, view->PixelWidth, &parameters);
	FractalData data;
	FillFractalData(&data, &parameters, &bitmap);
	const rgb_color* colours = static_cast<WexlaApplication*>(be_app)->GGColours;
	for (long start = 0; start < kRenderWorkers; start++) {
		data.start = start;
		RenderFractalRows(&data, colours, kKernelReference);
	}
	FILE* out = fopen(path, "wb");
	if (out == nullptr)
		return false;
	int width = (int)bounds.Width() + 1, height = (int)bounds.Height() + 1;
	fprintf(out, "P6\n%d %d\n255\n", width, height);
	const uint8* bits = (const uint8*)bitmap.Bits();
	for (int y = 0; y < height; y++) {
		for (int x = 0; x < width; x++) {
			const uint8* pixel = bits + y * bitmap.BytesPerRow() + x * 4;
			fputc(pixel[2], out);
			fputc(pixel[1], out);
			fputc(pixel[0], out);
		}
	}
	return fclose(out) == 0;
}

int main(int argc, char** argv)
{
	if (argc != 2) {
		fprintf(stderr, "usage: FractalWindowDemo REFERENCE.ppm\n");
		return 2;
	}
	WexlaApplication* app = new WexlaApplication;
	std::string title = "Julia Set";
	Fractal* fractal = new Fractal(3002, &title[0]);
	FractalWindow* window = new FractalWindow(BRect(150, 160, 550, 500), fractal, &title[0]);
	fractal->itsView->DrawPixelWidth();
	if (!WriteReference(argv[1], fractal->itsView)) {
		fprintf(stderr, "cannot write %s\n", argv[1]);
		return 1;
	}
	window->Show();
	printf("ready\n");
	fflush(stdout);
	app->Run();
	delete app;
	return 0;
}
