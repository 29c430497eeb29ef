// The cost of colouring at 1920 x 1080 pixels: a picture coloured again from
// its counts on every core (a palette change, and a frame of cycling), and
// the render on one thread as the system's colouring draws it without counts,
// with the counts a window keeps, and smooth (with the final moduli and the
// picture coloured from them), on the kernel table's scenes; and the
// window's whole render on one worker in the same three colourings.
//
// Run the render benchmarks pinned (taskset -c N) and compare their times in
// one run: "smooth" over "plain" is smooth colouring's extra cost, in the
// render and in the window's.

#include "BenchMain.h"
#include "BenchScenes.h"

#include <Bitmap.h>
#include <ColourMap.h>
#include <ColouringChoices.h>
#include <Fractal.h>
#include <FractalRender.h>
#include <FractalRenderJob.h>
#include <ViewParameters.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using bench::kHeight;
using bench::kScenes;
using bench::kWidth;
using bench::Scene;

enum class Keeping { kPlain, kCounts, kSmooth };

// The scene rendered into `bitmap` on this thread, its counts kept as
// `keeping` asks; returns the sum of the counts.
int64 RenderScene(const Fractal* f, double pixelWidth, Keeping keeping, BBitmap* bitmap,
	PixelCounts* counts)
{
	ViewParameters view;
	ViewParametersFromFractal(f, pixelWidth, &view);
	FractalData data;
	FillFractalData(&data, &view, bitmap);
	CountPlanes planes = {(const uint8*)bitmap->Bits(), counts->counts.data(),
		keeping == Keeping::kSmooth ? counts->moduli.data() : nullptr};
	if (keeping != Keeping::kPlain)
		data.thePlanes = &planes;
	int64 total = 0;
	for (long k = 0; k < kRenderWorkers; k++) {
		data.start = k;
		total += RenderFractalRows(&data, SystemColourTable(), BestKernelPath());
	}
	return total;
}

PixelCounts EmptyCounts(const Fractal* f)
{
	PixelCounts counts;
	counts.width = kWidth;
	counts.height = kHeight;
	counts.maxIterations = f->MaxIterations;
	counts.smooth = SmoothRuleFor(f->FractalID, f->MaxModulus * f->MaxModulus, f->ConstantC);
	counts.counts.resize((size_t)kWidth * kHeight);
	counts.moduli.resize((size_t)kWidth * kHeight);
	counts.fractions.resize((size_t)kWidth * kHeight);
	return counts;
}

void BM_Render(benchmark::State& state, const Scene* scene, Keeping keeping)
{
	double pixelWidth;
	std::unique_ptr<Fractal> f(bench::MakeSceneFractal(*scene, &pixelWidth));
	ChooseGradient(&f->itsColouring, "Ocean");
	f->itsColouring.smooth = true;
	ColourMap map(&f->itsColouring, SystemColourTable());
	BBitmap bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), B_RGB32);
	PixelCounts counts = EmptyCounts(f.get());
	int64 iterations = 0;
	for (auto _ : state) {
		iterations += RenderScene(f.get(), pixelWidth, keeping, &bitmap, &counts);
		if (keeping == Keeping::kSmooth)
			FindFractionsAndColour(&map, &counts, 0, counts.counts.size(), counts.moduli.data(),
				(uint8*)bitmap.Bits());
	}
	state.counters["iterations"] = benchmark::Counter((double)iterations,
		benchmark::Counter::kIsRate);
}

// The scene rendered whole as a window renders it, on one worker: in the
// system's colouring, in a palette, and in the palette smooth.
void BM_WindowRender(benchmark::State& state, const Scene* scene, Keeping keeping)
{
	double pixelWidth;
	std::unique_ptr<Fractal> f(bench::MakeSceneFractal(*scene, &pixelWidth));
	if (keeping != Keeping::kPlain)
		ChooseGradient(&f->itsColouring, "Ocean");
	f->itsColouring.smooth = keeping == Keeping::kSmooth;
	SetRenderWorkers(1);
	for (auto _ : state) {
		FractalRenderJob job(f.get(), pixelWidth, BRect(0, 0, kWidth - 1, kHeight - 1),
			SystemColourTable(), false, nullptr);
		job.Start();
		job.Wait();
	}
	SetRenderWorkers(0);
}

// The full view rendered smooth once, its fractions found, for the
// benchmarks that colour its counts again.
struct FullView {
	double pixelWidth;
	std::unique_ptr<Fractal> fractal;
	BBitmap bitmap;
	PixelCounts counts;

	FullView()
		: fractal(bench::MakeSceneFractal(kScenes[0], &pixelWidth)),
		  bitmap(BRect(0, 0, kWidth - 1, kHeight - 1), B_RGB32),
		  counts(EmptyCounts(fractal.get()))
	{
		RenderScene(fractal.get(), pixelWidth, Keeping::kSmooth, &bitmap, &counts);
		FindFractions(&counts, 0, counts.fractions.size());
	}
};

