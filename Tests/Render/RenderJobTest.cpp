// Render jobs: a growing render's passes cover every pixel once with the
// synchronous render's colours, each picture it composes shows only final
// colours in blocks that get finer, and a job stopped at any moment (in its
// reference orbit included) ends at once and leaves no worker behind.

#include "RenderFixture.h"

#include <Bitmap.h>
#include <DeepReference.h>
#include <Fractal.h>
#include <FractalRenderJob.h>
#include <ViewParameters.h>
#include <Waiting.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

char gTitle[] = "job";

class RenderJob : public RenderingSuite {};

// Sides that are not multiples of any pass's block, and smaller than the
// coarsest block.
const BRect kOddBounds(0, 0, 100, 76);

std::vector<uint8> GrownPixels(const Fractal& f, double pixelWidth, BRect bounds)
{
	FractalRenderJob job(&f, pixelWidth, bounds, DistinctColours(), true, nullptr);
	job.Start();
	job.Wait();
	std::unique_ptr<BBitmap> bitmap(job.TakeBitmap());
	return bitmap != nullptr ? BitmapPixels(*bitmap) : std::vector<uint8>();
}

TEST_F(RenderJob, AGrownPictureIsTheSequentialRenderOfEveryForm)
{
	for (long form = kFirstFormCode; form < kFirstFormCode + kFormCount; form++) {
		SCOPED_TRACE(form);
		Fractal f(form, gTitle);
		for (BRect bounds : {kOddBounds, BRect(0, 0, 4, 2), BRect(0, 0, 1300, 0)}) {
			int width = (int)bounds.Width() + 1;
			int height = (int)bounds.Height() + 1;
			double pixelWidth = (f.BotRight.real - f.TopLeft.real) / width;
			RenderedImage expected = RenderSequentially(f, pixelWidth, width, height,
				BestKernelPath());
			EXPECT_TRUE(GrownPixels(f, pixelWidth, bounds) == expected.pixels)
				<< width << " x " << height;
		}
	}
}

TEST_F(RenderJob, AGrownDeepPictureIsTheDeepPathsRender)
{
	Fractal f(3001, gTitle);
	double pixelWidth = 1e-30;
	f.HoldPrecision(pixelWidth);
	mpfr_set_str(f.PreciseTopLeft.real, "-0.7436438870371587048", 10, MPFR_RNDN);
	mpfr_set_str(f.PreciseTopLeft.imag, "0.1318259042053119622", 10, MPFR_RNDN);
	PreciseComplexToComplex(&f.PreciseTopLeft, &f.TopLeft);
	f.MaxIterations = 3000;
	ViewParameters view;
	ViewParametersFromFractal(&f, pixelWidth, &view);
	std::vector<uint8> expected = DeepPathPixels(&view, 101, 77, BestKernelPath(),
		DistinctColours());
	EXPECT_TRUE(GrownPixels(f, pixelWidth, kOddBounds) == expected);
}

// The block sizes a composed pixel may show: the colour of the top-left
// pixel of its aligned block of 8, 4, 2 or 1, or the marker of a pixel not
// painted yet. Answers the block size shown (0 for the marker, -1 for none).
int ShownBlock(const std::vector<uint8>& picture, const std::vector<uint8>& final, long width,
	long x, long y)
{
	const uint8* pixel = &picture[4 * (y * width + x)];
	for (int block = 1; block <= kCoarsestBlock; block *= 2) {
		const uint8* anchor = &final[4 * ((y - y % block) * width + (x - x % block))];
		if (memcmp(pixel, anchor, 4) == 0)
			return block;
	}
	static const uint8 marker[4] = {0xab, 0xab, 0xab, 0xab};
	return memcmp(pixel, marker, 4) == 0 ? 0 : -1;
}

