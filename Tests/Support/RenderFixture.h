#ifndef RENDER_FIXTURE_H
#define RENDER_FIXTURE_H

#include <ColourMap.h>
#include <FractalRender.h>

#include <gtest/gtest.h>
#include <vector>

class BBitmap;
class Fractal;
class WexlaApplication;

// A colour table whose 256 entries all differ in every byte, so a pixel
// shows which entry and which shade it was given.
const rgb_color* DistinctColours();

// The pixels of a whole bitmap and the sum of their counts.
struct RenderedImage {
	std::vector<uint8> pixels;
	int64 iterations;
};

// Renders `f` into a width x height bitmap with the workers' job records run
// one after the other on the calling thread, along `path`. The bitmap is
// filled with a marker byte first, so pixels left unwritten show.
RenderedImage RenderSequentially(const Fractal& f, double pixelWidth, int width, int height,
	KernelPath path, const rgb_color* colours = DistinctColours());

// A picture rendered as RenderSequentially does, in the system's table, with
// its counts (and, when `smooth`, its final moduli) kept; a value the render
// left out keeps a mark no kept value takes.
struct KeptRender {
	std::vector<uint8> pixels;
	PixelCounts counts;
};

KeptRender RenderKept(const Fractal& f, double pixelWidth, int width, int height,
	KernelPath path, bool smooth);

// The counts of a view of width x height pixels before a render keeps them,
// every value a mark no kept value takes; the final moduli too when
// `smooth`.
PixelCounts MarkedCounts(const ViewParameters* view, long width, long height, bool smooth);

// The picture of `f` in its own colouring: the reference kernel's counts
// coloured by the colour mapping.
std::vector<uint8> RenderColoured(const Fractal& f, double pixelWidth, int width, int height);

// The kernel paths this processor can run, the reference first.
std::vector<KernelPath> SupportedKernelPaths();

// The bytes of a whole bitmap.
std::vector<uint8> BitmapPixels(const BBitmap& bitmap);

// A suite that renders with the running application's table, as windows
// do: one application on the headless display serves the whole suite.
class RenderingSuite : public testing::Test {
protected:
	static void SetUpTestSuite();
	static void TearDownTestSuite();

	static WexlaApplication* sApp;
};

#endif
