#include "RenderFixture.h"

#include <Bitmap.h>
#include <Fractal.h>
#include <HeadlessDisplay.h>
#include <ViewParameters.h>
#include <WexlaApplication.h>

#include <cstring>

const rgb_color* DistinctColours()
{
	static const std::vector<rgb_color> table = [] {
		std::vector<rgb_color> t(256);
		for (int i = 0; i < 256; i++)
			t[i] = make_color(i, (i * 37 + 11) & 255, 255 - i, i ^ 0x5a);
		return t;
	}();
	return table.data();
}

RenderedImage RenderSequentially(const Fractal& f, double pixelWidth, int width, int height,
	KernelPath path, const rgb_color* colours)
{
	BBitmap bitmap(BRect(0, 0, width - 1, height - 1), B_RGB32);
	std::memset(bitmap.Bits(), 0xab, bitmap.BitsLength());
	ViewParameters view;
	ViewParametersFromFractal(&f, pixelWidth, &view);
	FractalData data;
	FillFractalData(&data, &view, &bitmap);
	RenderedImage image{{}, 0};
	for (long k = 0; k < kRenderWorkers; k++) {
		data.start = k;
		image.iterations += RenderFractalRows(&data, colours, path);
	}
	const uint8* bits = (const uint8*)bitmap.Bits();
	image.pixels.assign(bits, bits + bitmap.BitsLength());
	return image;
}

PixelCounts MarkedCounts(const ViewParameters* view, long width, long height, bool smooth)
{
	PixelCounts counts;
	counts.width = width;
	counts.height = height;
	counts.maxIterations = view->MaxIterations;
	counts.smooth = SmoothRuleFor(view->FractalID, view->radiusSquared, view->ConstantC);
	counts.counts.assign((size_t)width * height, 0xdeadbeef);
	counts.moduli.assign(smooth ? (size_t)width * height : 0, -1.0);
	counts.fractions.assign(counts.moduli.size(), -1.0f);
	return counts;
}

KeptRender RenderKept(const Fractal& f, double pixelWidth, int width, int height,
	KernelPath path, bool smooth)
{
	BBitmap bitmap(BRect(0, 0, width - 1, height - 1), B_RGB32);
	ViewParameters view;
	ViewParametersFromFractal(&f, pixelWidth, &view);
	FractalData data;
	FillFractalData(&data, &view, &bitmap);
	KeptRender kept;
	PixelCounts& counts = kept.counts;
	counts = MarkedCounts(&view, width, height, smooth);
	CountPlanes planes = {(const uint8*)bitmap.Bits(), counts.counts.data(),
		smooth ? counts.moduli.data() : nullptr};
	data.thePlanes = &planes;
	for (long k = 0; k < kRenderWorkers; k++) {
		data.start = k;
		RenderFractalRows(&data, SystemColourTable(), path);
	}
	FindFractions(&counts, 0, counts.fractions.size());
	kept.pixels = BitmapPixels(bitmap);
	return kept;
}

std::vector<uint8> RenderColoured(const Fractal& f, double pixelWidth, int width, int height)
{
	KeptRender kept = RenderKept(f, pixelWidth, width, height, kKernelReference,
		f.itsColouring.smooth);
	ColourMap map(&f.itsColouring, SystemColourTable());
	std::vector<uint8> pixels(kept.pixels.size());
	for (size_t k = 0; k < kept.counts.counts.size(); k++)
		map.StoreKept(&pixels[4 * k], &kept.counts, k);
	return pixels;
}

std::vector<KernelPath> SupportedKernelPaths()
{
	std::vector<KernelPath> paths;
	for (KernelPath path : {kKernelReference, kKernelPortable, kKernelAVX2, kKernelAVX512})
		if (KernelPathSupported(path))
			paths.push_back(path);
	return paths;
}

std::vector<uint8> BitmapPixels(const BBitmap& bitmap)
{
	const uint8* bits = (const uint8*)bitmap.Bits();
	return std::vector<uint8>(bits, bits + bitmap.BitsLength());
}

WexlaApplication* RenderingSuite::sApp = nullptr;

void RenderingSuite::SetUpTestSuite()
{
	ASSERT_TRUE(headless::Use());
	sApp = new WexlaApplication();
}

void RenderingSuite::TearDownTestSuite()
{
	delete sApp;
	sApp = nullptr;
}