// The full view's counts, smooth, coloured again on every core: with a new
// palette each time, or (cycling) the same palette shifted.
void BM_Recolour(benchmark::State& state, bool cycling)
{
	FullView view;
	BBitmap& bitmap = view.bitmap;
	PixelCounts& counts = view.counts;
	Colouring colouring = view.fractal->itsColouring;
	colouring.smooth = true;
	const char* palettes[] = {"Ocean", "Ember"};
	long frame = 0;
	for (auto _ : state) {
		if (cycling)
			ShiftColours(&colouring, 1.0 / 240);
		else
			ChooseGradient(&colouring, palettes[frame % 2]);
		ColourMap map(&colouring, SystemColourTable());
		RecolourPicture(&map, &counts, &bitmap);
		frame++;
	}
	state.counters["frames"] = benchmark::Counter((double)frame, benchmark::Counter::kIsRate);
}

// The full view's kept counts coloured on this thread alone: in a palette,
// smooth from the kept fractions, or smooth with the fractions found from
// the moduli in the same pass (what a smooth render adds to the kernel's
// work).
enum class Pass { kPalette, kSmoothKept, kSmoothFound };

void BM_ColourPass(benchmark::State& state, Pass pass)
{
	FullView view;
	BBitmap& bitmap = view.bitmap;
	PixelCounts& counts = view.counts;
	Colouring colouring = view.fractal->itsColouring;
	ChooseGradient(&colouring, "Ocean");
	colouring.smooth = pass != Pass::kPalette;
	ColourMap map(&colouring, SystemColourTable());
	const double* moduli = pass == Pass::kSmoothFound ? counts.moduli.data() : nullptr;
	for (auto _ : state) {
		FindFractionsAndColour(&map, &counts, 0, counts.counts.size(), moduli,
			(uint8*)bitmap.Bits());
		benchmark::DoNotOptimize(bitmap.Bits());
	}
}

// The full view's smooth fractions found from its moduli, on this thread.
void BM_Fractions(benchmark::State& state)
{
	FullView view;
	PixelCounts& counts = view.counts;
	for (auto _ : state) {
		FindFractions(&counts, 0, counts.fractions.size());
		benchmark::DoNotOptimize(counts.fractions.data());
	}
}

// The fractions of the full view's pixels found a run of 512 at a time from
// moduli in the nearest cache, as the window's render finds them piece by
// piece: the arithmetic alone, without the memory traffic, in the lanes of
// `path` (or the next narrower ones the processor has).
void BM_FractionsInCache(benchmark::State& state, KernelPath path)
{
	constexpr size_t kRun = 512;
	FullView view;
	PixelCounts& counts = view.counts;
	size_t total = counts.moduli.size();
	std::vector<float> fractions(kRun);
	for (auto _ : state) {
		for (size_t first = 0; first + kRun <= total; first += 64 * kRun) {
			for (int repeat = 0; repeat < 64; repeat++)
				SmoothFractions(&counts.smooth, counts.moduli.data() + first, fractions.data(),
					kRun, path);
		}
		benchmark::DoNotOptimize(fractions.data());
	}
}

void RegisterAll()
{
	benchmark::RegisterBenchmark("fractions", BM_Fractions)->Unit(benchmark::kMillisecond)
		->UseRealTime();
	for (KernelPath path : {kKernelPortable, kKernelAVX2, kKernelAVX512}) {
		std::string name = std::string("fractions/in_cache/") + KernelPathName(path);
		benchmark::RegisterBenchmark(name.c_str(), BM_FractionsInCache, path)
			->Unit(benchmark::kMillisecond)->UseRealTime();
	}
	benchmark::RegisterBenchmark("colour_pass/plain", BM_ColourPass, Pass::kPalette)
		->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark("colour_pass/smooth", BM_ColourPass, Pass::kSmoothKept)
		->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark("colour_pass/find_fractions", BM_ColourPass, Pass::kSmoothFound)
		->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark("recolour/1920x1080", BM_Recolour, false)
		->Unit(benchmark::kMillisecond)->UseRealTime();
	benchmark::RegisterBenchmark("cycle_frame/1920x1080", BM_Recolour, true)
		->Unit(benchmark::kMillisecond)->UseRealTime();
	const struct {
		const char* name;
		Keeping keeping;
	} modes[] = {{"plain", Keeping::kPlain}, {"counts", Keeping::kCounts},
		{"smooth", Keeping::kSmooth}};
	for (const Scene& scene : kScenes) {
		for (const auto& mode : modes) {
			std::string name = std::string("render/") + scene.name + "/" + mode.name;
			benchmark::RegisterBenchmark(name.c_str(), BM_Render, &scene, mode.keeping)
				->Unit(benchmark::kMillisecond)->UseRealTime();
		}
	}
	// The window's render, "counts" standing for a palette without smooth
	// colouring: the system's colouring keeps counts too.
	for (const Scene& scene : kScenes) {
		for (const auto& mode : modes) {
			std::string name = std::string("window/") + scene.name + "/"
				+ (mode.keeping == Keeping::kCounts ? "palette" : mode.name);
			benchmark::RegisterBenchmark(name.c_str(), BM_WindowRender, &scene, mode.keeping)
				->Unit(benchmark::kMillisecond)->UseRealTime();
		}
	}
}

} // namespace

int main(int argc, char** argv)
{
	return RunBenchmarks(argc, argv, RegisterAll);
}