// Composed while it grows, every picture shows at each pixel a final colour
// of an aligned block around it; once the first pass is done nothing shows
// the marker, and the last picture is the finished one.
TEST_F(RenderJob, EveryComposedPictureShowsOnlyFinalColoursInAlignedBlocks)
{
	Fractal f(3013, gTitle);
	f.MaxIterations = 3000;
	BRect bounds(0, 0, 299, 213);
	long width = 300, height = 214;
	double pixelWidth = (f.BotRight.real - f.TopLeft.real) / width;
	FractalRenderJob job(&f, pixelWidth, bounds, DistinctColours(), true, nullptr);
	BBitmap picture(bounds, B_RGB32);
	memset(picture.Bits(), 0xab, picture.BitsLength());
	// Some of the pictures are kept, the first ones and the last.
	const size_t kKept = 40;
	std::vector<std::vector<uint8>> pictures;
	std::vector<bool> coarseDone;
	job.Start();
	while (!job.Ended()) {
		bool coarse = job.CoarseDone();
		if (job.Compose(&picture) && pictures.size() < kKept) {
			pictures.push_back(BitmapPixels(picture));
			coarseDone.push_back(coarse);
		}
		snooze(1000);
	}
	if (job.Compose(&picture))
		pictures.push_back(BitmapPixels(picture));
	std::unique_ptr<BBitmap> finished(job.TakeBitmap());
	ASSERT_NE(finished, nullptr);
	std::vector<uint8> final = BitmapPixels(*finished);
	ASSERT_FALSE(pictures.empty());
	EXPECT_TRUE(pictures.back() == final);
	for (size_t k = 0; k < pictures.size(); k++) {
		long unexplained = 0, unpainted = 0;
		for (long y = 0; y < height; y++) {
			for (long x = 0; x < width; x++) {
				int block = ShownBlock(pictures[k], final, width, x, y);
				unexplained += block < 0;
				unpainted += block == 0;
			}
		}
		EXPECT_EQ(unexplained, 0) << "picture " << k;
		if (k < coarseDone.size() && coarseDone[k]) {
			EXPECT_EQ(unpainted, 0) << "picture " << k;
		}
	}
}

// Stopped in its reference orbit or among its pixels, a job ends, and the
// workers it had end with it.
TEST_F(RenderJob, AStoppedJobEndsAndItsWorkersWithIt)
{
	Fractal f(3001, gTitle);
	MakeSlowDeepCorner(&f, 1e-18);
	for (bool amongPixels : {false, true}) {
		// A limit whose orbit is quick, but whose pixels are not.
		if (amongPixels)
			f.MaxIterations = 300000;
		std::unique_ptr<FractalRenderJob> job(new FractalRenderJob(&f, 1e-18,
			BRect(0, 0, 63, 47), DistinctColours(), amongPixels, nullptr));
		job->Start();
		// A worker takes its name once it runs.
		EXPECT_TRUE(WaitUntil([] { return ProcessThreadsNamed("fractal") > 0; }));
		if (amongPixels) {
			EXPECT_TRUE(WaitUntil([&job] { return job->Fraction() > 0; }));
		}
		job.reset();
	}
	EXPECT_TRUE(WaitUntil([] { return ProcessThreadsNamed("fractal") == 0; }));
}

// The reference orbit asks whether to go on every few thousand steps, and
// stops, holding nothing, when the answer is no.
TEST_F(RenderJob, AReferenceOrbitStopsWhenAsked)
{
	Fractal f(3001, gTitle);
	MakeSlowDeepCorner(&f, 1e-18);
	ViewParameters view;
	ViewParametersFromFractal(&f, 1e-18, &view);
	long asked = 0;
	DeepOrbits orbits;
	EXPECT_EQ(MakeDeepOrbits(&view, 64, 48, &orbits, [&asked] { return ++asked == 3; }),
		B_CANCELED);
	EXPECT_EQ(asked, 3);
	EXPECT_EQ(orbits.values, nullptr);
}

// A job whose bitmap cannot be had ends at once without a picture.
TEST_F(RenderJob, AJobWithoutMemoryForItsBitmapEndsWithoutAPicture)
{
	Fractal f(3001, gTitle);
	for (BRect bounds : {BRect(0, 0, 99999, 99999), BRect(0, 0, -1, -1)}) {
		FractalRenderJob job(&f, 1e-3, bounds, DistinctColours(), true, nullptr);
		job.Start();
		job.Wait();
		EXPECT_TRUE(job.Ended());
		EXPECT_EQ(job.TakeBitmap(), nullptr);
	}
}

class CountingListener : public RenderListener {
public:
	void RenderNotice() override { notices++; }
	std::atomic<int> notices{0};
};

// A listener whose owner takes no notice hears once, however long the
// render runs and whenever it ends.
TEST_F(RenderJob, NoticesWaitUntilTheOwnerTakesThem)
{
	Fractal f(3013, gTitle);
	f.MaxIterations = 2000;
	CountingListener listener;
	FractalRenderJob job(&f, 0.01, BRect(0, 0, 199, 149), DistinctColours(), true, &listener);
	job.Start();
	job.Wait();
	EXPECT_TRUE(WaitUntil([&] { return listener.notices > 0; }));
	EXPECT_EQ(listener.notices, 1);
}

} // namespace
